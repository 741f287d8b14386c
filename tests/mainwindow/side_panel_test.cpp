#include "cad/lc_api.h"
#include "mainwindow/main_window.h"
#include "mainwindow/side_panel_controls.h"
#include "model/undo_ring.h"
#include "support/invariants.h"
#include "support/scripted_clicks.h"
#include "window_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace zob;

// Selecting objects on the canvas, editing them on the side panel's pages and applying or cancelling,
// in the real window.
class SidePanelTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    std::unique_ptr<MainWindow> makeWindow() {
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              std::string(), std::make_unique<test::FakeDialogs>());
        w->show();
        lcWndZoomRect(state(*w).hLcWnd, -250, -100, 250, 100);
        return w;
    }
    static const DrawState& state(MainWindow& w) { return w.drawing().context.state; }
    static void rectangle(MainWindow& w, double x0, double y0, double x1, double y1) {
        test::queue_clicks_and_escape(state(w).hLcWnd, {{x0, y0}, {x1, y1}});
        w.action("toolbutton10")->trigger();
    }
    static void select(MainWindow& w, int id) {
        lcBlockSelectEnt(model_space(state(w)), lcDrwGetEntByID(state(w).hLcDrw, id), 1);
    }
    static void feed(MainWindow& w, cad::InputEvent::Type type, double x, double y) {
        cad::InputEvent e;
        e.type = type;
        e.button = cad::kLeftButton;
        e.pixel = lcWndPixelOf(state(w).hLcWnd, x, y);
        lcWndFeedInput(state(w).hLcWnd, e);
    }
    static QPushButton* button(MainWindow& w, const char* name) { return w.findChild<QPushButton*>(name); }
    static QWidget* acceptBar(MainWindow& w) { return w.findChild<QWidget*>("panel_accept"); }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The property pages get their controls late. Texts shown meanwhile wait for them and are read back
    // through them, as if the controls had been there all along: a name cut to its field's length, a
    // mixed name locked against typing.
    void pagesMadeLateShowWhatWasPutInMeanwhile() {
        QWidget parent;
        SidePages pages(&parent);
        QWidget accept;
        auto* toepassen = new QPushButton(&accept);
        toepassen->setObjectName("btn_toepassen");
        auto* selecteer = new QPushButton(&accept);
        selecteer->setObjectName("btn_select");
        QPushButton stop;
        QComboBox labelPrompt;
        Model model;
        WindowEditControls controls(pages, &accept, &stop, model, [](const char*, bool) {},
                                    [&labelPrompt] { return &labelPrompt; });

        SidePanelTexts texts;
        texts.gebied.set("ed_Gnaam", "G1");
        texts.verbinding.set("ed_Vnaam", "een veel te lange naam");
        texts.trappenhuis.set("ed_Tnaam", "-");
        controls.showPanel(texts, SidePage::gebied);
        QVERIFY(pages.built(SidePage::gebied));
        QCOMPARE(pages.PageControl1->currentWidget(), pages.panel(SidePage::gebied));
        QVERIFY(!pages.built(SidePage::verbinding));
        QVERIFY(!pages.built(SidePage::label));

        const SidePanelTexts shown = controls.panelTexts();
        QCOMPARE(shown.gebied.text("ed_Gnaam"), std::string("G1"));
        QCOMPARE(shown.verbinding.text("ed_Vnaam"), std::string("een veel te lan"));
        QCOMPARE(shown.trappenhuis.text("ed_Tnaam"), std::string("-"));
        QVERIFY(pages.trappenhuis().ed_Tnaam->isReadOnly());
        QCOMPARE(shown.label.text("edTekst"), std::string());
    }

    // Tab goes through the pages in their tab order, whichever page got its controls first.
    void tabOrderFollowsThePagesWhateverOrderTheyAreMadeIn() {
        QWidget window;
        SidePages pages(&window);
        for (SidePage page : {SidePage::label, SidePage::verbinding, SidePage::gebied, SidePage::trappenhuis})
            pages.build(page);
        const QStringList expected = {"ed_project", "ed_Gnaam", "combo_hellend", "foutlist",
                                      "ed_Tnaam",   "ed_Vnaam", "edTekst",       "CbTekstUitlijnen"};
        QStringList order;
        QWidget* w = &window;
        do {
            if (expected.contains(w->objectName()))
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != &window);
        QCOMPARE(order, expected);
    }

    void typedPersonsGoIntoBothSelectedAreas() {
        auto w = makeWindow();
        Model& m = w->model();
        rectangle(*w, 0, 0, 40, 30);
        rectangle(*w, 40, 0, 80, 30);
        QVERIFY(w->action("toolbutton10")->isEnabled());
        select(*w, m.gebieden.at(1).id);
        select(*w, m.gebieden.at(2).id);
        const AreaPage& page = w->pages().gebied();
        QCOMPARE(w->pages().PageControl1->currentWidget(), page.panel_gebied);
        QCOMPARE(page.ed_Gnaam->text(), QString("-"));
        QVERIFY(page.ed_Gnaam->isReadOnly());
        QCOMPARE(page.ed_Gpersonen->text(), QString("0"));
        // A selection turns the creation tools off and copy, move and rectangle-to-polygon on.
        QVERIFY(!w->action("toolbutton10")->isEnabled());
        QVERIFY(w->action("toolbutton16")->isEnabled());
        QVERIFY(w->action("btRH2PolyClick")->isEnabled());
        QVERIFY(button(*w, "btn_toepassen")->isEnabled());
        QVERIFY(!button(*w, "btn_select")->isEnabled());

        QVERIFY(acceptBar(*w)->isHidden());
        page.ed_Gpersonen->selectAll();
        QTest::keyClicks(page.ed_Gpersonen, "35");
        QVERIFY(!acceptBar(*w)->isHidden());
        const int snapshot = m.cursnap;
        button(*w, "btn_toepassen")->click();
        QVERIFY_SOUND(m, state(*w).hLcDrw);
        QCOMPARE(m.gebieden.at(1).personen, 35);
        QCOMPARE(m.gebieden.at(2).personen, 35);
        QCOMPARE(m.gebieden.at(1).naam, std::string("G2"));
        QCOMPARE(m.gebieden.at(2).naam, std::string("G3"));
        QVERIFY(m.cursnap != snapshot);
        QVERIFY(acceptBar(*w)->isHidden());
        QVERIFY(w->action("toolbutton10")->isEnabled());
        QVERIFY(!w->action("toolbutton16")->isEnabled());

        // One undo brings back the persons typed before.
        lcBlockUnselect(model_space(state(*w)));
        restore_snapshot(m, w->userInterface(), state(*w).hLcDrw, true);
        QCOMPARE(m.gebieden.at(1).personen, 0);
    }

    void windowSelectionThenCancelChangesNothing() {
        auto w = makeWindow();
        Model& m = w->model();
        rectangle(*w, 0, 0, 40, 30);
        rectangle(*w, 60, 0, 100, 30);
        // A window from left to right around the second area only.
        feed(*w, cad::InputEvent::Type::Press, 55, -10);
        feed(*w, cad::InputEvent::Type::Move, 105, 40);
        feed(*w, cad::InputEvent::Type::Release, 105, 40);
        const AreaPage& page = w->pages().gebied();
        QCOMPARE(page.ed_Gnaam->text(), QString("G3"));
        QVERIFY(!page.ed_Gnaam->isReadOnly());
        QTest::keyClicks(page.ed_Gnaam, "X");
        page.combo_Gvluchtroute->setCurrentIndex(page.combo_Gvluchtroute->findText("JA"));
        emit page.combo_Gvluchtroute->activated(1);
        QVERIFY(!acceptBar(*w)->isHidden());
        button(*w, "btn_annuleer")->click();
        QVERIFY_SOUND(m, state(*w).hLcDrw);
        QCOMPARE(m.gebieden.at(2).naam, std::string("G3"));
        QCOMPARE(m.gebieden.at(2).beschermdVR, std::string("NEE"));
        QVERIFY(acceptBar(*w)->isHidden());
        QCOMPARE(lcPropGetInt(model_space(state(*w)), LC_PROP_BLOCK_NSEL), 0);
        QCOMPARE(page.ed_Gnaam->text(), QString());
    }

    void aFieldThatIsNoNumberIsNamedAndNothingChanges() {
        auto w = makeWindow();
        Model& m = w->model();
        rectangle(*w, 0, 0, 40, 30);
        select(*w, m.gebieden.at(1).id);
        const AreaPage& page = w->pages().gebied();
        page.ed_Goppervlakte->setText("veel");
        page.ed_Gpersonen->setText("12");
        test::ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);
        button(*w, "btn_toepassen")->click();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].contains("\"Opvang opp [m2]\""));
        QCOMPARE(m.gebieden.at(1).personen, 0);
        QCOMPARE(m.gebieden.at(1).oppervlakte, 25.0);
    }

    void levelTypedForAnAreaAlsoGoesToTheStairwellPage() {
        auto w = makeWindow();
        rectangle(*w, 0, 0, 40, 30);
        select(*w, w->model().gebieden.at(1).id);
        QTest::keyClicks(w->pages().gebied().ed_Gnivo, "5");
        QCOMPARE(w->pages().trappenhuis().ed_Tnivo->text(), w->pages().gebied().ed_Gnivo->text());
    }

    void rectangleBecomesAPolygonFromTheToolBar() {
        auto w = makeWindow();
        Model& m = w->model();
        rectangle(*w, 0, 0, 40, 30);
        select(*w, m.gebieden.at(1).id);
        w->action("btRH2PolyClick")->trigger();
        QVERIFY_SOUND(m, state(*w).hLcDrw);
        QCOMPARE(m.gebieden.at(1).lctype, std::string("poly"));
        QCOMPARE(w->statusLine()->text(), QString("1 rechthoeken omgezet in veelhoek"));
        QVERIFY(!w->action("btRH2PolyClick")->isEnabled());
    }

    void searchListsNamesAndAClickSelectsTheObject() {
        auto w = makeWindow();
        Model& m = w->model();
        rectangle(*w, 0, 0, 40, 30);
        rectangle(*w, 40, 0, 80, 30);
        test::queue_clicks_and_escape(state(*w).hLcWnd, {{30, 12}, {50, 12}});
        w->action("toolbutton7")->trigger();
        w->action("miZoekClick")->trigger();
        const IssuesPage& issues = w->pages().issues;
        QCOMPARE(w->pages().PageControl1->currentWidget(), issues.panel_fout);
        QVERIFY(!issues.ed_find->isHidden());
        QCOMPARE(issues.lbl_find->text(), QString("Vul zoekterm in"));
        QTest::keyClicks(issues.ed_find, "g3");
        QCOMPARE(issues.foutlist->count(), 1);
        QCOMPARE(issues.foutlist->item(0)->text(), QString("G3 gebied"));
        w->foutlistClick(0);
        QCOMPARE(w->pages().gebied().ed_Gnaam->text(), QString("G3"));
        QVERIFY(lcBlockGetFirstSel(model_space(state(*w))) > 0);
        QCOMPARE(w->pages().PageControl1->currentWidget(), issues.panel_fout);
        QCOMPARE(m.gebieden.at(1).naam, std::string("G2"));

        // A connection found is selected with its line.
        issues.ed_find->setText("v");
        QCOMPARE(issues.foutlist->item(0)->text(), QString("v2 verbinding"));
        issues.foutlist->clearSelection();
        w->foutlistClick(0);
        const int line = lcDrwGetEntByID(state(*w).hLcDrw, m.verbindingen.at(1).viewid);
        QCOMPARE(lcBlockGetFirstSel(model_space(state(*w))), line);
        QCOMPARE(w->pages().verbinding().ed_Vnaam->text(), QString("v2"));

        QTest::keyClick(issues.ed_find, Qt::Key_Escape);
        QVERIFY(issues.ed_find->isHidden());
        QCOMPARE(w->pages().PageControl1->currentWidget(), w->pages().project.panel_project);
    }
};

QTEST_MAIN(SidePanelTest)
#include "side_panel_test.moc"
