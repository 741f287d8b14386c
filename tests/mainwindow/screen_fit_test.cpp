// The window on laptop screens: its frame and that of the view settings window stay on the screen.
// Runs on two framed virtual screens of 1280x720 and 1366x768 (tests/data/small_screens.json), whose
// frames are 2 pixels wide; the frames of real window managers are checked against the sizes the
// windows need, and the app_framed_windows tests show both windows under one.

#include "mainwindow/main_window.h"
#include "mainwindow/screen_fit.h"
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

    // Title bars and borders as window managers of desktops draw them (openbox as measured under
    // xvfb; the others as their default themes draw them, to a pixel or two).
    void realFramesLeaveBothWindowsOnTheScreen_data() {
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("room");
        const QMargins frames[] = {{1, 20, 1, 1}, {4, 28, 4, 4}, {4, 30, 4, 4}, {0, 37, 0, 0}, {8, 31, 8, 8}};
        const char* names[] = {"openbox", "xfwm4", "kwin", "mutter", "windows"};
        // The whole small screens, and the one under a panel of 32 pixels.
        const std::pair<const char*, QRect> rooms[] = {{"1280x720", QRect(0, 0, 1280, 720)},
                                                       {"1366x768", QRect(0, 0, 1366, 768)},
                                                       {"1280x720 panel", QRect(0, 32, 1280, 688)}};
        for (const auto& [roomName, room] : rooms)
            for (std::size_t f = 0; f < std::size(frames); ++f)
                QTest::newRow(qPrintable(QString("%1 %2").arg(names[f], roomName))) << frames[f] << room;
    }

    void realFramesLeaveBothWindowsOnTheScreen() {
        QFETCH(QMargins, frame);
        QFETCH(QRect, room);
        MainWindow w(dir.path().toStdString(), (dir.path() + "/user").toStdString(), std::string{},
                     std::make_unique<test::FakeDialogs>());
        Tfrm_instellingen& settings = w.settingsWindow();
        const std::pair<QWidget*, QSize> windows[] = {{&w, QSize(1471, 910)}, {&settings, settings.sizeHint()}};
        for (const auto& [window, wanted] : windows) {
            const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
            // No place keeps a window on the screen whose smallest size and frame are larger.
            QVERIFY2(room.size().shrunkBy(frame).expandedTo(minimum) == room.size().shrunkBy(frame),
                     qPrintable(window->objectName()));
            // Placed before the window manager has told its frame, from a place partly off the room.
            for (const QPoint from : {room.topLeft(), room.bottomRight(), QPoint(room.center().x(), room.top() - 30)}) {
                const ScreenPlace place = place_on_screen(room, kFrameAllowance, wanted, minimum, from);
                const QRect framed = QRect(place.at, place.inner.grownBy(frame));
                QVERIFY2(room.contains(framed), qPrintable(window->objectName() + " " + shown(framed)));
            }
            // Placed again once the frame is known, the window takes the room it leaves.
            const ScreenPlace place = place_on_screen(room, frame, wanted, minimum, room.topLeft());
            QVERIFY(room.contains(QRect(place.at, place.inner.grownBy(frame))));
        }
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
