/*
 * Drives a real main window through its tools, keys and dialogs and checks what ends up in the
 * model, on the canvas and in the panels. A tool's trigger() runs the whole drawing command before
 * it returns, so clicks and dialog answers are queued first and the checks follow. Drawing points
 * are turned into pixels of the current view, which makes the zoom part of every scripted click.
 * The last test opens a saved building, calculates it and follows the results through the slider,
 * the scenario list and the list of issues.
 */
#include "cad/canvas_widget.h"
#include "cad/input_event.h"
#include "cad/lc_api.h"
#include "cad/renderer.h"
#include "cad/window.h"
#include "mainwindow/about_box.h"
#include "mainwindow/label_prompt.h"
#include "mainwindow/main_window.h"
#include "window_test_support.h"
#include "util/numbers.h"
#include "support/scripted_clicks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <utility>
#include <vector>

using namespace zob;

namespace {

// The file dialogs of these tests choose only a file to open; warnings are not confirmed.
std::unique_ptr<test::FakeDialogs> fileDialogs() {
    auto fake = std::make_unique<test::FakeDialogs>();
    fake->warningOk = false;
    return fake;
}

// Whether what is painted over the drawing (rubber band, selection, grips) reaches within a pixel of the
// drawing point.
bool overlayNear(cad::Window& window, QPointF world) {
    // Painted on a fully transparent image of the viewport's size, so a pixel with any alpha can
    // only come from the overlay and not from the drawing below it.
    QImage overlay(window.viewport().size(), QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read back.
        QPainter painter(&overlay);
        cad::Renderer::paintOverlay(painter, window);
    }
    const QPoint centre = window.viewport().toScreen(world).toPoint();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            // A point outside the viewport is skipped, as QImage::pixel must not be asked for it.
            // A drawing point out of view therefore gives false, just like one in view with
            // nothing painted there.
            const QPoint p = centre + QPoint(dx, dy);
            if (overlay.rect().contains(p) && qAlpha(overlay.pixel(p)) > 0)
                return true;
        }
    return false;
}

} // namespace

// The test windows share one temporary directory, but each test makes its own window and so starts
// with its own model.
class WindowDrawingTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Makes a shown window on an empty model. A caller that wants to steer the file dialogs passes
    // a pointer to receive them; the window owns them, so that pointer may be used only while the
    // window lives.
    std::unique_ptr<MainWindow> makeWindow(test::FakeDialogs** dialogs = nullptr) {
        auto fake = fileDialogs();
        // Taken before the move below, after which fake is empty.
        if (dialogs)
            *dialogs = fake.get();
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              std::string(), std::move(fake));
        w->show();
        // The view the first tool of an empty model zooms to, so that the script's pixels stay put.
        lcWndZoomRect(w->drawing().context.state.hLcWnd, -250, -100, 250, 100);
        return w;
    }

    // Call this before triggering the tool: the points, in drawing units, are played while the
    // command runs, and the closing Escape ends a command that still waits for more.
    static void queueClicks(MainWindow& w, const std::vector<std::pair<double, double>>& points) {
        test::queue_clicks_and_escape(w.drawing().context.state.hLcWnd, points);
    }

