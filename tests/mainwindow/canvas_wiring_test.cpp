// The main window puts opened projects on its canvas and reads the canvas back before a calculation.

#include "cad/canvas_widget.h"
#include "cad/engine.h"
#include "cad/lc_api.h"
#include "mainwindow/main_window.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zob;
using zob::test::FakeDialogs;

namespace {

const std::string kPlanProject = std::string(ZOB_TEST_DATA) + "/small_office_plan.zbr";

// Dereferences the engine's answer without a check, so the window must already hold an existing
// drawing in its hLcDrw.
cad::Drawing& drawing(const MainWindow& w) {
    return *w.engine().drawing(w.drawState().hLcDrw);
}

// Adds one for each entity that is both an image reference and shown; a hidden reference leaves
// the count alone.
int shownImageRefs(const MainWindow& w) {
    int n = 0;
    for (const auto& e : drawing(w).entities())
        n += e.kind == cad::EntityKind::ImageRef && e.shown();
    return n;
}

// Whether a pixel close to the drawing point (x, y) has the colour, within a small tolerance for
// smoothing.
bool colourNear(const QImage& image, const MainWindow& w, double x, double y, QColor colour, int reach = 2) {
    // The drawing point is turned into a pixel of the window's own view, so the image has to be a
    // grab of that same canvas at its current zoom and size.
    const QPoint centre = lcWndPixelOf(w.drawState().hLcWnd, x, y).toPoint();
    // Searches a square of 2 * reach + 1 pixels a side: the default 2 gives 25 pixels, and 0 tests
    // the centre pixel alone.
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy) {
            // Pixels beyond the image's edge are skipped, so a point that lies wholly outside the
            // grab counts as not having the colour.
            const QPoint p = centre + QPoint(dx, dy);
            if (!image.rect().contains(p))
                continue;
            const QColor c = image.pixelColor(p);
            // All three channels must lie within 12 of the wanted one: for green (0, 175, 0) the
            // green channel may run from 163 to 187, with red and blue at most 12.
            if (std::abs(c.red() - colour.red()) <= 12 && std::abs(c.green() - colour.green()) <= 12 &&
                std::abs(c.blue() - colour.blue()) <= 12)
                return true;
        }
    return false;
}

} // namespace

// Each slot opens the plan project in a window of its own, so changes to one model or drawing
// don't reach the next slot. Only the temporary folder is shared, and it lasts as long as the test
// object.
class CanvasWiringTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // The file choice is put into the fake dialogs before the window takes ownership of them,
    // because OpenClick asks for it. Events are processed after the resize so that the project
    // opens in a laid-out window, and again after opening so that pending work is done before a
    // test looks at the canvas.
    std::unique_ptr<MainWindow> openPlanProject() {
        auto fake = std::make_unique<FakeDialogs>();
        fake->openChoice = kPlanProject;
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              std::string{}, std::move(fake));
        w->show();
        w->resize(1200, 800);
        QApplication::processEvents();
        w->OpenClick();
        QApplication::processEvents();
        return w;
    }

