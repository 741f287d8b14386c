#include "model/lookups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace zob {
namespace {

// A model built record by record; every area and connection gets the next entity id.
class Lookups : public testing::Test {
protected:
    void SetUp() override {
        m.init("/opt/zobrelin", testing::TempDir() + "/lookups_" + std::to_string(getpid()));
    }
    void TearDown() override { std::filesystem::remove_all(m.UserAppData); }

    Tgebied& area() {
        Tgebied& g = take_position(m.gebieden, ++m.nrgebieden);
        g.id = 100 + m.nrgebieden;
        g.textid = 200 + m.nrgebieden;
        return g;
    }
    int rect(double cx, double cy, double w, double h) {
        Tgebied& g = area();
        g.lctype = "rect";
        g.lc_x = cx;
        g.lc_y = cy;
        g.lc_breed = w;
        g.lc_hoog = h;
        return m.nrgebieden;
    }
    int poly(std::vector<Tvertex> corners) {
        Tgebied& g = area();
        g.lctype = "poly";
        g.nr_vertex = static_cast<int>(corners.size());
        g.vertices = {{}};
        g.vertices.insert(g.vertices.end(), corners.begin(), corners.end());
        g.vertices.resize(g.vertices.size() + 10); // allocated ahead, as stored lists are
        return m.nrgebieden;
    }
    std::pair<int, int> pick(double x0, double y0, double x1, double y1) {
        int g1 = -1;
        int g2 = -1;
        jpick_gebied2(m, x0, y0, x1, y1, g1, g2);
        return {g1, g2};
    }

    Model m;
};

TEST_F(Lookups, EntityIdsToPositions) {
    area().id = 7;
    m.gebieden[1].deleted = true;
    area().id = 7;
    EXPECT_EQ(get_gebied_index(m, 7), 2);
    m.gebieden[2].deleted = true;
    EXPECT_EQ(get_gebied_index(m, 7), -1);

    for (int i = 1; i <= 2; ++i) {
        take_position(m.verbindingen, ++m.nrverbindingen).viewid = 40;
        take_position(m.teksten, ++m.nrteksten).id = 50;
    }
    m.verbindingen[1].deleted = true;
    m.teksten[1].deleted = true;
    EXPECT_EQ(get_verbinding_index(m, 40), 1);
    EXPECT_EQ(get_LABEL_index(m, 50), 1);
    EXPECT_EQ(get_verbinding_index(m, 41), -1);
    EXPECT_EQ(get_LABEL_index(m, 51), -1);
    EXPECT_EQ(count_actieve_teksten(m), 1);

    take_position(m.figuren, ++m.nrfiguren).deleted = true;
    take_position(m.figuren, ++m.nrfiguren);
    EXPECT_EQ(tel_figuren(m), 1);
}

TEST_F(Lookups, AreaIndexAnswersAsTheSearchAcrossAddedAndMovedAreas) {
    // Live and deleted areas sharing ids, in both orders, and an id no area has.
    for (int id : {7, 7, 8, 8, 9, 7})
        area().id = id;
    m.gebieden[1].deleted = true;
    m.gebieden[4].deleted = true;
    m.gebieden[5].deleted = true;
    const int ids[] = {7, 8, 9, 10, 0, -1};
    AreaIndex index;
    auto agree = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int id : ids)
            EXPECT_EQ(index.find(m, id), get_gebied_index(m, id)) << id;
    };
    agree("built");
    EXPECT_EQ(index.find(m, 7), 2);
    EXPECT_EQ(index.find(m, 8), 3);
    EXPECT_EQ(index.find(m, 9), -1);

    // An area added, in place and after the list grew elsewhere.
    area().id = 9;
    agree("one added");
    m.gebieden.reserve(m.gebieden.capacity() * 2 + 16);
    area().id = 10;
    agree("list moved");

    // Areas renumbered by compacting, the count kept by an added one: the index follows the count and
    // the list, so it is built again.
    m.gebieden[2] = m.gebieden[6];
    m.gebieden[3] = m.gebieden[7];
    m.nrgebieden = 3;
    agree("compacted");
    area().id = 8;
    agree("compacted and one added");

    // A change in place is what clear() is for.
    m.gebieden[2].deleted = true;
    index.clear();
    agree("cleared after a deletion");
}

