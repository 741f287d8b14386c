// The main window and the view settings window (F5) on a screen whose window manager frames them with
// real title bars and borders: each frame lies wholly in the screen's available area, so that its title
// bar can be reached. Usage: framed_windows <project.zbr>

#include "mainwindow/main_window.h"
#include "mainwindow/view_settings_window.h"
#include "util/paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <cstdio>

namespace {

QString shown(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Waits until the window manager has framed the window and the frame has come to rest.
bool framed(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    QRect last;
    int still = 0;
    while (waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QRect frame = window.frameGeometry();
        const bool titled = window.windowHandle() && window.windowHandle()->frameMargins().top() >= 10;
        still = titled && frame == last ? still + 1 : 0;
        last = frame;
        if (still >= 10)
            return true;
        QTest::qWait(20);
    }
    return false;
}

bool onScreen(const char* name, QWidget& window) {
    const QRect room = window.screen()->availableGeometry();
    const QMargins frame = window.windowHandle()->frameMargins();
    const bool inside = room.contains(window.frameGeometry());
    std::printf("%s: frame %s (title bar %d, border %d) on %s: %s\n", name,
                qPrintable(shown(window.frameGeometry())), frame.top(), frame.left(), qPrintable(shown(room)),
                inside ? "on the screen" : "NOT on the screen");
    return inside;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: framed_windows <project.zbr>\n");
        return 2;
    }
    QTemporaryDir dir;
    zob::MainWindow w(zob::RootDir(), (dir.path() + "/user").toStdString(), argv[1]);
    w.show();
    if (!framed(w)) {
        std::fprintf(stderr, "the main window got no frame: is a window manager running?\n");
        return 1;
    }
    bool ok = onScreen("main window", w);

    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) {
        std::fprintf(stderr, "the main window did not become active\n");
        return 1;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    zob::Tfrm_instellingen& settings = w.settingsWindow();
    if (!settings.isVisible() || !framed(settings)) {
        std::fprintf(stderr, "F5 showed no framed view settings window\n");
        return 1;
    }
    ok = onScreen("view settings window, first shown", settings) && ok;
    // Shown again, it knows its frame.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    if (!settings.isVisible() || !framed(settings))
        return 1;
    ok = onScreen("view settings window, shown again", settings) && ok;
    return ok ? 0 : 1;
}
