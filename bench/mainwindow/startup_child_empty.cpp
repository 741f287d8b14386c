// The floor of the start-up benchmark: a plain, empty Qt main window of the program's size, until it
// has been painted once. With the argument "text" it shows one line of text, and so pays for setting
// up the fonts, as every window with text does.

#include "first_paint.h"

#include <QLabel>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char* argv[]) {
    zob::bench::report("main", zob::bench::monotonic_ns());
    QApplication app(argc, argv);
    QMainWindow window;
    const QSize design(1471, 910);
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                       : QRect(QPoint(0, 0), design);
    window.resize(design.boundedTo(screen.size()));
    if (argc > 1 && QString(argv[1]) == "text")
        window.setCentralWidget(new QLabel("Zobrelin"));
    window.show();
    zob::bench::FirstPaint watch(window);
    return QApplication::exec();
}
