#pragma once

#include <string>
#include <vector>

namespace zob {

// The main window's hold on the drawing engine and the drawing-mode state the canvas routines share.
// The window owns one for its lifetime; tests build a fresh one per case.
struct DrawState {
    int hLcWnd = 0;
    int hLcDrw = 0;
    int hView = 0;

    // Kind of object the current drawing tool makes ("gebied", "trappenhuis", ...); empty when no tool
    // runs, so that entities the program adds itself create no records.
    std::string globsoort;
    // The label prompt asked to repeat the remembered label height.
    bool herhaal_fontsize = false;
    // Item texts of the scenario list combo_brand, item 0 first, as the results view fills them.
    std::vector<std::string> combo_brand;
};

// The model-space block of the drawing, which holds every entity.
int model_space(const DrawState& state);

} // namespace zob
