// The keyboard of another program on a real X server: while another program is active, the end of a
// calculation, the mouse crossing the focus strip and the mouse leaving the view settings window leave
// its keyboard alone; a dialog of this program closed while this program is active gives the keyboard
// back to the drawing. The other program is this executable started a second time; it reports each
// change of its activation on its standard output and activates itself on the line "activeer".
// Usage: other_program_active <project.zbr>

#include "cad/canvas_widget.h"
#include "mainwindow/main_window.h"
#include "mainwindow/view_settings_window.h"
#include "util/paths.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr const char* kOtherProgram = "--ander-programma";
// Where the other program's window stands: clear of this program's windows.
const QRect kOtherWindow(1440, 920, 140, 60);

int runOtherProgram() {
    QWidget window;
    window.setWindowTitle("ander programma");
    auto* typing = new QLineEdit(&window);
    typing->resize(kOtherWindow.size());
    window.setGeometry(kOtherWindow);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
        std::printf("%s\n", state == Qt::ApplicationActive ? "actief" : "niet actief");
        std::fflush(stdout);
    });
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    int asked = 0;
    QObject::connect(&commands, &QSocketNotifier::activated, [&window, &asked] {
        char buffer[64];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            QApplication::quit();
            return;
        }
        // The server refuses a focus request older than the last change of the focus; a changed title
        // brings the program's clock up to date first, as the user's click would.
        window.setWindowTitle(QString("ander programma %1").arg(++asked));
        QTimer::singleShot(100, &window, [&window] { window.activateWindow(); });
    });
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

void waitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void pause(int ms) {
    waitFor([] { return false; }, ms);
}

// The other program and what it has said about its activation.
class OtherProgram {
public:
    OtherProgram() {
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
            while (process_.canReadLine())
                lines_ << QString::fromUtf8(process_.readLine()).trimmed();
        });
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QApplication::applicationFilePath(), {kOtherProgram});
    }
    ~OtherProgram() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000))
            process_.kill();
    }
    bool active() const { return !lines_.isEmpty() && lines_.last() == "actief"; }
    // Activates the other program and waits until it and this program say so.
    bool activate() {
        process_.write("activeer\n");
        waitFor([this] { return active() && QGuiApplication::applicationState() != Qt::ApplicationActive; }, 5000);
        return active() && QApplication::activeWindow() == nullptr;
    }

private:
    QProcess process_;
    QStringList lines_;
};

QPoint centre(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == kOtherProgram)
        return runOtherProgram();
    if (argc < 2) {
        std::fprintf(stderr, "usage: other_program_active <project.zbr>\n");
        return 2;
    }
    QTemporaryDir dir;
    zob::MainWindow w(zob::RootDir(), (dir.path() + "/user").toStdString(), argv[1]);
    w.show();
    w.activateWindow();
    const zob::Model& m = w.model();
    waitFor([&] { return m.nrgebieden > 0 && QApplication::activeWindow() == &w; }, 5000);
    QWidget* canvas = w.drawPanel()->findChild<zob::cad::CanvasWidget*>();
    auto* strip = w.findChild<QWidget*>("panel_refocus");
    if (m.nrgebieden == 0 || QApplication::activeWindow() != &w || !canvas || !strip) {
        std::fprintf(stderr, "the window did not open the project and become active\n");
        return 1;
    }

    bool ok = true;
    const auto check = [&ok](const char* what, bool passed) {
        std::printf("%s: %s\n", passed ? "goed" : "FOUT", what);
        ok = ok && passed;
    };

    // A dialog of the program, closed with Esc while the program is active.
    QTimer escape;
    QObject::connect(&escape, &QTimer::timeout, [&escape] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow())
            return;
        escape.stop();
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focus && dialog->isAncestorOf(focus) ? focus : dialog, &press);
    });
    escape.start(20);
    w.action("Info1Click")->trigger();
    waitFor([&] { return QApplication::activeWindow() == &w && QApplication::focusWidget() == canvas; }, 2000);
    check("na een gesloten dialoog van het programma heeft de tekening het toetsenbord",
          !escape.isActive() && QApplication::activeWindow() == &w && QApplication::focusWidget() == canvas);

    // The view settings window stands beside the drawing, opened while the program was active.
    w.miInstellingClick();
    zob::Tfrm_instellingen& settings = w.settingsWindow();
    waitFor([&] { return settings.isVisible() && QApplication::activeWindow() == &w; }, 2000);
    // Away from the focus strip and the middle of the drawing, where the mouse waits between the cases.
    settings.move(kOtherWindow.left() - settings.frameGeometry().width() - 20, 20);
    QCursor::setPos(centre(canvas));
    pause(200);
    if (settings.frameGeometry().contains(QCursor::pos()) || settings.frameGeometry().intersects(kOtherWindow)) {
        std::fprintf(stderr, "the view settings window stands in the way\n");
        return 1;
    }

    OtherProgram other;
    const auto stillElsewhere = [&](const char* what) {
        pause(700);
        check(what, other.active() && QApplication::activeWindow() == nullptr &&
                        QGuiApplication::applicationState() != Qt::ApplicationActive);
        if (!other.active() && !other.activate())
            std::fprintf(stderr, "the other program could not be activated again\n");
    };
    if (!other.activate()) {
        std::fprintf(stderr, "the other program did not become active\n");
        return 1;
    }

    // The user started the run and went to the other program while it ran: its end is what counts.
    w.calculationPanel().all_btn_all->click();
    check("de berekening is klaar", m.up_to_date);
    stillElsewhere("het einde van een berekening laat het toetsenbord bij het andere programma");

    QCursor::setPos(centre(strip));
    pause(200);
    QCursor::setPos(centre(canvas));
    stillElsewhere("de muis over de focusstrook laat het toetsenbord bij het andere programma");

    QCursor::setPos(centre(&settings));
    pause(200);
    QCursor::setPos(centre(canvas));
    stillElsewhere("de muis uit het instellingenvenster laat het toetsenbord bij het andere programma");

    return ok ? 0 : 1;
}
