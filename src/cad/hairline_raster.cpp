/*
 * Draws opaque one-pixel lines and points by storing pixels in an image's memory. A caller first
 * asks target whether the painter's state allows this, and passes the image and window it gets on
 * to lines or points. Lines are clipped to the image, rounded to pixels and stepped with integers,
 * and the window only masks what is written.
 */
#include "cad/hairline_raster.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <cstdlib>

namespace zob::cad {

namespace {

// Clips the segment to [0, maxX] x [0, maxY] (Liang-Barsky); false when nothing of it is left.
bool clip(double& x0, double& y0, double& x1, double& y1, double maxX, double maxY) {
    // The part of the segment still inside runs from t0 to t1. From (-10, 5) to (10, 5) the left
    // edge gives t = -10 / -20 = 0.5, so the line starts at x = 0.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0, maxX - x0, y0, maxY - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment is wholly on one side, and dividing would fail.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1)
                return false;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return false;
            if (t < t1)
                t1 = t;
        }
    }
    // The new start is held back because the end is still computed from the old one.
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return true;
}

} // namespace

QImage* HairlineRaster::target(QPainter& painter, QRect& window) {
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    // Coordinates must already be device pixels, and under SourceOver an opaque colour simply
    // replaces what is there, as a plain store does.
    if (!painter.transform().isIdentity() || image->devicePixelRatio() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    window = image->rect();
    if (painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        if (clip.rectCount() != 1)
            return nullptr;
        window &= clip.boundingRect();
    }
    return image;
}

void HairlineRaster::lines(QImage& image, const QRect& window, QRgb colour, const std::vector<QLineF>& lines) {
    const quint32 pixel = 0xff000000u | colour;
    const int width = image.width(), height = image.height();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QLineF& line : lines) {
        double fx0 = line.x1(), fy0 = line.y1(), fx1 = line.x2(), fy1 = line.y2();
        // NaN would pass the comparisons in clip, and converting it to int is undefined.
        if (!std::isfinite(fx0) || !std::isfinite(fy0) || !std::isfinite(fx1) || !std::isfinite(fy1))
            continue;
        // Clips to the image and not to the window: clipping to the window would move the rounded
        // ends and so change which pixels a partial repaint picks.
        if (!clip(fx0, fy0, fx1, fy1, width - 1, height - 1))
            continue;
        // Clipped coordinates are not negative, so adding a half and truncating rounds them.
        int x0 = static_cast<int>(fx0 + 0.5), y0 = static_cast<int>(fy0 + 0.5);
        const int x1 = static_cast<int>(fx1 + 0.5), y1 = static_cast<int>(fy1 + 0.5);
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            if (window.contains(x0, y0))
                reinterpret_cast<quint32*>(bits + y0 * stride)[x0] = pixel;
            if (x0 == x1 && y0 == y1)
                break;
            // Bresenham's step with dy held negative. From (0, 0) to (3, 1) the error starts at 2,
            // and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
            const int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
}

void HairlineRaster::points(QImage& image, const QRect& window, QRgb colour,
                            const std::vector<QPointF>& points) {
    const quint32 pixel = 0xff000000u | colour;
    const int width = image.width(), height = image.height();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QPointF& p : points) {
        const double fx = std::floor(p.x()), fy = std::floor(p.y());
        // Written as a negated test so that NaN is refused too, and placed ahead of the casts,
        // which need values in int range.
        if (!(fx >= 0 && fy >= 0 && fx < width && fy < height) ||
            !window.contains(static_cast<int>(fx), static_cast<int>(fy)))
            continue;
        reinterpret_cast<quint32*>(bits + static_cast<int>(fy) * stride)[static_cast<int>(fx)] = pixel;
    }
}

} // namespace zob::cad
