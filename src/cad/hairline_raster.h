#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRgb>
#include <vector>

class QPainter;

namespace zob::cad {

// Solid one-pixel lines and points written straight into a 32-bit image: the bulk of a drawing seen whole,
// where QPainter's per-call overhead would dominate.
class HairlineRaster {
public:
    // The painter's image when it can be written to directly (32-bit, no transform, clip or scaling).
    static QImage* target(QPainter& painter);

    static void lines(QImage& image, QRgb colour, const std::vector<QLineF>& lines);
    static void points(QImage& image, QRgb colour, const std::vector<QPointF>& points);
};

} // namespace zob::cad