private slots:
    // Runs once before the tests and sends the standard paths to test locations, away from the
    // user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The drawing unit is the metre: the readout while drawing must agree with the area labels.
    void statusLineMeasuresInMetresFromTheMouseDown_data() {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QString>("readout");
        QTest::newRow("wall of 8 m") << QPointF(0, 0) << QPointF(8, 0)
                                     << "dX = 8.00   ,   dY = 0.00   afstand = 8.00   Opp = 0.00";
        // dX = 14 - (-10) = 24 and dY = 7 - (-5) = 12, so the distance is the root of 576 + 144 =
        // 720, or 26.83, and the area is 24 x 12 = 288.
        QTest::newRow("building 24 x 12 m") << QPointF(-10, -5) << QPointF(14, 7)
                                            << "dX = 24.00   ,   dY = 12.00   afstand = 26.83   Opp = 288.00";
        // The same box drawn backwards: dX = -4 - 20 and dY = -2 - 10 keep their signs, while
        // distance and area stay positive.
        QTest::newRow("towards lower left") << QPointF(20, 10) << QPointF(-4, -2)
                                            << "dX = -24.00   ,   dY = -12.00   afstand = 26.83   Opp = 288.00";
    }

    void statusLineMeasuresInMetresFromTheMouseDown() {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QString, readout);
        auto w = makeWindow();
        const int wnd = w->drawing().context.state.hLcWnd;
        // Feeds the event straight to the drawing window with an unrounded pixel. The view is at
        // least 500 m wide, so rounding to whole pixels could shift the readout by a visible part
        // of a metre.
        auto feed = [wnd](cad::InputEvent::Type type, QPointF at) {
            cad::InputEvent e;
            e.type = type;
            e.button = cad::kLeftButton;
            e.pixel = lcWndPixelOf(wnd, at.x(), at.y());
            lcWndFeedInput(wnd, e);
        };
        // No tool is started: the press alone fixes the point measured from, and the readout
        // follows the later move with the button already released.
        feed(cad::InputEvent::Type::Press, from);
        feed(cad::InputEvent::Type::Release, from);
        feed(cad::InputEvent::Type::Move, to);
        QCOMPARE(w->statusLine()->text(), readout);
    }

    // With a drawing aid on, the rubber band and the readout go where the click will land: what the
    // preview shows is what is drawn.
    void previewAndReadoutShowThePointTheClickTakes_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("room");
        QTest::addColumn<QList<int>>("keys");
        // Where the mouse goes: a drawing point, and pixels off it (within the object snap's reach).
        QTest::addColumn<QPointF>("firstAt");
        QTest::addColumn<QPointF>("cursorAt");
        QTest::addColumn<QPoint>("nudge");
        // Where the clicks land.
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("cursor");
        QTest::addColumn<QString>("readout");
        // Both clicks go to the grid: (0.1, -0.1) becomes (0, 0) and (7.98, 7.98) becomes (10,
        // 10). The distance is the root of 200, 14.14. The cursor lies about 2 m from the point
        // taken, far enough to tell the two apart on screen.
        QTest::newRow("raster: 7.98 x 7.98 wordt 10 x 10")
            << "toolbutton10" << false << QList<int>{Qt::Key_F9} << QPointF(0.1, -0.1) << QPointF(7.98, 7.98)
            << QPoint() << QPointF(0, 0) << QPointF(10, 10)
            << "dX = 10.00   ,   dY = 10.00   afstand = 14.14   Opp = 100.00";
        // Without the grid, the nudge of 5 and -4 pixels puts both clicks beside a corner of the
        // existing room, and object snap pulls them back to (0, 0) and (20, 12.5). The distance is
        // the root of 400 + 156.25, 23.58.
        QTest::newRow("objecten: precies over een ruimte")
            << "toolbutton10" << true << QList<int>{} << QPointF(0, 0) << QPointF(20, 12.5) << QPoint(5, -4)
            << QPointF(0, 0) << QPointF(20, 12.5)
            << "dX = 20.00   ,   dY = 12.50   afstand = 23.58   Opp = 250.00";
        // Two aids together: the grid takes 21 to 20, and ortho keeps the line horizontal because
        // 21 across outweighs 6 up. The height becomes 0, and with it the area.
        QTest::newRow("ortho met raster")
            << "toolbutton7" << false << QList<int>{Qt::Key_F9, Qt::Key_F2} << QPointF(0.3, 0.2)
            << QPointF(21, 6) << QPoint() << QPointF(0, 0) << QPointF(20, 0)
            << "dX = 20.00   ,   dY = 0.00   afstand = 20.00   Opp = 0.00";
    }

    void previewAndReadoutShowThePointTheClickTakes() {
        QFETCH(QString, tool);
        QFETCH(bool, room);
        QFETCH(QList<int>, keys);
        QFETCH(QPointF, firstAt);
        QFETCH(QPointF, cursorAt);
        QFETCH(QPoint, nudge);
        QFETCH(QPointF, first);
        QFETCH(QPointF, cursor);
        QFETCH(QString, readout);
        auto w = makeWindow();
        const Model& m = w->model();
        const DrawState& state = w->drawing().context.state;
        auto* canvas = w->drawPanel()->findChild<cad::CanvasWidget*>();
        cad::Window& window = *canvas->window();
        // The room whose corners the object snap row aims at; it is drawn before the records are
        // counted.
        if (room) {
            queueClicks(*w, {{0, 0}, {20, 12.5}});
            w->action("toolbutton10")->trigger();
            QVERIFY_WINDOW_SOUND(*w);
        }
        // Clicked first because the keys below go to whichever widget has the focus.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(3, 3));
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(window.orthoSnap(), keys.contains(Qt::Key_F2));
        // The property comes back as an int, so the bool is converted for QCOMPARE, which wants
        // both sides of one type.
        QCOMPARE(lcPropGetBool(state.hView, LC_PROP_VIEW_GRID_SNAP), int(keys.contains(Qt::Key_F9)));
        QVERIFY(window.objectSnap());

        // Areas and connections are added up so that one check serves both tools: whichever is
        // used must add exactly one record.
        const int records = m.nrgebieden + m.nrverbindingen;
        // Both start at the failing value, so the test cannot pass if the callback below never
        // runs.
        bool bandAtCursor = false, bandAtRawCursor = true;
        QString shown;
        // Set before the trigger, which does not return while the command runs; the timer fires
        // inside the command's own event loop.
        QTimer::singleShot(0, canvas, [&] {
            // Zoomed in here and not before the trigger, since the first tool of an empty model
            // sets the view itself. The pixels are worked out after it for the same reason.
            lcWndZoomRect(state.hLcWnd, -4, -4, 28, 16);
            auto pixel = [&](QPointF at) {
                return lcWndPixelOf(state.hLcWnd, at.x(), at.y()).toPoint() + nudge;
            };
            QTest::mouseClick(canvas, Qt::LeftButton, {}, pixel(firstAt));
            QTest::mouseMove(canvas, pixel(cursorAt));
            // Readout and overlay are read between the move and the second click, while the
            // preview still stands.
            shown = w->statusLine()->text();
            bandAtCursor = overlayNear(window, cursor);
            // The point under the mouse itself must stay bare, otherwise the band would be
            // following the mouse and not the point the click takes.
            bandAtRawCursor = overlayNear(window, window.viewport().toWorld(pixel(cursorAt)));
            QTest::mouseClick(canvas, Qt::LeftButton, {}, pixel(cursorAt));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        w->action(tool.toUtf8().constData())->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        QVERIFY(bandAtCursor);
        QVERIFY(!bandAtRawCursor);
        QCOMPARE(shown, readout);
        QCOMPARE(m.nrgebieden + m.nrverbindingen, records + 1);
        if (tool == "toolbutton7") {
            const TVerbinding& v = m.verbindingen.at(m.nrverbindingen);
            QCOMPARE(QLineF(v.lc_X0, v.lc_Y0, v.lc_X1, v.lc_Y1), QLineF(first, cursor));
        } else {
            const Tgebied& g = m.gebieden.at(m.nrgebieden);
            // An area stores its centre and size, so the corner is derived: centre 10 with width
            // 20 gives left edge 0, and centre 6.25 with height 12.5 gives lower edge 0.
            QCOMPARE(QRectF(g.lc_x - g.lc_breed / 2, g.lc_y - g.lc_hoog / 2, g.lc_breed, g.lc_hoog),
                     QRectF(first, cursor).normalized());
        }
    }

    // An area drawn with object snap exactly over a room of 20 x 12.5 m: its outline lies under the
    // room's, so the user selects it by its name or in a box; f_opp shows the drawn area either way.
    void fOppShowsTheAreaDrawnOverARoom_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("naam");
        // Room and drawn area both measure 250, so f_opp cannot tell which one was hit; the name
        // does. G2 is the room, G3 the area drawn over it, and "-" stands for a selection of both.
        QTest::newRow("rechthoek, naam aangeklikt") << "toolbutton10" << "naam" << "G3";
        QTest::newRow("veelhoek, naam aangeklikt") << "toolbutton8" << "naam" << "G3";
        QTest::newRow("rechthoek, rand aangeklikt (de ruimte ligt erboven)")
            << "toolbutton10" << "rand" << "G2";
        QTest::newRow("rechthoek, kader om beide") << "toolbutton10" << "kader" << "-";
    }

    void fOppShowsTheAreaDrawnOverARoom() {
        QFETCH(QString, tool);
        QFETCH(QString, selection);
        QFETCH(QString, naam);
        auto w = makeWindow();
        const DrawState& state = w->drawing().context.state;
        queueClicks(*w, {{0, 0}, {20, 12.5}});
        w->action("toolbutton10")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        // Close enough that a click a few tenths of a metre off a corner snaps onto it.
        lcWndZoomRect(state.hLcWnd, -4, -4, 28, 16);
        if (tool == "toolbutton10")
            queueClicks(*w, {{0.2, -0.2}, {19.8, 12.7}});
        else
            queueClicks(*w, {{0.2, -0.2}, {19.8, 0.2}, {20.2, 12.3}, {-0.2, 12.7}, {0.2, 0.2}});
        // The polygon takes five clicks, the last one back at the first corner to close it.
        w->action(tool.toUtf8().constData())->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        const Tgebied& drawn = w->model().gebieden.at(2);
        // Proves that the clicks snapped: taken as they fell, the rectangle would be 19.6 x 12.9 =
        // 252.84.
        QCOMPARE(drawn.lc_breed * drawn.lc_hoog, 250.0);

        auto* canvas = w->drawPanel()->findChild<cad::CanvasWidget*>();
        auto pixel = [&](double x, double y) { return lcWndPixelOf(state.hLcWnd, x, y).toPoint(); };
        if (selection == "naam") {
            QTest::mouseClick(canvas, Qt::LeftButton, {}, pixel(10, 6.25));
        } else if (selection == "rand") {
            // Halfway along the lower edge, well away from the name in the middle.
            QTest::mouseClick(canvas, Qt::LeftButton, {}, pixel(10, 0));
        } else {
            // The box runs 2 m outside the outlines on every side, so both areas lie wholly within
            // it.
            QTest::mousePress(canvas, Qt::LeftButton, {}, pixel(-2, -2));
            QTest::mouseMove(canvas, pixel(22, 14.5));
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, pixel(22, 14.5));
        }
        QVERIFY_WINDOW_SOUND(*w);
        const AreaPage& page = w->pages().gebied();
        QCOMPARE(page.ed_Gnaam->text(), naam);
        QCOMPARE(page.lblFigopp->text(), QString("f_opp: 250.0"));
    }

    void aboutBoxShowsTheVersionAndLinksOnlyToAWebAddress() {
        auto w = makeWindow();
        // Unset, a web address, a file address and a bare path: only the second may enable the
        // button.
        const std::pair<QVariant, bool> cases[] = {
            {QVariant(), false},
            {QString("https://video.example/playlist?list=abc"), true},
            {QString("file:///usr/bin/xterm"), false},
            {QString("/usr/bin/xterm"), false},
        };
        for (const auto& [playlist, linked] : cases) {
            {
                // The scope destroys the settings object, which writes the change out, before the
                // box opens.
                QSettings settings("Zobrelin", "Zobrelin");
                if (playlist.isValid())
                    settings.setValue("help/playlist", playlist);
                else
                    settings.remove("help/playlist");
            }
            QString version;
            // Starts as the opposite of what is expected, so a box that never opened fails the
            // comparison.
            bool enabled = !linked;
            // Queued first because the box is modal: trigger() returns only after the callback has
            // read the box and closed it.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<Taboutje*>(QApplication::activeModalWidget());
                QVERIFY(box);
                version = box->Label5()->text();
                enabled = box->Button1()->isEnabled();
                box->close();
            });
            w->action("Info1Click")->trigger();
            QCOMPARE(version, QString("versie : X3.6a"));
            QCOMPARE(enabled, linked);
        }
        QSettings("Zobrelin", "Zobrelin").remove("help/playlist");
    }

    void toolButtonsDrawRecordsOnTheCanvas() {
        auto w = makeWindow();
        const DrawState& state = w->drawing().context.state;
        queueClicks(*w, {{0, 0}, {40, 30}});
        w->action("toolbutton10")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(w->model().nrgebieden, 1);
        const Tgebied& g = w->model().gebieden.at(1);
        // The number in a name is one above the record's index, over areas and stairs together:
        // the first area is G2, the second record T3. Connections count for themselves, so the
        // first is v2.
        QCOMPARE(g.naam, std::string("G2"));
        QCOMPARE(g.lctype, std::string("rect"));
        QVERIFY(lcDrwGetEntByID(state.hLcDrw, g.id) > 0);
        QCOMPARE(g.lc_breed, 40.0);
        QVERIFY(w->action("toolbutton8")->isEnabled()); // the rectangle tool enables the tools again
        // isHidden looks at the label's own state, whether or not the panel around it is on
        // screen.
        QVERIFY(!w->calculationPanel().lbl_uptodate->isHidden());

        queueClicks(*w, {{40, 0}, {80, 30}});
        w->action("toolbutton11")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(w->model().gebieden.at(2).naam, std::string("T3"));
        // With nothing selected the tools are back once the command has ended.
        QVERIFY(w->action("toolbutton10")->isEnabled());
        QVERIFY(w->action("btQuickTrapClick")->isEnabled());

        // From inside G2 (x from 0 to 40) to inside T3 (x from 40 to 80), across the side they
        // share; such a connection is not an uitgang.
        queueClicks(*w, {{30, 15}, {50, 15}});
        w->action("toolbutton7")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(w->model().nrverbindingen, 1);
        QCOMPARE(w->model().verbindingen.at(1).naam, std::string("v2"));
        QVERIFY(!w->model().verbindingen.at(1).uitgang);

        // Has to exist before the label tool is triggered, as the prompt for the text is modal.
        test::ModalAnswerer answerer;
        answerer.labelText = "Kantoor";
        queueClicks(*w, {{-50, 40}, {-10, 50}});
        w->action("miTekstClick")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(w->model().nrteksten, 1);
        QCOMPARE(w->model().teksten.at(1).tekst, std::string("Kantoor"));
        QVERIFY(answerer.texts.isEmpty());

        // The tools are back after the label tool too; a new model keeps them, without copy and move.
        QVERIFY(w->action("toolbutton8")->isEnabled());
        // Clears the mark for unsaved changes first, since the dialogs of these tests do not
        // confirm warnings.
        w->model().tosave = false;
        w->nieuwClick();
        QVERIFY_WINDOW_SOUND(*w);
        for (const char* on : {"toolbutton8", "toolbutton10", "trappoly", "toolbutton11", "toolbutton7",
                               "toolbutton4", "BitBtn9Click"})
            QVERIFY2(w->action(on)->isEnabled(), on);
        // Copy and move work on a selection, and the new model has none.
        QVERIFY(!w->action("toolbutton15")->isEnabled());
        QVERIFY(!w->action("toolbutton16")->isEnabled());
    }

    void everyPasteOfTheCopyToolPairsWithTheCopyList() {
        auto w = makeWindow();
        Model& m = w->model();
        queueClicks(*w, {{0, 0}, {40, 30}});
        w->action("toolbutton10")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        queueClicks(*w, {{40, 0}, {80, 30}});
        w->action("toolbutton10")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        // Different numbers let each pasted area be traced to its source.
        m.gebieden.at(1).personen = 7;
        m.gebieden.at(2).personen = 9;
        const DrawState& state = w->drawing().context.state;
        for (int i : {1, 2})
            lcBlockSelectEnt(model_space(state), lcDrwGetEntByID(state.hLcDrw, m.gebieden.at(i).id), 1);
        QVERIFY(w->action("toolbutton15")->isEnabled()); // the selection enables copy

        // Two pastes: the release after each one starts the copy list again.
        queueClicks(*w, {{0, 0}, {0, -40}, {0, -80}});
        w->action("toolbutton15")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        // Two originals and two pastes of two areas each.
        QCOMPARE(m.nrgebieden, 6);
        std::vector<int> personen;
        for (int i = 3; i <= 6; ++i)
            personen.push_back(m.gebieden.at(i).personen);
        // The second paste must begin again with the 7 of the first area; the order shows that
        // copies and sources stay paired.
        QCOMPARE(personen, std::vector<int>({7, 9, 7, 9}));
        QCOMPARE(m.gebieden.at(6).naam, std::string("G7"));
    }

    void aToolIsNotStartedInsideARunningCommand() {
        auto w = makeWindow();
        const int wnd = w->drawing().context.state.hLcWnd;
        // Started directly on the drawing window, so that a command is running which the tool
        // button did not begin.
        QVERIFY(lcWndStartCommand(wnd, LC_CMD_RECT, 0));
        const int snapshot = w->model().cursnap;
        w->action("toolbutton10")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        // An unchanged cursnap shows that the refused tool left the model's snapshots alone, and
        // the next check that it did not end the running command either.
        QCOMPARE(w->model().cursnap, snapshot);
        QVERIFY(lcWndCommandRunning(wnd));
        lcWndFeedInput(wnd, [] {
            cad::InputEvent esc;
            esc.type = cad::InputEvent::Type::Key;
            esc.key = LC_KEY_ESCAPE;
            return esc;
        }());
        QVERIFY(!lcWndCommandRunning(wnd));

        // Nor while a calculation runs: the label prompt does not even open.
        test::ModalAnswerer answerer;
        answerer.labelText = "tijdens berekening";
        // Set by hand to stand for a running calculation; it is put back at the end of the test.
        w->model().busycalc = true;
        queueClicks(*w, {}); // ends a wrongly started command at once
        w->action("miTekstClick")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        // Had the prompt opened, the answerer would have filled in its text; neither the model nor
        // the drawing state holds any.
        QCOMPARE(w->model().nrteksten, 0);
        QVERIFY(w->drawing().context.state.glob_tekst.empty());
        w->model().busycalc = false;
    }

    void calculationShowsTheFirstScenarioAndTheSliderStepsThroughIt() {
        test::FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        test::ModalAnswerer answerer;
        dialogs->openChoice = std::string(ZOB_TEST_DATA) + "/small_office.zbr";
        w->OpenClick();
        QVERIFY_WINDOW_SOUND(*w);
        // Opening colours the areas by kind; there is no fire yet.
        for (int i = 1; i <= w->model().nrgebieden; ++i) {
            const Tgebied& g = w->model().gebieden.at(i);
            QVERIFY(g.hEnt > 0);
            QVERIFY(lcPropGetStr(g.hEnt, LC_PROP_ENT_COLOR) != "red");
        }
        const CalculationPanel& c = w->calculationPanel();
        c.all_btn_all->click();
        QVERIFY_WINDOW_SOUND(*w);
        QVERIFY(w->model().up_to_date);
        Model& m = w->model();

        QCOMPARE(c.combo_brand->currentIndex(), 0);
        QCOMPARE(m.brand_Gindex, 0);
        // The last calculated step is the end of the slider's range, and the slider stands there
        // after a calculation. A step lasts 30 seconds, so the time shown is the step times 30.
        const int last = m.resultaten[0].area_lastcalc(1);
        QVERIFY(last > 1);
        QCOMPARE(c.TrackBar1->maximum(), last);
        QCOMPARE(c.TrackBar1->value(), last);
        QCOMPARE(c.lblTijd->text().toStdString(), format_tijd(last * 30));
        const QString memo = w->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        QVERIFY(memo.startsWith("Aantal gebieden  : \t   3\n"));
        QVERIFY(memo.contains("Personen overig  : "));

        // Moving the slider copies the stored results of that step into the records of areas and
        // connections, which the loops compare one by one. Records count from 1.
        c.TrackBar1->setValue(1);
        QCOMPARE(c.lblTijd->text().toStdString(), format_tijd(30));
        QCOMPARE(m.viewtijdstap, 1);
        for (int i = 1; i <= m.nrgebieden; ++i)
            QCOMPARE(m.gebieden.at(i).personen_act, m.resultaten[0].personen(i, 1));
        for (int i = 1; i <= m.nrverbindingen; ++i)
            QCOMPARE(m.verbindingen.at(i).passheen, m.resultaten[0].passheen(i, 1));
        auto* result = w->findChild<QLineEdit*>("ed_result");
        // The field stays hidden, but its text is kept up to date with scenario and time.
        QVERIFY(result && result->isHidden());
        QCOMPARE(result->text(),
                 QString::fromStdString("    Ontruiming zonder brand  tijd: " + format_tijd(30)));

        // The list's second item is the first eligible fire area in name order: "Hal".
        c.combo_brand->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt reserves for a choice by
        // the user, so the test emits it.
        emit c.combo_brand->activated(1);
        QCOMPARE(m.gebieden.at(m.brand_Gindex).naam, std::string("Hal"));
        const Tgebied& hal = m.gebieden.at(m.brand_Gindex);
        QVERIFY(hal.hEnt > 0);
        QCOMPARE(lcPropGetStr(hal.hEnt, LC_PROP_ENT_COLOR), std::string("red"));
        // The range belongs to the scenario: choosing another one sets the slider's end to that
        // scenario's own last step.
        QCOMPARE(c.TrackBar1->maximum(), m.resultaten[m.brand_Gindex].area_lastcalc(1));
        QVERIFY(result->text().startsWith("    Brandruimte: Hal  tijd: "));
        QVERIFY(w->findChild<QPlainTextEdit*>("Memo1")->toPlainText().contains("Personen bedreigd: "));

        // "> 100" ends on the scenario without fire at its first step.
        w->action("BitBtn12Click")->trigger();
        QCOMPARE(c.combo_brand->currentIndex(), 0);
        QCOMPARE(m.brand_Gindex, 0);
        QCOMPARE(c.TrackBar1->value(), 0);
        QVERIFY(!m.LT100);

        // An issue of another scenario shows that scenario.
        QVERIFY(w->pages().issues.foutlist->item(0)->text().endsWith("brandgebied: Hal)"));
        w->foutlistClick(0);
        QCOMPARE(c.combo_brand->currentIndex(), 1);
        QCOMPARE(m.gebieden.at(m.brand_Gindex).naam, std::string("Hal"));

        // The debug option asks for a new calculation.
        w->debugPanel().cb_show2derun->click();
        // The old results can no longer be chosen: the list is empty and the slider has only its
        // start.
        QCOMPARE(c.combo_brand->count(), 0);
        QCOMPARE(c.TrackBar1->maximum(), 0);
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs its generated code in the same unit.
QTEST_MAIN(WindowDrawingTest)
#include "window_drawing_test.moc"