private slots:
    void openShowsTheModelOnItsFloorPlan() {
        auto w = openPlanProject();
        QVERIFY_WINDOW_SOUND(*w);
        const Model& m = w->model();
        QCOMPARE(m.nrgebieden, 3);
        // Records count from 1 up to and including nrgebieden. Each one holds an entity id, which
        // must lead to a handle above 0 in the drawing.
        for (int i = 1; i <= m.nrgebieden; ++i)
            QVERIFY(lcDrwGetEntByID(w->drawState().hLcDrw, m.gebieden[i].id) > 0);
        for (int i = 1; i <= m.nrverbindingen; ++i)
            QVERIFY(lcDrwGetEntByID(w->drawState().hLcDrw, m.verbindingen[i].viewid) > 0);
        QVERIFY(m.figuren[1].found);
        QVERIFY(lcDrwGetEntByID(w->drawState().hLcDrw, m.figuren[1].refid) > 0);
        // The record keeps the id of its label; the property call needs the handle, hence the
        // lookup first.
        const int label = lcDrwGetEntByID(w->drawState().hLcDrw, m.gebieden[1].textid);
        QCOMPARE(lcPropGetStr(label, LC_PROP_TEXT_STR), std::string("Kantoor:40"));
        QCOMPARE(m.lastsnap, m.cursnap);
        // The current snapshot must already contain the three opened areas, not the state from
        // before the opening.
        QCOMPARE(m.snapshots[m.cursnap].nrgebieden, 3);

        auto* canvas = w->drawPanel()->findChild<cad::CanvasWidget*>();
        QVERIFY(canvas);
        // The grab paints the widget itself into the image, so the checks below see what is really
        // drawn and not just which entities exist.
        const QImage shot = canvas->grab().toImage();
        const QColor areaGreen(0, 175, 0), plan(240, 228, 196), background(0, 0, 0);
        QVERIFY(colourNear(shot, *w, 0, 7, areaGreen));               // Kantoor's left wall
        QVERIFY(colourNear(shot, *w, 20, 7, areaGreen));              // Hal's right wall
        QVERIFY(colourNear(shot, *w, 7, 20, areaGreen));              // Kantine's top wall
        // Reach 0 asks for the plan's colour at the exact pixel, as a flat surface needs no search
        // around it.
        QVERIFY(colourNear(shot, *w, 30, 15, plan, 0));               // the plan beside the building
        QVERIFY(!colourNear(shot, *w, 15, 15, areaGreen));            // no wall in the open plan
        QVERIFY(colourNear(shot, *w, -7, 10, background, 0));         // left of the plan
        // Which pixels the letters cover depends on the font, so a square of 41 by 41 pixels is
        // searched for any red one.
        QVERIFY(colourNear(shot, *w, 5, 5.5, QColor(255, 0, 0), 20)); // the label's red text
    }

    void hertekenRebuildsWithoutDuplicateImages() {
        auto w = openPlanProject();
        QVERIFY_WINDOW_SOUND(*w);
        // A second round shows whether leftovers pile up from one rebuild to the next.
        for (int round = 0; round < 2; ++round) {
            w->action("miHertekenenClick")->trigger();
            QVERIFY_WINDOW_SOUND(*w);
            // Images and the references that show them are counted apart: a spare image without a
            // reference would turn up only in this first count.
            QCOMPARE(drawing(*w).images().size(), std::size_t(1));
            QCOMPARE(shownImageRefs(*w), 1);
        }
        const Model& m = w->model();
        QCOMPARE(m.nrgebieden, 3);
        for (int i = 1; i <= m.nrgebieden; ++i)
            QVERIFY(lcDrwGetEntByID(w->drawState().hLcDrw, m.gebieden[i].id) > 0);
        QCOMPARE(w->windowTitle(), QString("Zobrelin X3.6a"));
        // isHidden looks at the label's own state, whatever its parents do.
        QVERIFY(!w->calculationPanel().lbl_uptodate->isHidden());
        QCOMPARE(m.lastsnap, m.cursnap);
    }

    void nieuwGivesAnEmptyDrawingWithItsLayers() {
        auto w = openPlanProject();
        QVERIFY_WINDOW_SOUND(*w);
        w->nieuwClick();
        QVERIFY_WINDOW_SOUND(*w);
        const int drw = w->drawState().hLcDrw;
        QVERIFY(drawing(*w).entities().empty());
        for (const char* layer : {"plattegronden", "tekenenlock", "tekenen"})
            QVERIFY(lcDrwGetObjectByName(drw, LC_OBJ_LAYER, layer) > 0);
        // The layer that new entities go to must be the one just looked up by name, so the two
        // handles are compared.
        QCOMPARE(lcPropGetHandle(drw, LC_PROP_DRW_LAYER), lcDrwGetObjectByName(drw, LC_OBJ_LAYER, "tekenen"));
        const Model& m = w->model();
        QCOMPARE(m.lastsnap, m.cursnap);
        QCOMPARE(m.snapshots[m.cursnap].nrgebieden, 0);
    }

    void calculationReadsTheDrawingFirst() {
        auto w = openPlanProject();
        QVERIFY_WINDOW_SOUND(*w);
        // The exit's outer end moved on the canvas, not yet in its record.
        const int exit = lcDrwGetEntByID(w->drawState().hLcDrw, w->model().verbindingen[3].viewid);
        lcPropPutFloat(exit, LC_PROP_LINE_X1, 23.5);
        // The click runs its handler before it returns, so the record can be compared straight
        // afterwards.
        w->calculationPanel().all_btn_all->click();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(w->model().verbindingen[3].lc_X1, 23.5);
        // Taking over the moved end must not leave the finished calculation marked as out of date.
        QVERIFY(w->model().up_to_date);
    }
};

QTEST_MAIN(CanvasWiringTest)
#include "canvas_wiring_test.moc"
