// Imports a two-page PDF as floor plans in the real window, generates a stairwell block with
// "Sneltrap", computes every scenario, steps the results to 01'00 and saves a picture of the window.
// Usage: import_and_generate <picture.png>

#include "mainwindow/main_window.h"
#include "mainwindow/quick_stairwell_dialog.h"
#include "util/paths.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Answers both import questions at once, so the import runs without a user; neither answer is ever
// an empty optional.
class Choices : public zob::ImportDialogs {
public:
    std::string file;
    std::optional<std::string> chooseFile() override { return file; }
    std::optional<zob::PdfSchaal> askScale() override { return zob::PdfSchaal{100, false}; }
};

// Two A3 landscape pages with a floor outline, a corridor and rooms, as an architect's plan might be.
void writePlan(const QString& file) {
    QPdfWriter writer(file);
    // At 72 dots per inch one painter unit is one point. A3 landscape is about 1190 x 842 points,
    // so the outline from (100, 150) to (1100, 650) fits on the page.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A3));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins({});
    QPainter painter(&writer);
    for (int page = 0; page < 2; ++page) {
        // The writer starts on its first page, so a new page is only needed before the second;
        // asking for one each time would leave a blank page in front.
        if (page > 0)
            writer.newPage();
        painter.setPen(QPen(Qt::black, 4));
        painter.drawRect(100, 150, 1000, 500);
        painter.setPen(QPen(Qt::black, 2));
        // Walls at x = 300, 500, 700 and 900 make five rooms; 1100 is left out because the outline
        // already draws that side.
        for (int x = 300; x < 1100; x += 200)
            painter.drawLine(x, 150, x, 350);
        painter.drawLine(100, 350, 1100, 350);
        painter.drawLine(100, 450, 1100, 450);
        painter.setFont(QFont("Liberation Sans", 28));
        painter.drawText(120, 120, page == 0 ? "Begane grond" : "1e verdieping");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: import_and_generate <picture.png>\n");
        return 2;
    }
    const QString picture = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    // The directory is declared before the window, so it is removed only after the window is
    // destroyed.
    zob::MainWindow w(zob::RootDir(), (dir.path() + "/user").toStdString());
    w.show();
    QApplication::processEvents();

    QStringList messages;
    QTimer answer;
    // A modal dialog keeps its caller waiting in a nested event loop. The timer still fires there,
    // which lets it answer the dialog and hand control back to the steps below.
    QObject::connect(&answer, &QTimer::timeout, [&messages] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            messages << box->text();
            box->accept();
        } else if (auto* trap = qobject_cast<zob::Tautotrapform*>(modal); trap && trap->isVisible()) {
            trap->field("Edit6")->setText("2");
            trap->findChild<QPushButton*>("Button1")->click();
        }
    });
    answer.start(20);

    auto choices = std::make_unique<Choices>();
    // The path is set and the plan written before the move below, which leaves this pointer empty.
    choices->file = (dir.path() + "/plan.pdf").toStdString();
    writePlan(QString::fromStdString(choices->file));
    w.setImportDialogs(std::move(choices));
    zob::Model& m = w.model();
    m.savebestand = (dir.path() + "/gebouw.zbr").toStdString();
    m.savepath = dir.path().toStdString() + "/";

    w.action("importbitmap")->trigger();
    w.action("btQuickTrapClick")->trigger();
    w.calculationPanel().all_btn_all->click();
    QSlider* slider = w.calculationPanel().TrackBar1;
    slider->setValue(std::min(slider->maximum(), 2));
    QApplication::processEvents();

    for (const QString& text : messages)
        std::printf("message: %s\n", qPrintable(text));
    // Plans are numbered from 1, and the count is tested first because at() throws on a missing
    // element.
    std::printf("plans %d (%.1f x %.1f), areas %d, connections %d, scenarios %d, time %s\n", m.nrfiguren,
                m.nrfiguren > 0 ? m.figuren.at(1).w : 0.0, m.nrfiguren > 0 ? m.figuren.at(1).h : 0.0,
                m.nrgebieden, m.nrverbindingen, w.calculationPanel().combo_brand->count(),
                w.calculationPanel().lblTijd->text().toUtf8().constData());
    // Grabs the whole screen and cuts out the window with its frame.
    if (!w.screen()->grabWindow(0).copy(w.frameGeometry()).save(picture))
        return 1;
    // Expects one plan per page. A message box fails the run even though the timer dismissed it.
    return m.nrfiguren == 2 && m.nrgebieden == 6 && m.up_to_date && messages.isEmpty() ? 0 : 1;
}
