// Opens the example building in the real window as the command line does, computes every scenario,
// steps the results to 01'00, saves a picture of the window and checks it: the floor plan, the area
// outlines and the connections must show. Usage: open_example <project.zbr> <picture.png>

#include "mainwindow/main_window.h"
#include "util/paths.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Pixels of the drawing area near the given colour.
int count(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: open_example <project.zbr> <picture.png>\n");
        return 2;
    }
    const QString picture = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir dir;
    zob::MainWindow w(zob::RootDir(), (dir.path() + "/user").toStdString(), argv[1]);
    QStringList messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&messages] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            messages << box->text();
            box->accept();
        }
    });
    answer.start(20);
    w.show();
    // The command line's file opens once the window is shown.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();

    const zob::Model& m = w.model();
    w.calculationPanel().all_btn_all->click();
    QSlider* slider = w.calculationPanel().TrackBar1;
    slider->setValue(std::min(slider->maximum(), 2));
    QApplication::processEvents();
    const QString tijd = w.calculationPanel().lblTijd->text();

    const QImage shot = w.screen()->grabWindow(0).copy(w.frameGeometry()).toImage();
    if (!shot.save(picture))
        return 1;
    const QImage drawing = shot.copy(w.drawPanel()->geometry().translated(w.centralWidget()->pos()));
    const int plan = count(drawing, Qt::white);
    const int areas = count(drawing, QColor(0, 175, 0));
    const int stairs = count(drawing, QColor(175, 175, 250));
    for (const QString& text : messages)
        std::printf("message: %s\n", qPrintable(text));
    std::printf("areas %d, plans %d, scenarios %d, time %s; pixels: plan %d, areas %d, stairwell %d\n",
                m.nrgebieden, m.nrfiguren, w.calculationPanel().combo_brand->count(), qPrintable(tijd), plan,
                areas, stairs);
    const bool ok = messages.isEmpty() && m.nrgebieden == 15 && m.nrfiguren == 1 && m.up_to_date &&
                    w.calculationPanel().combo_brand->count() > 1 && tijd == "01'00 " && plan > 1000 &&
                    areas > 200 && stairs > 50;
    return ok ? 0 : 1;
}
