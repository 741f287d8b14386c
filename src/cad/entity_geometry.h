#pragma once

#include "cad/objects.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace zob::cad {

// Pixel size at which text styles are measured and drawn before scaling to the text's height.
constexpr double kTextReferencePixels = 100.0;

void prepareTextStyle(TextStyle& style);

// The text's width from the style's font metrics, its height and width factor.
double measureTextWidth(Entity& text);

// The text's box in its own frame: the insertion point at the origin, X along the text, Y up.
QRectF textLocalBox(const Entity& text);

// Corners of a rectangle, image reference or text box in drawing coordinates, counter-clockwise
// from the lower left.
QPolygonF entityCorners(const Entity& entity);
// The same four corners without allocating, for drawing.
void entityCorners(const Entity& entity, QPointF corners[4]);

QRectF computeBounds(const Entity& entity);

// Points the user can drag to reshape the entity.
std::vector<QPointF> entityGrips(const Entity& entity);

// Distance from p to what the entity shows: its edges, or 0 inside a text, an image or a filled shape.
double distanceToEntity(const Entity& entity, QPointF p);

bool entityInsideRect(const Entity& entity, const QRectF& area);
bool entityCrossesRect(const Entity& entity, const QRectF& area);

void translateEntity(Entity& entity, double dx, double dy);

// Absolute area enclosed by the vertices, the closing edge included.
double polygonArea(const std::vector<Vertex>& vertices);

double distanceToSegment(QPointF p, QPointF a, QPointF b);

} // namespace zob::cad
