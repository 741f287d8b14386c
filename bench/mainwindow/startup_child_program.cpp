// The program as the user starts it, until its main window has been painted once.

#include "app/program.h"
#include "first_paint.h"

#include <QMainWindow>

#include <memory>

int main(int argc, char* argv[]) {
    zob::bench::report("main", zob::bench::monotonic_ns());
    QApplication app(argc, argv);
    std::unique_ptr<zob::bench::FirstPaint> watch;
    return zob::run_program(app, [&](QMainWindow& window) { watch = std::make_unique<zob::bench::FirstPaint>(window); });
}
