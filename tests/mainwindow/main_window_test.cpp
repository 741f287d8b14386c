#include "mainwindow/command_map.h"
#include "mainwindow/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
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

namespace {

// Answers the next message box that opens with the given button, and records its text.
class BoxAnswerer {
public:
    QStringList texts;

    void answer(QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [this, button] { press(button); });
    }

private:
    void press(QMessageBox::StandardButton button) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(5, [this, button] { press(button); });
            return;
        }
        texts << box->text();
        box->button(button)->click();
    }
};

class FakeDialogs : public FileDialogs {
public:
    std::optional<std::string> openChoice;
    std::optional<std::string> saveChoice;
    bool warningOk = true;
    int saveAsked = 0;

    std::optional<std::string> openFile(QWidget*, const std::string&) override { return openChoice; }
    std::optional<std::string> saveFile(QWidget*, const std::string&) override {
        ++saveAsked;
        return saveChoice;
    }
    bool confirmWarning(QWidget*, const std::string&) override { return warningOk; }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    std::unique_ptr<MainWindow> makeWindow(FakeDialogs** dialogs = nullptr, std::string commandLine = {}) {
        auto fake = std::make_unique<FakeDialogs>();
        if (dialogs)
            *dialogs = fake.get();
        return std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                            std::move(commandLine), std::move(fake));
    }

private slots:
    void menusFollowTheCommandMap() {
        auto w = makeWindow();
        QStringList built;
        for (QAction* menu : w->menuBar()->actions())
            for (QAction* item : menu->menu()->actions())
                built << menu->text() + "|" + (item->isSeparator() ? "" : item->text()) + "|" +
                             item->shortcut().toString();
        QStringList expected;
        for (const MenuCommand& c : menu_commands())
            expected << QString(c.menu) + "|" + (c.caption ? c.caption : "") + "|" + c.shortcut;
        QCOMPARE(built, expected);
        for (const char* here : {"nieuwClick", "ExitClick", "helpClick"})
            QVERIFY(w->action(here)->isEnabled());
        for (const char* later : {"printenClick", "importbitmap", "Info1Click", "miZoekClick"})
            QVERIFY(!w->action(later)->isEnabled());
    }

    void toolBarHoldsThirteenButtonsWithHints() {
        auto w = makeWindow();
        auto* bar = w->findChild<QToolBar*>("Panel3");
        QVERIFY(bar);
        QCOMPARE(bar->actions().size(), 13);
        int i = 0;
        for (const ToolCommand& t : tool_commands()) {
            QCOMPARE(bar->actions()[i]->text(), QString(t.caption));
            QCOMPARE(bar->actions()[i]->toolTip(), QString(t.hint));
            ++i;
        }
    }

    void startUpShowsAnEmptyProject() {
        auto w = makeWindow();
        const SidePages& p = w->pages();
        QStringList tabs;
        for (int i = 0; i < p.PageControl1->count(); ++i)
            tabs << p.PageControl1->tabText(i);
        QCOMPARE(tabs, QStringList({"project", "gebied", "issues", "trappenhuis", "verbinding", "label"}));
        QCOMPARE(p.PageControl1->currentWidget(), p.project.panel_project);
        QCOMPARE(p.issues.foutlist->count(), 1);
        QCOMPARE(p.issues.foutlist->item(0)->text(), QString("Geen bijzonderheden"));
        QCOMPARE(w->windowTitle(), QString("Zobrelin X3.6a"));
        QCOMPARE(w->calculationPanel().cbRekenmethode->count(), 1);
        QCOMPARE(w->calculationPanel().cbRekenmethode->itemText(0), QString("Bouwbesluit 2012"));
        QComboBox* types = p.verbinding.combo_Vtypeheen;
        QCOMPARE(types->count(), 15);
        QCOMPARE(types->itemText(13), QString("-"));
        QCOMPARE(types->itemText(14), QString(""));
        QVERIFY(w->calculationPanel().btn_stop->isHidden());
        QVERIFY(w->calculationPanel().lbl_uptodate->isHidden());
    }

    void typingProjectDataMarksTheModelChanged() {
        auto w = makeWindow();
        QTest::keyClicks(w->pages().project.ed_project, "Kantoor");
        QVERIFY(w->model().tosave);
    }

    void closingAsksAndCancelKeepsTheWindow() {
        auto w = makeWindow();
        w->show();
        w->model().tosave = true;
        BoxAnswerer boxes;
        boxes.answer(QMessageBox::Cancel);
        QVERIFY(!w->close());
        QCOMPARE(boxes.texts, QStringList{"Wijzigingen opslaan ?"});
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
        w->userInterface().busy_disable(false);
        QVERIFY(c.all_btn_all->isEnabled());
        QVERIFY(!c.btn_stop->isEnabled());
    }

    void issuesListClickAndCopy() {
        auto w = makeWindow();
        Model& m = w->model();
        m.nrgebieden = 1;
        take_position(m.gebieden, 1).naam = "G1";
        append_fout(m, 0, 1, 0, "", 30, 0);
        append_fout(m, 0, 1, 0, "te vol", 150, 0);
        w->verzamel_fouten();
        QListWidget* list = w->pages().issues.foutlist;
        QCOMPARE(list->count(), 1);
        w->foutlistClick(0);
        QCOMPARE(w->statusLine()->text(), QString("2: te vol (tijd: 02'30 )"));
        QCOMPARE(w->pages().PageControl1->currentWidget(), w->pages().issues.panel_fout);

        list->setFocus();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("\r2: te vol (tijd: 02'30 )"));
        QCOMPARE(w->statusLine()->text(), QString("foutmeldingen naar klembord gecopieerd!!!!"));

        w->foutlistDblClick(0);
        QCOMPARE(w->calculationPanel().ed_progress->text(), QString("Fout geselecteerd"));
    }

    void debugSwitchesSteerTheCalculation() {
        auto w = makeWindow();
        QVERIFY(w->calculation().cb_leegbrand);
        w->debugPanel().cb_leegbrand->click();
        QVERIFY(!w->calculation().cb_leegbrand);
        w->debugPanel().cbDebugLog->click();
        QVERIFY(w->model().debuglog);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
