#include "cad/lc_api.h"
#include "desktop_recorder.h"
#include "mainwindow/main_window.h"
#include "report_dialogs.h"
#include "util/atomic_file.h"
#include "window_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace zob;
using zob::test::DesktopRecorder;
using zob::test::RefusingDesktop;
using zob::test::ModalAnswerer;
using zob::test::FakeDialogs;
using zob::test::ReportDialogs;

class ProgramServicesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    const std::string smallOffice = std::string(ZOB_TEST_DATA) + "/small_office.zbr";

    // The windows made here use this folder for settings, recent files and the dump. It lies below
    // the temporary folder that also serves as program folder, and a test that writes into it
    // before a window exists must create it first.
    std::string userData() const { return (dir.path() + "/user").toStdString(); }

    // The pointer handed back belongs to the window and dies with it; it is taken before the move,
    // after which fake is empty.
    std::unique_ptr<MainWindow> makeWindow(FakeDialogs** dialogs = nullptr) {
        auto fake = std::make_unique<FakeDialogs>();
        if (dialogs)
            *dialogs = fake.get();
        return std::make_unique<MainWindow>(dir.path().toStdString(), userData(), std::string{}, std::move(fake));
    }

    // The choice stays in the fake after the opening, so a later OpenClick would open the small
    // office again unless the test sets another file.
    std::unique_ptr<MainWindow> openSmallOffice(FakeDialogs** dialogs = nullptr) {
        FakeDialogs* fake = nullptr;
        auto w = makeWindow(&fake);
        fake->openChoice = smallOffice;
        w->OpenClick();
        if (dialogs)
            *dialogs = fake;
        return w;
    }

    // Reads the label from the drawing rather than from the model, so a change that never reached
    // the drawing is noticed. An area whose text entity is not found gives "(none)", which differs
    // from the labels the tests expect.
    static std::string areaLabel(MainWindow& w, int area) {
        const int h = lcDrwGetEntByID(w.drawState().hLcDrw, w.model().gebieden[area].textid);
        return h > 0 ? lcPropGetStr(h, LC_PROP_TEXT_STR) : std::string("(none)");
    }

    // Separators become "-", so one comparison covers the order of the menu as well as its
    // captions.
    static QStringList recentCaptions(MainWindow& w) {
        QStringList captions;
        for (QAction* a : w.findChild<QMenu*>("MRUFiles1")->actions())
            captions << (a->isSeparator() ? "-" : a->text());
        return captions;
    }

