/*
 * Turns an entity's stored fields into what picking and display need: text widths, corners, boxes,
 * grips, distances and window tests. For a text the width comes first: measureTextWidth returns it
 * without storing it, while textLocalBox reads textWidth, and entityCorners and computeBounds
 * build on that box. The distance and crossing tests share the point list from edgePoints and
 * count a solid area as hit anywhere inside. entityInsideRect and entityCrossesRect read the
 * bounds stored in the entity, so these must be renewed after a change of shape, position or text
 * width.
 */
#include "cad/entity_geometry.h"

#include "cad/string_advances.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zob::cad {

void prepareTextStyle(TextStyle& style) {
    // Clearing metricsReady is what makes a changed font name take effect at the next call.
    if (style.metricsReady)
        return;
    style.font = QFont(QString::fromStdString(style.fontName));
    style.font.setPixelSize(static_cast<int>(kTextReferencePixels));
    const QFontMetricsF metrics(style.font);
    // The cap height is a divisor in measureTextWidth, so a font that reports none gets 0.7 of its
    // ascent instead.
    style.capHeight = metrics.capHeight() > 0 ? metrics.capHeight() : metrics.ascent() * 0.7;
    // Both stores hold advances of the previous font and would give wrong widths with the new one.
    style.advances.clear();
    style.derived.reset();
    style.metricsReady = true;
    // Texts remember the generation they were measured under, so raising it makes their kept
    // advances stale without visiting them.
    ++style.generation;
}

namespace {

// Strings a style keeps the measured advances of; a measurement gives the same advance again, so the
// table is emptied when full.
constexpr std::size_t kKeptAdvances = 1 << 16;

// The advance of text in the style's font, in reference pixels: derived from its characters where that is
// exact, else measured once and kept.
double styleAdvance(TextStyle& style, const std::string& text) {
    // Built at the first measurement after the style was prepared, since prepareTextStyle drops it
    // with the old font.
    if (!style.derived)
        style.derived = std::make_shared<StringAdvances>(style.font);
    if (const std::optional<double> derived = style.derived->advance(text))
        return *derived;
    if (const auto it = style.advances.find(text); it != style.advances.end())
        return it->second;
    // The whole table goes at once, at 65536 strings; the only cost is measuring again what is
    // still in use.
    if (style.advances.size() >= kKeptAdvances)
        style.advances.clear();
    const double measured = QFontMetricsF(style.font).horizontalAdvance(QString::fromStdString(text));
    style.advances.emplace(text, measured);
    return measured;
}

} // namespace

// Keeps two measured strings in the entity, the current and the one before, so a text that flips
// between two values is not measured again. Height and width factor are applied on every call and
// need no new measurement. A text without style or characters has width 0.
double measureTextWidth(Entity& text) {
    if (text.style == nullptr || text.text.empty())
        return 0;
    TextStyle& style = *text.style;
    prepareTextStyle(style);
    const bool sameMetrics = text.advanceStyle == &style && text.advanceGeneration == style.generation;
    if (!sameMetrics || text.advanceText != text.text) {
        // After "A", "B" and "A" again, the second "A" is found here: current and previous trade
        // places, and both stay known.
        if (sameMetrics && text.previousKnown && text.previousText == text.text) {
            std::swap(text.advanceText, text.previousText);
            std::swap(text.advance, text.previousAdvance);
        } else {
            const double advance = styleAdvance(style, text.text);
            // The outgoing advance is worth keeping only if it was taken with this style and
            // generation; otherwise a later swap would bring back a width of another font.
            text.previousKnown = sameMetrics && text.advanceStyle != nullptr;
            if (text.previousKnown) {
                std::swap(text.previousText, text.advanceText);
                text.previousAdvance = text.advance;
            }
            text.advanceText = text.text;
            text.advance = advance;
            text.advanceStyle = &style;
            text.advanceGeneration = style.generation;
        }
    }
    // Scales from reference pixels so that capitals come out textHeight tall: an advance of 250
    // with a cap height of 70, a height of 3.5 and a factor of 1 gives 250 * 3.5 / 70 = 12.5.
    return text.advance * text.textHeight / style.capHeight * text.widthFactor;
}

bool textMeasurementCurrent(Entity& text) {
    if (text.style == nullptr || text.text.empty())
        return false;
    // Has to come before the comparison, because preparing the style may raise its generation and
    // so make the kept advance stale.
    prepareTextStyle(*text.style);
    return text.advanceStyle == text.style && text.advanceGeneration == text.style->generation &&
           text.advanceText == text.text;
}

// The alignment counts columns left, centre, right within rows bottom, middle, top. With align 5,
// a width of 10 and a height of 4, column 2 and row 1 give left -10 and bottom -2. Y points up
// here, so the rectangle's top() is the lower edge.
QRectF textLocalBox(const Entity& text) {
    const double w = text.textWidth;
    const double h = text.textHeight;
    // The second remainder brings negative values into 0 to 2: -1 becomes column 2.
    const int column = ((text.align % 3) + 3) % 3;
    const int row = std::clamp(text.align / 3, 0, 2);
    const double left = column == 0 ? 0 : column == 1 ? -w / 2 : -w;
    const double bottom = row == 0 ? 0 : row == 1 ? -h / 2 : -h;
    return {left, bottom, w, h};
}

