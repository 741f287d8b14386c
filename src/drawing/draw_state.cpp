#include "drawing/draw_state.h"

#include "cad/lc_api.h"

namespace zob {

int model_space(const DrawState& state) {
    return lcDrwGetFirstObject(state.hLcDrw, LC_OBJ_BLOCK);
}

} // namespace zob
