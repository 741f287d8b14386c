// Draws a small building with the tool bar of the real window, computes every scenario, steps the
// results to a later time and saves a picture of the window. Usage: draw_building <picture.png>

#include "cad/lc_api.h"
#include "mainwindow/main_window.h"
#include "util/paths.h"
#include "support/invariants.h"
#include "support/modal_answerer.h"
#include "support/scripted_clicks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_building <picture.png>\n");
        return 2;
    }
    const QString picture = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    zob::MainWindow w(zob::RootDir(), (dir.path() + "/user").toStdString());
    w.show();
    QApplication::processEvents();

    // Message boxes are read and closed; the label prompt gets its text.
    zob::test::ModalAnswerer answerer;
    answerer.labelText = "Begane grond";
    const QStringList& messages = answerer.texts;

    zob::WindowDrawing& drawing = w.drawing();
    const int wnd = drawing.context.state.hLcWnd;
    lcWndZoomRect(wnd, -250, -100, 250, 100);
    auto tool = [&](const char* command, const std::vector<std::pair<double, double>>& points) {
        zob::test::queue_clicks_and_escape(wnd, points);
        w.action(command)->trigger();
    };
    // Three rooms of 10 by 8 metres in a row, doors between them, an exit at the far end and a label.
    tool("toolbutton10", {{-10, 0}, {0, 8}});
    // Close enough that a door end is not drawn to a room's corner.
    lcWndZoomRect(wnd, -14, -6, 26, 14);
    tool("toolbutton10", {{0, 0}, {10, 8}});
    tool("toolbutton10", {{10, 0}, {20, 8}});
    tool("toolbutton7", {{-1.5, 4}, {1.5, 4}});
    tool("toolbutton7", {{8.5, 4}, {11.5, 4}});
    tool("toolbutton4", {{18.5, 2}, {22, 2}});
    tool("BitBtn9Click", {{-9, 9.5}, {1, 11.5}});

    // The persons of each room and the width of the second door are typed into the side panel and
    // applied, as a user does after selecting the object on the canvas.
    zob::Model& m = w.model();
    if (const std::string problems = zob::test::problems_text(m, drawing.context.state.hLcDrw); !problems.empty()) {
        std::fprintf(stderr, "after drawing:\n%s", problems.c_str());
        return 1;
    }
    const int block = zob::model_space(drawing.context.state);
    auto selectOnly = [&](int id) {
        lcBlockUnselect(block);
        lcBlockSelectEnt(block, lcDrwGetEntByID(drawing.context.state.hLcDrw, id), 1);
    };
    QPushButton* toepassen = w.findChild<QPushButton*>("btn_toepassen");
    for (int i = 1; i <= m.nrgebieden; ++i) {
        selectOnly(m.gebieden.at(i).id);
        w.pages().gebied().ed_Gpersonen->setText(QString::number(40 * i));
        toepassen->click();
    }
    selectOnly(m.verbindingen.at(2).viewid);
    w.pages().verbinding().ed_Vbreedheen->setText("1,2");
    toepassen->click();

    w.calculationPanel().all_btn_all->click();
    QSlider* slider = w.calculationPanel().TrackBar1;
    slider->setValue(std::min(slider->maximum(), 2));
    QApplication::processEvents();

    for (const QString& text : messages)
        std::printf("message: %s\n", qPrintable(text));
    std::printf("areas %d, connections %d, scenarios %d, slider %d of %d, up to date %d\n", m.nrgebieden,
                m.nrverbindingen, w.calculationPanel().combo_brand->count(), slider->value(),
                slider->maximum(), m.up_to_date ? 1 : 0);
    std::printf("persons %d %d %d, second door %.2f m\n", m.gebieden.at(1).personen, m.gebieden.at(2).personen,
                m.gebieden.at(3).personen, m.verbindingen.at(2).breedheen);
    // The middle room selected: the side panel shows what was applied.
    selectOnly(m.gebieden.at(2).id);
    QApplication::processEvents();
    auto save = [&w](const QString& file) {
        return w.screen()->grabWindow(0).copy(w.frameGeometry()).save(file);
    };
    if (!save(picture))
        return 1;
    // The same step with a fire in the middle room, the list's second fire area: its picture sits next
    // to the first one.
    QComboBox* scenarios = w.calculationPanel().combo_brand;
    scenarios->setCurrentIndex(2);
    emit scenarios->activated(2);
    slider->setValue(std::min(slider->maximum(), 2));
    QApplication::processEvents();
    std::printf("fire in %s\n", m.gebieden.at(m.brand_Gindex).naam.c_str());
    if (!save(QString(picture).replace(".png", "_brand.png")))
        return 1;
    return m.up_to_date && slider->maximum() > 0 ? 0 : 1;
}
