#pragma once

#include "cad/objects.h"

#include <functional>

namespace zob::cad {

// The program's event procedures. Each runs synchronously inside the engine call or input event that
// caused it and may call the engine again.
using AddEntityHook = std::function<void(Handle drawing, Handle block, Handle entity)>;
using EntMoveHook = std::function<void(Handle entity, double dx, double dy, int flag)>;
using GripMoveHook = std::function<void(Handle entity, double dx, double dy, int flag)>;
using EntPropHook = std::function<void(Handle entity, int propertyId)>;
// count is the number of entities selected after the change; flag 1 added, 0 removed.
using SelectionHook =
    std::function<void(Handle drawing, int unused2, int flag, int unused4, int unused5, int count)>;
// button 1 left, 2 right, 3 middle; flags as Windows mouse-key flags; the pixel, and the drawing point
// a click there takes (snapped as the window's drawing aids say; under the cursor for a double click).
using MouseHook =
    std::function<void(Handle window, int button, int flags, int px, int py, double x, double y)>;
// Windows virtual-key code; ctrl and shift 1 when held.
using KeyDownHook = std::function<void(Handle window, int key, int unused3, int ctrl, int shift)>;

struct EventHooks {
    AddEntityHook addEntity;
    EntMoveHook entMove;
    GripMoveHook gripMove;
    EntPropHook entProp;
    SelectionHook selection;
    MouseHook mouseDown;
    MouseHook mouseUp;
    MouseHook mouseMove;
    MouseHook mouseDblClk;
    KeyDownHook keyDown;
};

} // namespace zob::cad
