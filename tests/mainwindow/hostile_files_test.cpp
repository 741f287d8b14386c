#include "mainwindow/main_window.h"
#include "window_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace zob;
using zob::test::ModalAnswerer;
using zob::test::FakeDialogs;

// Files a user can be handed that are not what they claim to be.
class HostileFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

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
        QCOMPARE(::mkfifo(plan.toLocal8Bit().constData(), 0644), 0);

        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        dialogs->openChoice = project.toStdString();
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::No);
        ::alarm(30);
        w->OpenClick();
        ::alarm(0);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].startsWith("De volgende bestanden konden niet worden gevonden: "));
        QVERIFY(boxes.texts[0].contains("small_office_plan.png"));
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
        auto w = makeWindow(&dialogs, "/fifo-user");
        ::alarm(0);
        QCOMPARE(w->model().nrgebieden, 0);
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
        QCOMPARE(boxes.texts, QStringList{"openen van het bestand is mislukt; waarschijnlijk geen rechten of "
                                          "bestand in gebruik..\nhet is geen gewoon bestand"});
        QCOMPARE(w->model().nrgebieden, 0);
    }
};

QTEST_MAIN(HostileFilesTest)
#include "hostile_files_test.moc"
