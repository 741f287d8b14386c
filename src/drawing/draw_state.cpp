/*
 * Turns a drawing mode into its record word and looks up the block that holds the drawing's
 * entities.
 */
#include "drawing/draw_state.h"

#include "cad/lc_api.h"

namespace zob {

const char* kind_word(DrawMode mode) {
    switch (mode) {
    case DrawMode::gebied:
        return "gebied";
    case DrawMode::trappenhuis:
        return "trappenhuis";
    case DrawMode::verbinding:
        return "verbinding";
    case DrawMode::label:
        return "label";
    case DrawMode::none:
        break;
    }
    // Reached for none through its break, and for a value outside the enum.
    return "";
}

int model_space(const DrawState& state) {
    return lcDrwGetFirstObject(state.hLcDrw, LC_OBJ_BLOCK);
}

} // namespace zob
