#pragma once

#include "cad/objects.h"

#include <QRectF>
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zob::cad {

// A hashed uniform grid over entity bounds. Entities spanning many cells are kept in a list of their own
// that every query visits, so a floor-plan image never fills thousands of cells.
class SpatialIndex {
public:
    explicit SpatialIndex(double cellSize = 8.0) : cellSize_(cellSize) {}

    void insert(Entity* entity);
    void remove(Entity* entity);
    // Lists the entity anew after its bounds changed (or for the first time).
    void update(Entity* entity);

    // Calls visit once for every entity whose bounds may meet area.
    template <typename Visit> void query(const QRectF& area, Visit&& visit) const;
    // The same entities as query, in another order, touching nothing: several threads may ask at once
    // while the index does not change. An entity is visited in the first of its cells the query meets.
    template <typename Visit> void queryShared(const QRectF& area, Visit&& visit) const;
    // Holds the bounds of every entity ever listed: it only grows, a cheap stand-in for the drawing's
    // extents where an estimate will do. Null while nothing was listed.
    const QRectF& reach() const { return reach_; }

private:
    static std::uint64_t key(int x, int y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }
    int cellOf(double v) const;
    // Calls list(x, y, entities) for every listed cell the area meets, or for every listed cell when
    // there are fewer of those than the area meets.
    template <typename List> void eachCell(const QRectF& area, List&& list) const;

    double cellSize_;
    // Cell keys pack two coordinates; mixing the bits keeps neighbouring cells out of each other's buckets.
    struct CellHash {
        std::size_t operator()(std::uint64_t k) const {
            k ^= k >> 33;
            k *= 0xff51afd7ed558ccdULL;
            k ^= k >> 33;
            return static_cast<std::size_t>(k);
        }
    };
    std::unordered_map<std::uint64_t, std::vector<Entity*>, CellHash> cells_;
    std::vector<Entity*> oversized_;
    QRectF reach_;
    mutable unsigned stamp_ = 0;
};

template <typename List> void SpatialIndex::eachCell(const QRectF& area, List&& list) const {
    const int x0 = cellOf(area.left()), x1 = cellOf(area.right());
    const int y0 = cellOf(area.top()), y1 = cellOf(area.bottom());
    if (static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<long long>(cells_.size())) {
        for (const auto& [cellKey, entities] : cells_)
            list(static_cast<int>(static_cast<std::uint32_t>(cellKey >> 32)),
                 static_cast<int>(static_cast<std::uint32_t>(cellKey)), entities);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (const auto it = cells_.find(key(x, y)); it != cells_.end())
                list(x, y, it->second);
}

template <typename Visit> void SpatialIndex::query(const QRectF& area, Visit&& visit) const {
    ++stamp_;
    for (Entity* e : oversized_)
        if (e->queryStamp != stamp_) {
            e->queryStamp = stamp_;
            visit(e);
        }
    eachCell(area, [&](int, int, const std::vector<Entity*>& entities) {
        for (Entity* e : entities)
            if (e->queryStamp != stamp_) {
                e->queryStamp = stamp_;
                visit(e);
            }
    });
}

template <typename Visit> void SpatialIndex::queryShared(const QRectF& area, Visit&& visit) const {
    for (Entity* e : oversized_)
        visit(e);
    const int x0 = cellOf(area.left()), y0 = cellOf(area.top());
    // Walking every cell, an entity is visited in its own first cell; else in the first the area meets.
    const bool all = static_cast<long long>(cellOf(area.right()) - x0 + 1) * (cellOf(area.bottom()) - y0 + 1) >
                     static_cast<long long>(cells_.size());
    eachCell(area, [&](int x, int y, const std::vector<Entity*>& entities) {
        for (Entity* e : entities)
            if (all ? x == e->cellX0 && y == e->cellY0
                    : x == std::max(x0, e->cellX0) && y == std::max(y0, e->cellY0))
                visit(e);
    });
}

} // namespace zob::cad
