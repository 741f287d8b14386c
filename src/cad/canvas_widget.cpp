#include "cad/canvas_widget.h"

#include "cad/current_engine.h"
#include "cad/drawing.h"
#include "cad/engine.h"
#include "cad/renderer.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace zob::cad {

namespace {

int buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return kLeftButton;
    case Qt::RightButton:
        return kRightButton;
    case Qt::MiddleButton:
        return kMiddleButton;
    default:
        return 0;
    }
}

int flagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    int flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= kFlagLeft;
    if (buttons & Qt::RightButton)
        flags |= kFlagRight;
    if (buttons & Qt::MiddleButton)
        flags |= kFlagMiddle;
    if (modifiers & Qt::ShiftModifier)
        flags |= kFlagShift;
    if (modifiers & Qt::ControlModifier)
        flags |= kFlagControl;
    return flags;
}

// The Windows virtual-key code of a Qt key, 0 for keys without one.
int virtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
        key == Qt::Key_Space)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_End:
        return 35;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        return 0;
    }
}

InputEvent mouseInput(InputEvent::Type type, const QMouseEvent& event) {
    InputEvent input;
    input.type = type;
    input.button = buttonOf(event.button());
    input.flags = flagsOf(event.buttons(), event.modifiers());
    input.pixel = event.position();
    input.shift = event.modifiers() & Qt::ShiftModifier;
    input.ctrl = event.modifiers() & Qt::ControlModifier;
    return input;
}

} // namespace

CanvasWidget::CanvasWidget(Window& window, QWidget* parent) : QWidget(parent), window_(&window) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    window.attach(this);
}

CanvasWidget::~CanvasWidget() {
    if (commandLoop_ != nullptr)
        commandLoop_->quit();
    if (window_ != nullptr && window_->attachment() == this)
        window_->attach(nullptr);
}

void CanvasWidget::windowGone() {
    window_ = nullptr;
    if (commandLoop_ != nullptr)
        commandLoop_->quit();
    update();
}

void CanvasWidget::placeAt(const QRect& geometry) {
    setGeometry(geometry);
}

void CanvasWidget::repaint() {
    update();
}

void CanvasWidget::takeFocus() {
    setFocus(Qt::OtherFocusReason);
}

void CanvasWidget::waitForCommandEnd() {
    Window* w = window();
    if (w == nullptr || !w->commandRunning() || commandLoop_ != nullptr)
        return;
    QEventLoop loop;
    commandLoop_ = &loop;
    loop.exec();
    commandLoop_ = nullptr;
}

void CanvasWidget::commandEnded() {
    if (commandLoop_ != nullptr)
        commandLoop_->quit();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Window* w = window();
    if (w == nullptr || w->drawing() == nullptr) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    Drawing& drawing = *w->drawing();
    const Viewport& viewport = w->viewport();
    const QSize pixels = size() * devicePixelRatioF();
    if (scene_.size() != pixels || sceneRevision_ != drawing.revision() ||
        sceneCentre_ != viewport.centre() || sceneScale_ != viewport.scale()) {
        scene_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        scene_.setDevicePixelRatio(devicePixelRatioF());
        QPainter scenePainter(&scene_);
        Renderer::paintScene(scenePainter, drawing, viewport);
        sceneRevision_ = drawing.revision();
        sceneCentre_ = viewport.centre();
        sceneScale_ = viewport.scale();
    }
    painter.drawImage(0, 0, scene_);
    Renderer::paintOverlay(painter, *w);
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
    if (Window* w = window())
        w->viewResized(size());
}

void CanvasWidget::deliver(const InputEvent& event) {
    if (Window* w = window())
        w->handle(event);
    update();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    deliver(mouseInput(InputEvent::Type::Press, *event));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    deliver(mouseInput(InputEvent::Type::Release, *event));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    InputEvent input = mouseInput(InputEvent::Type::Move, *event);
    // A move names the buttons held, the middle one for panning.
    if (event->buttons() & Qt::MiddleButton)
        input.button = kMiddleButton;
    else if (event->buttons() & Qt::LeftButton)
        input.button = kLeftButton;
    deliver(input);
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    deliver(mouseInput(InputEvent::Type::DoubleClick, *event));
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    InputEvent input;
    input.type = InputEvent::Type::Wheel;
    input.pixel = event->position();
    input.wheelDelta = event->angleDelta().y();
    deliver(input);
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    const int key = virtualKey(event->key());
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    InputEvent input;
    input.type = InputEvent::Type::Key;
    input.key = key;
    input.ctrl = event->modifiers() & Qt::ControlModifier;
    input.shift = event->modifiers() & Qt::ShiftModifier;
    deliver(input);
}

bool CanvasWidget::focusNextPrevChild(bool) {
    // Tab belongs to the drawing's key handling, not to focus changes.
    return false;
}

} // namespace zob::cad

int lcCreateWindow(QWidget* parent, int x, int y, int style, int width, int height) {
    const int handle = lcCreateWindow(static_cast<void*>(nullptr), x, y, style, width, height);
    auto* canvas = new zob::cad::CanvasWidget(*zob::cad::CurrentEngine::get().window(handle), parent);
    canvas->setGeometry(x, y, width, height);
    canvas->show();
    return handle;
}
