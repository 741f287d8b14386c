/*
 * Types keys into a real main window and checks that each has its effect and leaves the keyboard
 * where it belongs. The largest test first does one thing that can move the focus, then walks the
 * KeyStep rows from keyTour: a row prepares the window, a Seen is taken, the key goes to the
 * focused widget, a second Seen is taken and the row's check compares the two. Rows build on the
 * state left by earlier ones, so their order matters. The remaining tests cover search, help, grip
 * edits, deletion and menu keys, partly by feeding the drawing engine directly.
 */
#include "cad/canvas_widget.h"
#include "cad/lc_api.h"
#include "drawing/results_view.h"
#include "mainwindow/about_box.h"
#include "mainwindow/main_window.h"
#include "mainwindow/view_settings_window.h"
#include "model/lookups.h"
#include "model/undo_ring.h"
#include "support/modal_answerer.h"
#include "support/scripted_clicks.h"
#include "desktop_recorder.h"
#include "window_test_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

using namespace zob;
using zob::test::ModalAnswerer;

// The drawing's keys in the real window: typed on the canvas, they reach the program first and the
// engine after.
class KeysWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Points into the fake owned by the window that makeWindow made last, so it may be used only
    // while that window lives.
    test::FakeDialogs* dialogs = nullptr;

    std::unique_ptr<MainWindow> makeWindow() {
        auto fake = std::make_unique<test::FakeDialogs>();
        dialogs = fake.get();
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              std::string(), std::move(fake));
        w->show();
        // A fixed view of 500 by 200 units around the origin, so that the points the tests draw
        // and drag, such as (60, 50), are in sight.
        lcWndZoomRect(state(*w).hLcWnd, -250, -100, 250, 100);
        return w;
    }
    static const DrawState& state(MainWindow& w) { return w.drawing().context.state; }
    static QWidget* canvas(MainWindow& w) { return w.drawPanel()->findChild<cad::CanvasWidget*>(); }
    // Takes drawing coordinates and turns them into pixels for the current view. The event goes to
    // the engine itself, not through a Qt mouse event.
    static void feed(MainWindow& w, cad::InputEvent::Type type, double x, double y) {
        cad::InputEvent e;
        e.type = type;
        e.button = cad::kLeftButton;
        e.pixel = lcWndPixelOf(state(w).hLcWnd, x, y);
        lcWndFeedInput(state(w).hLcWnd, e);
    }
    // The model keeps entity ids while the engine selects by handle, so the id is looked up first.
    static void select(MainWindow& w, int id) {
        lcBlockSelectEnt(model_space(state(w)), lcDrwGetEntByID(state(w).hLcDrw, id), 1);
    }

    // What the drawing's keys change, seen before a key and compared after it.
    struct Seen {
        int slider = 0;
        int sliderMax = 0;
        int scenario = 0;
        int scenarios = 0;
        int brand = 0;
        // 0 when no area is selected; the check of the fire key relies on that.
        int selectedArea = 0;
        int cursnap = 0;
        qsizetype messages = 0;
        QString lastMessage;
        bool settingsShown = false;
        bool plansShown = false;
        bool toSave = false;
        QString progress;
        QWidget* page = nullptr;
        // The areas, connections, texts and figures added up, so one record more of whichever kind
        // shows up as a difference.
        int records = 0;
        int selected = 0;
        QString clipboard;
        // The name of the area the undo rows edit, as kept and as drawn.
        std::string probeName;
        // Empty when the name is not drawn, which makes the undo and redo checks fail.
        std::string probeLabel;
    };
    // Copies plain values out of the window, so a Seen taken before a key is not changed by it.
    static Seen seen(MainWindow& w, const ModalAnswerer& answerer) {
        const CalculationPanel& c = w.calculationPanel();
        Seen s;
        s.slider = c.TrackBar1->value();
        s.sliderMax = c.TrackBar1->maximum();
        s.scenario = c.combo_brand->currentIndex();
        s.scenarios = c.combo_brand->count();
        s.brand = w.model().brand_Gindex;
        // An area is selected with its name.
        const int block = model_space(state(w));
        // The selection can also hold a door or a text. Those give no positive area index, so the
        // walk goes on until an area is found or the selection ends.
        for (int h = lcBlockGetFirstSel(block); h != 0 && s.selectedArea <= 0; h = lcBlockGetNextSel(block))
            s.selectedArea = get_gebied_index(w.model(), lcPropGetInt(h, LC_PROP_ENT_ID));
        // A lookup that found nothing may leave a negative index; the checks expect 0 for "none".
        s.selectedArea = std::max(s.selectedArea, 0);
        s.cursnap = w.model().cursnap;
        s.messages = answerer.texts.size();
        s.lastMessage = answerer.texts.isEmpty() ? QString() : answerer.texts.last();
        s.settingsShown = w.settingsWindow().isVisible();
        s.plansShown = w.model().show_bitmaps;
        s.toSave = w.model().tosave;
        s.progress = c.ed_progress->text();
        s.page = w.pages().PageControl1->currentWidget();
        const Model& m = w.model();
        s.records = m.nrgebieden + m.nrverbindingen + m.nrteksten + m.nrfiguren;
        s.selected = lcPropGetInt(block, LC_PROP_BLOCK_NSEL);
        s.clipboard = QApplication::clipboard()->text();
        // Without a named area probeArea gives 0 and this reads position 0, which holds no area.
        const Tgebied& probe = m.gebieden.at(probeArea(m));
        s.probeName = probe.naam;
        const int label = lcDrwGetEntByID(state(w).hLcDrw, probe.textid);
        s.probeLabel = label > 0 ? lcPropGetStr(label, LC_PROP_TEXT_STR) : std::string();
        return s;
    }

    // The first area with its name drawn.
    static int probeArea(const Model& m) {
        // Deleted areas keep their place in the array and are only flagged, so they have to be
        // skipped.
        for (int i = 1; i <= m.nrgebieden; ++i)
            if (!m.gebieden.at(i).deleted && m.gebieden.at(i).textid > 0)
                return i;
        return 0;
    }

    // The number of an edit of the undo rows ("proef 2"), -1 for another name.
    static int probeEdit(const Seen& s) {
        const std::string prefix = "proef ";
        // The -1 makes the undo and redo checks fail for a foreign name, as they ask for at least
        // 1 and 0 before the key. The prefix must be followed by a number, or stoi throws.
        return s.probeName.starts_with(prefix) ? std::stoi(s.probeName.substr(prefix.size())) : -1;
    }

    // A key typed where the focus is, what is set before it to see its effect, and whether it had it.
    struct KeyStep {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // May be empty; the test then goes straight to the key.
        std::function<void(MainWindow&)> prepare;
        std::function<bool(const Seen& before, const Seen& after)> did;
        // The key leaves the keyboard in the search field, not in the drawing.
        bool toSearch = false;
    };

    // Every key of the drawing twice; each press must show its effect with the keyboard still in place.
    static std::vector<KeyStep> keyTour(MainWindow& w, bool selected) {
        const auto toFirst = [](const Seen&, const Seen& a) { return a.slider == 0; };
        // The test on sliderMax keeps an empty slider, which is at its first and last step at
        // once, from passing.
        const auto toLast = [](const Seen&, const Seen& a) { return a.slider == a.sliderMax && a.sliderMax > 0; };
        const auto stepOn = [](const Seen& b, const Seen& a) { return a.slider == b.slider + 1; };
        const auto stepBack = [](const Seen& b, const Seen& a) { return a.slider == b.slider - 1; };
        // With area 5 selected and no fire area, B makes 5 the fire area. Pressed again it finds
        // nothing selected, as the first press cleared the selection, and the fire area goes back
        // to 0. Selecting the present fire area gives 0 too. Each time the slider must end at its
        // last step.
        const auto fire = [](const Seen& b, const Seen& a) {
            const int wanted = b.selectedArea > 0 && b.selectedArea != b.brand ? b.selectedArea : 0;
            return a.brand == wanted && a.slider == a.sliderMax && a.selectedArea == 0;
        };
        // Wraps round at the end: with 3 scenarios, index 2 is followed by 0. The count is tested
        // first so that the remainder is never taken of 0.
        const auto nextScenario = [](const Seen& b, const Seen& a) {
            return b.scenarios > 0 && a.scenario == (b.scenario + 1) % b.scenarios;
        };
        const auto message = [](const QString& text) {
            // The text is captured by value because the returned check outlives the argument. One
            // box more is required, so a key that asks twice fails as well.
            return [text](const Seen& b, const Seen& a) {
                return a.messages == b.messages + 1 && a.lastMessage == text;
            };
        };
        // The drawing keeps Ctrl+C and Ctrl+V from the engine: with an area selected and a text on the
        // clipboard, nothing is copied, pasted, added or changed.
        const auto selectedWithClipboard = [](MainWindow& win) {
            // Cleared so that a flag found set afterwards can only come from the key.
            win.model().tosave = false;
            select(win, win.model().gebieden.at(probeArea(win.model())).id);
            QApplication::clipboard()->setText("klembord van een ander programma");
        };
        const auto nothing = [](const Seen& b, const Seen& a) {
            // b.selected must be above 0, otherwise a preparation that selected nothing would let
            // the row pass.
            return a.messages == b.messages && a.slider == b.slider && a.scenario == b.scenario &&
                   a.cursnap == b.cursnap && !a.toSave && a.records == b.records && a.selected == b.selected &&
                   b.selected > 0 && a.clipboard == "klembord van een ander programma";
        };
        // Three edits of an area's name, each kept in the undo ring as an edit keeps it; the undo and
        // redo keys then walk back and forth through them, in the records and on the drawing.
        const auto threeEdits = [](MainWindow& win) {
            Model& m = win.model();
            // The name is set before each snapshot, so the ring ends with "proef 2" as the present
            // state. Two undos then lead to 1 and 0, and two redos back to 1 and 2.
            for (const char* naam : {"proef 0", "proef 1", "proef 2"}) {
                m.gebieden.at(probeArea(m)).naam = naam;
                take_snapshot(m, win.userInterface());
            }
        };
        // The drawn label starts with the name and a colon; this catches an undo that restores the
        // record but not the drawing.
        const auto shown = [](const Seen& a) { return a.probeLabel.starts_with(a.probeName + ":"); };
        const auto undo = [shown](const Seen& b, const Seen& a) {
            return probeEdit(b) >= 1 && probeEdit(a) == probeEdit(b) - 1 && shown(a);
        };
        const auto redo = [shown](const Seen& b, const Seen& a) {
            return probeEdit(b) >= 0 && probeEdit(a) == probeEdit(b) + 1 && shown(a);
        };
        const auto calculated = [](const Seen&, const Seen& a) { return a.progress == "Berekeningen afgelopen"; };
        // Replaces the text of an earlier calculation, which would otherwise pass for the result
        // of this key.
        const auto clearProgress = [](MainWindow& win) { win.calculationPanel().ed_progress->setText("-"); };
        const SidePages& pages = w.pages();
        // Esc must bring up the issues page when there are issues and the project page when there
        // are none, so the row starts from the opposite one.
        const auto otherPage = [&pages](MainWindow& win) {
            pages.PageControl1->setCurrentWidget(win.model().nrfouten > 0 ? pages.project.panel_project
                                                                          : pages.issues.panel_fout);
        };
        // The check keeps references to the window and its pages, so the tour may not outlive the
        // window. It reads the number of issues when it runs, after the key.
        const auto committed = [&pages, &w](const Seen&, const Seen& a) {
            return a.page == (w.model().nrfouten > 0 ? pages.issues.panel_fout : pages.project.panel_project);
        };
        // Ignores both snapshots and looks at the field itself. isVisible also needs every parent
        // to be shown, while isHidden below asks only about the field's own state.
        const auto searching = [&pages](const Seen&, const Seen&) { return pages.issues.ed_find->isVisible(); };
        const auto searchClosed = [&pages](const Seen&, const Seen&) { return pages.issues.ed_find->isHidden(); };
        const auto notSaved = [](MainWindow& win) { win.model().tosave = false; };
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        // The fire key takes the selected area, which the time keys unselect; with one scenario computed
        // it forgets the results, which the time keys need.
        const std::vector<KeyStep> fireKeys = {
            {"B", Qt::Key_B, none, {}, fire},
            {"Home", Qt::Key_Home, none, {}, toFirst},
            {"B", Qt::Key_B, none, {}, fire},
            {"Home", Qt::Key_Home, none, {}, toFirst},
        };
        std::vector<KeyStep> tour;
        if (selected)
            tour = fireKeys;
        // The steps add up. After the second S the slider is at 0, D twice brings it to 2, A twice
        // back to 0, Space twice to 2 and Ctrl+Space twice to 0 again. That is why the test asks
        // for a maximum of at least 2.
        const std::vector<KeyStep> timeAndScenario = {
            {"End", Qt::Key_End, none, {}, toLast},
            {"Home", Qt::Key_Home, none, {}, toFirst},
            {"End", Qt::Key_End, none, {}, toLast},
            {"Home", Qt::Key_Home, none, {}, toFirst},
            {"End", Qt::Key_End, none, {}, toLast},
            {"S", Qt::Key_S, none, {}, toFirst},
            {"End", Qt::Key_End, none, {}, toLast},
            {"S", Qt::Key_S, none, {}, toFirst},
            {"D", Qt::Key_D, none, {}, stepOn},
            {"D", Qt::Key_D, none, {}, stepOn},
            {"A", Qt::Key_A, none, {}, stepBack},
            {"A", Qt::Key_A, none, {}, stepBack},
            {"Space", Qt::Key_Space, none, {}, stepOn},
            {"Space", Qt::Key_Space, none, {}, stepOn},
            {"Ctrl+Space", Qt::Key_Space, ctrl, {}, stepBack},
            {"Ctrl+Space", Qt::Key_Space, ctrl, {}, stepBack},
            {"W", Qt::Key_W, none, {}, nextScenario},
            {"W", Qt::Key_W, none, {}, nextScenario},
        };
        tour.insert(tour.end(), timeAndScenario.begin(), timeAndScenario.end());
        if (!selected)
            tour.insert(tour.end(), fireKeys.begin(), fireKeys.end());
        // Keys that switch something on come in pairs, so the second press puts the plans and the
        // settings window back as they were for the rows below.
        const std::vector<KeyStep> others = {
            {"P", Qt::Key_P, none, {}, [](const Seen& b, const Seen& a) { return a.plansShown != b.plansShown; }},
            {"P", Qt::Key_P, none, {}, [](const Seen& b, const Seen& a) { return a.plansShown != b.plansShown; }},
            {"I", Qt::Key_I, none, {}, message("selecteer één of meer plattegronden die u wilt inverteren...")},
            {"I", Qt::Key_I, none, {}, message("selecteer één of meer plattegronden die u wilt inverteren...")},
            {"F1", Qt::Key_F1, none, {}, message("Helpbestand niet gevonden: installeer het programma opnieuw!")},
            {"F1", Qt::Key_F1, none, {}, message("Helpbestand niet gevonden: installeer het programma opnieuw!")},
            {"F5", Qt::Key_F5, none, {}, [](const Seen& b, const Seen& a) { return a.settingsShown != b.settingsShown; }},
            {"F5", Qt::Key_F5, none, {}, [](const Seen& b, const Seen& a) { return a.settingsShown != b.settingsShown; }},
            {"Ctrl+F11", Qt::Key_F11, ctrl, {},
             message("Alle gesecteerde gebieden omzetten naar trappenhuis en vise versa?")},
            {"Ctrl+F11", Qt::Key_F11, ctrl, {},
             message("Alle gesecteerde gebieden omzetten naar trappenhuis en vise versa?")},
            {"Ctrl+C", Qt::Key_C, ctrl, selectedWithClipboard, nothing},
            {"Ctrl+V", Qt::Key_V, ctrl, selectedWithClipboard, nothing},
            {"Ctrl+C", Qt::Key_C, ctrl, selectedWithClipboard, nothing},
            {"Ctrl+V", Qt::Key_V, ctrl, selectedWithClipboard, nothing},
            {"Ctrl+Z", Qt::Key_Z, ctrl, threeEdits, undo},
            {"Ctrl+Z", Qt::Key_Z, ctrl, {}, undo},
            {"Ctrl+Y", Qt::Key_Y, ctrl, {}, redo},
            {"Ctrl+Y", Qt::Key_Y, ctrl, {}, redo},
            {"R", Qt::Key_R, none, clearProgress, calculated},
            {"R", Qt::Key_R, none, clearProgress, calculated},
            {"T", Qt::Key_T, none, clearProgress, calculated},
            {"T", Qt::Key_T, none, clearProgress, calculated},
            {"Esc", Qt::Key_Escape, none, otherPage, committed},
            {"Esc", Qt::Key_Escape, none, otherPage, committed},
            {"Delete", Qt::Key_Delete, none, notSaved, [](const Seen&, const Seen& a) { return a.toSave; }},
            {"Delete", Qt::Key_Delete, none, notSaved, [](const Seen&, const Seen& a) { return a.toSave; }},
        };
        tour.insert(tour.end(), others.begin(), others.end());
        // Each opening of the search is followed by an Esc typed in its field. That Esc has no
        // toSearch, so the keyboard must be back in the drawing before the next row.
        for (auto [name, modifiers] : {std::pair{"Ctrl+F9", ctrl}, {"Ctrl+F9", ctrl}, {"Ctrl+F", ctrl}, {"Ctrl+F", ctrl}}) {
            // Wrapped in a QByteArray to compare the letters; two plain char pointers would
            // compare addresses.
            const Qt::Key key = QByteArray(name) == "Ctrl+F" ? Qt::Key_F : Qt::Key_F9;
            tour.push_back({name, key, modifiers, {}, searching, true});
            tour.push_back({"Esc in het zoekveld", Qt::Key_Escape, none, {}, searchClosed});
        }
        return tour;
    }

    static QString describe(QWidget* widget) {
        // Called while a failure is being reported, when it may be that nothing has the focus.
        if (widget == nullptr)
            return "niets";
        return QString("%1 \"%2\"").arg(widget->metaObject()->className(), widget->objectName());
    }

    // The example building computed, with the keyboard on a control of the side panel.
    std::unique_ptr<MainWindow> computedExample() {
        auto w = makeWindow();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        dialogs->openChoice = std::string(ZOB_TEST_DATA) + "/../../examples/kantoorgebouw.zbr";
        w->OpenClick();
        w->calculationPanel().all_btn_all->click();
        // The keyboard starts outside the drawing on purpose: the tour succeeds only if the action
        // or the first key brings it there.
        w->calculationPanel().cbRekenmethode->setFocus();
        return w;
    }

    // Points of the drawing on the walls of the areas that can be the fire area, where a click may
    // select the area (or a door in its wall).
    static std::vector<QPoint> wallsOfFireAreas(MainWindow& w) {
        const Model& m = w.model();
        std::vector<QPoint> walls;
        for (int i = 1; i <= m.nrgebieden; ++i) {
            const Tgebied& g = m.gebieden.at(i);
            if (!eligible_fire_area(g))
                continue;
            // Vertices count from 1 and a wall runs from k to k + 1, so an area with nr_vertex 5
            // gives the middles of 4 walls.
            for (int k = 1; k < g.nr_vertex; ++k) {
                const Tvertex& a = g.vertices.at(k);
                const Tvertex& b = g.vertices.at(k + 1);
                walls.push_back(lcWndPixelOf(state(w).hLcWnd, (a.x + b.x) / 2, (a.y + b.y) / 2).toPoint());
            }
        }
        return walls;
    }

    // Sends Esc to whatever has the focus in the next modal dialog, once it is open.
    static void escapeNextDialog() {
        // Has to be called before the dialog is opened, because opening it blocks the caller; the
        // timer then fires inside the dialog's own event loop.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || !dialog->isVisible())
                return;
            QWidget* focus = QApplication::focusWidget();
            // The key goes to the widget a user would be typing in; the dialog itself gets it only
            // when the focus is somewhere else.
            QTest::keyClick(focus != nullptr && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key_Escape);
            // The timer is deleted once control is back in the event loop, as it is still sending
            // its signal here.
            poll->deleteLater();
        });
        poll->start(5);
    }

    static void typeAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A failure here returns from this helper only, so a caller that has more to do must look
        // at currentTestFailed.
        QVERIFY2(QApplication::focusWidget() != nullptr, "niets heeft het toetsenbord");
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        // Lets work that the key put in the queue finish before the caller looks at the result.
        QCoreApplication::processEvents();
    }

