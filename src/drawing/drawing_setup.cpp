/*
 * Builds a ready-to-use drawing for the window. make_drawing stores the new drawing and its view
 * in the shared state, sets both up, and calls put_engine_switches for the settings that belong to
 * no single drawing. The state's hLcWnd must be set beforehand, as it is only read here.
 */
#include "drawing_setup.h"

#include "cad/lc_api.h"
#include "cad/lc_constants.h"

#include <utility>

namespace zob {

void put_engine_switches() {
    lcPropPutInt(0, 103, 3);
    // Some values go through the Boolean call unchanged (1000, 2): the engine keeps them as given.
    for (const auto& [id, value] : {std::pair{101, 0},
                                    {102, 1},
                                    {115, 1000},
                                    {114, 1},
                                    {117, 1},
                                    {123, 0},
                                    {143, 0},
                                    {113, 2},
                                    {119, 1}})
        lcPropPutBool(0, id, value);
}

int make_drawing(DrawState& state) {
    const int drw = state.hLcDrw = lcCreateDrawing();
    lcPropPutStr(drw, LC_PROP_DRW_BKCOLOR, "0,0,0");
    lcPropPutStr(drw, LC_PROP_DRW_CURSOR_COLOR, "200,200,0");
    lcPropPutStr(drw, LC_PROP_DRW_CURSOR_COLOR3, "200,200,0");
    lcPropPutStr(drw, LC_PROP_DRW_CURSOR_COLOR2, "200,200,0");
    lcPropPutInt(drw, LC_PROP_DRW_GRIP_MODE, 1);
    lcPropPutBool(drw, LC_PROP_DRW_GRIP_SHOW, 1);

    // The view handle is replaced before any view setting, so that none of them lands on a view of
    // the previous drawing.
    state.hView = lcDrwGetFirstObject(drw, LC_OBJ_VIEW);
    lcWndSelectView(state.hLcWnd, state.hView);
    lcPropPutInt(state.hView, LC_PROP_VIEW_SETTING_1284, 39);
    lcPropPutBool(state.hView, LC_PROP_VIEW_SETTING_1283, 1);
    lcPropPutBool(state.hView, LC_PROP_VIEW_SETTING_1013, 1);
    lcPropPutInt(state.hView, LC_PROP_ENT_LWEIGHT, 200);
    lcViewSetGrid(state.hView, 0, 0, 10, 10);
    lcPropPutBool(state.hView, LC_PROP_VIEW_GRID_SHOW, 0);
    lcPropPutBool(state.hView, LC_PROP_VIEW_GRID_SNAP, 0);

    // These go to handle 0 instead of drw, so calling this again for a later drawing just sets the
    // same values.
    put_engine_switches();
    lcPropPutInt(0, LC_PROP_G_HIGHLIGHT_COLOR, 8036607);

    lcPropPutHandle(drw, LC_PROP_DRW_TEXTSTYLE, lcDrwAddTextStyle(drw, "New Style", "Times New Roman"));
    lcDrwAddLinetype(drw, "dash", "1");
    lcDrwAddLinetype(drw, "continu", "1");
    return drw;
}

} // namespace zob
