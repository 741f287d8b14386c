#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

namespace zob::cad {

// Maps drawing coordinates (Y up) to the pixels of a window (Y down) and back.
class Viewport {
public:
    // Smallest extent a zoom rectangle is widened to, in drawing units.
    static constexpr double kMinimumExtent = 0.01;

    void setSize(QSize pixels);
    QSize size() const { return size_; }

    QPointF toScreen(QPointF world) const {
        return {(world.x() - centre_.x()) * scale_ + size_.width() / 2.0,
                size_.height() / 2.0 - (world.y() - centre_.y()) * scale_};
    }
    QPointF toWorld(QPointF pixel) const {
        return {(pixel.x() - size_.width() / 2.0) / scale_ + centre_.x(),
                (size_.height() / 2.0 - pixel.y()) / scale_ + centre_.y()};
    }
    // Drawing units per pixel is 1 / scale().
    double scale() const { return scale_; }
    QPointF centre() const { return centre_; }
    // The part of the drawing the window shows.
    QRectF visibleWorld() const;

    // Shows the rectangle as large as fits, centred; corners in any order, zero sizes widened.
    void zoomRect(double left, double bottom, double right, double top);
    // Multiplies the scale by factor, keeping the drawing point under the pixel in place.
    void zoomAt(QPointF pixel, double factor);
    void panPixels(QPointF delta);

private:
    QSize size_{1, 1};
    QPointF centre_{0, 0};
    double scale_ = 1;
};

} // namespace zob::cad