TEST_F(Lookups, TextOwner) {
    area().textid = 11;
    area().textid = 12;
    m.gebieden[1].deleted = true;
    TVerbinding& v = take_position(m.verbindingen, ++m.nrverbindingen);
    v.viewid = 300;
    v.textid = 11;
    v.textid2 = 13;

    m.glob_select_id_string = "old";
    EXPECT_EQ(get_text_connected_item(m, 12), 102);
    EXPECT_EQ(m.glob_select_id, 2);
    EXPECT_EQ(m.glob_select_id_string, "gebied");

    EXPECT_EQ(get_text_connected_item(m, 11), 300); // the deleted area's text is not looked at
    EXPECT_EQ(m.glob_select_id, 1);
    EXPECT_EQ(m.glob_select_id_string, "verbinding");

    m.glob_select_id = 77;
    EXPECT_EQ(get_text_connected_item(m, 13), 300);
    EXPECT_EQ(m.glob_select_id, 77);
    EXPECT_EQ(m.glob_select_id_string, "");

    m.glob_select_id_string = "old";
    EXPECT_EQ(get_text_connected_item(m, 99), 0);
    EXPECT_EQ(m.glob_select_id, 77);
    EXPECT_EQ(m.glob_select_id_string, "");
}

TEST_F(Lookups, ConnectionEndsInRectangles) {
    const int big = rect(50, 50, 100, 100);    // 0..100
    const int small = rect(50, 50, 20, 20);    // 40..60, inside big
    const int other = rect(200, 50, 100, 100); // 150..250
    struct Case {
        double x0, y0, x1, y1;
        int g1, g2;
        const char* what;
    };
    const std::vector<Case> cases = {
        {10, 10, 20, 20, big, 0, "both ends in one area: that area and the outside"},
        {10, 10, 50, 50, big, small, "the end inside the smaller area gets it"},
        {50, 50, 10, 10, small, big, "the same, reversed"},
        {45, 45, 55, 55, small, big, "both ends in the same two areas"},
        {10, 10, 120, 50, big, 0, "an end on no area"},
        {90, 50, 160, 50, big, other, "two neighbours"},
        {100.000005, 50, 160, 50, big, other, "on the widened border"},
        {120, 50, 130, 50, 0, 0, "no area at all"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pick(c.x0, c.y0, c.x1, c.y1), std::make_pair(c.g1, c.g2)) << c.what;
}

TEST_F(Lookups, ConnectionEndsInPolygonsAndDeletedAreas) {
    const int hall = poly({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    const int room = poly({{40, 40}, {60, 40}, {50, 60}});
    const int gone = rect(50, 50, 10, 10);
    m.gebieden[gone].deleted = true;
    const int outsideHall = rect(150, 50, 40, 40);
    EXPECT_EQ(pick(10, 10, 50, 45), std::make_pair(hall, room));
    EXPECT_EQ(pick(10, 10, 150, 50), std::make_pair(hall, outsideHall));
    // The padded vertices (0, 0) must not close a polygon towards the origin.
    const int far = poly({{200, 200}, {300, 200}, {300, 300}});
    EXPECT_EQ(pick(250, 210, 150, 150), std::make_pair(far, 0));
}

TEST_F(Lookups, EqualFitGoesToTheAreaFoundLast) {
    rect(50, 50, 100, 100);
    const int twin = rect(50, 50, 100, 100);
    const int other = rect(200, 50, 100, 100);
    EXPECT_EQ(pick(10, 10, 200, 50), std::make_pair(twin, other));
}

TEST_F(Lookups, TenCandidatesGiveTheOutside) {
    // Ten nested areas around both ends: the first list fills at the tenth and the collection stops
    // before the second end sees it.
    for (int i = 1; i <= 10; ++i)
        rect(0, 0, 200 - 10 * i, 200 - 10 * i);
    EXPECT_EQ(pick(0, 0, 1, 1), std::make_pair(0, 9));

    // A list that is full takes no polygon; the other end's list still does.
    SetUp();
    for (int i = 1; i <= 10; ++i)
        rect(0, 0, 200 - 10 * i, 200 - 10 * i);
    const int room = poly({{-58, -58}, {58, -58}, {58, 58}, {-58, 58}});
    EXPECT_EQ(pick(0, 0, 57, 0), std::make_pair(0, room));
}

} // namespace
} // namespace zob
