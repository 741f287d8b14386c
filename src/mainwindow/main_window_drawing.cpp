// The main window's part of the drawing engine: starting it on the drawing panel, the drawing of a new
// model, the model put on the canvas and read back from it, and showing the objects of an issue.

#include "cad/canvas_widget.h"
#include "cad/lc_api.h"
#include "drawing/drawing_setup.h"
#include "drawing/full_redraw.h"
#include "drawing/rebuild.h"
#include "drawing/redraw.h"
#include "drawing/sync.h"
#include "drawing/zoom.h"
#include "issues_list.h"
#include "main_window.h"
#include "util/paths.h"
#include "window_drawing.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <filesystem>
#include <system_error>

namespace zob {

void MainWindow::startEngine(const std::string& userData) {
    lcPropPutBool(0, 155, 1);
    // The per-user data folder sits in the application-data folder, next to the engine's own.
    const std::string engineFolder = find_path(userData) + "/LiteCAD_SDIMain";
    std::error_code ignored; // the engine works without its folder; it only keeps settings there
    std::filesystem::create_directories(engineFolder, ignored);
    lcInitialize(engineFolder);

    draw_.hLcWnd = lcCreateWindow(drawpanel_, 0, 0, 1000, width() - 10, height());
    // The engine's own keys switch its drawing aids; the status line shows what they did.
    if (auto* canvas = drawpanel_->findChild<cad::CanvasWidget*>()) {
        connect(canvas, &cad::CanvasWidget::aidsShown, ED_STATUS_, &QLineEdit::setText);
        connect(canvas, &cad::CanvasWidget::nameSearchAsked, this, [this] { miZoekClick(); });
        // Only the canvas handles the drawing's keys: whatever focuses the frame focuses the canvas.
        drawpanel_->setFocusProxy(canvas);
    }
    draw_.hLcDrw = lcCreateDrawing();
    int v = lcDrwGetFirstObject(draw_.hLcDrw, LC_OBJ_VIEW);
    lcPropPutStr(draw_.hLcDrw, 414, "0,0,0");
    lcWndSelectView(draw_.hLcWnd, v);
    lcPropPutStr(draw_.hLcDrw, 1278, "200,200,0");
    lcPropPutStr(draw_.hLcDrw, 432, "50");
    lcPropPutStr(v, 1277, "200,200,0");
    v = lcDrwGetFirstObject(draw_.hLcDrw, LC_OBJ_VIEW);
    lcPropPutInt(v, 1284, 39);
    lcPropPutBool(v, 1283, 1);
    lcPropPutBool(v, 1013, 1);
    lcPropPutInt(0, 103, 3);
    put_engine_switches();
    lcPropPutBool(v, 1282, 0);
    lcPropPutBool(v, 1281, 0);
    FormResize();
}

void MainWindow::newDrawing() {
    make_drawing(draw_);
}

void MainWindow::FormResize() {
    if (draw_.hLcWnd == 0)
        return;
    lcWndResize(draw_.hLcWnd, 0, 0, drawpanel_->width(), drawpanel_->height() - ED_STATUS_->height());
}

void MainWindow::selectEntity(int id, bool select) {
    const int ent = lcDrwGetEntByID(draw_.hLcDrw, id);
    if (ent > 0)
        lcBlockSelectEnt(modelSpace(), ent, select ? 1 : 0);
}

int MainWindow::modelSpace() const {
    return lcDrwGetFirstObject(draw_.hLcDrw, LC_OBJ_BLOCK);
}

void MainWindow::clearDrawingSelection() {
    lcBlockUnselect(modelSpace());
}

void MainWindow::selectIssueObjects(const Tfout& entry, bool skipFireArea) {
    if (entry.o1 > 0) {
        const TVerbinding& v = model_.verbindingen[entry.o1];
        selectEntity(v.viewid, true);
        // The selection event selects a line with its name text and would drop both when the text
        // goes; the list shows the line alone.
        model_.select_event_aan = false;
        for (int text : {v.textid, v.textid2})
            if (text > 0)
                selectEntity(text, false);
        model_.select_event_aan = true;
    }
    for (int g : {entry.o2, entry.o3}) {
        if (g <= 0 || (skipFireArea && g == model_.brand_Gindex))
            continue;
        selectEntity(model_.gebieden[g].id, true);
        if (!skipFireArea)
            selectEntity(model_.gebieden[g].textid, true);
    }
}

void MainWindow::zoomToIssue(const Tfout& entry) {
    if (auto square = issue_zoom_square(model_, entry)) {
        calcPanel_.panel_rekenen->setVisible(true);
        lcWndZoomRect(draw_.hLcWnd, square->x0, square->y0, square->x1, square->y1);
    }
}

void MainWindow::toolbutton6Execute() {
    full_redraw(drawing_->context);
}

void MainWindow::btn_draw_lijn_gebiedExecute() {
    zob::btn_draw_lijn_gebiedExecute(model_, calc_, draw_, *ui_);
}

void MainWindow::Button2Click() {
    zob::Button2Click(draw_);
}

void MainWindow::toolbutton17Execute() {
    take_scenario_items(drawing_->context);
    zob::toolbutton17Execute(model_, calc_, draw_);
}

void MainWindow::miHertekenenClick() {
    btRedrawClick();
}

void MainWindow::btRedrawClick() {
    zob::btRedrawClick(model_, calc_, draw_, *ui_);
    setWindowTitle(QString::fromStdString("Zobrelin " + model_.versie));
    pages_->PageControl1->setCurrentWidget(pages_->project.panel_project);
    issueLines_ = {};
    showIssueLines({kNoIssuesLine});
    showDrawingTools();
    calcPanel_.lbl_uptodate->show();
}

void MainWindow::syncFromDrawing() {
    const bool wasUpToDate = model_.up_to_date;
    vastleggen_coords(model_, draw_);
    if (wasUpToDate && !model_.up_to_date)
        calcPanel_.lbl_uptodate->show();
}

} // namespace zob
