#pragma once

#include "cad/lc_api.h"
#include "cad/objects.h"
#include "cad/window.h"

#include <QImage>
#include <QPointF>
#include <QThreadPool>
#include <QWidget>
#include <vector>

class QEventLoop;

namespace zob::cad {

// Shows an engine window: paints its drawing, turns Qt input into the window's input and runs its
// interactive commands in a nested event loop. The static scene is kept in an image; when the drawing
// changed, only the parts it changed in are painted again, and all of it when the view moved. Selection,
// grips and rubber bands are painted over it.
class CanvasWidget : public QWidget, public WindowAttachment {
    Q_OBJECT
public:
    CanvasWidget(Window& window, QWidget* parent);
    ~CanvasWidget() override;

    // The engine window shown, none once it is gone with its engine.
    Window* window() const { return window_; }
    // How often the scene was painted whole, not only where it changed.
    int wholeScenePaints() const { return wholeScenePaints_; }

    void placeAt(const QRect& geometry) override;
    void repaint() override;
    void takeFocus() override;
    void waitForCommandEnd() override;
    void commandEnded() override;
    void windowGone() override;
    void showAids(const std::string& text) override;
    void searchByName() override;

signals:
    // A drawing aid was switched by its key, for the program's status line.
    void aidsShown(const QString& text);
    // The search of objects by name was asked for, which the program shows.
    void nameSearchAsked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void deliver(const InputEvent& event);
    // Brings the scene image up to the drawing; false when it must be painted whole.
    bool repaintChanges(Drawing& drawing, const Viewport& viewport);
    // Paints the scene into the scene image within the given pixels, bands on several threads at once;
    // bands must not share a row of pixels.
    int paintingThreads() const { return painters_.maxThreadCount() + 1; }
    void paintBands(Drawing& drawing, const Viewport& viewport, const std::vector<std::vector<QRect>>& bands);

    Window* window_;
    QImage scene_;
    // The drawing the scene shows, and at which of its revisions.
    Handle sceneDrawing_ = 0;
    unsigned long long sceneRevision_ = 0;
    QPointF sceneCentre_;
    double sceneScale_ = 0;
    std::vector<QRectF> changes_;
    int wholeScenePaints_ = 0;
    // Paints bands of the scene next to the widget's own thread.
    QThreadPool painters_;
    QEventLoop* commandLoop_ = nullptr;
};

} // namespace zob::cad

// Makes a window of the bound engine, shown by a canvas widget inside parent.
int lcCreateWindow(QWidget* parent, int x, int y, int style, int width, int height);
