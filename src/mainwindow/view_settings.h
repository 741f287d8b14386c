#pragma once

#include "model/records.h"

#include <string>
#include <string_view>

namespace zob {

// The state of the view settings window's controls, with the defaults it shows when there is no
// settings file: names, persons and passers shown, passers per step not, text sizes 12, line widths 10,
// label backgrounds on, floor plans locked and connections kept attached to a moved area.
struct ViewSettings {
    bool cb_gebiednamen = true;
    bool cbVRnamen = true;
    bool cb_trapnamen = true;
    bool cb_verbindingnamen = true;
    bool cb_gebiedaantal = true;
    bool cb_stappass = false;
    bool cb_verbindingaantal = true;
    std::string edLijnDikteG = "10";
    std::string edLijnDikteV = "10";
    std::string edfontsizeG = "12";
    std::string edFontsizeV = "12";
    bool cbTekstAchtergrond = true;
    bool cbLockPlattegronden = true;
    bool cbVerbindingHandhaven = true;
};

// Reads the 15-line settings file over the defaults. The file counts only when its first line holds
// "bestandsversie"; a box is on when its line contains "true" in lower case, and a number line that
// holds no integer keeps that edit's default, so one bad line cannot spoil the others at every start.
ViewSettings read_view_settings(std::string_view bytes);
// The settings file's 15 lines, each ended by CR LF.
std::string view_settings_bytes(const ViewSettings& settings);

// The view options the controls stand for. A line width is the edit's integer divided by 10, at least
// 0.1; a text size the edit's integer, at least 1. An edit that holds no integer counts as its default
// (10 for widths, 12 for sizes).
Tviewopties view_options(const ViewSettings& settings);

} // namespace zob
