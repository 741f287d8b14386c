/*
 * Owns the drawings and windows, creates and edits entities in them, and reports events to the
 * program's hooks. The adders share one path: the drawing creates the entity, its fields are set,
 * geometryChanged brings the derived data up to date, and only then does the addEntity hook run.
 * Hooks are called through runHook, which binds this engine as the current one and puts the return
 * code and selection walks back afterwards, so a hook's own calls don't disturb work under way.
 * Since a hook may call back and change things, handles and the hook itself are copied before the
 * call.
 */
#include "cad/engine.h"

#include "cad/colour.h"
#include "cad/current_engine.h"
#include "cad/entity_geometry.h"
#include "cad/image_file.h"
#include "cad/lc_constants.h"
#include "cad/window.h"

#include <algorithm>
#include <utility>

namespace zob::cad {

Engine::Engine() {
    defaultSettings();
}

// Windows go before the drawings they show; each tells its canvas widget that it is gone.
Engine::~Engine() = default;

void Engine::defaultSettings() {
    settings_.clear();
    settings_[LC_PROP_G_GRIPS] = StoredValue{false, 1, {}};
    // Windows RGB (red in the low byte): orange until the program sets its own.
    settings_[LC_PROP_G_HIGHLIGHT_COLOR] = StoredValue{false, 0x3399ff, {}};
}

void Engine::shutdown() {
    for (const auto& window : windows_)
        handles_.release(window->handle());
    windows_.clear();
    for (const auto& drawing : drawings_) {
        for (const Entity& e : drawing->entities()) {
            // Vertex handles are stored only in the entities, so they have to be released before
            // the drawings are cleared.
            for (const Vertex& v : e.vertices)
                handles_.release(v.handle);
            handles_.releaseEntityId(e.id);
            handles_.release(e.handle);
        }
        for (const auto& layer : drawing->layers())
            handles_.release(layer->handle);
        for (const auto& image : drawing->images())
            handles_.release(image->handle);
        handles_.release(drawing->view().handle);
        handles_.release(drawing->blockHandle());
        handles_.release(drawing->handle());
    }
    drawings_.clear();
    // Hooks, return code and settings go back to their starting values, so nothing set by the
    // program carries over into later use of the engine.
    hooks = EventHooks{};
    returnCode_ = 0;
    defaultSettings();
}

Drawing* Engine::createDrawing() {
    // The constructor needs its own handle, so the handle is allocated without an object and bound
    // once the drawing has an address. createWindow does the same.
    const Handle handle = handles_.allocate(ObjectKind::Drawing, nullptr, nullptr);
    drawings_.push_back(std::make_unique<Drawing>(handles_, handle));
    Drawing* drawing = drawings_.back().get();
    handles_.bind(handle, drawing);
    return drawing;
}

Window* Engine::createWindow() {
    const Handle handle = handles_.allocate(ObjectKind::Window, nullptr, nullptr);
    windows_.push_back(std::make_unique<Window>(*this, handle));
    Window* window = windows_.back().get();
    handles_.bind(handle, window);
    return window;
}

Drawing* Engine::drawingOfBlock(Handle block) const {
    const HandleTable::Slot* slot = handles_.find(block);
    if (slot == nullptr || slot->kind != ObjectKind::Block)
        return nullptr;
    // The Drawing constructor registers the drawing itself as the block's object, so the cast
    // holds once the kind is checked.
    return static_cast<Drawing*>(slot->object);
}

// Searches the owner's vertices one by one, because inserting and erasing shift them and a stored
// position would go stale. index is written only when the vertex is found.
Entity* Engine::polylineOfVertex(Handle vertex, std::size_t& index) const {
    const HandleTable::Slot* slot = handles_.find(vertex);
    if (slot == nullptr || slot->kind != ObjectKind::Vertex)
        return nullptr;
    auto* polyline = static_cast<Entity*>(slot->owner);
    for (std::size_t i = 0; i < polyline->vertices.size(); ++i)
        if (polyline->vertices[i].handle == vertex) {
            index = i;
            return polyline;
        }
    return nullptr;
}

// ---- entities

Entity* Engine::addLine(Drawing& drawing, double x0, double y0, double x1, double y1) {
    Entity* e = drawing.createEntity(EntityKind::Line);
    e->x0 = x0;
    e->y0 = y0;
    e->x1 = x1;
    e->y1 = y1;
    drawing.geometryChanged(e);
    // Fired last, so the hook sees the finished line. The hook may already have changed or erased
    // it by the time the caller gets the pointer.
    fireAddEntity(*e);
    return e;
}

Entity* Engine::addRect(Drawing& drawing, double cx, double cy, double w, double h, double angle,
                        bool filled) {
    Entity* e = drawing.createEntity(EntityKind::Rect);
    e->cx = cx;
    e->cy = cy;
    e->width = w;
    e->height = h;
    e->angle = angle;
    e->filled = filled;
    drawing.geometryChanged(e);
    fireAddEntity(*e);
    return e;
}

// Measures the shape and fires one addEntity event for the whole polyline, where building it
// through addVertex does so for every point.
Entity* Engine::addPolyline(Drawing& drawing, int fitType, bool closed, bool filled,
                            const std::vector<QPointF>& points) {
    Entity* e = drawing.createEntity(EntityKind::Polyline);
    e->fitType = fitType;
    e->closed = closed;
    e->filled = filled;
    e->vertices.reserve(points.size());
    for (const QPointF& p : points) {
        e->vertices.push_back(Vertex{0, p.x(), p.y()});
    }
    for (Vertex& v : e->vertices)
        v.handle = handles_.allocate(ObjectKind::Vertex, nullptr, e);
    drawing.geometryChanged(e);
    fireAddEntity(*e);
    return e;
}

Entity* Engine::addText(Drawing& drawing, EntityKind kind, const std::string& text, double x, double y,
                        int align, double height, double widthFactor, double angle) {
    Entity* e = drawing.createEntity(kind);
    e->text = text;
    e->textX = x;
    e->textY = y;
    // Out-of-range alignments go to the nearest end: -1 becomes 0 and 12 becomes 8.
    e->align = std::clamp(align, 0, 8);
    e->textHeight = height;
    // Zero and negative factors count as 1, the natural width.
    e->widthFactor = widthFactor > 0 ? widthFactor : 1;
    e->textAngle = angle;
    drawing.geometryChanged(e);
    fireAddEntity(*e);
    return e;
}

namespace {

// Size of an image reference from what was asked: W = 0 follows the aspect ratio, W = H = 0 the file's
// own resolution (150 DPI when it has none) in inches, as metres at plan scale 1:100.
void sizeImageRef(Entity& e, Image* image, double w, double h) {
    // A missing or unreadable image counts as one pixel by one, so its frame comes out square when
    // a side has to be derived. This also keeps the divisions below from dividing by zero.
    const bool known = image != nullptr && !image->size.isEmpty();
    const double pxW = known ? image->size.width() : 1;
    const double pxH = known ? image->size.height() : 1;
    if (w <= 0 && h <= 0) {
        // The DPI is read from the file on first need and then kept with the image until addImage
        // resets it.
        if (known && !image->dpi)
            image->dpi = readImageFileDpi(image->path);
        const double dpi = known && *image->dpi > 0 ? *image->dpi : 150.0;
        // 1500 by 750 pixels at 150 DPI are 10 by 5 inches, or 0.254 by 0.127 m, which times 100
        // gives 25.4 by 12.7 drawing units.
        w = pxW / dpi * 0.0254 * 100;
        h = pxH / dpi * 0.0254 * 100;
    } else if (w <= 0) {
        // With the same image and h = 5, w becomes 5 * 1500 / 750 = 10.
        w = h * pxW / pxH;
    } else if (h <= 0) {
        h = w * pxH / pxW;
    }
    e.width = w;
    e.height = h;
}

} // namespace

Entity* Engine::addImageRef(Drawing& drawing, Image* image, double x, double y, double w, double h,
                            double angle) {
    Entity* e = drawing.createEntity(EntityKind::ImageRef);
    e->image = image;
    e->x0 = x;
    e->y0 = y;
    e->angle = angle;
    sizeImageRef(*e, image, w, h);
    drawing.geometryChanged(e);
    fireAddEntity(*e);
    return e;
}

Entity* Engine::addCopy(const Entity& source, double dx, double dy) {
    Drawing& drawing = *source.drawing;
    Entity* e = drawing.duplicateEntity(source);
    translateEntity(*e, dx, dy);
    // Needed even for a zero offset, since duplicateEntity leaves the copy out of the index.
    drawing.geometryChanged(e);
    fireAddEntity(*e);
    return e;
}

// Inserts behind the vertex after, or at the end when after is 0: behind the second of four
// vertices, index 1, the new one lands at position 2. If after is not a vertex of this polyline,
// it returns 0 with nothing changed.
Handle Engine::addVertex(Entity& polyline, Handle after, double x, double y) {
    std::size_t position = polyline.vertices.size();
    if (after != 0) {
        std::size_t index = 0;
        if (polylineOfVertex(after, index) != &polyline)
            return 0;
        position = index + 1;
    }
    // A vertex handle names its polyline; the vertex itself is found by handle within it.
    const Handle handle = handles_.allocate(ObjectKind::Vertex, nullptr, &polyline);
    // Polylines are mostly built vertex by vertex from empty: room for a box and its closing vertex.
    if (polyline.vertices.capacity() == 0)
        polyline.vertices.reserve(5);
    polyline.vertices.insert(polyline.vertices.begin() + static_cast<std::ptrdiff_t>(position),
                             Vertex{handle, x, y});
    polyline.drawing->geometryChanged(&polyline);
    fireEntProp(polyline, LC_PROP_PLINE_NVERS);
    return handle;
}

// Handle 0 removes all vertices; on a polyline that is already empty this succeeds without an
// event. A vertex that isn't in this polyline gives false and changes nothing.
bool Engine::deleteVertex(Entity& polyline, Handle vertex) {
    if (vertex == 0) {
        if (polyline.vertices.empty())
            return true;
        for (const Vertex& v : polyline.vertices)
            handles_.release(v.handle);
        polyline.vertices.clear();
    } else {
        std::size_t index = 0;
        if (polylineOfVertex(vertex, index) != &polyline)
            return false;
        handles_.release(vertex);
        polyline.vertices.erase(polyline.vertices.begin() + static_cast<std::ptrdiff_t>(index));
    }
    polyline.drawing->geometryChanged(&polyline);
    fireEntProp(polyline, LC_PROP_PLINE_NVERS);
    return true;
}

void Engine::prefetchEntity(Handle handle) const {
    if (const Entity* e = entity(handle)) {
        const char* bytes = reinterpret_cast<const char*>(e);
        for (std::size_t line = 0; line < sizeof(Entity); line += 64)
            __builtin_prefetch(bytes + line);
        // The entity need not start on a cache line boundary, so steps of 64 can miss its tail. A
        // 200-byte object starting 60 bytes into a line ends at byte 259, but the last step
        // reaches only byte 252, one line earlier.
        __builtin_prefetch(bytes + sizeof(Entity) - 1);
    }
}

// Overwrites the first count vertices and leaves later ones alone. The size is checked before
// anything is written, so a failed call changes nothing.
bool Engine::putVertices(Entity& polyline, const double* x, const double* y, std::size_t count) {
    if (polyline.vertices.size() < count)
        return false;
    bool moved = false;
    for (std::size_t i = 0; i < count; ++i) {
        Vertex& v = polyline.vertices[i];
        moved = moved || v.x != x[i] || v.y != y[i];
        v.x = x[i];
        v.y = y[i];
    }
    // Writing the same coordinates again costs no index update and no event. Otherwise one event
    // with the x property stands for the whole batch, even if only y changed.
    if (moved) {
        polyline.drawing->geometryChanged(&polyline);
        fireEntProp(polyline, LC_PROP_VER_X);
    }
    return true;
}

// Erasing only sets a flag: the entity keeps its handle and memory, and passing false brings it
// back, though not into the selection.
void Engine::setErased(Entity& e, bool erased) {
    if (e.erased == erased)
        return;
    e.erased = erased;
    if (erased)
        e.drawing->unselect(&e);
    e.drawing->appearanceChanged(e);
    fireEntProp(e, LC_PROP_ENT_ERASED);
}

bool Engine::selectEntity(Drawing& drawing, Entity& e, bool select) {
    const bool changed = select ? drawing.select(&e) : drawing.unselect(&e);
    // Fires and repaints even when the selection stayed as it was; the result tells whether it
    // changed.
    fireSelection(drawing, select ? 1 : 0);
    return changed;
}

void Engine::unselectAll(Drawing& drawing) {
    drawing.clearSelection();
    fireSelection(drawing, 0);
}

void Engine::eraseSelection(Drawing& drawing) {
    const std::vector<Entity*> doomed = drawing.selection();
    std::vector<Handle> handles;
    handles.reserve(doomed.size());
    for (Entity* e : doomed)
        handles.push_back(e->handle);
    // Emptied before the loop, so the hooks run by setErased don't find the doomed entities still
    // selected, and unselect has no list to search.
    drawing.clearSelection();
    // Hooks may change the drawing in between: look every entity up again by its handle.
    for (Handle handle : handles)
        if (Entity* e = entity(handle))
            setErased(*e, true);
    fireSelection(drawing, 0);
}

// Fires no hook itself; fireEntMove is a separate call.
void Engine::moveEntity(Entity& e, double dx, double dy) {
    translateEntity(e, dx, dy);
    e.drawing->geometryChanged(&e);
}

void Engine::regenerate(Drawing& drawing, Entity* only) {
    drawing.regenerate(only);
    requestRepaint(drawing);
}

void Engine::requestRepaint(const Drawing& drawing) {
    for (const auto& window : windows_)
        if (window->drawing() == &drawing)
            window->requestRepaint();
}

// ---- events

template <typename Call> void Engine::runHook(Call&& call) {
    // Events come by the ten thousand in a redraw, mostly with no walk under way: save only what is
    // there, and allocate nothing for it.
    const std::size_t before = drawings_.size();
    std::size_t walking = 0;
    // Either sign counts: a walk with no handles but an advanced position is saved as well.
    for (const auto& drawing : drawings_)
        if (!drawing->selectionWalk.empty() || drawing->selectionWalkNext != 0)
            ++walking;
    std::vector<std::pair<std::vector<Handle>, std::size_t>> walks;
    if (walking != 0) {
        walks.reserve(drawings_.size());
        // Every drawing gets an entry, walking or not, so that entry i belongs to drawing i when
        // the walks are given back.
        for (const auto& drawing : drawings_)
            walks.emplace_back(std::move(drawing->selectionWalk), drawing->selectionWalkNext);
    }
    const int savedCode = returnCode_;
    {
        // Flat calls made inside the hook act on this engine even if another was bound; the scope
        // ends that before the state is restored.
        const CurrentEngine self(*this);
        call();
    }
    returnCode_ = savedCode;
    // Hooks may create drawings; only those that existed before had a walk to give back. Without a walk
    // under way before, each gets its empty walk back.
    if (walking == 0) {
        for (std::size_t i = 0; i < before && i < drawings_.size(); ++i) {
            drawings_[i]->selectionWalk.clear();
            drawings_[i]->selectionWalkNext = 0;
        }
        return;
    }
    // If a hook adds a third drawing to two, only the first two get walks back. The second bound
    // covers a hook that leaves fewer drawings, as shutdown does.
    for (std::size_t i = 0; i < walks.size() && i < drawings_.size(); ++i) {
        drawings_[i]->selectionWalk = std::move(walks[i].first);
        drawings_[i]->selectionWalkNext = walks[i].second;
    }
}

void Engine::fireAddEntity(Entity& e) {
    if (!hooks.addEntity)
        return;
    const Handle drawing = e.drawing->handle(), block = e.drawing->blockHandle(), handle = e.handle;
    // Calling a copy means the hook can replace or clear hooks.addEntity while it runs.
    const AddEntityHook hook = hooks.addEntity;
    runHook([&] { hook(drawing, block, handle); });
}

void Engine::fireEntProp(Entity& e, int propertyId) {
    if (!hooks.entProp)
        return;
    const Handle handle = e.handle;
    const EntPropHook hook = hooks.entProp;
    runHook([&] { hook(handle, propertyId); });
}

void Engine::fireSelection(Drawing& drawing, int flag) {
    // Comes before the hook check because the selection doesn't raise the drawing's revision, and
    // windows must show it even when no hook is set.
    requestRepaint(drawing);
    if (!hooks.selection)
        return;
    const Handle handle = drawing.handle();
    const int count = static_cast<int>(drawing.selection().size());
    const SelectionHook hook = hooks.selection;
    runHook([&] { hook(handle, 0, flag, 0, 0, count); });
}

void Engine::fireEntMove(Entity& e, double dx, double dy) {
    if (!hooks.entMove)
        return;
    const Handle handle = e.handle;
    const EntMoveHook hook = hooks.entMove;
    runHook([&] { hook(handle, dx, dy, 0); });
}

void Engine::fireGripMove(Entity& e, double dx, double dy) {
    if (!hooks.gripMove)
        return;
    const Handle handle = e.handle;
    const GripMoveHook hook = hooks.gripMove;
    runHook([&] { hook(handle, dx, dy, 0); });
}

void Engine::fireMouse(MouseEvent event, Window& window, int button, int flags, QPointF pixel,
                       QPointF world) {
    MouseHook hook;
    switch (event) {
    case MouseEvent::Down:
        hook = hooks.mouseDown;
        break;
    case MouseEvent::Up:
        hook = hooks.mouseUp;
        break;
    case MouseEvent::Move:
        hook = hooks.mouseMove;
        break;
    case MouseEvent::DoubleClick:
        hook = hooks.mouseDblClk;
        break;
    }
    if (!hook)
        return;
    const Handle handle = window.handle();
    // Pixels are rounded to the nearest whole number, halves away from zero: 10.5 becomes 11 and
    // -0.5 becomes -1. The world point is passed on unrounded.
    const int px = static_cast<int>(std::lround(pixel.x())), py = static_cast<int>(std::lround(pixel.y()));
    runHook([&] { hook(handle, button, flags, px, py, world.x(), world.y()); });
}

bool Engine::fireKeyDown(Window& window, int key, bool ctrl, bool shift) {
    if (!hooks.keyDown)
        return false;
    const Handle handle = window.handle();
    const KeyDownHook hook = hooks.keyDown;
    bool handled = false;
    runHook([&] {
        // Zeroed inside the call, after runHook has saved the outer code, and read before runHook
        // restores it. Only a code of exactly 1 set during the hook counts as handled.
        returnCode_ = 0;
        hook(handle, key, 0, ctrl ? 1 : 0, shift ? 1 : 0);
        handled = returnCode_ == 1;
    });
    return handled;
}

bool Engine::gripsEnabled() const {
    const auto it = settings_.find(LC_PROP_G_GRIPS);
    // A missing setting counts as off; defaultSettings turns grips on.
    return it != settings_.end() && it->second.number != 0;
}

// The setting may hold colour text or a Windows RGB number. The fallback equals the default
// number: 0x3399ff has red 0xff = 255, green 0x99 = 153 and blue 0x33 = 51.
QColor Engine::highlightColour() const {
    const auto it = settings_.find(LC_PROP_G_HIGHLIGHT_COLOR);
    if (it == settings_.end())
        return QColor(255, 153, 51);
    if (it->second.isText)
        return parseColour(it->second.text);
    return colourFromWindowsRgb(static_cast<long long>(it->second.number));
}

} // namespace zob::cad
