#pragma once

#include "records.h"

#include <vector>

namespace zob {

// True when min(p, q) - t <= x <= max(p, q) + t.
bool binnen_range(double t, double x, double p, double q);
bool binnen_range(double x, double p, double q);
// y at x on the line through (x1, y1) and (x2, y2) when x lies between x1 and x2; kNotBetween when it
// does not or when x1 and x2 (almost) coincide.
inline constexpr double kNotBetween = 1000000000001.0;
double tussen(double x1, double x2, double y1, double y2, double x);

// The squared distance between two points.
double SqLineMagnitude(double x1, double y1, double x2, double y2);
// 2 when (px, py) lies within a Manhattan distance of 0.0001 of either end point or of 0.005 of the
// midpoint of the segment; 0 otherwise.
int pointonline(double px, double py, double x1, double y1, double x2, double y2);
// Whether (x, y) is inside the polygon of vertices 1 to n, or on one of its edges by pointonline.
// Only the first n vertices count: the stored vertex lists are padded beyond them.
bool PtInPoly(double x, double y, const std::vector<Tvertex>& v, int n);

} // namespace zob
