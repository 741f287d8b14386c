#pragma once

#include "cad/drawing.h"
#include "cad/handle_table.h"
#include "cad/hooks.h"
#include "cad/objects.h"

#include <QColor>
#include <memory>
#include <string>
#include <vector>

namespace zob::cad {

class Window;

// The engine behind the flat calls: every drawing and window, the handle table, the program's event
// hooks and the engine-wide settings. Owned by whoever makes it; engines side by side share nothing.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    HandleTable& handles() { return handles_; }
    EventHooks hooks;

    // Hints for a walk that writes many entities in a known order, so that the memory waits of the next
    // ones overlap the work on this one: prefetchHandle starts loading a handle's slot, prefetchEntity
    // (best some work later) the entity it names. Neither changes anything; unknown handles are ignored.
    void prefetchHandle(Handle handle) const { handles_.prefetch(handle); }
    void prefetchEntity(Handle handle) const;

    // Drops every drawing, window and hook and restores the default settings; handles given out so far
    // stay unused for good.
    void shutdown();

    Drawing* createDrawing();
    Window* createWindow();
    Drawing* drawing(Handle handle) const { return handles_.get<Drawing>(handle, ObjectKind::Drawing); }
    Window* window(Handle handle) const { return handles_.get<Window>(handle, ObjectKind::Window); }
    Entity* entity(Handle handle) const { return handles_.get<Entity>(handle, ObjectKind::Entity); }
    // The drawing whose model-space block this is.
    Drawing* drawingOfBlock(Handle block) const;
    // The polyline a vertex belongs to and the vertex's place in it.
    Entity* polylineOfVertex(Handle vertex, std::size_t& index) const;

    // Entity creation; each raises the entity-added event before it returns.
    Entity* addLine(Drawing& drawing, double x0, double y0, double x1, double y1);
    Entity* addRect(Drawing& drawing, double cx, double cy, double w, double h, double angle, bool filled);
    Entity* addPolyline(Drawing& drawing, int fitType, bool closed, bool filled,
                        const std::vector<QPointF>& points);
    Entity* addText(Drawing& drawing, EntityKind kind, const std::string& text, double x, double y, int align,
                    double height, double widthFactor, double angle);
    Entity* addImageRef(Drawing& drawing, Image* image, double x, double y, double w, double h, double angle);
    // A copy of source moved by (dx, dy), announced like any new entity.
    Entity* addCopy(const Entity& source, double dx, double dy);

    Handle addVertex(Entity& polyline, Handle after, double x, double y);
    bool deleteVertex(Entity& polyline, Handle vertex);
    // Puts the first count vertices of the polyline in one go: the derived geometry is updated once and
    // one property event (for LC_PROP_VER_X) is raised, when any of them moved. False when the polyline
    // has fewer vertices.
    bool putVertices(Entity& polyline, const double* x, const double* y, std::size_t count);

    // Hides (true) or shows an entity; a hidden entity leaves the selection. Raises the property event
    // for 3026 when the state changes.
    void setErased(Entity& entity, bool erased);
    // Adds to (true) or removes from the selection; raises the selection event in every case.
    bool selectEntity(Drawing& drawing, Entity& entity, bool select);
    void unselectAll(Drawing& drawing);
    // Erases the selected entities, then raises one selection event.
    void eraseSelection(Drawing& drawing);
    void moveEntity(Entity& entity, double dx, double dy);

    // Events. Each hook runs with the selection walks and the key return code saved, so that the
    // engine calls a hook makes cannot disturb the call that raised the event.
    void fireAddEntity(Entity& entity);
    void fireEntProp(Entity& entity, int propertyId);
    void fireSelection(Drawing& drawing, int flag);
    void fireEntMove(Entity& entity, double dx, double dy);
    void fireGripMove(Entity& entity, double dx, double dy);
    enum class MouseEvent { Down, Up, Move, DoubleClick };
    void fireMouse(MouseEvent event, Window& window, int button, int flags, QPointF pixel, QPointF world);
    // True when the program marked the key handled.
    bool fireKeyDown(Window& window, int key, bool ctrl, bool shift);
    void setEventReturnCode(int code) { returnCode_ = code; }

    // Properties of any object; object 0 is the engine itself. Unknown ids and handles do nothing.
    bool getProperty(Handle object, int id, StoredValue& value);
    void putProperty(Handle object, int id, const StoredValue& value);

    bool gripsEnabled() const;
    QColor highlightColour() const;

    void regenerate(Drawing& drawing, Entity* only);
    // Asks every window showing the drawing to paint again.
    void requestRepaint(const Drawing& drawing);

private:
    void defaultSettings();
    template <typename Call> void runHook(Call&& call);
    void entityChanged(Entity& entity, int propertyId);

    bool getEngineProperty(int id, StoredValue& value) const;
    bool getDrawingProperty(Drawing& drawing, int id, StoredValue& value) const;
    void putDrawingProperty(Drawing& drawing, int id, const StoredValue& value);

    HandleTable handles_;
    std::vector<std::unique_ptr<Drawing>> drawings_;
    std::vector<std::unique_ptr<Window>> windows_;
    StoredValues settings_;
    int returnCode_ = 0;
};

} // namespace zob::cad
