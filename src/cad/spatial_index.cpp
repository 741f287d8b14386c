/*
 * Lists entities under the grid cells their bounds cover, or in one separate list when they span
 * too many. insert stores the cell range and oversized flag in the entity, and remove goes by that
 * record. Bounds may therefore change first, with update called afterwards.
 */
#include "cad/spatial_index.h"

#include <algorithm>
#include <cmath>

namespace zob::cad {

namespace {

constexpr int kMaxCellsPerAxis = 32;

// Fills the gap with the last element, so the list's order is not kept.
void eraseFrom(std::vector<Entity*>& list, Entity* entity) {
    const auto it = std::find(list.begin(), list.end(), entity);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

} // namespace

int SpatialIndex::cellOf(double v) const {
    const double cell = std::floor(v / cellSize_);
    // Clamped first, as converting a double beyond int's range is undefined.
    return static_cast<int>(std::clamp(cell, -1.0e9, 1.0e9));
}

void SpatialIndex::insert(Entity* e) {
    const QRectF& b = e->bounds;
    if (reach_.isNull())
        reach_ = b;
    else
        reach_ = QRectF(QPointF(std::min(reach_.left(), b.left()), std::min(reach_.top(), b.top())),
                        QPointF(std::max(reach_.right(), b.right()), std::max(reach_.bottom(), b.bottom())));
    e->cellX0 = cellOf(b.left());
    e->cellX1 = cellOf(b.right());
    e->cellY0 = cellOf(b.top());
    e->cellY1 = cellOf(b.bottom());
    // With cells of 8, bounds from 0 to 255 cover cells 0 to 31 and stay in the grid; reaching 256
    // gives a difference of 32, hence oversized.
    e->oversized = e->cellX1 - e->cellX0 >= kMaxCellsPerAxis || e->cellY1 - e->cellY0 >= kMaxCellsPerAxis;
    if (e->oversized) {
        oversized_.push_back(e);
        return;
    }
    for (int x = e->cellX0; x <= e->cellX1; ++x)
        for (int y = e->cellY0; y <= e->cellY1; ++y)
            cells_[key(x, y)].push_back(e);
}

void SpatialIndex::remove(Entity* e) {
    if (e->oversized) {
        eraseFrom(oversized_, e);
    } else {
        for (int x = e->cellX0; x <= e->cellX1; ++x)
            for (int y = e->cellY0; y <= e->cellY1; ++y) {
                const auto it = cells_.find(key(x, y));
                if (it == cells_.end())
                    continue;
                eraseFrom(it->second, e);
                if (it->second.empty())
                    cells_.erase(it);
            }
    }
    // The empty range tells update the entity is unlisted, and makes a second remove do nothing.
    e->cellX1 = e->cellX0 - 1;
    e->oversized = false;
}

void SpatialIndex::update(Entity* e) {
    const QRectF& b = e->bounds;
    const bool listed = e->oversized || e->cellX1 >= e->cellX0;
    if (listed && !e->oversized && cellOf(b.left()) == e->cellX0 && cellOf(b.right()) == e->cellX1 &&
        cellOf(b.top()) == e->cellY0 && cellOf(b.bottom()) == e->cellY1)
        return;
    if (listed)
        remove(e);
    insert(e);
}

} // namespace zob::cad
