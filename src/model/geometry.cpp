/*
 * Plain geometry for ranges, interpolation and points in polygons, without any state. PtInPoly
 * combines a crossing count with pointonline, so that points at a corner or edge midpoint also
 * count as inside.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace zob {

bool binnen_range(double t, double x, double p, double q) {
    return std::min(p, q) - t <= x && x <= std::max(p, q) + t;
}

bool binnen_range(double x, double p, double q) {
    return std::min(p, q) <= x && x <= std::max(p, q);
}

double tussen(double x1, double x2, double y1, double y2, double x) {
    if (std::fabs(x1 - x2) < 1e-12 || !binnen_range(x, x1, x2))
        return kNotBetween;
    // For a line from (0, 5) to (10, 25), x = 4 gives 5 + 20 * 4 / 10 = 13.
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

double SqLineMagnitude(double x1, double y1, double x2, double y2) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

int pointonline(double px, double py, double x1, double y1, double x2, double y2) {
    auto manhattan = [&](double x, double y) { return std::fabs(px - x) + std::fabs(py - y); };
    if (manhattan(x1, y1) < 0.0001 || manhattan(x2, y2) < 0.0001)
        return 2;
    if (manhattan((x1 + x2) / 2, (y1 + y2) / 2) < 0.005)
        return 2;
    return 0;
}

bool PtInPoly(double x, double y, const std::vector<Tvertex>& v, int n) {
    // Vertices start at index 1, so a list of size 5 allows n up to 4; an empty list gives false.
    n = std::min(n, static_cast<int>(v.size()) - 1);
    bool inside = false;
    bool onEdge = false;
    int j = n;
    for (int i = 1; i <= n; ++i) {
        const Tvertex& a = v[i];
        const Tvertex& b = v[j];
        // Leaving out one end counts a shared corner once and skips horizontal edges, which would
        // divide by zero.
        if (((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) &&
            x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
        if (pointonline(x, y, b.x, b.y, a.x, a.y) == 2)
            onEdge = true;
        j = i;
    }
    return inside || onEdge;
}

} // namespace zob
