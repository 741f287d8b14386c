#include "cad/spatial_index.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace zob::cad {
namespace {

// Small entities in one cell, entities across cell borders, long ones and one too large for cells, asked
// for by areas from a fraction of a cell to more cells than are listed.
TEST(SpatialIndex, SharedQueryVisitsWhatQueryVisitsEachOnce) {
    SpatialIndex index(8.0);
    std::deque<Entity> entities;
    auto add = [&](double x, double y, double w, double h) {
        Entity& e = entities.emplace_back();
        e.bounds = QRectF(x, y, w, h);
        index.insert(&e);
    };
    for (int i = 0; i < 40; ++i)
        add(i * 5.5 - 30, (i % 7) * 6.5 - 10, 3 + i % 4 * 4, 2 + i % 3 * 7);
    add(-5, 3, 120, 1);
    add(-500, -500, 1000, 1000);
    // Moved entities are listed in their new cells only.
    entities[3].bounds.translate(40, 17);
    index.update(&entities[3]);

    const QRectF areas[] = {{1, 1, 0.5, 0.5}, {-9, -9, 3, 30}, {0, 0, 40, 40}, {-31, -11, 250, 60},
                            {-2000, -2000, 4000, 4000}, {300, 300, 10, 10}};
    for (const QRectF& area : areas) {
        std::map<const Entity*, int> expected, shared;
        index.query(area, [&](Entity* e) { ++expected[e]; });
        index.queryShared(area, [&](Entity* e) { ++shared[e]; });
        EXPECT_EQ(shared, expected) << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
    }
}

} // namespace
} // namespace zob::cad
