#include "screen_fit.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace zob {

namespace {

// The frame the window system gave the window, or the allowance while it has none.
QMargins window_frame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle && !handle->frameMargins().isNull() ? handle->frameMargins() : kFrameAllowance;
}

} // namespace

ScreenPlace place_on_screen(const QRect& room, const QMargins& frame, QSize wanted, QSize minimum,
                            QPoint at) {
    const QSize inner = wanted.boundedTo(room.size().shrunkBy(frame)).expandedTo(minimum);
    const QSize outer = inner.grownBy(frame);
    // Left and top last: a window larger than the room keeps its title bar and left edge in reach.
    const int x = std::max(room.left(), std::min(at.x(), room.right() + 1 - outer.width()));
    const int y = std::max(room.top(), std::min(at.y(), room.bottom() + 1 - outer.height()));
    return {inner, QPoint(x, y)};
}

void fit_on_screen(QWidget& window, QSize wanted) {
    const QScreen* shownOn = window.screen();
    if (!shownOn || window.isMaximized() || window.isFullScreen())
        return;
    const ScreenPlace place =
        place_on_screen(shownOn->availableGeometry(), window_frame(window), wanted,
                        window.minimumSizeHint().expandedTo(window.minimumSize()), window.pos());
    if (place.inner != window.size())
        window.resize(place.inner);
    // A window's position is that of its frame.
    if (place.at != window.pos())
        window.move(place.at);
}

} // namespace zob