private slots:
    // Sends Qt's standard paths to test locations, so the run does not touch the user's own
    // settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void everyDrawingKeyWorksTwiceAfterEachAction_data() {
        QTest::addColumn<QString>("action");
        // These names are the keys of the map in the test below; a row without an entry there
        // makes at() throw.
        for (const char* action : {"klik op lege tekening", "selectie met de muis", "1 scenario", "Alle scenarios",
                                   "undo en redo", "schuifbalk", "scenariolijst", "dialoog gesloten met Esc",
                                   "F5 aan", "F5 aan en uit", "instellingenvenster gesloten met Esc"})
            QTest::newRow(action) << QString(action);
    }

    void everyDrawingKeyWorksTwiceAfterEachAction() {
        QFETCH(QString, action);
        auto w = computedExample();
        QVERIFY(w);
        QWidget* drawing = canvas(*w);
        const CalculationPanel& c = w->calculationPanel();
        // The scenario list action picks index 1, and the scenario key needs several entries to
        // step through.
        QVERIFY(c.combo_brand->count() >= 3);
        QVERIFY(c.TrackBar1->maximum() >= 2);
        ModalAnswerer answerer;

        // Only the action of the present row is run. The functions hold references to locals of
        // this test and must not leave it.
        const std::map<QString, std::function<void()>> actions = {
            {"klik op lege tekening", [&] { QTest::mouseClick(drawing, Qt::LeftButton, {}, QPoint(3, 3)); }},
            {"selectie met de muis",
             [&] {
                 // A click on a wall can hit a door instead of the area, so the walls are tried
                 // one by one until an area is selected.
                 for (const QPoint wall : wallsOfFireAreas(*w)) {
                     // Drops what the previous try selected, such as a door, so that it does not
                     // add up with this click.
                     lcBlockUnselect(model_space(state(*w)));
                     QTest::mouseClick(drawing, Qt::LeftButton, {}, wall);
                     if (seen(*w, answerer).selectedArea > 0)
                         return;
                 }
                 QFAIL("geen gebied geselecteerd");
             }},
            {"1 scenario", [&] { QTest::mouseClick(c.een_btn_all, Qt::LeftButton); }},
            {"Alle scenarios", [&] { QTest::mouseClick(c.all_btn_all, Qt::LeftButton); }},
            {"undo en redo",
             [&] {
                 // Undo and redo are typed on the drawing itself here, unlike the F5 actions,
                 // which start from the side panel.
                 drawing->setFocus();
                 typeAtFocus(Qt::Key_Z, Qt::ControlModifier);
                 if (!QTest::currentTestFailed())
                     typeAtFocus(Qt::Key_Y, Qt::ControlModifier);
             }},
            {"schuifbalk",
             [&] {
                 const int before = c.TrackBar1->value();
                 QSlider* slider = c.TrackBar1;
                 // After the calculation the handle is expected at the right end. The check after
                 // the drag to one third of the width proves that it was really caught.
                 const QPoint handle(slider->width() - 6, slider->height() / 2);
                 QTest::mousePress(slider, Qt::LeftButton, {}, handle);
                 QTest::mouseMove(slider, QPoint(slider->width() / 3, handle.y()));
                 QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() / 3, handle.y()));
                 QVERIFY(c.TrackBar1->value() != before);
             }},
            {"scenariolijst",
             [&] {
                 QTest::mouseClick(c.combo_brand, Qt::LeftButton);
                 QAbstractItemView* list = c.combo_brand->view();
                 QTRY_VERIFY(list->isVisible());
                 // A combo box ignores a release in its list that follows too soon on the click
                 // that opened it, so the wait goes past the double-click time.
                 QTest::qWait(QApplication::doubleClickInterval() + 100);
                 QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
                 const QRect item = list->visualRect(list->model()->index(1, 0));
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
                 QTRY_VERIFY(!list->isVisible());
                 QCOMPARE(c.combo_brand->currentIndex(), 1);
             }},
            {"dialoog gesloten met Esc",
             [&] {
                 // Armed first, because trigger does not return until the dialog is closed.
                 escapeNextDialog();
                 w->action("Info1Click")->trigger();
             }},
            {"F5 aan", [&] { typeAtFocus(Qt::Key_F5); }},
            {"instellingenvenster gesloten met Esc",
             [&] {
                 typeAtFocus(Qt::Key_F5);
                 Tfrm_instellingen& settings = w->settingsWindow();
                 // F5 shows the settings window but leaves the main window active.
                 QTRY_COMPARE(QApplication::activeWindow(), w.get());
                 // The user goes to the window and works in it.
                 settings.activateWindow();
                 QTRY_COMPARE(QApplication::activeWindow(), &settings);
                 settings.findChild<QCheckBox*>("cb_gebiednamen")->setFocus();
                 // Esc is typed at the focus, so it has to be inside the settings window first, or
                 // the key would go to the main window.
                 QTRY_VERIFY(settings.isAncestorOf(QApplication::focusWidget()));
                 typeAtFocus(Qt::Key_Escape);
                 QVERIFY(!settings.isVisible());
             }},
            {"F5 aan en uit",
             [&] {
                 // The first F5 is typed on the side panel, where computedExample left the
                 // keyboard, and the second wherever the first one left it.
                 typeAtFocus(Qt::Key_F5);
                 if (!QTest::currentTestFailed())
                     typeAtFocus(Qt::Key_F5);
             }},
        };
        actions.at(action)();
        // The checks inside an action return from that action only, so its failure has to be
        // picked up here.
        if (QTest::currentTestFailed())
            return;
        QCoreApplication::processEvents();

        // After a selection by mouse the fire keys come first, while the area is still selected.
        for (const KeyStep& step : keyTour(*w, action == "selectie met de muis")) {
            if (step.prepare)
                step.prepare(*w);
            // Taken after the preparation, so that changes made by it do not count as the effect
            // of the key.
            const Seen before = seen(*w, answerer);
            // The key goes to whatever has the focus, not to the drawing by name. If the keyboard
            // has strayed, the step fails as it would for a user.
            QWidget* target = QApplication::focusWidget();
            QVERIFY2(target != nullptr, step.name);
            QTest::keyClick(target, step.key, step.modifiers);
            QCoreApplication::processEvents();
            const Seen after = seen(*w, answerer);
            QVERIFY2(step.did(before, after), qPrintable(QString("%1 getypt op %2 deed niet wat het moet").arg(step.name, describe(target))));
            // Keys that open the search must leave the keyboard in its field; every other key must
            // leave it in the drawing.
            QWidget* expected = step.toSearch ? static_cast<QWidget*>(w->pages().issues.ed_find) : drawing;
            QVERIFY2(QApplication::focusWidget() == expected,
                     qPrintable(QString("na %1 ligt het toetsenbord bij %2").arg(step.name, describe(QApplication::focusWidget()))));
        }
    }

    void ctrlF9SearchesObjectsByName() {
        auto w = computedExample();
        QVERIFY(w);
        QTest::mouseClick(canvas(*w), Qt::LeftButton, {}, QPoint(3, 3));
        // Read before the key, to compare with the state at the end.
        const bool gridSnap = lcPropGetBool(lcDrwGetFirstObject(state(*w).hLcDrw, LC_OBJ_VIEW), LC_PROP_VIEW_GRID_SNAP);
        typeAtFocus(Qt::Key_F9, Qt::ControlModifier);
        QLineEdit* find = w->pages().issues.ed_find;
        QVERIFY(find->isVisible());
        QCOMPARE(QApplication::focusWidget(), find);
        QCOMPARE(w->pages().PageControl1->currentWidget(), w->pages().issues.panel_fout);
        // Typed at the focus again, without a click on the field or an Enter: the list narrows
        // down to the one match while typing.
        QTest::keyClicks(QApplication::focusWidget(), "BG noord");
        QListWidget* list = w->pages().issues.foutlist;
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().contains("Kantoor BG noord"));
        // The key is the search's alone: snap to the grid stays as it was.
        QCOMPARE(bool(lcPropGetBool(lcDrwGetFirstObject(state(*w).hLcDrw, LC_OBJ_VIEW), LC_PROP_VIEW_GRID_SNAP)),
                 gridSnap);
    }

    void helpFromASidePanelFieldGivesTheKeysToTheDrawing() {
        QTemporaryDir programDir;
        // An empty file will do, as it is handed to the recorder and not to a viewer.
        QFile manual(programDir.filePath("helpfileZobrelin.pdf"));
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.close();
        test::DesktopRecorder desktop;
        // Catches file links in this process, so that F1 does not start a program on the desktop.
        QDesktopServices::setUrlHandler("file", &desktop, "open");
        // makeWindow is not used because the window must have the folder with the manual as its
        // program folder.
        auto w = std::make_unique<MainWindow>(programDir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              std::string(), std::make_unique<test::FakeDialogs>());
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->pages().project.ed_project->setFocus();
        QCOMPARE(QApplication::focusWidget(), w->pages().project.ed_project);

        typeAtFocus(Qt::Key_F1);
        // Taken away before the checks below: one that fails returns at once, and the handler
        // would then point to a recorder that is gone.
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(desktop.opened.size(), 1);
        QCOMPARE(QApplication::focusWidget(), canvas(*w));
    }

    void gripDragIsKeptByEscAndOneUndoTakesItBack() {
        auto w = makeWindow();
        Model& m = w->model();
        // Queued before the command starts, which takes them as its input. The last click returns
        // to the first point and closes the outline, so (40, 30) is vertex 3.
        test::queue_clicks_and_escape(state(*w).hLcWnd, {{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}});
        w->action("toolbutton8")->trigger();
        QCOMPARE(m.nrgebieden, 1);
        select(*w, m.gebieden[1].id);
        // Without grips there would be nothing to catch at the corner.
        QCOMPARE(lcPropGetBool(0, LC_PROP_G_GRIPS), 1);

        feed(*w, cad::InputEvent::Type::Press, 40, 30);
        feed(*w, cad::InputEvent::Type::Move, 60, 50);
        feed(*w, cad::InputEvent::Type::Release, 60, 50);
        // After the release the edit exists in the engine only; the model takes it over at the
        // Esc.
        QCOMPARE(m.gebieden[1].vertices[3].x, 40.0);
        const int before = m.cursnap;
        QTest::keyClick(canvas(*w), Qt::Key_Escape);
        QCOMPARE(m.gebieden[1].vertices[3].x, 60.0);
        QCOMPARE(m.gebieden[1].vertices[3].y, 50.0);
        // One snapshot for the whole edit is what lets the single undo below bring the corner
        // back.
        QCOMPARE(m.cursnap, before + 1);
        QVERIFY(!m.need_update_view);

        QTest::keyClick(canvas(*w), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m.gebieden[1].vertices[3].x, 40.0);
        QCOMPARE(m.gebieden[1].vertices[3].y, 30.0);
    }

    // A grip edit kept with Esc is a change like any other: closing asks to save it.
    void aGripEditOfASavedProjectIsUnsaved() {
        auto w = makeWindow();
        w->show();
        Model& m = w->model();
        test::queue_clicks_and_escape(state(*w).hLcWnd, {{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}});
        w->action("toolbutton8")->trigger();
        dialogs->saveChoice = (dir.path() + "/grip.zbr").toStdString();
        w->opslaanals1Click();
        // The starting point has to be a saved project, or the flag found after the drag would
        // prove nothing.
        QVERIFY(!m.tosave);

        select(*w, m.gebieden[1].id);
        feed(*w, cad::InputEvent::Type::Press, 40, 30);
        feed(*w, cad::InputEvent::Type::Move, 60, 50);
        feed(*w, cad::InputEvent::Type::Release, 60, 50);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(m.gebieden[1].vertices[3].x, 60.0);
        QVERIFY(m.tosave);

        test::ModalAnswerer boxes;
        boxes.answer(QMessageBox::Cancel);
        // Cancel keeps the window open and the change unsaved, so the second close can ask again
        // and be answered with No.
        QVERIFY(!w->close());
        QCOMPARE(boxes.texts, QStringList{"Wijzigingen opslaan ?"});
        boxes.answer(QMessageBox::No);
        QVERIFY(w->close());
    }

    void deletedAreasAreGoneAfterSavingAndOpeningAgain() {
        auto w = makeWindow();
        Model& m = w->model();
        for (double x : {0.0, 50.0}) {
            // Two corners make a rectangle here, so the areas run from 0 to 40 and from 50 to 90
            // and do not touch.
            test::queue_clicks_and_escape(state(*w).hLcWnd, {{x, 0}, {x + 40, 30}});
            w->action("toolbutton10")->trigger();
        }
        m.gebieden[1].naam = "Blijft";
        m.gebieden[2].naam = "Weg";
        select(*w, m.gebieden[2].id);
        const int before = m.cursnap;
        QTest::keyClick(canvas(*w), Qt::Key_Delete);
        // Delete only sets a flag and the record stays in its place until the project is saved and
        // opened again.
        QVERIFY(m.gebieden[2].deleted);
        QTRY_COMPARE(m.cursnap, before + 1); // the deferred sync's snapshot

        const QString file = dir.path() + "/verwijderd.zbr";
        dialogs->saveChoice = file.toStdString();
        w->opslaanals1Click();
        dialogs->openChoice = file.toStdString();
        w->OpenClick();
        // m still refers to the model of the window, now filled from the file; the area left over
        // is number 1.
        QCOMPARE(m.nrgebieden, 1);
        QCOMPARE(m.gebieden[1].naam, std::string("Blijft"));
    }

    void menuCtrlLettersStayTheMenusAndEngineKeysShowTheirState() {
        auto w = makeWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QSlider* slider = w->calculationPanel().TrackBar1;
        // Nothing has been calculated, so the slider gets its range by hand. Starting at 2 shows
        // whether S moved it to 0.
        slider->setMaximum(3);
        slider->setValue(2);
        w->focusDrawing();
        QTest::keyClick(canvas(*w), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs->saveAsked, 1); // saved, not the first time step
        QCOMPARE(slider->value(), 2);
        QTest::keyClick(canvas(*w), Qt::Key_S);
        QCOMPARE(slider->value(), 0);

        QTest::keyClick(canvas(*w), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!w->pages().issues.ed_find->isHidden());
        // Typed on the drawing, not in the search field: Esc closes the search from there too.
        QTest::keyClick(canvas(*w), Qt::Key_Escape);
        QVERIFY(w->pages().issues.ed_find->isHidden());

        // The first press turns the snap on and the second turns it off, so the test leaves it as
        // it found it.
        QTest::keyClick(canvas(*w), Qt::Key_F2);
        QCOMPARE(w->statusLine()->text(), QString("Ortho snap aan"));
        QTest::keyClick(canvas(*w), Qt::Key_F2);
        QCOMPARE(w->statusLine()->text(), QString("Ortho snap uit"));
    }
};

QTEST_MAIN(KeysWindowTest)
#include "keys_window_test.moc"
