/*
 * Works the main window's side panel as a user does: objects are drawn with scripted clicks or
 * read from a project file, selected on the canvas, changed on a property page and then applied or
 * cancelled. The helpers at the top make windows, find objects by name, send input and save files.
 * initTestCase runs first and has to, because it writes the two altered copies of the example
 * building that later cases open. Results are read from the Model, from the fields, and in some
 * cases by comparing the lines of two saved files.
 */
#include "cad/lc_api.h"
#include "mainwindow/calculation_panel.h"
#include "mainwindow/main_window.h"
#include "mainwindow/quick_stairwell_dialog.h"
#include "mainwindow/side_panel_controls.h"
#include "model/projectfile.h"
#include "model/undo_ring.h"
#include "support/invariants.h"
#include "support/recording_ui.h"
#include "support/scripted_clicks.h"
#include "util/numbers.h"
#include "window_test_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>

using namespace zob;

// Selecting objects on the canvas, editing them on the side panel's pages and applying or cancelling,
// in the real window.
class SidePanelTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The example building with texts longer than the fields that show them, as another program or
    // an older version may have written them.
    QString longTexts;
    static constexpr const char* kStairName = "Trappenhuis noord-oost";
    static constexpr const char* kDoorName = "Deur kantoor BG noord";
    static constexpr const char* kZone = "noordvleugel-oost";
    // 76 characters with a recognizable end, so a name cut off anywhere no longer compares equal.
    static inline const std::string kProject = std::string(70, 'P') + " einde";
    // The example building with values of more decimals than their fields show, as an older version, a
    // hand-edited file or the drawing may have stored them.
    QString decimals;
    static constexpr const char* kOffice = "Kantoor BG noord";
    static constexpr const char* kOtherOffice = "Kantoor BG zuid";

    std::unique_ptr<MainWindow> makeWindow(test::FakeDialogs** dialogs = nullptr) {
        auto fake = std::make_unique<test::FakeDialogs>();
        // The window takes ownership of the fake dialogs, so the caller's pointer is valid only
        // while the returned window lives.
        if (dialogs)
            *dialogs = fake.get();
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              std::string(), std::move(fake));
        w->show();
        // Fixes the visible part of the drawing before any click, because the tests give positions
        // in drawing units and these are converted to pixels of the current view.
        lcWndZoomRect(state(*w).hLcWnd, -250, -100, 250, 100);
        return w;
    }
    // A window that holds the project file, active so that the user's keys reach it.
    std::unique_ptr<MainWindow> openWindow(const std::string& file) {
        test::FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        // The answer to the file dialog must be set before OpenClick, which asks for it at once.
        dialogs->openChoice = file;
        w->OpenClick();
        w->activateWindow();
        // Only a warning, since QVERIFY returns without a value and cannot be used in a function
        // that returns the window.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the window did not become active");
        return w;
    }
    // Areas are numbered from 1 to nrgebieden, which leaves 0 free to mean that the name was not
    // found. Of two areas with the same name the first is returned.
    static int areaNamed(const Model& m, const std::string& naam) {
        for (int i = 1; i <= m.nrgebieden; ++i)
            if (m.gebieden[i].naam == naam)
                return i;
        return 0;
    }
    static int connectionNamed(const Model& m, const std::string& naam) {
        for (int i = 1; i <= m.nrverbindingen; ++i)
            if (m.verbindingen[i].naam == naam)
                return i;
        return 0;
    }
    // The user clicks into a field, selects what it holds and types.
    static void typeInto(QLineEdit* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        // The keys go to the widget that has the focus, not to field: the line edit inside an
        // editable combo box hands its focus to the box, which passes the keys on. Ctrl+A makes
        // the typed text replace the old one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // A turn of the wheel with the mouse over the control. (The field of an editable box passes the wheel
    // on to its box, which Qt does only for the wheel of a real mouse.)
    static void wheel(QWidget* control, int delta) {
        const QPointF at = control->rect().center();
        QWheelEvent event(at, control->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent directly, so the effect is there when the call returns. A control that ignores the
        // event lets it go on to its parents, and that is how the scroll area gets to scroll.
        QApplication::sendEvent(control, &event);
    }
    // Expects a combo box or a slider. For a box the index is compared and not the text, which is
    // enough to see whether the wheel changed it.
    static int valueOf(QWidget* control) {
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->currentIndex();
        return qobject_cast<QSlider*>(control)->value();
    }
    static const DrawState& state(MainWindow& w) { return w.drawing().context.state; }
    static void rectangle(MainWindow& w, double x0, double y0, double x1, double y1) {
        // The clicks are queued before the tool starts, because the tool consumes them while
        // trigger() runs. The two points are opposite corners of the rectangle, and the Escape
        // ends the tool.
        test::queue_clicks_and_escape(state(w).hLcWnd, {{x0, y0}, {x1, y1}});
        w.action("toolbutton10")->trigger();
    }
    // Takes the id kept in the model and looks up the entity for it. Each call adds to the
    // selection, so two calls select two objects.
    static void select(MainWindow& w, int id) {
        lcBlockSelectEnt(model_space(state(w)), lcDrwGetEntByID(state(w).hLcDrw, id), 1);
    }
    static void feed(MainWindow& w, cad::InputEvent::Type type, double x, double y) {
        cad::InputEvent e;
        e.type = type;
        e.button = cad::kLeftButton;
        // Input events carry pixels, so the position in the drawing is converted with the view as
        // it is at this moment.
        e.pixel = lcWndPixelOf(state(w).hLcWnd, x, y);
        lcWndFeedInput(state(w).hLcWnd, e);
    }
    static QPushButton* button(MainWindow& w, const char* name) { return w.findChild<QPushButton*>(name); }
    static QWidget* acceptBar(MainWindow& w) { return w.findChild<QWidget*>("panel_accept"); }
    // The window active, so that the user's keys reach it; also as a window manager makes it again once
    // a dialog of the program has closed.
    static void activate(MainWindow& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The main window counts as active while a dialog of its own still is; a dialog that has just
        // closed takes a while to give the activation back.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w));
    }
    // Also used for the window's shortcuts, such as Ctrl+T for the label tool, which work only
    // when the key reaches a widget of the active window.
    static void typeAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QVERIFY2(QApplication::focusWidget() != nullptr, "niets heeft het toetsenbord");
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static QStringList fileLines(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Latin-1 gives every byte its own character, so no difference between two files is lost
        // in decoding. A file that cannot be opened gives an empty list.
        return QString::fromLatin1(file.readAll()).split("\r\n");
    }
    // Saves through the window's "Opslaan als" and gives the file's lines, its checksum line marked.
    static QStringList saveAs(MainWindow& w, test::FakeDialogs& dialogs, const QString& path) {
        QFile::remove(path); // no question to overwrite it
        dialogs.saveChoice = path.toStdString();
        w.opslaanals1Click();
        QStringList lines = fileLines(path);
        // The checksum changes with any other line, so it is replaced by a fixed word; otherwise
        // each comparison in changedLines would report it as well. The model holds the checksum of
        // the save just made.
        const qsizetype checksum = lines.indexOf(QString::fromStdString(w.model().CRC_tekst));
        if (checksum >= 0)
            lines[checksum] = "<controlegetal>";
        return lines;
    }
    // The lines of the file after that differ from those of the file before.
    static QStringList changedLines(const QStringList& before, const QStringList& after) {
        // With a line more or less, all later lines would shift and differ, so only the two counts
        // are returned. With equal counts the new text of each changed line is returned, for
        // example {"T101a"} after T101 was renamed.
        if (before.size() != after.size())
            return {"lines: " + QString::number(before.size()) + " -> " + QString::number(after.size())};
        QStringList changed;
        for (qsizetype i = 0; i < before.size(); ++i)
            if (before[i] != after[i])
                changed << after[i];
        return changed;
    }

private slots:
    void initTestCase() {
        // Sends the standard paths to a test location, so that the user's own settings are neither
        // read nor changed.
        QStandardPaths::setTestModeEnabled(true);
        Model m;
        m.init(dir.path().toStdString(), (dir.path() + "/data").toStdString());
        test::RecordingUi ui;
        ProjectData project;
        QVERIFY(read_inputfile(m, ui, ZOB_TEST_DATA "/../../examples/kantoorgebouw.zbr", project));
        const int area = areaNamed(m, "Kantoor BG noord");
        QVERIFY(area > 0);
        m.gebieden[area].ontruimingszone = kZone;
        // Looks for the first stairwell part. The index is used again for the second model below,
        // which is read from the same file and so has the same order.
        int stair = 1;
        while (stair <= m.nrgebieden && m.gebieden[stair].soort != "trappenhuis")
            ++stair;
        QVERIFY(stair <= m.nrgebieden);
        m.gebieden[stair].naam = kStairName;
        m.verbindingen[1].naam = kDoorName;
        project.project = kProject;
        project.variant = std::string(65, 'v');
        longTexts = dir.path() + "/lange_teksten.zbr";
        // The floor plan goes with the project.
        QVERIFY(QFile::copy(ZOB_TEST_DATA "/../../examples/kantoorgebouw_plattegrond.png",
                            dir.path() + "/kantoorgebouw_plattegrond.png"));
        QVERIFY(write_inputfile(m, ui, longTexts.toStdString(), false, project));

        Model d;
        d.init(dir.path().toStdString(), (dir.path() + "/data").toStdString());
        ProjectData plain;
        QVERIFY(read_inputfile(d, ui, ZOB_TEST_DATA "/../../examples/kantoorgebouw.zbr", plain));
        // Both areas get the same level and number of persons, so with both selected the page has
        // common values to show; their surfaces are made different below.
        for (const char* naam : {kOffice, kOtherOffice}) {
            const int g = areaNamed(d, naam);
            QVERIFY(g > 0);
            d.gebieden[g].nivo = 0.0004;
            d.gebieden[g].personen = 20;
        }
        // Rounded to one decimal both surfaces would be 187.5, so a value written back from a
        // rounded text would no longer equal the stored one.
        d.gebieden[areaNamed(d, kOffice)].oppervlakte = 187.46;
        d.gebieden[areaNamed(d, kOtherOffice)].oppervlakte = 187.54;
        Tgebied& trap = d.gebieden[stair];
        trap.Tbreed = trap.Tbreed_corr = 1.2345;
        trap.ToppBovenbordes = 2.55;
        d.verbindingen[1].breedheen = 1.2345;
        d.verbindingen[1].breedterug = 0.8765;
        // The count is raised first because labels are numbered from 1: the new one stands at
        // index nrteksten, where the label case looks for it.
        const int t = ++d.nrteksten;
        Ttekst& label = take_position(d.teksten, t);
        label.tekst = "Hal";
        label.x = -20;
        label.y = 40;
        label.w = 10;
        label.h = 1.23517710;
        label.angle = 0.3;
        label.align = 3;
        decimals = dir.path() + "/decimalen.zbr";
        QVERIFY(write_inputfile(d, ui, decimals.toStdString(), false, plain));
    }

    // The property pages get their controls late. Texts shown meanwhile wait for them and are read back
    // through them, as if the controls had been there all along: a name longer than its field takes kept
    // whole, a mixed name locked against typing.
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
        // Only the page to be shown gets its controls now. The texts for the connection and the
        // stairwell part are held until their pages are made.
        controls.showPanel(texts, SidePage::gebied);
        QVERIFY(pages.built(SidePage::gebied));
        QCOMPARE(pages.PageControl1->currentWidget(), pages.panel(SidePage::gebied));
        QVERIFY(!pages.built(SidePage::verbinding));
        QVERIFY(!pages.built(SidePage::label));

        const SidePanelTexts shown = controls.panelTexts();
        QCOMPARE(shown.gebied.text("ed_Gnaam"), std::string("G1"));
        QCOMPARE(shown.verbinding.text("ed_Vnaam"), std::string("een veel te lange naam"));
        QCOMPARE(shown.trappenhuis.text("ed_Tnaam"), std::string("-"));
        QVERIFY(pages.trappenhuis().ed_Tnaam->isReadOnly());
        // No text was set for this field, so it reads as empty and not as an error.
        QCOMPARE(shown.label.text("edTekst"), std::string());
    }

    // Tab goes through the pages in their tab order, whichever page got its controls first.
    void tabOrderFollowsThePagesWhateverOrderTheyAreMadeIn() {
        QWidget window;
        SidePages pages(&window);
        // The order differs on purpose from the one expected below, where the area page comes
        // before the stairwell, connection and label pages.
        for (SidePage page : {SidePage::label, SidePage::verbinding, SidePage::gebied, SidePage::trappenhuis})
            pages.build(page);
        const QStringList expected = {"ed_project", "ed_Gnaam", "combo_hellend", "foutlist",
                                      "ed_Tnaam",   "ed_Vnaam", "edTekst",       "CbTekstUitlijnen"};
        QStringList order;
        QWidget* w = &window;
        // The focus chain is a ring through all widgets, containers included. The walk starts at
        // the window and ends when it is back there, noting only the names that mark a place in
        // the order.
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
        // The two names differ, so the field shows "-" and is locked; the number of persons is 0
        // in both and is shown as a normal value.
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
        // Selecting the old 0 first makes the typed digits replace it.
        page.ed_Gpersonen->selectAll();
        QTest::keyClicks(page.ed_Gpersonen, "35");
        QVERIFY(!acceptBar(*w)->isHidden());
        // Kept to show that applying takes a new snapshot, without which the undo further down
        // would have nothing to return to.
        const int snapshot = m.cursnap;
        button(*w, "btn_toepassen")->click();
        QVERIFY_SOUND(m, state(*w).hLcDrw);
        QCOMPARE(m.gebieden.at(1).personen, 35);
        QCOMPARE(m.gebieden.at(2).personen, 35);
        // The names stay G2 and G3 because a field that shows "-" is not written to the selected
        // objects.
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
        // The window runs from x 55 to 105 and y -10 to 40. It encloses the second area, 60 to 100
        // by 0 to 30, and stays clear of the first, which ends at x 40.
        feed(*w, cad::InputEvent::Type::Move, 105, 40);
        feed(*w, cad::InputEvent::Type::Release, 105, 40);
        const AreaPage& page = w->pages().gebied();
        QCOMPARE(page.ed_Gnaam->text(), QString("G3"));
        QVERIFY(!page.ed_Gnaam->isReadOnly());
        QTest::keyClicks(page.ed_Gnaam, "X");
        page.combo_Gvluchtroute->setCurrentIndex(page.combo_Gvluchtroute->findText("JA"));
        // Setting the index from code does not emit activated, which Qt sends only for a choice by
        // the user, so the signal is sent by hand.
        emit page.combo_Gvluchtroute->activated(1);
        QVERIFY(!acceptBar(*w)->isHidden());
        button(*w, "btn_annuleer")->click();
        QVERIFY_SOUND(m, state(*w).hLcDrw);
        QCOMPARE(m.gebieden.at(2).naam, std::string("G3"));
        QCOMPARE(m.gebieden.at(2).beschermdVR, std::string("NEE"));
        QVERIFY(acceptBar(*w)->isHidden());
        // Cancelling also drops the selection, and with nothing selected the name field is empty.
        QCOMPARE(lcPropGetInt(model_space(state(*w)), LC_PROP_BLOCK_NSEL), 0);
        QCOMPARE(page.ed_Gnaam->text(), QString());
    }

    void aFieldThatIsNoNumberIsNamedAndNothingChanges() {
        auto w = makeWindow();
        Model& m = w->model();
        rectangle(*w, 0, 0, 40, 30);
        select(*w, m.gebieden.at(1).id);
        const AreaPage& page = w->pages().gebied();
        // One field is wrong and the other is good. The 12 persons must not be stored either, so
        // all fields have to be checked before the first one is written.
        page.ed_Goppervlakte->setText("veel");
        page.ed_Gpersonen->setText("12");
        test::ModalAnswerer boxes;
        // The answer has to be ready before the click, as the message box opens while click() is
        // still running.
        boxes.answer(QMessageBox::Ok);
        button(*w, "btn_toepassen")->click();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].contains("\"Opvang opp [m2]\""));
        QCOMPARE(m.gebieden.at(1).personen, 0);
        QCOMPARE(m.gebieden.at(1).oppervlakte, 25.0);
    }

    // Counts and capacities below zero cannot be computed: the apply names the field and changes nothing.
    void negativeCountsAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::newRow("persons") << "ed_Gpersonen" << "\"Personen\" mag niet negatief zijn";
        QTest::newRow("reception capacity") << "combo_Uopvang" << "\"Opvangcap. (pers/m2)\" mag niet negatief zijn";
    }
    void negativeCountsAreRefused() {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        auto w = makeWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        Model& m = w->model();
        rectangle(*w, 0, 0, 40, 30);
        // A copy and not a reference, so that it keeps the old values if the apply changes the
        // area.
        const Tgebied before = m.gebieden.at(1);
        select(*w, before.id);
        // Looked up as a plain widget because the rows name both a line edit and a combo box; the
        // keys then go to whatever holds the focus.
        auto* control = w->findChild<QWidget*>(field);
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "-3");
        QVERIFY(!acceptBar(*w)->isHidden());
        test::ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);
        button(*w, "btn_toepassen")->click();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(caption), qPrintable(boxes.texts[0]));
        QCOMPARE(m.gebieden.at(1).personen, before.personen);
        QCOMPARE(m.gebieden.at(1).Uopvangcapaciteit, before.Uopvangcapaciteit);
    }

    void levelTypedForAnAreaAlsoGoesToTheStairwellPage() {
        auto w = makeWindow();
        rectangle(*w, 0, 0, 40, 30);
        select(*w, w->model().gebieden.at(1).id);
        QTest::keyClicks(w->pages().gebied().ed_Gnivo, "5");
        // The two fields are compared with each other and not with "5", since the digit is typed
        // into a text that is already there.
        QCOMPARE(w->pages().trappenhuis().ed_Tnivo->text(), w->pages().gebied().ed_Gnivo->text());
    }

    void rectangleBecomesAPolygonFromTheToolBar() {
        auto w = makeWindow();
        Model& m = w->model();
        rectangle(*w, 0, 0, 40, 30);
        select(*w, m.gebieden.at(1).id);
        // Works on the selected area. Once it is converted the action is disabled again, as the
        // last check shows.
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
        // The tool connects two points: x 30 lies in the first area and x 50 in the second, with
        // their common wall at x 40 between them.
        test::queue_clicks_and_escape(state(*w).hLcWnd, {{30, 12}, {50, 12}});
        w->action("toolbutton7")->trigger();
        w->action("miZoekClick")->trigger();
        const IssuesPage& issues = w->pages().issues;
        QCOMPARE(w->pages().PageControl1->currentWidget(), issues.panel_fout);
        QVERIFY(!issues.ed_find->isHidden());
        QCOMPARE(issues.lbl_find->text(), QString("Vul zoekterm in"));
        // Typed in lower case to show that the search finds G3 whatever the case of the letters.
        QTest::keyClicks(issues.ed_find, "g3");
        QCOMPARE(issues.foutlist->count(), 1);
        QCOMPARE(issues.foutlist->item(0)->text(), QString("G3 gebied"));
        w->foutlistClick(0);
        QCOMPARE(w->pages().gebied().ed_Gnaam->text(), QString("G3"));
        QVERIFY(lcBlockGetFirstSel(model_space(state(*w))) > 0);
        // The area page is filled with the object found, but the result list stays in front so the
        // user can go on to the next result.
        QCOMPARE(w->pages().PageControl1->currentWidget(), issues.panel_fout);
        QCOMPARE(m.gebieden.at(1).naam, std::string("G2"));

        // A connection found is selected with its line.
        issues.ed_find->setText("v");
        QCOMPARE(issues.foutlist->item(0)->text(), QString("v2 verbinding"));
        issues.foutlist->clearSelection();
        w->foutlistClick(0);
        // A connection is drawn as an entity with its own id, viewid, and that is the one to look
        // up for the line.
        const int line = lcDrwGetEntByID(state(*w).hLcDrw, m.verbindingen.at(1).viewid);
        QCOMPARE(lcBlockGetFirstSel(model_space(state(*w))), line);
        QCOMPARE(w->pages().verbinding().ed_Vnaam->text(), QString("v2"));

        // Escape ends the search: the search field disappears and the project page comes to the
        // front.
        QTest::keyClick(issues.ed_find, Qt::Key_Escape);
        QVERIFY(issues.ed_find->isHidden());
        QCOMPARE(w->pages().PageControl1->currentWidget(), w->pages().project.panel_project);
    }

    // Any apply writes every field that does not show "-": a text longer than its field takes must come
    // back whole unless the user changed it, and typing into it still stops at the limit.
    void untouchedLongTextsAreWrittenBackWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("area") << "Kantoor BG noord" << "ed_Gpersonen" << "12";
        QTest::newRow("stairwell part") << kStairName << "ed_Treden" << "18";
        QTest::newRow("connection") << kDoorName << "ed_Vbreedheen" << "1,2";
    }
    void untouchedLongTextsAreWrittenBackWhole() {
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        auto w = openWindow(longTexts.toStdString());
        Model& m = w->model();
        const int area = areaNamed(m, name.toStdString());
        const int door = connectionNamed(m, name.toStdString());
        // The name belongs to an area or to a connection. The index that was not found is 0, and
        // the code below chooses on area > 0.
        QVERIFY(area > 0 || door > 0);
        // Reads the texts from the model anew at each call, so the same lambda serves before and
        // after the apply. It holds indices and not references to the objects.
        auto texts = [&m, area, door] {
            if (area > 0) {
                const Tgebied& g = m.gebieden[area];
                return QStringList{g.naam.c_str(), g.ontruimingszone.c_str(), g.bijeenkomstfunctie.c_str(),
                                   g.beschermdVR.c_str(), g.hellend.c_str(), g.vvr.c_str(), g.soort.c_str()};
            }
            const TVerbinding& v = m.verbindingen[door];
            return QStringList{v.naam.c_str(), v.brandwh.c_str(), v.typeheen.c_str(), v.typeterug.c_str()};
        };
        const QStringList before = texts();
        select(*w, area > 0 ? m.gebieden[area].id : m.verbindingen[door].viewid);

        // Areas and stairwell parts are kept in one array but have pages of their own, so the kind
        // stored in soort decides which name field to look for.
        auto* nameField = w->findChild<QLineEdit*>(area > 0 ? (m.gebieden[area].soort == "gebied" ? "ed_Gnaam" : "ed_Tnaam")
                                                             : "ed_Vnaam");
        QCOMPARE(nameField->text(), name);
        // A key typed at the end of the name gets no room.
        QTest::mouseClick(nameField, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        // The text is already longer than typing allows, so the key must change nothing: neither
        // add an X nor cut the name to the limit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        QCOMPARE(nameField->text(), name);

        typeInto(w->findChild<QLineEdit*>(field), typed);
        button(*w, "btn_toepassen")->click();
        QVERIFY_WINDOW_SOUND(*w);
        // Only one number was typed, yet applying also writes the text fields of the page, so a
        // name cut to its field's length would show up here.
        QCOMPARE(texts(), before);
        if (field == "ed_Gpersonen")
            QCOMPARE(m.gebieden[area].personen, 12);
        else if (field == "ed_Treden")
            QCOMPARE(m.gebieden[area].Treden, 18);
        else
            QCOMPARE(m.verbindingen[door].breedheen, 1.2);
    }

    // The project page shows the whole stored name, and saving keeps it.
    void aLongProjectNameSurvivesOpenAndSave() {
        test::FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        dialogs->openChoice = longTexts.toStdString();
        w->OpenClick();
        QCOMPARE(w->pages().project.ed_project->text().toStdString(), kProject);
        // Saved under another name, so the second opening reads what was just written and not the
        // file prepared at the start.
        const QString again = dir.path() + "/opnieuw.zbr";
        dialogs->saveChoice = again.toStdString();
        w->opslaanals1Click();
        dialogs->openChoice = again.toStdString();
        w->OpenClick();
        QCOMPARE(w->pages().project.ed_project->text().toStdString(), kProject);
        QCOMPARE(w->pages().project.ed_variant->text().toStdString(), std::string(65, 'v'));
    }

    // The passage types differ only at their ends: the list shows every entry whole, and the field
    // shows the start of the type chosen.
    void comboListsShowWholeEntriesAndTheFieldItsStart() {
        auto w = openWindow(longTexts.toStdString());
        Model& m = w->model();
        const int door = connectionNamed(m, kDoorName);
        // Changed in the model before the connection is selected, because the page takes its text
        // when the selection is made.
        m.verbindingen[door].typeheen = "deur tegen vluchtri.(bestaand)";
        select(*w, m.verbindingen[door].viewid);
        // Pages get their controls only when needed, so the others are built here to let
        // findChildren reach their boxes as well.
        for (SidePage page : {SidePage::gebied, SidePage::trappenhuis, SidePage::label})
            w->pages().build(page);
        int checked = 0;
        for (QComboBox* combo : w->findChild<QScrollArea*>("gegevenspanel")->findChildren<QComboBox*>()) {
            if (combo->count() == 0)
                continue;
            int widest = 0;
            for (int i = 0; i < combo->count(); ++i)
                widest = std::max(widest, combo->view()->fontMetrics().horizontalAdvance(combo->itemText(i)));
            // The list has its real width only while it is open, so it is measured between
            // showPopup and hidePopup.
            combo->showPopup();
            QVERIFY2(combo->view()->viewport()->width() >= widest, qPrintable(combo->objectName()));
            combo->hidePopup();
            ++checked;
        }
        // Keeps the loop from passing because it found no filled boxes to measure.
        QVERIFY(checked >= 10);

        const ConnectionPage& page = w->pages().verbinding();
        QLineEdit* field = page.combo_Vtypeheen->lineEdit();
        QCOMPARE(field->text(), QString("deur tegen vluchtri.(bestaand)"));
        // The text has to be wider than the field, otherwise the cursor position would say nothing
        // about which part is visible. With the cursor at 0 the field shows the start.
        QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) > field->width());
        QCOMPARE(field->cursorPosition(), 0);
        // Chosen from the list with the keys.
        page.combo_Vtypeheen->showPopup();
        // The popup has the focus now. One step down goes from the "(bestaand)" entry to the
        // "(nieuw)" one, and Return chooses it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(field->text(), QString("deur tegen vluchtri.(nieuw)"));
        QCOMPARE(field->cursorPosition(), 0);
        QVERIFY(!acceptBar(*w)->isHidden());
    }

    // Turning the wheel to scroll the panel must not change what the mouse passes over.
    void wheelOverAControlWithoutFocusScrollsThePanel_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("area page box") << "combo_Gvluchtroute";
        QTest::newRow("passage type") << "combo_Vtypeheen";
        QTest::newRow("scenario list") << "combo_brand";
        QTest::newRow("time step") << "TrackBar1";
    }
    void wheelOverAControlWithoutFocusScrollsThePanel() {
        QFETCH(QString, control);
        auto w = openWindow(std::string(ZOB_TEST_DATA) + "/small_office.zbr");
        // Fills the scenario list, which needs more than one entry before the wheel could change
        // it.
        w->calculationPanel().all_btn_all->click();
        QVERIFY(w->calculationPanel().combo_brand->count() > 1);
        select(*w, w->model().gebieden[1].id);
        select(*w, w->model().verbindingen[1].viewid);
        w->pages().build(SidePage::verbinding);
        // Makes the window so low that the panel no longer fits and its scroll bar gets a range.
        // The events are processed so that the new layout is in place before the bar is read.
        w->resize(1000, 450);
        QApplication::processEvents();
        QScrollBar* bar = w->findChild<QScrollArea*>("gegevenspanel")->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        auto* target = w->findChild<QWidget*>(control);
        QVERIFY(target);
        QTabWidget* pages = w->pages().PageControl1;
        // Brings the page that holds the control to the front. A control outside the tabs matches
        // no page, and then the loop changes nothing.
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(target))
                pages->setCurrentIndex(i);
        QVERIFY(target->isVisible());

        // Takes the focus away from the panel, since a control that has it would use the wheel
        // itself.
        w->focusDrawing();
        QVERIFY(!target->hasFocus());
        bar->setValue(0);
        const int value = valueOf(target);
        // 120 is one notch of an ordinary wheel and a negative value turns it down. The panel
        // scrolls away from 0, and the notch up below brings it back.
        wheel(target, -120);
        QCOMPARE(valueOf(target), value);
        QVERIFY(bar->value() > 0);
        wheel(target, 120);
        QCOMPARE(valueOf(target), value);
        QCOMPARE(bar->value(), 0);

        // Given the focus, the control takes the wheel.
        target->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        wheel(target, -120);
        // A control at the end of its range cannot move further that way, so the other direction
        // is tried before it counts as unchanged.
        if (valueOf(target) == value)
            wheel(target, 120);
        QVERIFY(valueOf(target) != value);
        QCOMPARE(bar->value(), 0);
    }

    // The stairwell generator stores the stair values as typed; renaming a generated part changes its
    // name and nothing else, in the model and in the saved file.
    void renamingAGeneratedStairwellPartKeepsItsStairValues() {
        test::FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        activate(*w);
        Model& m = w->model();
        // The shortcut below opens the dialog and returns only after it is closed, so the typing
        // and the click on OK are queued first.
        QTimer::singleShot(0, w.get(), [&w] {
            auto* dialog = w->findChild<Tautotrapform*>("autotrapform");
            QVERIFY(dialog);
            // The dialog's own typing is tested with the dialog.
            dialog->field("Edit1")->setText("2.55");
            dialog->field("Edit4")->setText("1.2345");
            dialog->findChild<QPushButton*>("Button1")->click();
        });
        typeAtFocus(Qt::Key_I, Qt::ControlModifier);
        QVERIFY_WINDOW_SOUND(*w);
        // Closing the dialog gives the activation back with some delay, and the fields below need
        // the keyboard.
        activate(*w);
        const int part = areaNamed(m, "T101");
        QVERIFY(part > 0);
        QCOMPARE(m.gebieden[part].ToppBovenbordes, 2.55);
        const QStringList before = saveAs(*w, *dialogs, dir.path() + "/sneltrap.zbr");

        select(*w, m.gebieden[part].id);
        const StairPage& page = w->pages().trappenhuis();
        // The fields show rounded texts, at most three decimals for the width and one for the
        // landing, while the model keeps 1.2345 and 2.55. Reading the shown text back would lose
        // the rest.
        QCOMPARE(page.ed_Tbreed->text(), QString::fromStdString(format_float(1.2345, "0.0##")));
        QCOMPARE(page.ed_ToppBovenbordes->text(), QString::fromStdString(format_float(2.55, "0.0")));
        typeInto(page.ed_Tnaam, "T101a");
        button(*w, "btn_toepassen")->click();
        QVERIFY_WINDOW_SOUND(*w);
        const Tgebied& g = m.gebieden[part];
        QCOMPARE(g.naam, std::string("T101a"));
        QCOMPARE(g.ToppBovenbordes, 2.55);
        QCOMPARE(g.Tbreed, 1.2345);
        QCOMPARE(g.Tbreed_corr, 1.2345);
        const QStringList after = saveAs(*w, *dialogs, dir.path() + "/sneltrap_hernoemd.zbr");
        // Comparing the saved files covers every stored value at once, also those not checked one
        // by one above.
        QCOMPARE(changedLines(before, after), QStringList{"T101a"});
    }

    // One field changed on a page, whichever way it is applied, changes that field alone: every other
    // value of every selected object keeps all its decimals, and its line of the saved file stays.
    void onlyTheChangedFieldReachesTheFile_data() {
        // An object is the name of an area, or one of the words stair, door and label. The last
        // column lists the new text of each line that may differ, so two areas with 45 persons
        // give "45" twice.
        QTest::addColumn<QStringList>("objects");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("area, persons") << QStringList{kOffice} << "ed_Gpersonen" << "45" << QStringList{"45"};
        QTest::newRow("two areas, persons")
            << QStringList{kOffice, kOtherOffice} << "ed_Gpersonen" << "45" << QStringList{"45", "45"};
        QTest::newRow("area, zone applied at once") << QStringList{kOffice} << "combo_gefaseerd" << "3"
                                                    << QStringList{"3"};
        QTest::newRow("stairwell part, steps") << QStringList{"stair"} << "ed_Treden" << "17" << QStringList{"17"};
        QTest::newRow("connection, fire rating") << QStringList{"door"} << "combo_Vbrandwh" << "B60"
                                                 << QStringList{"B60"};
        QTest::newRow("label, text") << QStringList{"label"} << "edTekst" << "Trap" << QStringList{"Trap"};
    }
    void onlyTheChangedFieldReachesTheFile() {
        QFETCH(QStringList, objects);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, changed);
        test::FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        dialogs->openChoice = decimals.toStdString();
        w->OpenClick();
        QVERIFY_WINDOW_SOUND(*w);
        Model& m = w->model();
        const QStringList before = saveAs(*w, *dialogs, dir.path() + "/voor.zbr");
        // A full copy, because m refers to the window's model, which the apply changes.
        const Model was = m;
        for (const QString& object : objects) {
            if (object == "stair") {
                int stair = 1;
                while (m.gebieden[stair].soort != "trappenhuis")
                    ++stair;
                select(*w, m.gebieden[stair].id);
            } else if (object == "door") {
                select(*w, m.verbindingen[1].viewid);
            } else if (object == "label") {
                select(*w, m.teksten[m.nrteksten].id);
            } else {
                select(*w, m.gebieden[areaNamed(m, object.toStdString())].id);
            }
        }
        auto* control = w->findChild<QWidget*>(field);
        auto* edit = qobject_cast<QLineEdit*>(control);
        // A row names either a line edit or an editable combo box; for the box the text is typed
        // into the field inside it.
        typeInto(edit ? edit : qobject_cast<QComboBox*>(control)->lineEdit(), typed);
        // The zone box applies the page as soon as something is typed, so the row that uses it
        // must reach the model without the button.
        if (field != "combo_gefaseerd")
            button(*w, "btn_toepassen")->click();
        QVERIFY_WINDOW_SOUND(*w);
        // Both areas are checked in every row, including rows where neither was selected.
        for (const char* naam : {kOffice, kOtherOffice}) {
            const Tgebied& g = m.gebieden[areaNamed(m, naam)];
            const Tgebied& old = was.gebieden[areaNamed(was, naam)];
            QCOMPARE(g.oppervlakte, old.oppervlakte);
            QCOMPARE(g.nivo, old.nivo);
        }
        QCOMPARE(m.teksten[m.nrteksten].h, 1.23517710);
        QCOMPARE(m.teksten[m.nrteksten].angle, 0.3);
        QCOMPARE(m.verbindingen[1].breedheen, 1.2345);
        QCOMPARE(m.verbindingen[1].breedterug, 0.8765);
        const QStringList after = saveAs(*w, *dialogs, dir.path() + "/na.zbr");
        QCOMPARE(changedLines(before, after), changed);
    }

    // The zone box applies the page while it stays as typed: a field typed there before and typed back
    // to what it showed at first is a change still, which the apply button writes.
    void aFieldTypedBackAfterTheZoneBoxAppliedIsWritten() {
        test::FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        dialogs->openChoice = decimals.toStdString();
        w->OpenClick();
        Model& m = w->model();
        const int area = areaNamed(m, kOffice);
        select(*w, m.gebieden[area].id);
        const AreaPage& page = w->pages().gebied();
        QCOMPARE(page.ed_Gpersonen->text(), QString("20"));
        typeInto(page.ed_Gpersonen, "12");
        // Typing the zone applies the whole page, so the 12 persons typed just before go into the
        // model along with it.
        typeInto(page.combo_gefaseerd->lineEdit(), "3");
        QCOMPARE(m.gebieden[area].personen, 12);
        QCOMPARE(m.gebieden[area].ontruimingszone, std::string("3"));
        // 20 is what the page showed first, but the model now holds 12. Comparing only with the
        // first text would miss this change and leave 12 stored.
        typeInto(page.ed_Gpersonen, "20");
        button(*w, "btn_toepassen")->click();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(m.gebieden[area].personen, 20);
        QCOMPARE(m.gebieden[area].ontruimingszone, std::string("3"));
        QCOMPARE(m.gebieden[area].oppervlakte, 187.46);
    }

    // A label drawn with the label tool shows on the panel the height it is drawn with, keeps it when only
    // its text changes, and is saved and opened again with it.
    void aNewLabelShowsAndKeepsTheHeightItIsDrawnWith() {
        test::FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        activate(*w);
        Model& m = w->model();
        {
            // In a block of its own, so that the answerer is gone before the later steps.
            test::ModalAnswerer answerer;
            answerer.labelText = "Trappenhuis noord";
            // A box 1.75 high and too narrow for the text at that height.
            test::queue_clicks_and_escape(state(*w).hLcWnd, {{-50, 40}, {-40, 41.75}});
            typeAtFocus(Qt::Key_T, Qt::ControlModifier);
        }
        QVERIFY_WINDOW_SOUND(*w);
        activate(*w);
        QCOMPARE(m.nrteksten, 1);
        const int id = m.teksten[1].id;
        // The height is read from the drawing itself, as the value that the model and the panel
        // have to agree with.
        const double drawn = lcPropGetFloat(lcDrwGetEntByID(state(*w).hLcDrw, id), LC_PROP_TEXT_HEIGHT);
        // The box is 41.75 - 40 = 1.75 high but only 10 wide. A height clearly below 1.75 proves
        // that the text was made smaller to fit the width, so the box height is not the right
        // value to store.
        QVERIFY2(drawn < 1.7, qPrintable(QString::number(drawn)));
        QCOMPARE(m.teksten[1].h, drawn);
        QCOMPARE(m.tekst_fontsize, drawn);

        select(*w, id);
        const LabelPage& page = w->pages().label();
        const QString shown = QString::fromStdString(format_float(drawn, "0.0##"));
        QCOMPARE(page.edFontSize->text(), shown);
        typeInto(page.edTekst, "Trap noord");
        button(*w, "btn_toepassen")->click();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(QString::fromStdString(m.teksten[1].tekst), QString("Trap noord"));
        QCOMPARE(QString::fromStdString(lcPropGetStr(lcDrwGetEntByID(state(*w).hLcDrw, id), LC_PROP_TEXT_STR)),
                 QString("Trap noord"));
        // The field shows at most three decimals, so exact equality proves that changing the text
        // did not write the rounded height back.
        QCOMPARE(lcPropGetFloat(lcDrwGetEntByID(state(*w).hLcDrw, id), LC_PROP_TEXT_HEIGHT), drawn);
        QCOMPARE(m.teksten[1].h, drawn);
        QCOMPARE(m.tekst_fontsize, drawn);

        saveAs(*w, *dialogs, dir.path() + "/label.zbr");
        dialogs->openChoice = (dir.path() + "/label.zbr").toStdString();
        w->OpenClick();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(m.nrteksten, 1);
        // The height has been written as text and read again, so a small difference is allowed
        // here, unlike in the exact comparisons before saving.
        QVERIFY(std::fabs(m.teksten[1].h - drawn) < 1e-6);
        // The id is read again from the model, because the label was made anew when the file was
        // opened.
        select(*w, m.teksten[1].id);
        QCOMPARE(w->pages().label().edFontSize->text(), shown);
    }

    // "herhaal font size" off gives the next label the height of its box; on, the height remembered
    // from the label before.
    void theLabelPromptsRepeatBoxChoosesTheHeight() {
        auto w = makeWindow();
        Model& m = w->model();
        // Draws one label in a box of the given height and returns the height it has in the
        // drawing. The new label is the last one, at index nrteksten. Each call uses its own x, so
        // the boxes do not overlap.
        const auto drawLabel = [&](const char* text, bool repeat, double x, double height) {
            activate(*w);
            test::ModalAnswerer answerer;
            answerer.labelText = text;
            answerer.repeatHeight = repeat;
            // Boxes wide enough for their text at the box's height.
            test::queue_clicks_and_escape(state(*w).hLcWnd, {{x, 0}, {x + 60, height}});
            typeAtFocus(Qt::Key_T, Qt::ControlModifier);
            const Ttekst& t = m.teksten[m.nrteksten];
            return lcPropGetFloat(lcDrwGetEntByID(state(*w).hLcDrw, t.id), LC_PROP_TEXT_HEIGHT);
        };
        // There is no earlier label to repeat, so the height of the box, 1.75, is used although
        // repeating is on.
        QCOMPARE(drawLabel("A", true, 0, 1.75), 1.75);
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(drawLabel("B", false, 100, 3), 3.0);
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(m.teksten[2].h, 3.0);
        QCOMPARE(m.tekst_fontsize, 3.0);
        // The box is only 1 high, but repeating is on and the label before was 3 high, so the new
        // one becomes 3 as well. The first label's 1.75 is no longer remembered.
        QCOMPARE(drawLabel("C", true, 200, 1), 3.0);
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(m.nrteksten, 3);
        QCOMPARE(m.teksten[3].h, 3.0);
    }
};

// Supplies main with an application object, which the widgets need before the first window is
// made, and runs the slots with initTestCase first.
QTEST_MAIN(SidePanelTest)
#include "side_panel_test.moc"
