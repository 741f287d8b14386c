// Engines are objects of their owners: two of them side by side share no drawing, handle, hook or
// selection, and the flat calls reach only the bound one.

#include "cad/current_engine.h"
#include "cad/engine.h"
#include "cad/lc_api.h"
#include "cad/window.h"
#include "cad_fixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace zob::cad::test {
namespace {

using ::testing::ElementsAre;

// One engine with a window, a drawing and hooks that log what they see.
struct Side {
    explicit Side(Engine& e) : engine(e) {
        const CurrentEngine bind(engine);
        lcInitialize("");
        wnd = lcCreateWindow(nullptr, 0, 0, 0, 400, 300);
        drw = lcCreateDrawing();
        block = lcDrwGetFirstObject(drw, LC_OBJ_BLOCK);
        lcWndSelectView(wnd, lcDrwGetFirstObject(drw, LC_OBJ_VIEW));
        lcWndZoomRect(wnd, 0, 0, 400, 300);
        lcOnEventAddEntity([this](int d, int, int ent) {
            // A hook's own calls reach the engine that raised the event.
            events.push_back("add " + std::to_string(lcPropGetInt(ent, LC_PROP_ENT_TYPE)) +
                             (d == drw ? "" : " foreign drawing"));
        });
        lcOnEventSelection(
            [this](int, int, int, int, int, int count) { events.push_back("sel " + std::to_string(count)); });
        lcOnEventMouseDown([this](int, int, int, int, int, double, double) {
            events.push_back("down " + std::to_string(lcPropGetInt(block, LC_PROP_BLOCK_NSEL)));
        });
    }
    std::vector<int> modelSpace() const {
        std::vector<int> found;
        for (int id = 1; id < 100; ++id)
            if (const int ent = lcDrwGetEntByID(drw, id); ent > 0)
                found.push_back(lcPropGetInt(ent, LC_PROP_ENT_TYPE));
        return found;
    }

    Engine& engine;
    int wnd = 0, drw = 0, block = 0;
    std::vector<std::string> events;
};

TEST(TwoEngines, ShareNoEntitiesHandlesHooksOrSelection) {
    ensureGuiApplication();
    Engine first, second;
    Side a(first), b(second);

    int line = 0, lineId = 0, text = 0;
    {
        const CurrentEngine bind(first);
        line = lcBlockAddLine(a.block, 0, 0, 100, 100);
        lineId = lcPropGetInt(line, LC_PROP_ENT_ID);
        lcBlockAddRect(a.block, 200, 200, 20, 20, 0, 0);
        text = lcBlockAddTextWin2(a.block, "A", 50, 50, 4, 2, 1, 0, 0);
        lcBlockSelectEnt(a.block, line, 1);
        lcPropPutStr(line, LC_PROP_ENT_COLOR, "255,0,0");
    }
    int pline = 0;
    {
        const CurrentEngine bind(second);
        pline = lcBlockAddPolyline(b.block, 0, 1, 0);
        EXPECT_EQ(lcPropGetInt(b.block, LC_PROP_BLOCK_NSEL), 0);
        // Both engines count their handles and ids from the start: a number of the first engine names
        // this engine's own object here or nothing, never the red line.
        EXPECT_EQ(lcPropGetInt(text, LC_PROP_ENT_TYPE), 0);
        EXPECT_EQ(lcPropGetInt(line, LC_PROP_ENT_TYPE), LC_ENT_POLYLINE);
        EXPECT_NE(lcPropGetStr(lcDrwGetEntByID(b.drw, lineId), LC_PROP_ENT_COLOR), "255,0,0");
        EXPECT_THAT(b.modelSpace(), ElementsAre(LC_ENT_POLYLINE));
        lcBlockSelectEnt(b.block, pline, 1);
        lcBlockUnselect(b.block);
    }
    {
        const CurrentEngine bind(first);
        EXPECT_THAT(a.modelSpace(), ElementsAre(LC_ENT_LINE, LC_ENT_RECT, LC_ENT_TEXTWIN));
        EXPECT_EQ(lcPropGetInt(a.block, LC_PROP_BLOCK_NSEL), 1);
        EXPECT_EQ(lcBlockGetFirstSel(a.block), line);
    }
    EXPECT_THAT(a.events, ElementsAre("add 101", "add 118", "add 111", "sel 1"));
    EXPECT_THAT(b.events, ElementsAre("add 102", "sel 1", "sel 0"));

    // Input reaching the first engine's window while the second is bound: its hooks still work on the
    // first engine and see its selection.
    a.events.clear();
    b.events.clear();
    {
        const CurrentEngine bind(second);
        InputEvent press;
        press.type = InputEvent::Type::Press;
        press.button = kLeftButton;
        press.pixel = QPointF(380, 20);
        first.window(a.wnd)->handle(press);
    }
    EXPECT_THAT(a.events, ElementsAre("down 1"));
    EXPECT_TRUE(b.events.empty());

    // Stopping one engine leaves the other as it was.
    {
        const CurrentEngine bind(first);
        lcUninitialize(0);
    }
    const CurrentEngine bind(second);
    EXPECT_THAT(b.modelSpace(), ElementsAre(LC_ENT_POLYLINE));
    lcBlockAddLine(b.block, 0, 0, 1, 1);
    EXPECT_THAT(b.events, ElementsAre("add 101"));
}

TEST(TwoEngines, BindingsNestAndRestoreTheOuterEngine) {
    ensureGuiApplication();
    Engine outer, inner;
    const CurrentEngine bindOuter(outer);
    const int outerDrawing = lcCreateDrawing();
    lcBlockAddLine(lcDrwGetFirstObject(outerDrawing, LC_OBJ_BLOCK), 0, 0, 1, 1);
    {
        const CurrentEngine bindInner(inner);
        const int innerDrawing = lcCreateDrawing();
        for (int i = 0; i < 3; ++i)
            lcBlockAddLine(lcDrwGetFirstObject(innerDrawing, LC_OBJ_BLOCK), 0, 0, 1, 1);
        EXPECT_GT(lcDrwGetEntByID(innerDrawing, 3), 0);
    }
    // Back on the outer engine, which holds its one line and none of the inner engine's.
    EXPECT_GT(lcDrwGetEntByID(outerDrawing, 1), 0);
    EXPECT_EQ(lcDrwGetEntByID(outerDrawing, 2), 0);

    // Owners whose lives overlap without nesting, as a window replaced by a new one: the binding that
    // ends first leaves the other in force.
    // The engines count handles alike, so the outer drawing's number names the inner drawing there.
    auto older = std::make_unique<CurrentEngine>(outer);
    auto newer = std::make_unique<CurrentEngine>(inner);
    older.reset();
    EXPECT_GT(lcDrwGetEntByID(outerDrawing, 2), 0);
    newer.reset();
    EXPECT_EQ(lcDrwGetEntByID(outerDrawing, 2), 0);
}

TEST(TwoEnginesDeathTest, AFlatCallWithoutABoundEngineStopsTheProgram) {
    EXPECT_DEATH(lcCreateDrawing(), "without a bound engine");
}

} // namespace
} // namespace zob::cad::test