namespace {

bool pointInPolygon(const QPolygonF& polygon, QPointF p) {
    return polygon.containsPoint(p, Qt::OddEvenFill);
}

// Each cross product tells on which side of one segment an end of the other lies. Opposite signs
// for both pairs mean a proper crossing; a zero means an end lies on the other's line, and
// onSegment then decides whether it touches the segment itself.
bool segmentsIntersect(QPointF a, QPointF b, QPointF c, QPointF d) {
    auto cross = [](QPointF o, QPointF p, QPointF q) {
        return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
    };
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    auto onSegment = [](QPointF p, QPointF q, QPointF r) {
        return std::min(p.x(), q.x()) <= r.x() && r.x() <= std::max(p.x(), q.x()) &&
               std::min(p.y(), q.y()) <= r.y() && r.y() <= std::max(p.y(), q.y());
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

// A segment with both ends outside can only meet the rectangle by crossing a side, so the four
// sides settle the rest.
bool segmentCrossesRect(QPointF a, QPointF b, const QRectF& r) {
    if (r.contains(a) || r.contains(b))
        return true;
    const QPointF p1 = r.topLeft(), p2 = r.topRight(), p3 = r.bottomRight(), p4 = r.bottomLeft();
    return segmentsIntersect(a, b, p1, p2) || segmentsIntersect(a, b, p2, p3) ||
           segmentsIntersect(a, b, p3, p4) || segmentsIntersect(a, b, p4, p1);
}

// The entity's drawn edges as a point list; closed says whether the last joins the first.
QPolygonF edgePoints(const Entity& e, bool& closed) {
    QPolygonF points;
    closed = false;
    switch (e.kind) {
    case EntityKind::Line:
        points << QPointF(e.x0, e.y0) << QPointF(e.x1, e.y1);
        break;
    case EntityKind::Polyline:
        for (const Vertex& v : e.vertices)
            points << QPointF(v.x, v.y);
        closed = e.closed;
        break;
    default:
        points = entityCorners(e);
        closed = true;
        break;
    }
    return points;
}

// An open polyline has no inside here, even when marked filled, and is hit on its edges alone.
bool areaIsSolid(const Entity& e) {
    return e.kind == EntityKind::ImageRef || e.isText() ||
           (e.kind == EntityKind::Polyline && e.closed && e.filled);
}

} // namespace

// Takes a local box and an anchor point, then rotates the box about the anchor by the angle in
// radians. A rectangle is anchored at its centre, an image at its lower left corner, a text at its
// insertion point.
void entityCorners(const Entity& e, QPointF corners[4]) {
    double x = 0, y = 0, angle = 0;
    QRectF local;
    switch (e.kind) {
    case EntityKind::Rect:
        x = e.cx;
        y = e.cy;
        angle = e.angle;
        local = QRectF(-e.width / 2, -e.height / 2, e.width, e.height);
        break;
    case EntityKind::ImageRef:
        x = e.x0;
        y = e.y0;
        angle = e.angle;
        local = QRectF(0, 0, e.width, e.height);
        break;
    case EntityKind::Text:
    case EntityKind::PlainText:
        x = e.textX;
        y = e.textY;
        angle = e.textAngle;
        local = textLocalBox(e);
        break;
    // Lines and polylines have no box of this kind; the array is still filled, so callers never
    // read unset points.
    default:
        for (int i = 0; i < 4; ++i)
            corners[i] = QPointF();
        return;
    }
    const double c = angle == 0 ? 1 : std::cos(angle), s = angle == 0 ? 0 : std::sin(angle);
    const QPointF local4[4] = {{local.left(), local.top()},
                               {local.right(), local.top()},
                               {local.right(), local.bottom()},
                               {local.left(), local.bottom()}};
    // A 4 by 2 rectangle centred on (10, 5) and turned by a quarter: its local corner (-2, -1)
    // lands on x = 10 + 1 = 11, y = 5 - 2 = 3.
    for (int i = 0; i < 4; ++i)
        corners[i] =
            QPointF(x + c * local4[i].x() - s * local4[i].y(), y + s * local4[i].x() + c * local4[i].y());
}

QPolygonF entityCorners(const Entity& e) {
    if (e.kind == EntityKind::Line || e.kind == EntityKind::Polyline)
        return {};
    QPointF corners[4];
    entityCorners(e, corners);
    return QPolygonF({corners[0], corners[1], corners[2], corners[3]});
}

// Works from the current coordinates and leaves e.bounds alone; storing the result is up to the
// caller. A horizontal or vertical line gives a box without height or width, which
// entityCrossesRect allows for.
QRectF computeBounds(const Entity& e) {
    if (e.kind == EntityKind::Line)
        return QRectF(QPointF(std::min(e.x0, e.x1), std::min(e.y0, e.y1)),
                      QPointF(std::max(e.x0, e.x1), std::max(e.y0, e.y1)));
    if (e.kind == EntityKind::Polyline) {
        // Without this the first vertex, which seeds the minimum and maximum, would be read from
        // an empty list.
        if (e.vertices.empty())
            return {};
        double minX = e.vertices[0].x, maxX = minX, minY = e.vertices[0].y, maxY = minY;
        for (const Vertex& v : e.vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
    }
    // Rectangles, texts and images: their four corners, without a polygon to allocate.
    QPointF points[4];
    entityCorners(e, points);
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (const QPointF& p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Grips of a polyline follow its vertex order and those of a box the corner order of
// entityCorners, so a grip's index also tells which point it stands for.
std::vector<QPointF> entityGrips(const Entity& e) {
    std::vector<QPointF> grips;
    switch (e.kind) {
    case EntityKind::Line:
        grips = {{e.x0, e.y0}, {e.x1, e.y1}};
        break;
    case EntityKind::Polyline:
        for (const Vertex& v : e.vertices)
            grips.emplace_back(v.x, v.y);
        break;
    case EntityKind::Rect:
    case EntityKind::ImageRef:
        for (const QPointF& p : entityCorners(e))
            grips.push_back(p);
        break;
    case EntityKind::Text:
    case EntityKind::PlainText:
        grips = {{e.textX, e.textY}};
        break;
    }
    return grips;
}

// Projects p onto the segment and clamps to its ends. For p (5, 3) and the segment (0, 0) to (4,
// 0), t = 20 / 16 is cut to 1, and the distance is taken to (4, 0).
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    // A segment of no length keeps t at 0, which measures to a and avoids dividing by zero.
    if (lengthSquared > 0)
        t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

double distanceToEntity(const Entity& e, QPointF p) {
    bool closed = false;
    const QPolygonF points = edgePoints(e, closed);
    // Infinity makes a polyline without vertices lose against every entity at a finite distance.
    if (points.isEmpty())
        return std::numeric_limits<double>::infinity();
    if (areaIsSolid(e) && points.size() >= 3 && pointInPolygon(points, p))
        return 0;
    // A single vertex has no edge for the loop below, so the distance to the point itself is used.
    if (points.size() == 1)
        return std::hypot(p.x() - points[0].x(), p.y() - points[0].y());
    double best = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        best = std::min(best, distanceToSegment(p, points[i], points[i + 1]));
    if (closed)
        best = std::min(best, distanceToSegment(p, points.last(), points.first()));
    return best;
}

// Two opposite corners are enough, since both rectangles are parallel to the axes.
bool entityInsideRect(const Entity& e, const QRectF& area) {
    return area.contains(e.bounds.topLeft()) && area.contains(e.bounds.bottomRight());
}

// Rejects by bounds first, then tests each edge. When no edge meets the area, it lies either
// wholly inside or wholly outside the outline, so its centre alone decides the solid case at the
// end.
bool entityCrossesRect(const Entity& e, const QRectF& area) {
    // QRectF::intersects is false for a rectangle without width or height, so straight horizontal
    // and vertical lines must skip this early exit or they could never be picked.
    if (!area.intersects(e.bounds) && !(e.bounds.width() == 0 || e.bounds.height() == 0))
        return false;
    bool closed = false;
    const QPolygonF points = edgePoints(e, closed);
    if (points.isEmpty())
        return false;
    if (points.size() == 1)
        return area.contains(points[0]);
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        if (segmentCrossesRect(points[i], points[i + 1], area))
            return true;
    if (closed && segmentCrossesRect(points.last(), points.first(), area))
        return true;
    // A window lying wholly inside a text, an image or a filled shape crosses it as well.
    return areaIsSolid(e) && points.size() >= 3 && pointInPolygon(points, area.center());
}

// Moves the coordinates of every kind without asking which one this is; those the kind does not
// use are moved with no effect on its shape. The stored bounds are not moved along.
void translateEntity(Entity& e, double dx, double dy) {
    e.x0 += dx;
    e.y0 += dy;
    e.x1 += dx;
    e.y1 += dy;
    for (Vertex& v : e.vertices) {
        v.x += dx;
        v.y += dy;
    }
    e.cx += dx;
    e.cy += dy;
    e.textX += dx;
    e.textY += dy;
}

// Shoelace sum, with the remainder joining the last vertex to the first. The square (0, 0), (2,
// 0), (2, 2), (0, 2) sums to 0 + 4 + 4 + 0 = 8, so its area is 4.
double polygonArea(const std::vector<Vertex>& vertices) {
    const std::size_t n = vertices.size();
    if (n < 3)
        return 0;
    // Far from the origin the products are large and nearly cancel; the wider type, where the
    // platform has one, loses fewer digits.
    long double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& a = vertices[i];
        const Vertex& b = vertices[(i + 1) % n];
        sum += static_cast<long double>(a.x) * b.y - static_cast<long double>(b.x) * a.y;
    }
    // The sum is negative for clockwise vertices, hence the absolute value.
    return static_cast<double>(std::fabs(sum) / 2);
}

} // namespace zob::cad
