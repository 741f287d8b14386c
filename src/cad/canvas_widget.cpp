#include "cad/canvas_widget.h"

#include "cad/current_engine.h"
#include "cad/drawing.h"
#include "cad/engine.h"
#include "cad/renderer.h"

#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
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

// Side of the tiles changes are gathered on; bands of the scene are painted in whole rows of them.
constexpr int kTile = 64;

} // namespace

CanvasWidget::CanvasWidget(Window& window, QWidget* parent) : QWidget(parent), window_(&window) {
    // The widget's own thread paints a band too.
    painters_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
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

void CanvasWidget::showAids(const std::string& text) {
    emit aidsShown(QString::fromStdString(text));
}

void CanvasWidget::searchByName() {
    emit nameSearchAsked();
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
    // Revisions count the changes of one drawing: another drawing's say nothing about the scene held.
    const bool sameView = sceneDrawing_ == drawing.handle() && scene_.size() == pixels &&
                          sceneCentre_ == viewport.centre() && sceneScale_ == viewport.scale();
    if (sameView && sceneRevision_ != drawing.revision() && repaintChanges(drawing, viewport)) {
        sceneRevision_ = drawing.revision();
    } else if (!sameView || sceneRevision_ != drawing.revision()) {
        scene_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        scene_.setDevicePixelRatio(devicePixelRatioF());
        // A band for each row of tiles: more bands than threads, so that a thread held up leaves less
        // to the others.
        const QRect all(QPoint(0, 0), viewport.size());
        std::vector<std::vector<QRect>> bands;
        for (int top = 0; top < all.height(); top += kTile)
            bands.push_back({QRect(0, top, all.width(), kTile) & all});
        paintBands(drawing, viewport, bands);
        ++wholeScenePaints_;
        sceneDrawing_ = drawing.handle();
        sceneRevision_ = drawing.revision();
        sceneCentre_ = viewport.centre();
        sceneScale_ = viewport.scale();
    }
    painter.drawImage(0, 0, scene_);
    Renderer::paintOverlay(painter, *w);
}

void CanvasWidget::paintBands(Drawing& drawing, const Viewport& viewport,
                              const std::vector<std::vector<QRect>>& bands) {
    Renderer::prepareToPaint(drawing);
    // Every thread, this one too, takes the next band not yet taken until none is left; this one waits only
    // for bands taken, so threads that get no processor in time cost nothing. A thread that starts late
    // finds no band left and touches nothing but the shared counts.
    struct Shared {
        std::atomic<std::size_t> next{0};
        std::mutex mutex;
        std::condition_variable finished;
        std::size_t done = 0;
    };
    const auto shared = std::make_shared<Shared>();
    const std::size_t count = bands.size();
    uchar* const pixels = scene_.bits();
    auto work = [&drawing, &viewport, &bands, this, pixels, count](Shared& state) {
        std::optional<QImage> target;
        std::optional<QPainter> painter;
        std::size_t painted = 0;
        for (std::size_t b; (b = state.next.fetch_add(1)) < count; ++painted) {
            if (!painter) {
                // A painter needs its device to itself: each thread paints through an image of its own on
                // the scene's pixels.
                target.emplace(pixels, scene_.width(), scene_.height(), scene_.bytesPerLine(), scene_.format());
                target->setDevicePixelRatio(scene_.devicePixelRatio());
                painter.emplace(&*target);
            }
            for (const QRect& area : bands[b])
                Renderer::paintSceneArea(*painter, drawing, viewport, area);
        }
        painter.reset();
        if (painted == 0)
            return;
        const std::lock_guard lock(state.mutex);
        state.done += painted;
        if (state.done == count)
            state.finished.notify_all();
    };
    // A drawing without entities paints its background and grid only: waking threads costs more than that.
    const int helpers = drawing.entities().empty()
                            ? 0
                            : static_cast<int>(std::min<std::size_t>(count, static_cast<std::size_t>(paintingThreads()))) - 1;
    for (int i = 0; i < helpers; ++i)
        painters_.start([shared, work] { work(*shared); });
    work(*shared);
    std::unique_lock lock(shared->mutex);
    shared->finished.wait(lock, [&] { return shared->done == count; });
}

bool CanvasWidget::repaintChanges(Drawing& drawing, const Viewport& viewport) {
    if (!drawing.changedSince(sceneRevision_, changes_))
        return false;
    // The changed pixels, gathered on tiles: many small changes make a few areas to paint.
    const QSize view = viewport.size();
    const int columns = (view.width() + kTile - 1) / kTile;
    const int rows = (view.height() + kTile - 1) / kTile;
    if (columns <= 0 || rows <= 0)
        return true;
    std::vector<char> dirty(static_cast<std::size_t>(columns) * rows, 0);
    int count = 0;
    // Changes wholly out of view touch no pixel; two pixels more than the pens reach keep rounding on the
    // safe side.
    const double slack = (Renderer::changeMargin(drawing) + 2) / viewport.scale();
    const QRectF near = viewport.visibleWorld().normalized().adjusted(-slack, -slack, slack, slack);
    for (const QRectF& area : changes_) {
        if (area.right() < near.left() || area.left() > near.right() || area.bottom() < near.top() ||
            area.top() > near.bottom())
            continue;
        const QRect pixels = Renderer::changedPixels(drawing, viewport, area);
        if (pixels.isEmpty())
            continue;
        for (int r = pixels.top() / kTile; r <= pixels.bottom() / kTile; ++r)
            for (int c = pixels.left() / kTile; c <= pixels.right() / kTile; ++c) {
                char& tile = dirty[static_cast<std::size_t>(r) * columns + c];
                count += tile == 0;
                tile = 1;
            }
        // Painting most of the tiles one by one costs more than painting the whole.
        if (count * 2 > columns * rows)
            return false;
    }
    // A band for each row of tiles: no two threads write one row of pixels.
    std::vector<std::vector<QRect>> bands;
    for (int r = 0; r < rows; ++r) {
        std::vector<QRect> band;
        for (int c = 0; c < columns; ++c) {
            if (dirty[static_cast<std::size_t>(r) * columns + c] == 0)
                continue;
            // A run of changed tiles in a row is painted in one go.
            int end = c;
            while (end + 1 < columns && dirty[static_cast<std::size_t>(r) * columns + end + 1] != 0)
                ++end;
            band.push_back(QRect(c * kTile, r * kTile, (end - c + 1) * kTile, kTile) & QRect(QPoint(0, 0), view));
            c = end;
        }
        if (!band.empty())
            bands.push_back(std::move(band));
    }
    paintBands(drawing, viewport, bands);
    return true;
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
