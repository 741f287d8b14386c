// The window on laptop screens: its frame and that of the view settings window stay on the screen.
// Runs on two framed virtual screens of 1280x720 and 1366x768 (tests/data/small_screens.json).

#include "mainwindow/main_window.h"
#include "window_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace zob;

class ScreenFitTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    static QString shown(const QRect& r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(QGuiApplication::screens().size(), 2);
    }

    void wholeFrameLiesOnTheScreen_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << 0 << QSize(1280, 720);
        QTest::newRow("1366x768") << 1 << QSize(1366, 768);
    }

    void wholeFrameLiesOnTheScreen() {
        QFETCH(int, screen);
        QFETCH(QSize, size);
        QScreen* on = QGuiApplication::screens().at(screen);
        QCOMPARE(on->size(), size);
        MainWindow w(dir.path().toStdString(), (dir.path() + "/user").toStdString(), std::string{},
                     std::make_unique<test::FakeDialogs>());
        // Opened on that screen, as on a laptop with only that screen.
        w.setScreen(on);
        w.move(on->geometry().topLeft());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect room = on->availableGeometry();
        QVERIFY(w.frameGeometry() != w.geometry()); // the screen frames its windows
        QVERIFY2(room.contains(w.frameGeometry()), qPrintable(shown(w.frameGeometry()) + " on " + shown(room)));
        // The room is used: at most the frame is taken off the screen's height.
        QVERIFY(w.frameGeometry().height() > room.height() - 10);
        QVERIFY(w.statusLine()->isVisible());
        QVERIFY(room.contains(QRect(w.statusLine()->mapToGlobal(QPoint(0, 0)), w.statusLine()->size())));

        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        Tfrm_instellingen& settings = w.settingsWindow();
        QVERIFY(settings.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        QVERIFY2(room.contains(settings.frameGeometry()),
                 qPrintable(shown(settings.frameGeometry()) + " on " + shown(room)));
        settings.close();
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
