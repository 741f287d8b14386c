/*
 * Converts the view settings between the bytes of their file, the state of the controls and the
 * options the drawing uses. Reading and writing both walk the table kLines, so they agree on the
 * order of the lines. Numbers stay text, as the user typed them, until view_options turns them
 * into values.
 */
#include "view_settings.h"

#include "user_files.h"
#include "util/numbers.h"

#include <vector>

namespace zob {

namespace {

constexpr const char* kVersionLine = "bestandsversie : 2022";
constexpr int kDefaultWidth = 10;
constexpr int kDefaultSize = 12;

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

bool holds_integer(std::string_view text) {
    int ignored = 0;
    return Str2Int(trimmed(text), ignored);
}

// Returns the fallback itself on failure, whatever Str2Int may have left in value.
int integer_or(std::string_view text, int fallback) {
    int value = fallback;
    return Str2Int(trimmed(text), value) ? value : fallback;
}

// The controls of lines 2 to 15, in file order: a box or an edit.
struct Line {
    // Each entry sets one of the two pointers; the reader and the writer test box first and
    // otherwise use edit.
    bool ViewSettings::*box = nullptr;
    std::string ViewSettings::*edit = nullptr;
};

// The order is the file format: moving or inserting an entry makes existing files load into the
// wrong controls.
constexpr Line kLines[] = {
    {&ViewSettings::cb_verbindingaantal, nullptr},   {&ViewSettings::cb_gebiedaantal, nullptr},
    {&ViewSettings::cb_verbindingnamen, nullptr},    {&ViewSettings::cb_gebiednamen, nullptr},
    {&ViewSettings::cb_trapnamen, nullptr},          {&ViewSettings::cbVRnamen, nullptr},
    {&ViewSettings::cb_stappass, nullptr},           {nullptr, &ViewSettings::edFontsizeV},
    {nullptr, &ViewSettings::edfontsizeG},           {&ViewSettings::cbLockPlattegronden, nullptr},
    {&ViewSettings::cbTekstAchtergrond, nullptr},    {&ViewSettings::cbVerbindingHandhaven, nullptr},
    {nullptr, &ViewSettings::edLijnDikteV},          {nullptr, &ViewSettings::edLijnDikteG},
};

} // namespace

ViewSettings read_view_settings(std::string_view bytes) {
    ViewSettings settings;
    const std::vector<std::string> lines = text_lines(bytes);
    if (lines.empty() || lines[0].find("bestandsversie") == std::string::npos)
        return settings;
    // Entry i belongs to lines[i + 1], since the version line comes first. A shorter file leaves
    // the remaining controls at their defaults, and lines beyond the table are ignored.
    for (std::size_t i = 0; i < std::size(kLines) && i + 1 < lines.size(); ++i) {
        const std::string& text = lines[i + 1];
        if (kLines[i].box)
            settings.*kLines[i].box = text.find("true") != std::string::npos;
        else if (holds_integer(text))
            settings.*kLines[i].edit = text;
    }
    return settings;
}

// Edit texts are written as they stand, without a check; a text that is no integer falls back to
// the default when it is read again.
std::string view_settings_bytes(const ViewSettings& settings) {
    std::string bytes = std::string(kVersionLine) + "\r\n";
    for (const Line& line : kLines) {
        if (line.box)
            bytes += settings.*line.box ? "true" : "false";
        else
            bytes += settings.*line.edit;
        bytes += "\r\n";
    }
    return bytes;
}

Tviewopties view_options(const ViewSettings& s) {
    Tviewopties o;
    o.Vaantal = s.cb_verbindingaantal;
    o.Gaantal = s.cb_gebiedaantal;
    o.Vnamen = s.cb_verbindingnamen;
    o.Gnamen = s.cb_gebiednamen;
    o.Tnamen = s.cb_trapnamen;
    o.VRnamen = s.cbVRnamen;
    o.Stappass = s.cb_stappass;
    o.LockPlattegronden = s.cbLockPlattegronden;
    o.TekstAchtergrond = s.cbTekstAchtergrond;
    o.VerbindingHandhaven = s.cbVerbindingHandhaven;
    auto width = [](const std::string& edit) {
        // Dividing by 10.0 keeps the fraction: "15" gives 1.5. "0" gives 0.1 through the next
        // line, and a text without an integer gives 10 / 10.0 = 1.0.
        const double w = integer_or(edit, kDefaultWidth) / 10.0;
        return w <= 0 ? 0.1 : w;
    };
    auto size = [](const std::string& edit) {
        const int f = integer_or(edit, kDefaultSize);
        // "0" becomes 1, so that the text size stays positive.
        return f <= 0 ? 1 : f;
    };
    o.lijndikteV = width(s.edLijnDikteV);
    o.lijndikteG = width(s.edLijnDikteG);
    o.fontsizeV = size(s.edFontsizeV);
    o.fontsizeG = size(s.edfontsizeG);
    return o;
}

} // namespace zob
