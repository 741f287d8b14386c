/*
 * Fits, zooms and pans by changing only the pixel size, centre and scale that toScreen and toWorld
 * calculate with.
 */
#include "cad/viewport.h"

#include <algorithm>
#include <cmath>

namespace zob::cad {

namespace {

constexpr double kMinimumScale = 1e-9;
constexpr double kMaximumScale = 1e9;

} // namespace

void Viewport::setSize(QSize pixels) {
    size_ = QSize(std::max(1, pixels.width()), std::max(1, pixels.height()));
}

QRectF Viewport::visibleWorld() const {
    const QPointF a = toWorld(QPointF(0, size_.height()));
    const QPointF b = toWorld(QPointF(size_.width(), 0));
    return {a, b};
}

void Viewport::zoomRect(double left, double bottom, double right, double top) {
    if (!std::isfinite(left) || !std::isfinite(bottom) || !std::isfinite(right) || !std::isfinite(top))
        return;
    if (left > right)
        std::swap(left, right);
    if (bottom > top)
        std::swap(bottom, top);
    const double width = std::max(right - left, kMinimumExtent);
    const double height = std::max(top - bottom, kMinimumExtent);
    centre_ = QPointF((left + right) / 2, (bottom + top) / 2);
    // The tighter side decides: 200 by 200 units in 800 by 600 pixels gives min(4, 3) = 3.
    scale_ =
        std::clamp(std::min(size_.width() / width, size_.height() / height), kMinimumScale, kMaximumScale);
}

void Viewport::zoomAt(QPointF pixel, double factor) {
    const QPointF anchor = toWorld(pixel);
    scale_ = std::clamp(scale_ * factor, kMinimumScale, kMaximumScale);
    const QPointF moved = toWorld(pixel);
    // In a window 800 pixels wide with centre 0 and scale 1, pixel 600 shows x = 200; doubling the
    // scale would make it show 100, so the centre moves by 100.
    centre_ += anchor - moved;
}

void Viewport::panPixels(QPointF delta) {
    centre_ -= QPointF(delta.x() / scale_, -delta.y() / scale_);
}

} // namespace zob::cad
