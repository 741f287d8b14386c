#pragma once

#include "cad/lc_api.h"
#include "cad/objects.h"
#include "cad/window.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

class QEventLoop;

namespace zob::cad {

// Shows an engine window: paints its drawing, turns Qt input into the window's input and runs its
// interactive commands in a nested event loop. The static scene is kept in an image and painted again
// only when the drawing or the view changed; selection, grips and rubber bands are painted over it.
class CanvasWidget : public QWidget, public WindowAttachment {
    Q_OBJECT
public:
    CanvasWidget(Window& window, QWidget* parent);
    ~CanvasWidget() override;

    // The engine window shown, none once it is gone with its engine.
    Window* window() const { return window_; }

    void placeAt(const QRect& geometry) override;
    void repaint() override;
    void takeFocus() override;
    void waitForCommandEnd() override;
    void commandEnded() override;
    void windowGone() override;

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

    Window* window_;
    QImage scene_;
    unsigned long long sceneRevision_ = 0;
    QPointF sceneCentre_;
    double sceneScale_ = 0;
    QEventLoop* commandLoop_ = nullptr;
};

} // namespace zob::cad

// Makes a window of the bound engine, shown by a canvas widget inside parent.
int lcCreateWindow(QWidget* parent, int x, int y, int style, int width, int height);
