#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <vector>

class QPainter;

namespace zob::cad {

// Solid one-pixel lines and points written straight into a 32-bit image: the bulk of a drawing seen whole,
// where QPainter's per-call overhead would dominate.
class HairlineRaster {
public:
    // The painter's image when it can be written to directly (32-bit, no transform or scaling, clipped
    // to one rectangle at most), and the pixels that may be written: the clip or the whole image.
    static QImage* target(QPainter& painter, QRect& window);

    // Pixels outside the window are left alone; those inside are the ones drawing into the whole image
    // gives.
    static void lines(QImage& image, const QRect& window, QRgb colour, const std::vector<QLineF>& lines);
    static void points(QImage& image, const QRect& window, QRgb colour, const std::vector<QPointF>& points);
};

} // namespace zob::cad
