#pragma once

#include <QPointF>

namespace zob::cad {

// Mouse buttons as the event hooks number them.
enum MouseButton { kLeftButton = 1, kRightButton = 2, kMiddleButton = 3 };

// Windows mouse-key flags carried by the mouse events.
enum MouseFlag {
    kFlagLeft = 0x1,
    kFlagRight = 0x2,
    kFlagShift = 0x4,
    kFlagControl = 0x8,
    kFlagMiddle = 0x10
};

// One piece of input for a window, as the canvas widget or a test script delivers it.
struct InputEvent {
    enum class Type { Press, Release, Move, DoubleClick, Key, Wheel };
    Type type = Type::Move;
    int button = 0;
    int flags = 0;
    QPointF pixel;
    // Windows virtual-key code of a key event.
    int key = 0;
    bool ctrl = false;
    bool shift = false;
    // Wheel steps in eighths of a degree, 120 a notch; positive zooms in.
    int wheelDelta = 0;
};

} // namespace zob::cad
