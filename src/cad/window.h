#pragma once

#include "cad/input_event.h"
#include "cad/objects.h"
#include "cad/viewport.h"

#include <QPointF>
#include <QRect>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace zob::cad {

class Command;
class Drawing;
class Engine;

// What a canvas widget does for the window it shows.
class WindowAttachment {
public:
    virtual ~WindowAttachment() = default;
    virtual void placeAt(const QRect& geometry) = 0;
    virtual void repaint() = 0;
    virtual void takeFocus() = 0;
    // Runs the window system's events until the window's command has ended.
    virtual void waitForCommandEnd() = 0;
    virtual void commandEnded() = 0;
    // The window is gone with its engine; the attachment must not reach it any more.
    virtual void windowGone() = 0;
    // The drawing aids changed by their keys; text names the one changed and its state.
    virtual void showAids(const std::string& text) { static_cast<void>(text); }
    // Ctrl+F9 asks for the objects of the drawing to be found by their names.
    virtual void searchByName() {}
};

// The drawing aids the function keys switch: F2 ortho snap, F3 snap to objects, F7 the grid shown and
// F9 snap to the grid. The grid's two belong to the drawing's view, the others to the window.
inline constexpr int kKeyOrtho = 113;
inline constexpr int kKeyObjectSnap = 114;
inline constexpr int kKeyGridShown = 118;
inline constexpr int kKeyGridSnap = 120;
// With Ctrl, the key of the search of objects by name.
inline constexpr int kKeyNameSearch = kKeyGridSnap;

// A view onto a drawing in a window of given pixel size, with the input handling of the canvas: picking
// and selecting, grips, panning and zooming, and the interactive commands. Works without any widget;
// a canvas widget attaches to show it and to feed it input.
class Window {
public:
    // Distance in pixels within which points snap and entities are picked.
    static constexpr double kSnapPixels = 8;
    static constexpr double kPickPixels = 5;

    Window(Engine& engine, Handle handle);
    ~Window();

    Handle handle() const { return handle_; }
    Engine& engine() { return engine_; }
    Viewport& viewport() { return viewport_; }
    const Viewport& viewport() const { return viewport_; }
    Drawing* drawing() const { return drawing_; }
    void showDrawing(Drawing* drawing);

    void setGeometry(const QRect& geometry);
    // The widget showing the window was resized by its own layout.
    void viewResized(QSize size);
    void setFocus();
    void requestRepaint();
    void attach(WindowAttachment* attachment) { attachment_ = attachment; }
    WindowAttachment* attachment() const { return attachment_; }

    void zoomRect(double left, double bottom, double right, double top);
    void zoomExtents();

    // The topmost pickable entity at the pixel, or none.
    Entity* entityAt(QPointF pixel);
    // The point a click at the pixel stands for: a nearby vertex or end point (with snap to objects),
    // else the grid point (with snap to the grid), else the point itself; with ortho snap a point that
    // is not an object's is then kept level or plumb with the running command's base point.
    QPointF snap(QPointF pixel);
    bool orthoSnap() const { return ortho_; }
    bool objectSnap() const { return objectSnap_; }

    // Input, in the order it happens. Each raises its event first and then acts, unless a key event
    // was marked handled.
    void handle(const InputEvent& event);
    // Input that lcWndExeCommand feeds to its command before it waits for the window system; what is
    // left when the command ends is handled after it.
    void queueInput(const InputEvent& event) { script_.push_back(event); }

    // Starts an interactive command and returns at once; 403 zooms and finishes at once. False for an
    // unknown command, without a drawing, or while another command runs.
    bool startCommand(int command, int argument);
    // Starts a command and returns when it has ended.
    bool executeCommand(int command, int argument);
    bool commandRunning() const { return command_ != nullptr; }
    const Command* command() const { return command_.get(); }
    void endCommand();

    // Transient state the canvas paints over the drawing. The cursor is the point a click there would
    // take (snap), so that the rubber band shows what the click draws.
    QPointF cursorWorld() const { return cursorWorld_; }
    bool cursorInside() const { return cursorInside_; }
    std::optional<QRectF> selectionBox() const;
    bool selectionBoxCrossing() const;
    struct GripDrag {
        Handle entity = 0;
        int grip = 0;
        QPointF from;
        QPointF to;
    };
    const std::optional<GripDrag>& gripDrag() const { return gripDrag_; }

private:
    // point: where the event's pixel snaps to (snap).
    void press(const InputEvent& event, QPointF point);
    void release(const InputEvent& event);
    void move(const InputEvent& event, QPointF point);
    void key(const InputEvent& event);
    void finishGripDrag();
    void finishBox(QPointF pixel);
    bool startGripDrag(QPointF pixel);
    void applyGrip(Entity& entity, int grip, QPointF to);
    // Switches a drawing aid by its key; false for any other key.
    bool switchAid(const InputEvent& event);

    Engine& engine_;
    Handle handle_;
    Viewport viewport_;
    Drawing* drawing_ = nullptr;
    WindowAttachment* attachment_ = nullptr;
    std::unique_ptr<Command> command_;
    std::deque<InputEvent> script_;

    QPointF cursorPixel_;
    QPointF cursorWorld_;
    bool cursorInside_ = false;
    std::optional<QPointF> boxStart_;
    QPointF boxEnd_;
    std::optional<GripDrag> gripDrag_;
    std::optional<QPointF> panFrom_;
    bool ortho_ = false;
    bool objectSnap_ = true;
};

} // namespace zob::cad
