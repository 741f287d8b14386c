#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zob {

// Room kept for the window system's frame while a window has none yet: the title bar and border of
// the usual window managers (their title bars are 20 to 37 pixels high), with some to spare.
inline constexpr QMargins kFrameAllowance{8, 40, 8, 8};

// A top-level window's place: the size inside its frame, and where its frame's top left goes.
struct ScreenPlace {
    QSize inner;
    QPoint at;
};

// The place of a window in room (a screen's available area) with this frame: its inner size wanted,
// shrunk to what the room leaves inside the frame but never below minimum; its frame moved from at
// into the room, with the title bar kept on the screen when the window is taller than the room.
ScreenPlace place_on_screen(const QRect& room, const QMargins& frame, QSize wanted, QSize minimum, QPoint at);

// Sizes a top-level window to wanted within its screen's available area, frame included, and moves its
// frame into that area.
void fit_on_screen(QWidget& window, QSize wanted);

} // namespace zob
