#include "cad/canvas_widget.h"
#include "cad/lc_api.h"
#include "mainwindow/main_window.h"
#include "support/scripted_clicks.h"
#include "window_test_support.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

using namespace zob;

// The drawing's keys in the real window: typed on the canvas, they reach the program first and the
// engine after.
class KeysWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    test::FakeDialogs* dialogs = nullptr;

    std::unique_ptr<MainWindow> makeWindow() {
        auto fake = std::make_unique<test::FakeDialogs>();
        dialogs = fake.get();
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              std::string(), std::move(fake));
        w->show();
        lcWndZoomRect(state(*w).hLcWnd, -250, -100, 250, 100);
        return w;
    }
    static const DrawState& state(MainWindow& w) { return w.drawing().context.state; }
    static QWidget* canvas(MainWindow& w) { return w.drawPanel()->findChild<cad::CanvasWidget*>(); }
    static void feed(MainWindow& w, cad::InputEvent::Type type, double x, double y) {
        cad::InputEvent e;
        e.type = type;
        e.button = cad::kLeftButton;
        e.pixel = lcWndPixelOf(state(w).hLcWnd, x, y);
        lcWndFeedInput(state(w).hLcWnd, e);
    }
    static void select(MainWindow& w, int id) {
        lcBlockSelectEnt(model_space(state(w)), lcDrwGetEntByID(state(w).hLcDrw, id), 1);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void gripDragIsKeptByEscAndOneUndoTakesItBack() {
        auto w = makeWindow();
        Model& m = w->model();
        test::queue_clicks_and_escape(state(*w).hLcWnd, {{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}});
        w->action("toolbutton8")->trigger();
        QCOMPARE(m.nrgebieden, 1);
        select(*w, m.gebieden[1].id);
        QCOMPARE(lcPropGetBool(0, LC_PROP_G_GRIPS), 1);

        feed(*w, cad::InputEvent::Type::Press, 40, 30);
        feed(*w, cad::InputEvent::Type::Move, 60, 50);
        feed(*w, cad::InputEvent::Type::Release, 60, 50);
        QCOMPARE(m.gebieden[1].vertices[3].x, 40.0);
        const int before = m.cursnap;
        QTest::keyClick(canvas(*w), Qt::Key_Escape);
        QCOMPARE(m.gebieden[1].vertices[3].x, 60.0);
        QCOMPARE(m.gebieden[1].vertices[3].y, 50.0);
        QCOMPARE(m.cursnap, before + 1);
        QVERIFY(!m.need_update_view);

        QTest::keyClick(canvas(*w), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m.gebieden[1].vertices[3].x, 40.0);
        QCOMPARE(m.gebieden[1].vertices[3].y, 30.0);
    }

    void deletedAreasAreGoneAfterSavingAndOpeningAgain() {
        auto w = makeWindow();
        Model& m = w->model();
        for (double x : {0.0, 50.0}) {
            test::queue_clicks_and_escape(state(*w).hLcWnd, {{x, 0}, {x + 40, 30}});
            w->action("toolbutton10")->trigger();
        }
        m.gebieden[1].naam = "Blijft";
        m.gebieden[2].naam = "Weg";
        select(*w, m.gebieden[2].id);
        const int before = m.cursnap;
        QTest::keyClick(canvas(*w), Qt::Key_Delete);
        QVERIFY(m.gebieden[2].deleted);
        QTRY_COMPARE(m.cursnap, before + 1); // the deferred sync's snapshot

        const QString file = dir.path() + "/verwijderd.zbr";
        dialogs->saveChoice = file.toStdString();
        w->opslaanals1Click();
        dialogs->openChoice = file.toStdString();
        w->OpenClick();
        QCOMPARE(m.nrgebieden, 1);
        QCOMPARE(m.gebieden[1].naam, std::string("Blijft"));
    }

    void menuCtrlLettersStayTheMenusAndEngineKeysShowTheirState() {
        auto w = makeWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QSlider* slider = w->calculationPanel().TrackBar1;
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
        QTest::keyClick(canvas(*w), Qt::Key_Escape);
        QVERIFY(w->pages().issues.ed_find->isHidden());

        QTest::keyClick(canvas(*w), Qt::Key_F2);
        QCOMPARE(w->statusLine()->text(), QString("Ortho snap aan"));
        QTest::keyClick(canvas(*w), Qt::Key_F2);
        QCOMPARE(w->statusLine()->text(), QString("Ortho snap uit"));
    }
};

QTEST_MAIN(KeysWindowTest)
#include "keys_window_test.moc"
