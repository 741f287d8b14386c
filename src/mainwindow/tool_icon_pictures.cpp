/*
 * Draws each picture with QPainter from a table that maps a command to a drawing function.
 * draw_tool_icon looks the command up, prepares a transparent image with a painter on it and lets
 * the function draw; tool_icon_commands lists the keys of the same table, so a new entry reaches
 * both. The functions work in units of a 24 by 24 square whatever the scale, because the image's
 * device pixel ratio does the enlarging.
 */
#include "tool_icon_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace zob {

namespace {

// The colours the drawing gives areas and stairwell parts.
const QColor kArea(0, 150, 0);
const QColor kStair(110, 110, 220);
const QColor kInk(40, 40, 40);
const QColor kRed(200, 0, 0);

// Shared by toolbutton8 and trappoly, so that those two differ in colour and steps but not in
// outline.
QPolygonF polygon_shape() {
    return QPolygonF({{3, 9}, {11, 3}, {21, 6}, {20, 19}, {7, 21}});
}

void stair_steps(QPainter& p, double left, double right, double top, double bottom) {
    p.setPen(QPen(kStair, 1.2));
    for (double y = top + 3; y < bottom - 1; y += 3)
        p.drawLine(QPointF(left + 2, y), QPointF(right - 2, y));
}

// The head is a triangle with its tip at to, 4 units long and 6 wide, filled with whatever brush
// the caller has set. From (8, 12) to (22, 12), d is (1, 0) and n is (0, 1), which puts the other
// corners at (18, 15) and (18, 9). The two points must differ, since their distance is the
// divisor.
void arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.drawPolygon(QPolygonF({to, to - 4 * d + 3 * n, to - 4 * d - 3 * n}));
}

// Built on the first call and kept from then on. The transparent comparison std::less<> lets
// draw_tool_icon search with a string_view without making a string of it.
const std::map<std::string, std::function<void(QPainter&)>, std::less<>>& pictures() {
    static const std::map<std::string, std::function<void(QPainter&)>, std::less<>> all = {
        {"toolbutton8", [](QPainter& p) {
             p.setPen(QPen(kArea, 2));
             p.drawPolygon(polygon_shape());
         }},
        {"toolbutton10", [](QPainter& p) {
             p.setPen(QPen(kArea, 2));
             p.drawRect(QRectF(3, 5, 18, 14));
         }},
        {"trappoly", [](QPainter& p) {
             p.setPen(QPen(kStair, 2));
             p.drawPolygon(polygon_shape());
             stair_steps(p, 6, 19, 5, 19);
         }},
        {"toolbutton11", [](QPainter& p) {
             p.setPen(QPen(kStair, 2));
             p.drawRect(QRectF(3, 3, 18, 18));
             stair_steps(p, 3, 21, 3, 21);
         }},
        {"toolbutton7", [](QPainter& p) {
             // Two rooms and the door between them, with its swing.
             p.setPen(QPen(kArea, 1.5));
             p.drawRect(QRectF(1.5, 4, 10, 16));
             p.drawRect(QRectF(12.5, 4, 10, 16));
             p.setPen(QPen(kInk, 2));
             p.drawLine(QPointF(12, 9), QPointF(19, 9));
             p.setPen(QPen(kInk, 1, Qt::DashLine));
             // Qt counts arc angles in sixteenths of a degree, counterclockwise from three
             // o'clock: this quarter circle around (12, 9) starts at (5, 9) and ends at (12, 16).
             p.drawArc(QRectF(5, 2, 14, 14), 180 * 16, 90 * 16);
         }},
        {"toolbutton4", [](QPainter& p) {
             p.setPen(QPen(kArea, 2));
             p.drawRect(QRectF(2, 4, 12, 16));
             p.setPen(QPen(kArea.darker(), 2));
             p.setBrush(kArea.darker());
             arrow(p, QPointF(8, 12), QPointF(22, 12));
         }},
        {"BitBtn9Click", [](QPainter& p) {
             QFont font("Liberation Serif");
             // A size in pixels keeps the letter the same whatever the resolution in dots per
             // inch.
             font.setPixelSize(20);
             font.setBold(true);
             p.setFont(font);
             p.setPen(kRed);
             p.drawText(QRectF(0, 0, kToolIconSize, kToolIconSize), Qt::AlignCenter, "T");
         }},
        {"btQuickTrapClick", [](QPainter& p) {
             // A whole stairwell: one flight over every floor.
             p.setPen(QPen(kStair, 2));
             // Each pass goes 4 up and then 4 to the right: the first from (2, 22) over (2, 18) to
             // (6, 18), the fifth ends at (22, 2).
             QPainterPath steps(QPointF(2, 22));
             for (int i = 0; i < 5; ++i) {
                 steps.lineTo(2 + 4 * i, 18 - 4 * i);
                 steps.lineTo(6 + 4 * i, 18 - 4 * i);
             }
             p.drawPath(steps);
             p.drawLine(QPointF(2, 22), QPointF(22, 22));
         }},
        {"btRH2PolyClick", [](QPainter& p) {
             p.setPen(QPen(kArea, 1.5));
             p.drawRect(QRectF(1.5, 7, 8, 10));
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(kInk);
             arrow(p, QPointF(10, 12), QPointF(15, 12));
             // Without this the polygon below would be filled with the arrow's ink.
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(kArea, 1.5));
             p.drawPolygon(QPolygonF({{16, 8}, {20, 5}, {23, 10}, {22, 18}, {17, 17}}));
         }},
        {"toolbutton15", [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.drawRect(QRectF(3, 3, 12, 12));
             // The white fill hides the corner of the first square, so that the second appears to
             // lie on top of it.
             p.setBrush(Qt::white);
             p.drawRect(QRectF(9, 9, 12, 12));
         }},
        {"toolbutton16", [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(kInk);
             const QPointF c(12, 12);
             for (QPointF to : {QPointF(12, 1.5), QPointF(12, 22.5), QPointF(1.5, 12), QPointF(22.5, 12)})
                 arrow(p, c, to);
         }},
        {"toolbutton17", [](QPainter& p) {
             p.setPen(QPen(kInk, 2));
             p.drawEllipse(QRectF(3, 3, 12, 12));
             p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(14, 14), QPointF(21, 21));
         }},
        {"BitBtn12Click", [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.drawRect(QRectF(7, 1.5, 10, 12));
             QFont font("Liberation Sans");
             font.setPixelSize(9);
             font.setBold(true);
             p.setFont(font);
             p.setPen(kRed);
             p.drawText(QRectF(0, 13, kToolIconSize, 11), Qt::AlignCenter, "100");
         }},
    };
    return all;
}

} // namespace

// The order is that of the map, sorted by command text.
std::vector<std::string> tool_icon_commands() {
    std::vector<std::string> commands;
    for (const auto& [command, picture] : pictures())
        commands.push_back(command);
    return commands;
}

QImage draw_tool_icon(std::string_view command, int scale) {
    const auto found = pictures().find(command);
    if (found == pictures().end())
        return {};
    QImage image(kToolIconSize * scale, kToolIconSize * scale, QImage::Format_ARGB32_Premultiplied);
    // Must precede the painter: at scale 2 the image is 48 pixels wide, yet the painter then still
    // sees 24 units.
    image.setDevicePixelRatio(scale);
    // A new QImage has undefined pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    found->second(painter);
    // Ends the painting first, so that the image handed back has no painter active on it.
    painter.end();
    return image;
}

} // namespace zob