private slots:
    // Qt Test calls this before each test function and each data row. A file that does not exist
    // is no problem, as the result of remove is not used. It removes files, not folders, and it
    // leaves check1.txt alone.
    void init() {
        QFile::remove(QString::fromStdString(userData() + "/zobrelin_settings.ini"));
        QFile::remove(QString::fromStdString(userData() + "/zobrelinMRU.txt"));
    }

    // Changes are made in the window's fields and checked at once in the model and the drawing.
    // The window is then closed, the file compared byte by byte, and a second window built on the
    // same folder must show the same settings.
    void settingsWindowAppliesAtOnceAndComesBackAfterARestart() {
        {
            auto w = openSmallOffice();
            QCOMPARE(areaLabel(*w, 1), std::string("Kantoor:40"));
            Tfrm_instellingen& settings = w->settingsWindow();
            QCOMPARE(settings.windowTitle(), QString("Beeld instellingen"));
            QVERIFY(settings.cb_stappass()->isHidden());

            w->action("miInstellingClick")->trigger();
            QVERIFY(settings.isVisible());
            settings.box("cb_gebiednamen")->click();
            QVERIFY(!w->model().Opties_3d.Gnamen);
            // With the names switched off the label keeps its second half: "Kantoor:40" becomes a
            // space followed by ":40".
            QCOMPARE(areaLabel(*w, 1), std::string(" :40"));
            // The model does not take the 0 but holds the size at 1, while the field keeps what
            // was typed; the 0 comes back in the file below.
            settings.edit("edfontsizeG")->setText("0");
            QCOMPARE(w->model().Opties_3d.fontsizeG, 1);
            // The field counts in tenths: 5 typed gives a line width of 0.5.
            settings.edit("edLijnDikteV")->setText("5");
            QCOMPARE(w->model().Opties_3d.lijndikteV, 0.5);
            settings.cb_stappass()->setChecked(true); // shown at the first activation

            // Escape hides the window, and the menu command then works as a switch: the first
            // trigger shows it again, the second hides it.
            QTest::keyClick(&settings, Qt::Key_Escape);
            QVERIFY(!settings.isVisible());
            w->action("miInstellingClick")->trigger();
            QVERIFY(settings.isVisible());
            w->action("miInstellingClick")->trigger();
            QVERIFY(!settings.isVisible());

            w->show();
            QVERIFY(w->close());
        }
        QFile file(QString::fromStdString(userData() + "/zobrelin_settings.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The single false is the switch for area names that was clicked above. The numbers are
        // the texts of the fields, not the model's values: 0 stands where the model uses 1, and 5
        // where it uses 0.5. Order and line ends count, since the bytes are compared whole.
        QCOMPARE(file.readAll(), QByteArray("bestandsversie : 2022\r\ntrue\r\ntrue\r\ntrue\r\nfalse\r\ntrue\r\ntrue\r\n"
                                            "true\r\n12\r\n0\r\ntrue\r\ntrue\r\ntrue\r\n5\r\n10\r\n"));

        // No init runs in the middle of a test, so this window finds the file the first one wrote.
        auto again = openSmallOffice();
        QVERIFY(!again->settingsWindow().box("cb_gebiednamen")->isChecked());
        QVERIFY(again->settingsWindow().cb_stappass()->isChecked());
        QCOMPARE(again->settingsWindow().edit("edLijnDikteV")->text(), QString("5"));
        QVERIFY(again->model().Opties_3d.Stappass);
        QCOMPARE(areaLabel(*again, 1), std::string(" :40"));
    }

    // The settings window is made when first opened. Until then its settings are in force and are written
    // back as its two-character number fields would hold them: a session that never opens it ends the
    // same as one that does.
    void settingsWindowNeverOpenedActsAsItsControlsWould() {
        // The same file is put in place for two sessions, the first without opening the settings
        // window and the second with it. Options, label and file written at the close are stored
        // by pass and compared afterwards.
        const QString path = QString::fromStdString(userData() + "/zobrelin_settings.ini");
        const QByteArray lines = "bestandsversie : 2022\r\nfalse\r\ntrue\r\ntrue\r\nfalse\r\ntrue\r\nfalse\r\n"
                                 "true\r\n%1\r\n%2\r\ntrue\r\nfalse\r\ntrue\r\n%3\r\n%4\r\n";
        QByteArray written[2];
        Tviewopties options[2];
        std::string label[2];
        for (int opened : {0, 1}) {
            QVERIFY(QDir().mkpath(QString::fromStdString(userData())));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Each number is longer than its field allows: 123, 456, 789 and 1000 must come back
            // as 12, 45, 78 and 10. Numbers of two characters would not show whether the cut is
            // made when the window is never opened.
            file.write(QString(lines).arg("123", "456", "789", "1000").toLatin1());
            file.close();
            {
                auto w = openSmallOffice();
                if (opened) {
                    w->action("miInstellingClick")->trigger();
                    QCOMPARE(w->settingsWindow().edit("edfontsizeG")->text(), QString("45"));
                }
                w->show();
                QVERIFY(QTest::qWaitForWindowExposed(w.get()));
                QVERIFY(!w->settingsWindow().cb_stappass()->isHidden());
                // The options are copied and the label read while the window lives, as the model
                // goes with it at the end of the block.
                options[opened] = w->model().Opties_3d;
                label[opened] = areaLabel(*w, 1);
                QVERIFY(w->close());
            }
            QVERIFY(file.open(QIODevice::ReadOnly));
            written[opened] = file.readAll();
        }
        QCOMPARE(written[0], QString(lines).arg("12", "45", "78", "10").toLatin1());
        // Comparing the passes with each other is not enough, as both could be wrong alike; so the
        // first is also held against fixed values, here and for the label and font sizes below.
        QCOMPARE(written[1], written[0]);
        QCOMPARE(label[1], label[0]);
        QCOMPARE(label[0], std::string(" :40"));
        for (const Tviewopties& o : options) {
            QCOMPARE(o.lijndikteG, options[0].lijndikteG);
            QCOMPARE(o.lijndikteV, options[0].lijndikteV);
            QCOMPARE(o.fontsizeG, options[0].fontsizeG);
            QCOMPARE(o.fontsizeV, options[0].fontsizeV);
            QCOMPARE(o.Gnamen, false);
            QCOMPARE(o.Stappass, options[0].Stappass);
        }
        QCOMPARE(options[0].fontsizeV, 12);
        QCOMPARE(options[0].fontsizeG, 45);
    }

    // Both files fail at the same close, yet one message must name them both, and close must still
    // return true.
    void failedWritesAtShutdownAreReportedOnceAndTheCloseGoesOn() {
        auto w = makeWindow();
        w->show();
        // A folder where each file should go: neither can be written.
        for (const char* name : {"/zobrelin_settings.ini", "/zobrelinMRU.txt"})
            QVERIFY(QDir().mkpath(QString::fromStdString(userData() + name)));
        // Only one answer is prepared, in line with the single box that is expected.
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);
        QVERIFY(w->close());
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].contains("zobrelin_settings.ini"));
        QVERIFY(boxes.texts[0].contains("zobrelinMRU.txt"));
        // init cannot clear these away, because QFile::remove does not remove folders. Left
        // behind, they would block the settings and recent files of the tests that follow.
        for (const char* name : {"/zobrelin_settings.ini", "/zobrelinMRU.txt"})
            QDir(QString::fromStdString(userData() + name)).removeRecursively();
    }

    // The user's own files are saved as every file is: a link (to a folder of dotfiles, say) stays a
    // link, and the temporary that a killed save left beside the file is cleared away.
    void userFilesAreSavedThroughLinksAndClearKilledSaves_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("settings") << "zobrelin_settings.ini";
        QTest::newRow("recent files") << "zobrelinMRU.txt";
        QTest::newRow("structure dump") << "check1.txt";
    }

    // The real file lies in "dotfiles" and the user folder holds a link to it. After a save the
    // link must still be a link, the real file must have new content, and the leftover must be
    // gone.
    void userFilesAreSavedThroughLinksAndClearKilledSaves() {
        QFETCH(QString, name);
        const QString user = QString::fromStdString(userData());
        QVERIFY(QDir().mkpath(dir.path() + "/dotfiles"));
        QVERIFY(QDir().mkpath(user));
        const QString kept = dir.path() + "/dotfiles/" + name;
        const QString link = user + "/" + name;
        QFile::remove(kept);
        QFile::remove(link);
        {
            // The block closes the file, so that "oud" is on disk before a window reads or
            // replaces it.
            QFile old(kept);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("oud");
        }
        QVERIFY(QFile::link(kept, link));
        // The leftover lies beside the real file, not beside the link, so it is cleared only if
        // the save works in the folder the link leads to. Its name starts with the prefix that
        // temporary_prefix gives for this file; the rest is made up.
        const QString leftover =
            dir.path() + "/dotfiles/" + QString::fromStdString(temporary_prefix(name.toStdString())) + "4711-0.tmp";
        {
            QFile killed(leftover);
            QVERIFY(killed.open(QIODevice::WriteOnly));
            killed.write("half");
        }

        DesktopRecorder desktop;
        QDesktopServices::setUrlHandler("file", &desktop, "open");
        {
            auto w = makeWindow();
            w->show();
            // The dump is written on a click, the other two files when the window closes. The
            // click also opens the dump, which is why the desktop's file handler was replaced
            // above.
            if (name == "check1.txt")
                w->debugPanel().btnLogCheck->click();
            QVERIFY(w->close());
        }
        QDesktopServices::unsetUrlHandler("file");

        QVERIFY(QFileInfo(link).isSymLink());
        QFile written(kept);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll() != "oud");
        QVERIFY(!QFile::exists(leftover));
        // Without this, later tests would go on writing through the link into "dotfiles".
        QFile::remove(link);
    }

    void recentFilesFollowOpenAndSaveAndAreKept() {
        FakeDialogs* dialogs = nullptr;
        auto w = openSmallOffice(&dialogs);
        QCOMPARE(recentCaptions(*w), QStringList({"Bestanden", "-", QString::fromStdString(smallOffice)}));

        const QString copy = dir.path() + "/R&D kopie.zbr";
        dialogs->saveChoice = copy.toStdString();
        w->opslaanals1Click();
        // In a menu a single ampersand marks a shortcut letter, so the path must show "R&&D" to be
        // read as "R&D". The file on disk keeps the plain path. The newest file stands first in
        // both.
        QCOMPARE(recentCaptions(*w),
                 QStringList({"Bestanden", "-", dir.path() + "/R&&D kopie.zbr", QString::fromStdString(smallOffice)}));
        QFile kept(QString::fromStdString(userData() + "/zobrelinMRU.txt"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), (copy + "\r\n").toUtf8() + QByteArray::fromStdString(smallOffice + "\r\n"));

        // A click on an entry opens that file and moves it to the top.
        w->findChild<QMenu*>("MRUFiles1")->actions().last()->trigger();
        QApplication::processEvents();
        QCOMPARE(w->model().savebestand, smallOffice);
        // Entry 2 is the first file, after "Bestanden" and the separator.
        QCOMPARE(recentCaptions(*w)[2], QString::fromStdString(smallOffice));

        // The first window is still open here, so the list must have been written when it changed
        // and not just at the close.
        auto restarted = makeWindow();
        QCOMPARE(restarted->recentFiles().Files(), (std::vector<std::string>{smallOffice, copy.toStdString()}));
    }

    // Of the three areas the second is marked deleted, so two must remain, renumbered without a
    // gap. The fields, scenario and issue line set beforehand are the opposite of what is expected
    // afterwards, so each check shows a change made by the button.
    void renameCompactsAndForgetsTheResults() {
        auto w = openSmallOffice();
        Model& m = w->model();
        m.gebieden[2].deleted = true;
        m.up_to_date = true;
        m.tosave = false;
        m.nrfouten = 0;
        w->addScenario("ontruiming zonder brand", m.brand_Gindex);
        w->showIssueLines({"1:  iets"});
        w->calculationPanel().lbl_uptodate->hide();

        w->debugPanel().btn_rename->click();

        QCOMPARE(m.nrgebieden, 2);
        QCOMPARE(m.gebieden[1].naam, std::string("G1"));
        QCOMPARE(m.gebieden[2].naam, std::string("G2"));
        QCOMPARE(m.verbindingen[1].naam, std::string("v1"));
        // The drawing's label must carry the new name too, not just the model.
        QVERIFY(areaLabel(*w, 2).starts_with("G2:"));
        QVERIFY(m.tosave);
        QVERIFY(!m.up_to_date);
        QVERIFY(!w->calculationPanel().lbl_uptodate->isHidden());
        QCOMPARE(w->calculationPanel().combo_brand->count(), 0);
        QCOMPARE(w->pages().issues.foutlist->item(0)->text(), QString("Geen bijzonderheden"));
        QCOMPARE(m.lastsnap, m.cursnap);
        // Connections refer to areas by index. After the count drops from 3 to 2, an index left at
        // 3 would point past the last area.
        for (int j = 1; j <= m.nrverbindingen; ++j)
            QVERIFY(m.verbindingen[j].van_index <= m.nrgebieden && m.verbindingen[j].naar_index <= m.nrgebieden);
    }

    void projectNamedRelativeOnTheCommandLineKeepsItsReportBesideIt() {
        QDir(dir.path()).mkpath("projecten");
        const QString project = dir.path() + "/projecten/kantoor.zbr";
        // QFile::copy does not overwrite, so an older copy has to go first.
        QFile::remove(project);
        QVERIFY(QFile::copy(QString::fromStdString(smallOffice), project));
        const QString started = QDir::currentPath();
        // The current folder belongs to the whole process. It is changed so that the relative name
        // can be found, and put back once the report has been asked for.
        QVERIFY(QDir::setCurrent(dir.path()));
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), userData(), "projecten/kantoor.zbr",
                                              std::make_unique<FakeDialogs>());
        w->show();
        // Waits while events are handled, so the project may also be loaded after the window has
        // been shown.
        QTRY_COMPARE(w->model().nrgebieden, 3);
        QCOMPARE(w->model().savebestand, project.toStdString());
        QCOMPARE(w->windowTitle(), QString("Zobrelin X3.6a        kantoor.zbr"));

        ReportDialogs dialogs;
        w->action("printenClick")->trigger();
        QVERIFY(QDir::setCurrent(started));
        // The proposal must be a full path beside the project, made from its name: kantoor.zbr
        // gives kantoor.pdf.
        QCOMPARE(dialogs.proposed, dir.path() + "/projecten/kantoor.pdf");
    }

    // Without a program for the file the user learns where it is, to open it by hand.
    void aFileTheDesktopCannotOpenIsNamedInFull_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::newRow("F1") << "F1" << "helpfileZobrelin.pdf";
        QTest::newRow("Help menu") << "helpClick" << "helpfileZobrelin.pdf";
        QTest::newRow("report") << "printenClick" << "rapport.pdf";
        QTest::newRow("structure dump") << "btnLogCheck" << "user/check1.txt";
    }

    void aFileTheDesktopCannotOpenIsNamedInFull() {
        QFETCH(QString, command);
        QFETCH(QString, file);
        // The temporary folder is also the program folder of these windows, so a small file with a
        // PDF first line plays the manual there. The message is then about opening the file, not
        // about its absence.
        QFile manual(dir.path() + "/helpfileZobrelin.pdf");
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.write("%PDF-1.4\n");
        manual.close();
        auto w = openSmallOffice();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->calculationPanel().een_btn_all->click();

        RefusingDesktop desktop;
        RefusingDesktop::expectRefusal();
        ModalAnswerer boxes;
        ReportDialogs report;
        report.choice = dir.path() + "/rapport.pdf";
        // F1 is sent to whichever widget has the keyboard, as a user's key press would be. The
        // dump has its own button, and the remaining rows name an action of the window.
        if (command == "F1")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        else if (command == "btnLogCheck")
            w->debugPanel().btnLogCheck->click();
        else
            w->action(command.toStdString())->trigger();
        // The whole list is compared, so exactly one box may appear, with the full path on a line
        // of its own.
        QCOMPARE(boxes.texts, QStringList("Er is geen programma gevonden om het bestand te openen. Open het zelf:\n" +
                                          dir.path() + "/" + file));
    }

    void logCheckWritesTheDumpAndOpensIt() {
        DesktopRecorder desktop;
        QDesktopServices::setUrlHandler("file", &desktop, "open");
        auto w = openSmallOffice();
        w->calculationPanel().een_btn_all->click();
        w->debugPanel().btnLogCheck->click();
        QDesktopServices::unsetUrlHandler("file");

        const QString dump = QString::fromStdString(userData() + "/check1.txt");
        // One entry in the list means the dump was opened once, from the user folder.
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(dump)});
        QFile file(dump);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("zuiggebieden:\r\n"));
        QVERIFY(text.endsWith("\r\n"));
    }

    void trapTeHoogShowsTheHeightRemarks() {
        auto w = openSmallOffice();
        Model& m = w->model();
        // The model is filled directly to make a stair of 5 m that is not an exit. The remark must
        // give both the limit of 4 m and the height itself, written as 5.00.
        m.verbindingen[1].hoogteVerschil = 5;
        m.verbindingen[1].uitgang = false;
        m.verbindingen[1].typeheen = "trap (aantrede > 0.17m)";
        w->debugPanel().btnTrapTeHoog->click();
        QVERIFY(w->pages().issues.foutlist->item(0)->text().contains("overbrugt meer dan 4m (5.00 m)"));
    }

    // The first click must switch the log on, so the test also relies on a new window starting
    // with it off.
    void debugLogSwitch() {
        auto w = makeWindow();
        w->debugPanel().cbDebugLog->click();
        QVERIFY(w->model().debuglog);
        w->debugPanel().cbDebugLog->click();
        QVERIFY(!w->model().debuglog);
    }
};

QTEST_MAIN(ProgramServicesTest)
#include "program_services_test.moc"
