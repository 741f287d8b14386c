/*
 * Runs the main window inside the test process and checks what a user would notice after clicks,
 * keys and file choices. makeWindow gives the window a FakeDialogs whose choices are filled in
 * beforehand, and a ModalAnswerer on the stack answers message boxes and records their texts. Both
 * must be ready before the action that raises a dialog, since that action goes on only once it has
 * its answer; clicks in the drawing are queued ahead for the same reason. The results are then
 * read from the widgets and from the window's model.
 */
#include "cad/canvas_widget.h"
#include "calculation/analysis.h"
#include "calculation/drivers.h"
#include "mainwindow/command_map.h"
#include "mainwindow/main_window.h"
#include "mainwindow/tool_icon_pictures.h"
#include "support/recording_ui.h"
#include "support/scripted_clicks.h"
#include "cad/lc_api.h"
#include "drawing/draw_state.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using namespace zob;
using zob::test::ModalAnswerer;
using zob::test::FakeDialogs;

// One object runs all the slots, so dir and the files written in it last from one test to the
// next.
class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // project_x36a.zbr refers to a floor plan that is not there: its references are kept.
    static void keepMissingPlans(ModalAnswerer& boxes) { boxes.answer(QMessageBox::No); }

    // The small office with more connections beside its first one, as a file written by the program:
    // each has a passage type the program does not know, going and, when bothWays, coming back.
    QString officeWithUnknownPassages(int extra, bool bothWays) {
        // Uses a model of its own, apart from any window. A failed read or write gives an empty
        // name, which the callers check before they open anything.
        Model m;
        m.init(dir.path().toStdString(), (dir.path() + "/bouw").toStdString());
        test::RecordingUi ui;
        ProjectData data;
        if (!read_inputfile(m, ui, std::string(ZOB_TEST_DATA) + "/small_office.zbr", data))
            return {};
        // Taken by value, so the copies do not depend on an element of the container while the
        // loop adds to it.
        const TVerbinding first = m.verbindingen.at(1);
        for (int i = 0; i < extra; ++i) {
            // The count goes up before the position is taken, and number and name follow from it:
            // the office has three connections, so the first extra one gets index 4 and name "D4".
            TVerbinding& v = take_position(m.verbindingen, ++m.nrverbindingen);
            v = first;
            v.index = m.nrverbindingen;
            v.naam = "D" + std::to_string(m.nrverbindingen);
            v.typeheen = "draaideur";
            // Without this, typeterug keeps the value of the first connection and the open reports
            // the new one once; with it, twice.
            if (bothWays)
                v.typeterug = "-";
        }
        const QString file = dir.path() + QString("/onbekend%1.zbr").arg(extra);
        // The number in the name keeps the files for 1 and 200 extra connections apart.
        return write_inputfile(m, ui, file.toStdString(), false, data) ? file : QString();
    }

    std::unique_ptr<MainWindow> makeWindow(FakeDialogs** dialogs = nullptr, std::string commandLine = {}) {
        auto fake = std::make_unique<FakeDialogs>();
        // The pointer is taken before the move, which leaves fake empty. The window owns the
        // dialogs from then on; the caller only borrows them to set choices and read counts.
        if (dialogs)
            *dialogs = fake.get();
        return std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                            std::move(commandLine), std::move(fake));
    }

    // A window on screen that has opened the file with "Open".
    std::unique_ptr<MainWindow> shownWithOpened(const QString& file) {
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        w->show();
        // The choice has to be there before OpenClick asks for it.
        dialogs->openChoice = file.toStdString();
        w->OpenClick();
        return w;
    }

