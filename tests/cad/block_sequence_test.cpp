#include "cad/block_sequence.h"
#include "cad_fixture.h"

#include <iterator>
#include <string>
#include <vector>

namespace zob::cad::test {
namespace {

// Counts the elements alive, so that every one made is seen destroyed once.
struct Counted {
    explicit Counted(int n, int& alive) : text("element number " + std::to_string(n)), alive(&alive) { ++alive; }
    Counted(const Counted&) = delete;
    ~Counted() { --*alive; }
    std::string text;
    int* alive;
};

TEST(BlockSequenceTest, ElementsKeepTheirPlaceAndOrderAcrossBlocksAndAreDestroyedOnce) {
    int alive = 0;
    {
        BlockSequence<Counted, 4> sequence;
        EXPECT_TRUE(sequence.empty());
        EXPECT_EQ(sequence.begin(), sequence.end());
        std::vector<const Counted*> made;
        for (int n = 0; n < 11; ++n)
            made.push_back(&sequence.emplace_back(n, alive));
        EXPECT_EQ(alive, 11);
        ASSERT_EQ(sequence.size(), 11u);

        const auto& shown = sequence;
        std::size_t i = 0;
        for (const Counted& c : shown) {
            EXPECT_EQ(&c, made[i]) << i;
            EXPECT_EQ(&sequence[i], made[i]);
            EXPECT_EQ(c.text, "element number " + std::to_string(i));
            ++i;
        }
        EXPECT_EQ(i, 11u);
        for (Counted& c : sequence)
            c.text += "!";
        EXPECT_EQ(made[10]->text, "element number 10!");
    }
    EXPECT_EQ(alive, 0);
}

using EntityStorageTest = CadTest;

// More entities than one block holds: every entity stays where it was made, the drawing walks them in
// the order made, and copies and look-ups by handle and id find the same objects.
TEST_F(EntityStorageTest, EntitiesPastABlockStayPutAndWalkInTheOrderMade) {
    Engine& engine = CurrentEngine::get();
    const Drawing& drawing = *engine.drawing(drw);
    std::vector<int> handles;
    std::vector<const Entity*> made;
    const std::size_t count = Drawing::Entities::kBlockSize + 10;
    for (std::size_t n = 0; n < count; ++n) {
        const double x = static_cast<double>(n % 100);
        handles.push_back(lcBlockAddLine(block, x, 0, x + 1, 1));
        made.push_back(engine.entity(handles.back()));
    }
    // A copy of the first entity is made in the second block.
    const Entity* copy = engine.addCopy(*made.front(), 0, 5);
    ASSERT_EQ(drawing.entities().size(), count + 1);
    EXPECT_EQ(&*std::next(drawing.entities().begin(), static_cast<std::ptrdiff_t>(count)), copy);
    EXPECT_EQ(copy->y1, made.front()->y1 + 5);
    EXPECT_GT(copy->handle, handles.back());

    std::size_t i = 0;
    for (const Entity& e : drawing.entities()) {
        if (i == count)
            break;
        EXPECT_EQ(&e, made[i]) << i;
        EXPECT_EQ(e.handle, handles[i]);
        EXPECT_EQ(engine.entity(handles[i]), made[i]);
        EXPECT_EQ(lcDrwGetEntByID(drw, e.id), handles[i]);
        ++i;
    }
    // The last line made lies over every earlier one through (5, 0)-(6, 1).
    EXPECT_EQ(lcWndGetEntByPoint(wnd, 5, 299), handles[count - 1]);
}

} // namespace
} // namespace zob::cad::test
