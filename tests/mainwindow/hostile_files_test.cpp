/*
 * Gives the main window FIFOs, a value it must refuse, and targets it cannot write, then checks
 * the messages shown and what is left in the model and on disk. Each test scripts the file dialogs
 * through a FakeDialogs and the message boxes through a ModalAnswerer before it sets off the
 * action, then reads back the recorded texts. The temporary directory belongs to the test object,
 * so what one test or data row creates is still there for the next. Calls that could block on a
 * FIFO stand between alarm(30) and alarm(0).
 */
#include "mainwindow/main_window.h"
#include "window_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

using namespace zob;
using zob::test::ModalAnswerer;
using zob::test::FakeDialogs;

// Files a user can be handed that are not what they claim to be.
class HostileFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // The raw pointer is taken before the move, so a test can go on scripting the dialogs after
    // the window has become their owner. It must not be used once the window is gone.
    std::unique_ptr<MainWindow> makeWindow(FakeDialogs** dialogs, const QString& user = "/user") {
        auto fake = std::make_unique<FakeDialogs>();
        *dialogs = fake.get();
        return std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + user).toStdString(),
                                            std::string(), std::move(fake));
    }

private slots:
    // Opening a FIFO waits for a writer: a floor plan that names one must not hang the window. The
    // alarm turns such a hang into a failure.
    void floorPlanThatIsAFifoIsMissing() {
        const QString project = dir.path() + "/kantoor.zbr";
        QVERIFY(QFile::copy(QString(ZOB_TEST_DATA) + "/small_office_plan.zbr", project));
        const QString plan = dir.path() + "/small_office_plan.png";
        // mkfifo fails when the path exists, so this name must not be used by another test in the
        // shared directory.
        QCOMPARE(::mkfifo(plan.toLocal8Bit().constData(), 0644), 0);

        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        dialogs->openChoice = project.toStdString();
        ModalAnswerer boxes;
        // Set before OpenClick, which cannot go on while a modal box waits for its answer.
        boxes.answer(QMessageBox::No);
        ::alarm(30);
        w->OpenClick();
        ::alarm(0);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].startsWith("De volgende bestanden konden niet worden gevonden: "));
        QVERIFY(boxes.texts[0].contains("small_office_plan.png"));
        // The missing plan does not stop the project from loading: its three areas are there and
        // only figure 1 is marked as not found.
        QCOMPARE(w->model().nrgebieden, 3);
        QVERIFY(!w->model().figuren[1].found);
    }

    // The program's own files in the per-user folder: FIFOs there are passed over, not waited for.
    void ownFilesThatAreFifosArePassedOver() {
        const QString user = dir.path() + "/fifo-user";
        QVERIFY(QDir().mkpath(user));
        for (const char* name : {"/zobrelinMRU.txt", "/zobrelin_settings.ini"})
            QCOMPARE(::mkfifo((user + name).toLocal8Bit().constData(), 0644), 0);
        FakeDialogs* dialogs = nullptr;
        ::alarm(30);
        // The alarm stands around the constructor, so the FIFOs have to be in place before the
        // window is made.
        auto w = makeWindow(&dialogs, "/fifo-user");
        ::alarm(0);
        QCOMPARE(w->model().nrgebieden, 0);
    }

    void aRefusedSaveSaysWhyFirst_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("personen");
        QTest::addColumn<QStringList>("lines");
        const QString rights = "opslaan van het bestand is mislukt; waarschijnlijk geen rechten of bestand in gebruik..";
        // This target could be written, so the refusal comes from the -5 alone; the rows below use
        // the valid 40 and fail on the disk.
        QTest::newRow("negative persons")
            << "negatief.zbr" << -5
            << QStringList{"het gebied \"Kantoor\" heeft een negatief aantal personen (-5); zo'n bestand kan niet "
                           "worden geopend",
                           "het model is niet opgeslagen"};
        QTest::newRow("read-only file") << "alleen-lezen.zbr" << 40 << QStringList{rights, "het bestand is alleen-lezen"};
        // The reason is asked from the C++ library instead of typed here, so the row follows the
        // wording of the platform.
        QTest::newRow("read-only folder") << "alleen-lezen/kantoor.zbr" << 40
                                          << QStringList{rights, QString::fromStdString(
                                                                     std::generic_category().message(EACCES))};
        QTest::newRow("missing folder") << "weg/kantoor.zbr" << 40
                                        << QStringList{rights, QString::fromStdString(
                                                                   std::generic_category().message(ENOENT))};
    }

    // A save refused for what the model holds says so on its first line; only a failure of the disk
    // speaks of rights. Either way nothing is written and the model stays unsaved.
    void aRefusedSaveSaysWhyFirst() {
        QFETCH(QString, target);
        QFETCH(int, personen);
        QFETCH(QStringList, lines);
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        w->MRUFiles1Click(std::string(ZOB_TEST_DATA) + "/small_office.zbr");
        // The message of the "negative persons" row quotes this name, so the area changed below
        // must be this one.
        QCOMPARE(w->model().gebieden.at(1).naam, std::string("Kantoor"));
        w->model().gebieden.at(1).personen = personen;
        // Set by hand, so that the check after the save shows a refused save does not clear it.
        w->model().tosave = true;
        const QString readOnly = dir.path() + "/alleen-lezen.zbr";
        // The previous row left this file with mode 0444, and opening that for writing would fail;
        // removing it needs rights on the folder only.
        QFile::remove(readOnly);
        QFile old(readOnly);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("oud");
        old.close();
        QCOMPARE(::chmod(readOnly.toLocal8Bit().constData(), 0444), 0);
        const QString file = dir.path() + "/" + target;
        if (target.startsWith("alleen-lezen/")) {
            // Permission bits do not stop root, so the save would succeed there and the row would
            // prove nothing.
            if (::geteuid() == 0)
                QSKIP("the superuser writes into a read-only folder");
            QVERIFY(QDir(dir.path()).mkpath("alleen-lezen"));
            QCOMPARE(::chmod((dir.path() + "/alleen-lezen").toLocal8Bit().constData(), 0555), 0);
        }
        dialogs->saveChoice = file.toStdString();

        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Yes); // overwrite the read-only file
        w->action("opslaanals1Click")->trigger();
        // Only the last text counts, because the question about overwriting can come before the
        // refusal.
        QCOMPARE(boxes.texts.last(), lines.join('\n'));
        QVERIFY(w->model().tosave);
        // In the read-only row the target exists beforehand; there the unchanged "oud" below shows
        // that nothing was written.
        if (file != readOnly)
            QVERIFY(!QFile::exists(file));
        QFile kept(readOnly);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("oud"));
    }

    // A project file that is a FIFO is refused with the reason, not waited for.
    void projectFileThatIsAFifoIsRefused() {
        const QString fifo = dir.path() + "/fifo.zbr";
        QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0644), 0);
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        dialogs->openChoice = fifo.toStdString();
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);
        ::alarm(30);
        w->OpenClick();
        ::alarm(0);
        // Comparing the whole list also proves that exactly one box appeared, with the general
        // line first and the reason after it.
        QCOMPARE(boxes.texts, QStringList{"openen van het bestand is mislukt; waarschijnlijk geen rechten of "
                                          "bestand in gebruik..\nhet is geen gewoon bestand"});
        QCOMPARE(w->model().nrgebieden, 0);
    }
};

QTEST_MAIN(HostileFilesTest)
#include "hostile_files_test.moc"