private slots:
    void menusFollowTheCommandMap() {
        auto w = makeWindow();
        // Both sides are flattened to "menu|caption|shortcut" in order, with an empty caption for
        // a separator. A command that is missing, moved or under the wrong menu therefore makes
        // the lists differ.
        QStringList built;
        for (QAction* menu : w->menuBar()->actions())
            for (QAction* item : menu->menu()->actions())
                built << menu->text() + "|" + (item->isSeparator() ? "" : item->text()) + "|" +
                             item->shortcut().toString();
        QStringList expected;
        for (const MenuCommand& c : menu_commands())
            expected << QString(c.menu) + "|" + (c.caption ? c.caption : "") + "|" + c.shortcut;
        QCOMPARE(built, expected);
        // These have to be usable in a window that has no project open yet.
        for (const char* here : {"nieuwClick", "ExitClick", "helpClick", "Info1Click", "miTekstClick", "printenClick",
                                 "importbitmap", "miQuickTrapClick", "miZoekClick"})
            QVERIFY(w->action(here)->isEnabled());
    }

    void toolBarHoldsThirteenButtonsWithHints() {
        auto w = makeWindow();
        auto* bar = w->findChild<QToolBar*>("Panel3");
        QVERIFY(bar);
        QCOMPARE(bar->actions().size(), 13);
        // Buttons and commands are matched by position, so the bar must keep the order of
        // tool_commands.
        int i = 0;
        for (const ToolCommand& t : tool_commands()) {
            QCOMPARE(bar->actions()[i]->text(), QString(t.caption));
            QCOMPARE(bar->actions()[i]->toolTip(), QString(t.hint));
            ++i;
        }
    }

    // The buttons show the pictures as the build drew them; drawn now, they are the same to the pixel
    // at both scales, so a stale or misread table shows here.
    void toolBarPicturesAreTheDrawnOnes() {
        auto w = makeWindow();
        int pictured = 0;
        for (const ToolCommand& t : tool_commands()) {
            const QIcon shown = w->action(t.command)->icon();
            for (int scale : {1, 2}) {
                const QImage drawn = draw_tool_icon(t.command, scale);
                // A command without a drawing must have no icon either; it is left out of the
                // count.
                if (drawn.isNull()) {
                    QVERIFY2(shown.isNull(), t.command);
                    continue;
                }
                ++pictured;
                // Asks for the same logical size at each scale, so scale 2 must yield twice as
                // many pixels each way.
                const QImage image = shown.pixmap(QSize(kToolIconSize, kToolIconSize), scale).toImage();
                QCOMPARE(image.devicePixelRatio(), qreal(scale));
                // Comparing images also compares their formats, so the shown one is first brought
                // to the format of the drawn one.
                QCOMPARE(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
            }
        }
        // Guards against a test that passes because nothing was drawn: each command with a picture
        // has to be counted at scale 1 and at scale 2.
        QCOMPARE(pictured, 2 * int(tool_icon_commands().size()));
    }

    void startUpShowsAnEmptyProject() {
        auto w = makeWindow();
        // The checks on pages that are not built come first, because asking for a page further
        // down builds it.
        SidePages& p = w->pages();
        // The property pages get their controls when first shown or asked for.
        for (SidePage page : {SidePage::gebied, SidePage::trappenhuis, SidePage::verbinding, SidePage::label})
            QVERIFY(!p.built(page));
        // So does the view settings window.
        QVERIFY(!w->findChild<Tfrm_instellingen*>());
        QStringList tabs;
        for (int i = 0; i < p.PageControl1->count(); ++i)
            tabs << p.PageControl1->tabText(i);
        QCOMPARE(tabs, QStringList({"project", "gebied", "issues", "trappenhuis", "verbinding", "label"}));
        QCOMPARE(p.PageControl1->currentWidget(), p.project.panel_project);
        // An empty issues list still has one row, the line saying there is nothing to report, so a
        // count of 1 does not mean one issue.
        QCOMPARE(p.issues.foutlist->count(), 1);
        QCOMPARE(p.issues.foutlist->item(0)->text(), QString("Geen bijzonderheden"));
        QCOMPARE(w->windowTitle(), QString("Zobrelin X3.6a"));
        QCOMPARE(w->calculationPanel().cbRekenmethode->count(), 1);
        QCOMPARE(w->calculationPanel().cbRekenmethode->itemText(0), QString("Bouwbesluit 2012"));
        // This call builds the page, so it must stay below the built checks.
        QComboBox* types = p.verbinding().combo_Vtypeheen;
        QCOMPARE(types->count(), 15);
        QCOMPARE(types->itemText(13), QString("-"));
        QCOMPARE(types->itemText(14), QString(""));
        // The window is never shown here, so isVisible would be false for any control; isHidden
        // tells whether the control itself was hidden.
        QVERIFY(w->calculationPanel().btn_stop->isHidden());
        QVERIFY(w->calculationPanel().lbl_uptodate->isHidden());
    }

    void drawingFillsThePanelAboveTheStatusLine() {
        auto w = makeWindow();
        w->show();
        w->resize(1200, 800);
        // The new size reaches the child widgets through events, so these have to run before the
        // sizes are compared.
        QApplication::processEvents();
        auto* canvas = w->drawPanel()->findChild<zob::cad::CanvasWidget*>();
        QVERIFY(canvas);
        QCOMPARE(canvas->width(), w->drawPanel()->width());
        QCOMPARE(canvas->height(), w->drawPanel()->height() - w->statusLine()->height());
        w->resize(1000, 700);
        QApplication::processEvents();
        QCOMPARE(canvas->width(), w->drawPanel()->width());
    }

    void nieuwAsksEmptiesAndKeepsTheProjectData() {
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        dialogs->openChoice = std::string(ZOB_TEST_DATA) + "/small_office.zbr";
        w->OpenClick();
        QVERIFY_WINDOW_SOUND(*w);
        // Opening leaves the project unchanged, so the flag is set by hand to bring up the
        // question about saving.
        w->model().tosave = true;
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::No);
        w->action("nieuwClick")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(boxes.texts, QStringList{"Wijzigingen opslaan ?"});
        // Areas, connections, file name and caption are reset, but the project field checked below
        // still holds the text read from the file.
        QCOMPARE(w->model().nrgebieden, 0);
        QCOMPARE(w->model().nrverbindingen, 0);
        QVERIFY(!w->model().tosave);
        QVERIFY(w->model().savebestand.empty());
        QCOMPARE(w->windowTitle(), QString("Zobrelin X3.6a"));
        QCOMPARE(w->pages().project.ed_project->text(), QString("Kantoor klein"));
        QCOMPARE(w->pages().issues.foutlist->item(0)->text(), QString("Geen bijzonderheden"));
        QVERIFY(!w->action("toolbutton15")->isEnabled());
    }

    void helpWithoutManualSaysSo() {
        auto w = makeWindow();
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);
        w->action("helpClick")->trigger();
        QCOMPARE(boxes.texts, QStringList{"Helpbestand niet gevonden: installeer het programma opnieuw!"});
    }

    // The program's texts break lines with CR, CR LF or LF; the box shows each as one line break.
    void messageBoxesBreakLinesAtEveryLineEnd() {
        auto w = makeWindow();
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);
        // Answers are used in the order they were queued: Ok for the message, Yes for the
        // question.
        boxes.answer(QMessageBox::Yes);
        // CR LF must count as one line end: "twee\r\ndrie" gets one break, while "vier\r\rvijf"
        // gets two and keeps its blank line. Replacing CR and LF separately would put a blank line
        // after "twee" as well.
        w->userInterface().message("een\rtwee\r\ndrie\nvier\r\rvijf\r");
        QCOMPARE(w->userInterface().question("Verwijderen?\r\rJa of nee", false), Answer::Yes);
        QCOMPARE(boxes.texts, QStringList({"een\ntwee\ndrie\nvier\n\nvijf\n", "Verwijderen?\n\nJa of nee"}));
    }

    void typingProjectDataMarksTheModelChanged() {
        auto w = makeWindow();
        // Typing alone must set the flag; nothing here leaves the field or applies the page.
        QTest::keyClicks(w->pages().project.ed_project, "Kantoor");
        QVERIFY(w->model().tosave);
    }

    void closingAsksAndCancelKeepsTheWindow() {
        auto w = makeWindow();
        w->show();
        w->model().tosave = true;
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Cancel);
        // close returns false when the window refuses to close, which is how Cancel shows up here.
        QVERIFY(!w->close());
        QCOMPARE(boxes.texts, QStringList{"Wijzigingen opslaan ?"});
        // The flag is still set after Cancel, so the second close asks again; No lets the window
        // go without saving.
        boxes.answer(QMessageBox::No);
        QVERIFY(w->close());
    }

    void busyStateDisablesAllButStop() {
        auto w = makeWindow();
        const CalculationPanel& c = w->calculationPanel();
        w->userInterface().busy_disable(true);
        QVERIFY(!c.een_btn_all->isEnabled());
        QVERIFY(!c.combo_brand->isEnabled());
        QVERIFY(!w->pages().PageControl1->isEnabled());
        QVERIFY(!w->findChild<QToolBar*>("Panel3")->isEnabled());
        QVERIFY(c.btn_stop->isEnabled());
        // Leaving the busy state turns both sides round: the run button comes back and the stop
        // button goes off.
        w->userInterface().busy_disable(false);
        QVERIFY(c.all_btn_all->isEnabled());
        QVERIFY(!c.btn_stop->isEnabled());
    }

    void issuesListClickAndCopy() {
        auto w = makeWindow();
        Model& m = w->model();
        m.nrgebieden = 1;
        take_position(m.gebieden, 1).naam = "G1";
        // This first issue has no text and gets no row, so the two issues give a list of one.
        add_issue(m, 0, 1, 0, "", 30, 0);
        add_issue(m, 0, 1, 0, "te vol", 150, 0);
        // The issues were put straight into the model, so the list has to be collected again
        // before it shows them.
        w->verzamel_fouten();
        QListWidget* list = w->pages().issues.foutlist;
        QCOMPARE(list->count(), 1);
        w->foutlistClick(0);
        // The number is that of the issue, not of the row: row 0 shows issue 2. The time of 150
        // seconds is written as 2 minutes and 30 seconds, 02'30.
        QCOMPARE(w->statusLine()->text(), QString("2: te vol (tijd: 02'30 )"));
        QCOMPARE(w->pages().PageControl1->currentWidget(), w->pages().issues.panel_fout);

        list->setFocus();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        // The copied entry starts with a CR, which the list itself does not show.
        QCOMPARE(QApplication::clipboard()->text(), QString("\r2: te vol (tijd: 02'30 )"));
        QCOMPARE(w->statusLine()->text(), QString("foutmeldingen naar klembord gecopieerd!!!!"));

        w->foutlistDblClick(0);
        QCOMPARE(w->calculationPanel().ed_progress->text(), QString("Fout geselecteerd"));
    }

    void openReadsTheProjectAndMarksResultsStale() {
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        dialogs->openChoice = std::string(ZOB_TEST_DATA) + "/project_x36a.zbr";
        ModalAnswerer boxes;
        keepMissingPlans(boxes);
        w->OpenClick();
        QVERIFY_WINDOW_SOUND(*w);
        // value(0) gives an empty string when no box came up, so the check fails instead of
        // reading past the end of the list.
        QVERIFY(boxes.texts.value(0).startsWith("De volgende bestanden konden niet worden gevonden: "));
        QCOMPARE(w->model().nrgebieden, 2); // the deleted third area leaves with the rebuild
        QVERIFY(!w->model().tosave);
        QCOMPARE(w->windowTitle(), QString("Zobrelin X3.6a        project_x36a.zbr"));
        QVERIFY(!w->pages().project.ed_project->text().isEmpty());
        // A project just opened has no results that belong to it, so the label that was hidden at
        // start-up now has to show.
        QVERIFY(!w->calculationPanel().lbl_uptodate->isHidden());
        QCOMPARE(w->calculationPanel().TrackBar1->maximum(), 0);
    }

    void theMessagesOfAnOpenShareOneBox_data() {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("bothWays");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("list");
        // The one extra connection becomes number 4 and is reported once; so short a text has to
        // come as an ordinary box, not as a list.
        QTest::newRow("one message, as any") << 1 << false
                                             << QStringList{"geen correct deurtype gevonden bij verbinding 4 D4"}
                                             << false;
        QStringList all;
        // Runs from 4 to 203, the 200 added connections. Each has its line twice in a row, for
        // going and for coming back, which makes 400 lines.
        for (int i = 4; i < 204; ++i)
            all << QString("geen correct deurtype gevonden bij verbinding %1 D%1").arg(i)
                << QString("geen correct deurtype gevonden bij verbinding %1 D%1").arg(i);
        QTest::newRow("two hundred connections") << 200 << true << all << true;
    }

    // Every connection of an unknown passage type is reported, going and coming back: a file with
    // hundreds of them asks for one Ok, not for hundreds, and the drawing can be used right after.
    void theMessagesOfAnOpenShareOneBox() {
        QFETCH(int, extra);
        QFETCH(bool, bothWays);
        QFETCH(QStringList, lines);
        QFETCH(bool, list);
        const QString file = officeWithUnknownPassages(extra, bothWays);
        QVERIFY(!file.isEmpty());
        // Has to exist before the file is opened, because the box appears during the open.
        ModalAnswerer boxes;
        auto w = shownWithOpened(file);
        QVERIFY_WINDOW_SOUND(*w);
        // A list of exactly one text proves both that there was one box and that no message was
        // lost or reordered.
        QCOMPARE(boxes.texts, QStringList{lines.join('\n')});
        QCOMPARE(boxes.messageLists, list ? 1 : 0);
        QCOMPARE(w->model().nrverbindingen, 3 + extra);

        // Two corners and an Escape are queued before the command starts, since it takes its
        // points while it runs. The office's three areas become four, which shows that the drawing
        // accepts input after the box.
        test::queue_clicks_and_escape(w->drawState().hLcWnd, {{30, 0}, {40, 10}});
        w->action("toolbutton10")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(w->model().nrgebieden, 4);
        QCOMPARE(boxes.texts.size(), 1);
    }

    // The analysis reports each connection of an unknown type several times over, before a move and in
    // a run: each time all of it in one box at the end, every text kept.
    void theMessagesOfAnAnalysisShareOneBox() {
        const QString file = officeWithUnknownPassages(200, true);
        QVERIFY(!file.isEmpty());
        ModalAnswerer boxes;
        auto w = shownWithOpened(file);
        // Gives the text the window is expected to show: the analysis runs on copies of the model
        // and the calculation, so the window's own state stays as it was, and the recorded
        // messages are joined with line breaks as in the box.
        auto reportedBy = [&w](const std::function<void(Model&, Calculation&, CalculationObserver&)>& analyse) {
            // The calculation's own reports on a copy of the window's model.
            Model model = w->model();
            Calculation calc = w->calculation();
            test::RecordingObserver reported;
            analyse(model, calc, reported);
            QStringList lines;
            for (const std::string& text : reported.messages)
                lines << QString::fromStdString(text);
            return lines.join('\n');
        };

        const QString beforeMove = reportedBy([](Model& m, Calculation& c, CalculationObserver& o) {
            pre_check(m, c, o);
        });
        // Makes sure the expected text is really long, at least two lines for each of the 200
        // connections; otherwise an empty report could match an empty box.
        QVERIFY(beforeMove.count('\n') >= 400);
        // Drops what the opening of the file reported, so that only the box of the move is
        // compared.
        boxes.texts.clear();
        boxes.messageLists = 0;
        const DrawState& state = w->drawState();
        // The area has to be selected before the command starts; the two queued clicks then give
        // the points of the move, and the area's lc_y ends at the y of the second click, -20.
        lcBlockSelectEnt(model_space(state), lcDrwGetEntByID(state.hLcDrw, w->model().gebieden.at(1).id), 1);
        test::queue_click(state.hLcWnd, 5, 5);
        test::queue_click(state.hLcWnd, 5, -20);
        w->action("toolbutton16")->trigger();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(boxes.texts, QStringList{beforeMove});
        QCOMPARE(boxes.messageLists, 1);
        QCOMPARE(w->model().gebieden.at(1).lc_y, -20.0);

        // Worked out after the move, because the copy must hold the area in its new place to
        // report the same as the run.
        const QString inRun = reportedBy([](Model& m, Calculation& c, CalculationObserver& o) {
            check_vultijd(m, c);
            compute_scenarios(m, c, -1, o);
        });
        // Only the texts are cleared. messageLists goes on from 1, so it reads 2 after the run.
        boxes.texts.clear();
        w->calculationPanel().all_btn_all->click();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(boxes.texts, QStringList{inRun});
        QCOMPARE(boxes.messageLists, 2);
        QVERIFY(w->calculationPanel().all_btn_all->isEnabled());
        test::queue_clicks_and_escape(w->drawState().hLcWnd, {{30, 0}, {40, 10}});
        w->action("toolbutton10")->trigger();
        QCOMPARE(w->model().nrgebieden, 4);
    }

    // "Nee" answers whether to save before another file replaces the project; Esc in the file dialog
    // then chooses none, and the project stays as it was: drawing, file name, unsaved changes, undo.
    void openCancelledInTheFileDialogKeepsTheProject() {
        const std::string example = std::string(ZOB_TEST_DATA) + "/../../examples/kantoorgebouw.zbr";
        // Built without FakeDialogs, unlike in makeWindow, so that the real file dialog opens and
        // can be cancelled with a key.
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              example);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The file given to the constructor is opened while events run after show, so this waits
        // until its 15 areas are there.
        QTRY_COMPARE(w->model().nrgebieden, 15);
        // A reference, so the checks below read the window's present model and not a copy from
        // before the cancelled open.
        Model& m = w->model();
        // The persons of the first area changed on the side panel.
        const int before = m.gebieden[1].personen;
        lcBlockSelectEnt(model_space(w->drawState()), lcDrwGetEntByID(w->drawState().hLcDrw, m.gebieden[1].id), 1);
        QLineEdit* persons = w->pages().gebied().ed_Gpersonen;
        // Selects the old number so that the typed digits replace it instead of being added to it.
        // Seven more than before differs from the old value whatever the file holds.
        persons->selectAll();
        QTest::keyClicks(persons, QString::number(before + 7));
        w->findChild<QPushButton*>("btn_toepassen")->click();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(m.gebieden[1].personen, before + 7);
        QVERIFY(m.tosave);
        const QString caption = w->windowTitle();

        ModalAnswerer boxes;
        boxes.answer(QMessageBox::No);
        QTimer escape;
        QObject::connect(&escape, &QTimer::timeout, [&escape] {
            // The question about saving is modal too and comes first. It is no QFileDialog, so the
            // cast gives null and the timer tries again 5 ms later. The key is sent only once the
            // dialog is visible and holds the focus, as it would otherwise go elsewhere.
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!files || !files->isVisible() || !files->isAncestorOf(QApplication::focusWidget()))
                return;
            // Stopping also serves as the sign that the dialog was reached: if it never came up,
            // the timer would still be active after the trigger.
            escape.stop();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        escape.start(5);
        w->action("OpenClick")->trigger();
        QVERIFY(!escape.isActive()); // the file dialog was shown and cancelled
        QCOMPARE(boxes.texts, QStringList{"Wijzigingen opslaan ?"});
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(m.nrgebieden, 15);
        QCOMPARE(m.gebieden[1].personen, before + 7);
        QCOMPARE(QFileInfo(QString::fromStdString(m.savebestand)).fileName(), QString("kantoorgebouw.zbr"));
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY(m.tosave);

        // The change can still be undone, with the keys of the drawing.
        QTRY_COMPARE(QApplication::focusWidget(), w->drawPanel()->findChild<cad::CanvasWidget*>());
        // The key goes to whichever widget has the focus, so the wait above for the canvas is
        // needed for Ctrl+Z to reach the drawing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(m.gebieden[1].personen, before);

        // Closing still asks; Cancel keeps the window.
        boxes.answer(QMessageBox::Cancel);
        QVERIFY(!w->close());
        QCOMPARE(boxes.texts.size(), 2);
        QCOMPARE(boxes.texts.last(), QString("Wijzigingen opslaan ?"));
        m.tosave = false;
    }

    void saveAsWritesAndAsksBeforeOverwriting() {
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        dialogs->openChoice = std::string(ZOB_TEST_DATA) + "/project_x36a.zbr";
        {
            // Lives only for the opening, so its texts do not mix with those of the second
            // answerer, which are compared as a whole.
            ModalAnswerer boxes;
            keepMissingPlans(boxes);
            w->OpenClick();
            QVERIFY_WINDOW_SOUND(*w);
        }
        const QString target = dir.path() + "/kopie.zbr";
        dialogs->saveChoice = target.toStdString();
        w->model().tosave = true;
        w->opslaanals1Click();
        QVERIFY_WINDOW_SOUND(*w);
        QVERIFY(QFile::exists(target));
        QVERIFY(!w->model().tosave);
        QCOMPARE(w->windowTitle(), QString("Zobrelin X3.6a        kopie.zbr"));
        // Saving under a new name also moves the print file along: kopie.zbr gives kopie.pdf in
        // the same folder.
        QCOMPARE(w->model().printbestand, (dir.path() + "/kopie.pdf").toStdString());

        QFile::remove(target);
        QFile(target).open(QIODevice::WriteOnly); // an empty file in the way
        w->model().tosave = true;
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Cancel);
        w->opslaanals1Click();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(boxes.texts, QStringList{"Bestand overschrijven ?"});
        // The file in the way was made empty, so a size of 0 proves that nothing was written after
        // Cancel.
        QCOMPARE(QFileInfo(target).size(), 0);
        QVERIFY(w->model().tosave);

        boxes.answer(QMessageBox::Yes);
        dialogs->warningOk = true;
        // The save dialog still returns the same target, so the file is asked about again and now
        // replaced. Its first line must name version X3.4, although the program calls itself
        // X3.6a.
        w->miOpslaan2018Click();
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readLine().trimmed(), QByteArray("versie:X3.4"));
    }

    void saveWithoutFileActsAsSaveAs() {
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        // No file name is known yet, so a plain save has to ask for one.
        w->opslaan1Click();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(dialogs->saveAsked, 1);
    }

    void yesWithCancelledSaveKeepsTheWindowOpen() {
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        w->show();
        w->model().tosave = true;
        ModalAnswerer boxes;
        // No saveChoice is set, so the save that follows Yes is cancelled. The close must then be
        // given up as well, with the changes still marked as unsaved.
        boxes.answer(QMessageBox::Yes);
        QVERIFY(!w->close());
        QCOMPARE(dialogs->saveAsked, 1);
        QVERIFY(w->model().tosave);
        w->model().tosave = false;
    }

    void recentFileThatIsGoneChangesNothing() {
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        w->MRUFiles1Click(std::string(ZOB_TEST_DATA) + "/small_office.zbr");
        QCOMPARE(w->model().nrgebieden, 3);
        w->model().tosave = true;
        ModalAnswerer boxes;
        // The question about saving comes before the file is looked for, so No is queued first and
        // Ok for the message second.
        boxes.answer(QMessageBox::No);
        boxes.answer(QMessageBox::Ok);
        const std::string gone = (dir.path() + "/weg.zbr").toStdString();
        w->MRUFiles1Click(gone);
        QCOMPARE(boxes.texts,
                 QStringList({"Wijzigingen opslaan ?",
                              QString::fromStdString("Bestand " + gone + "\n kan niet worden gevonden")}));
        // Answering No does not yet give up the project: with the file gone, areas, change flag
        // and caption all stay.
        QCOMPARE(w->model().nrgebieden, 3);
        QVERIFY(w->model().tosave);
        QCOMPARE(w->windowTitle(), QString("Zobrelin X3.6a        small_office.zbr"));
    }

    void commandLineFileIsOpenedOnce() {
        auto w = makeWindow(nullptr, std::string(ZOB_TEST_DATA) + "/project_x36a.zbr");
        ModalAnswerer boxes;
        keepMissingPlans(boxes);
        w->handleCommandLineFile();
        QCOMPARE(w->model().nrgebieden, 2);
        w->nieuwClick();
        QVERIFY_WINDOW_SOUND(*w);
        // The file was used up by the first call. If it were opened again, the 2 areas would be
        // back instead of 0.
        w->handleCommandLineFile();
        QCOMPARE(w->model().nrgebieden, 0);
    }

    void computesAllScenarios() {
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        w->show();
        dialogs->openChoice = std::string(ZOB_TEST_DATA) + "/small_office.zbr";
        w->OpenClick();
        QVERIFY_WINDOW_SOUND(*w);
        QStringList titles;
        // Connected after the open, so the list holds the captions of the run and not the one set
        // by opening.
        connect(w.get(), &QWidget::windowTitleChanged, [&](const QString& t) { titles << t; });
        w->calculationPanel().all_btn_all->click();
        QVERIFY_WINDOW_SOUND(*w);
        const CalculationPanel& c = w->calculationPanel();

        QCOMPARE(c.ed_progress->text(), QString("Berekeningen afgelopen"));
        QVERIFY(w->model().up_to_date);
        QStringList scenarios;
        for (int i = 0; i < c.combo_brand->count(); ++i)
            scenarios << c.combo_brand->itemText(i);
        // One scenario without fire plus one for each of the three areas makes four, so the first
        // one done is 25% in the caption.
        QCOMPARE(scenarios, QStringList({"ontruiming zonder brand", "Hal", "Kantine", "Kantoor"}));
        QVERIFY(titles.contains("25% Zobrelin"));
        QVERIFY(titles.contains("100% Zobrelin"));
        QCOMPARE(w->windowTitle(), QString("Zobrelin X3.6a        small_office.zbr"));
        QVERIFY(c.btn_stop->isHidden());
        QVERIFY(c.all_btn_all->isEnabled());
        QVERIFY(c.lbl_uptodate->isHidden());
        QCOMPARE(w->pages().PageControl1->currentWidget(), w->pages().issues.panel_fout);
        QVERIFY(w->pages().issues.foutlist->count() > 0);
        QVERIFY(w->pages().issues.foutlist->item(0)->text().endsWith("brandgebied: Hal)"));
        // The first issue belongs to the fire in Hal. Clicking it must choose that scenario, index
        // 1, as index 0 is the one without fire.
        w->foutlistClick(0);
        QCOMPARE(c.combo_brand->currentIndex(), 1);

        // This is the area's number in the model, not its place in the combo box, where Kantine
        // stood at index 2.
        w->model().brand_Gindex = 3; // Kantine
        // The run of four scenarios may have passed 50% too, so its captions have to go before the
        // single run is checked.
        titles.clear();
        c.een_btn_all->click();
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(c.combo_brand->count(), 1);
        QCOMPARE(c.combo_brand->itemText(0), QString("Kantine"));
        QVERIFY(titles.contains("50% Zobrelin"));
    }

    void debugSwitchesSteerTheCalculation() {
        auto w = makeWindow();
        // The switch starts on, so one click has to turn it off in the calculation as well.
        QVERIFY(w->calculation().cb_leegbrand);
        w->debugPanel().cb_leegbrand->click();
        QVERIFY(!w->calculation().cb_leegbrand);
        // This switch sits on the same panel but has to reach the model, not the calculation.
        w->debugPanel().cbDebugLog->click();
        QVERIFY(w->model().debuglog);
    }
};

// The class is declared in a source file, so its generated moc code is included below, after the
// full declaration.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
