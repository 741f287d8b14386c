/*
 * Turns mouse, wheel and key input into picking, box selection, grip edits, panning, zooming and
 * interactive commands on one drawing. Input goes through handle(), which lets the engine's hooks
 * see presses, releases, moves, double clicks and keys before the window acts on them, then ends a
 * command that reports it is done and recomputes the cursor point. Box, grip drag and pan each
 * live in an optional that is set only while the gesture lasts. Without an attachment the calls to
 * the widget are skipped and the rest works the same.
 */
#include "cad/window.h"

#include "cad/commands.h"
#include "cad/drawing.h"
#include "cad/engine.h"
#include "cad/entity_geometry.h"
#include "cad/lc_constants.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zob::cad {

namespace {

// A press and release closer than this (pixels) is a click, not a selection box.
constexpr double kDragPixels = 3;
// Margin around the extents when zooming to them, as a share of their size.
constexpr double kExtentsMargin = 0.05;

double pixelDistance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

Window::Window(Engine& engine, Handle handle) : engine_(engine), handle_(handle) {
    // The viewport is still 1 by 1 pixel here, so the scale becomes 1/200; setting the size later
    // leaves that scale as it is.
    viewport_.zoomRect(-100, -100, 100, 100);
}

Window::~Window() {
    // Members are destroyed in reverse order of declaration, so left alone the command would
    // outlive script_. Here it goes while the window it was made with is still whole.
    command_.reset();
    if (attachment_ != nullptr)
        attachment_->windowGone();
}

void Window::showDrawing(Drawing* drawing) {
    if (drawing == drawing_)
        return;
    // Command, grip drag and box belong to the drawing shown until now. A pan is kept, since it
    // only needs pixels.
    command_.reset();
    gripDrag_.reset();
    boxStart_.reset();
    drawing_ = drawing;
    requestRepaint();
}

void Window::setGeometry(const QRect& geometry) {
    // Keep the drawing centred and at the same scale when the window changes size.
    viewport_.setSize(geometry.size());
    if (attachment_ != nullptr)
        attachment_->placeAt(geometry);
    requestRepaint();
}

void Window::viewResized(QSize size) {
    // Only the viewport takes the size: the widget already has it, so it is not placed again.
    viewport_.setSize(size);
}

void Window::setFocus() {
    if (attachment_ != nullptr)
        attachment_->takeFocus();
}

void Window::requestRepaint() {
    if (attachment_ != nullptr)
        attachment_->repaint();
}

void Window::zoomRect(double left, double bottom, double right, double top) {
    viewport_.zoomRect(left, bottom, right, top);
    requestRepaint();
}

void Window::zoomExtents() {
    const std::optional<QRectF> extents = drawing_ != nullptr ? drawing_->extents() : std::nullopt;
    if (!extents) {
        zoomRect(-100, -100, 100, 100);
        return;
    }
    // Extents of 200 by 100 units get margins of 10 and 5 on each side. In drawing coordinates
    // QRectF's top() is the lowest y, hence its use as the bottom below.
    const double mx = extents->width() * kExtentsMargin, my = extents->height() * kExtentsMargin;
    zoomRect(extents->left() - mx, extents->top() - my, extents->right() + mx, extents->bottom() + my);
}

Entity* Window::entityAt(QPointF pixel) {
    if (drawing_ == nullptr)
        return nullptr;
    const QPointF p = viewport_.toWorld(pixel);
    // Picking is constant on screen, not in the drawing: at 2 pixels per unit the 5 pixels are 2.5
    // units.
    const double tolerance = kPickPixels / viewport_.scale();
    Entity* best = nullptr;
    drawing_->index().query(QRectF(p.x() - tolerance, p.y() - tolerance, 2 * tolerance, 2 * tolerance),
                            [&](Entity* e) {
                                // An entity below the best so far cannot win, so its distance is
                                // not measured. At equal z the one visited later wins.
                                if (!Drawing::pickable(*e) || (best != nullptr && e->z < best->z))
                                    return;
                                if (distanceToEntity(*e, p) <= tolerance)
                                    best = e;
                            });
    return best;
}

QPointF Window::snap(QPointF pixel) {
    const QPointF world = viewport_.toWorld(pixel);
    if (drawing_ == nullptr)
        return world;
    // Starting at the limit makes it the cut-off too: a candidate at exactly 8 pixels still
    // counts, and of two equally near the later one wins.
    double bestDistance = kSnapPixels;
    std::optional<QPointF> best;
    auto consider = [&](QPointF candidate) {
        const double d = pixelDistance(viewport_.toScreen(candidate), pixel);
        if (d <= bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    };
    if (objectSnap_) {
        if (command_ != nullptr)
            for (const QPointF& p : command_->snapPoints())
                consider(p);
        // The query only narrows the search to entities near the cursor; consider() then measures
        // each grip in pixels.
        const double reach = kSnapPixels / viewport_.scale();
        drawing_->index().query(QRectF(world.x() - reach, world.y() - reach, 2 * reach, 2 * reach),
                                [&](Entity* e) {
                                    if (Drawing::pickable(*e))
                                        for (const QPointF& p : entityGrips(*e))
                                            consider(p);
                                });
    }
    // An object's point is returned exactly, before grid and ortho snap could move it.
    if (best)
        return *best;
    QPointF point = world;
    const View& view = drawing_->view();
    // The spacing must be positive because it is divided by. With origin 5 and spacing 10, x = 18
    // gives round(1.3) = 1 and so 15.
    if (view.gridSnap && view.gridDx > 0 && view.gridDy > 0)
        point = {view.gridX0 + std::round((world.x() - view.gridX0) / view.gridDx) * view.gridDx,
                 view.gridY0 + std::round((world.y() - view.gridY0) / view.gridDy) * view.gridDy};
    // A running command alone decides the base point, even if it has none; the start of a grip
    // drag counts only without a command.
    std::optional<QPointF> base;
    if (command_ != nullptr)
        base = command_->basePoint();
    else if (gripDrag_)
        base = gripDrag_->from;
    if (ortho_ && base) {
        // The longer direction is kept and a tie goes level: from base (0, 0), point (7, 3)
        // becomes (7, 0). As this comes after the grid, the other coordinate is the base's even
        // where that is off the grid.
        if (std::fabs(point.x() - base->x()) >= std::fabs(point.y() - base->y()))
            point.setY(base->y());
        else
            point.setX(base->x());
    }
    return point;
}

bool Window::switchAid(const InputEvent& event) {
    // The search by name has the same key code as the grid snap and differs only by Ctrl. key()
    // asks here first, so keys with Ctrl must be turned away for the search to be reached.
    if (event.ctrl)
        return false;
    std::string text;
    auto onOff = [](bool on) { return on ? " aan" : " uit"; };
    switch (event.key) {
    case kKeyOrtho:
        ortho_ = !ortho_;
        text = std::string("Ortho snap") + onOff(ortho_);
        break;
    case kKeyObjectSnap:
        objectSnap_ = !objectSnap_;
        text = std::string("Snap to objects") + onOff(objectSnap_);
        break;
    case kKeyGridShown:
    case kKeyGridSnap: {
        // The key still counts as used, so key() does not look at it further.
        if (drawing_ == nullptr)
            return true;
        View& view = drawing_->view();
        if (event.key == kKeyGridShown) {
            view.gridShown = !view.gridShown;
            // The grid is part of the drawing's scene.
            drawing_->appearanceChanged();
            text = std::string("Grid zichtbaar") + onOff(view.gridShown);
        } else {
            view.gridSnap = !view.gridSnap;
            text = std::string("Snap to grid") + onOff(view.gridSnap);
        }
        break;
    }
    default:
        return false;
    }
    if (attachment_ != nullptr)
        attachment_->showAids(text);
    return true;
}

void Window::handle(const InputEvent& event) {
    // Keys leave the last mouse position in place, which the snap at the end of this method needs.
    if (event.type != InputEvent::Type::Key)
        cursorPixel_ = event.pixel;
    switch (event.type) {
    case InputEvent::Type::Press: {
        // The hooks measure from and to the point the click takes, so what they show is what is drawn.
        const QPointF point = snap(event.pixel);
        engine_.fireMouse(Engine::MouseEvent::Down, *this, event.button, event.flags, event.pixel, point);
        press(event, point);
        break;
    }
    case InputEvent::Type::Release: {
        const QPointF point = snap(event.pixel);
        engine_.fireMouse(Engine::MouseEvent::Up, *this, event.button, event.flags, event.pixel, point);
        release(event);
        break;
    }
    case InputEvent::Type::Move: {
        const QPointF point = snap(event.pixel);
        engine_.fireMouse(Engine::MouseEvent::Move, *this, event.button, event.flags, event.pixel, point);
        move(event, point);
        break;
    }
    case InputEvent::Type::DoubleClick:
        // A double click names the edge under the cursor; snapped to a vertex it would name two.
        engine_.fireMouse(Engine::MouseEvent::DoubleClick, *this, event.button, event.flags, event.pixel,
                          viewport_.toWorld(event.pixel));
        break;
    case InputEvent::Type::Key:
        // A hook that returns true has taken the key, and the window's own action is skipped.
        if (!engine_.fireKeyDown(*this, event.key, event.ctrl, event.shift))
            key(event);
        break;
    case InputEvent::Type::Wheel:
        // A step of 120 scales by 1.25 and one of -120 by 0.8, so a step forward and one back
        // cancel out. Smaller deltas multiply up to the same result.
        viewport_.zoomAt(event.pixel, std::pow(1.25, event.wheelDelta / 120.0));
        break;
    }
    // The command is destroyed only here, after its click, finish or escape has returned, and not
    // while one of its own methods is still running.
    if (command_ != nullptr && command_->done())
        endCommand();
    // A key may have switched an aid, a click moved the base point or the wheel the scale: the rubber
    // band goes to the point a click at the cursor would take now.
    cursorWorld_ = snap(cursorPixel_);
    requestRepaint();
}

void Window::press(const InputEvent& event, QPointF point) {
    // Panning comes before the other checks, so it works during a command and without a drawing.
    if (event.button == kMiddleButton) {
        panFrom_ = event.pixel;
        return;
    }
    if (drawing_ == nullptr)
        return;
    // While a command runs it gets the left and right buttons, and no press reaches grips or
    // selection.
    if (command_ != nullptr) {
        if (event.button == kLeftButton)
            command_->click(point);
        else if (event.button == kRightButton)
            command_->finish();
        return;
    }
    if (event.button != kLeftButton)
        return;
    // Grips go before entities: a grip usually lies on its own selected entity, which would
    // otherwise take the press.
    if (engine_.gripsEnabled() && startGripDrag(event.pixel))
        return;
    if (Entity* hit = entityAt(event.pixel)) {
        // A plain click adds to the selection and leaves a selected entity as it is; only with
        // Shift is it taken out.
        if (event.shift && hit->selected)
            engine_.selectEntity(*drawing_, *hit, false);
        else if (!hit->selected)
            engine_.selectEntity(*drawing_, *hit, true);
        return;
    }
    boxStart_ = event.pixel;
    boxEnd_ = event.pixel;
}

void Window::release(const InputEvent& event) {
    if (event.button == kMiddleButton) {
        panFrom_.reset();
        return;
    }
    if (event.button != kLeftButton)
        return;
    // A grip drag ends at the point of the last move; the release pixel matters only to the box.
    if (gripDrag_)
        finishGripDrag();
    else if (boxStart_)
        finishBox(event.pixel);
}

void Window::move(const InputEvent& event, QPointF point) {
    cursorInside_ = true;
    if (panFrom_) {
        viewport_.panPixels(event.pixel - *panFrom_);
        // The start moves along, so each move pans by the step since the one before and not by the
        // whole distance again.
        panFrom_ = event.pixel;
    }
    if (gripDrag_)
        gripDrag_->to = point;
    if (boxStart_)
        boxEnd_ = event.pixel;
}

void Window::key(const InputEvent& event) {
    if (switchAid(event))
        return;
    if (event.ctrl && event.key == kKeyNameSearch) {
        if (attachment_ != nullptr)
            attachment_->searchByName();
        return;
    }
    switch (event.key) {
    case LC_KEY_ESCAPE:
        // The command is only told here; handle() removes it afterwards if it reports done.
        if (command_ != nullptr)
            command_->escape();
        gripDrag_.reset();
        boxStart_.reset();
        break;
    case LC_KEY_ENTER:
        if (command_ != nullptr)
            command_->finish();
        break;
    case LC_KEY_DELETE:
        // Delete does nothing while a command runs, so the entities it may be working on are not
        // erased by this key.
        if (command_ == nullptr && drawing_ != nullptr)
            engine_.eraseSelection(*drawing_);
        break;
    default:
        break;
    }
}

std::optional<QRectF> Window::selectionBox() const {
    if (!boxStart_)
        return std::nullopt;
    // The box can be dragged in any direction; normalizing makes its width and height positive.
    return QRectF(*boxStart_, boxEnd_).normalized();
}

bool Window::selectionBoxCrossing() const {
    // The same strict test as in finishBox, so the box is painted as the kind it will be: a box of
    // zero width is not a crossing one.
    return boxStart_ && boxEnd_.x() < boxStart_->x();
}

void Window::finishBox(QPointF pixel) {
    const QPointF start = *boxStart_;
    // Cleared before anything else, so the early returns leave no box and hooks called from here
    // find none.
    boxStart_.reset();
    // The press that began the box hit no entity, so a click here is one on empty space and clears
    // the selection. A shift of 2 by 2 pixels (2.83) is still a click.
    if (pixelDistance(start, pixel) < kDragPixels) {
        if (!drawing_->selection().empty())
            engine_.unselectAll(*drawing_);
        return;
    }
    // Left to right takes what lies wholly inside; right to left also what the box crosses.
    const bool crossing = pixel.x() < start.x();
    // Normalized after the conversion, because the Y axis turns over between pixels and drawing.
    const QRectF area = QRectF(viewport_.toWorld(start), viewport_.toWorld(pixel)).normalized();
    // The hits are gathered first and selected after the query, so the index is not being walked
    // while the selection changes.
    std::vector<Entity*> found;
    drawing_->index().query(area, [&](Entity* e) {
        if (!e->selected && Drawing::pickable(*e) &&
            (crossing ? entityCrossesRect(*e, area) : entityInsideRect(*e, area)))
            found.push_back(e);
    });
    if (found.empty())
        return;
    // Selecting from low to high z makes the order independent of how the index visits the
    // entities, except among equal z.
    std::sort(found.begin(), found.end(), [](const Entity* a, const Entity* b) { return a->z < b->z; });
    for (Entity* e : found)
        drawing_->select(e);
    // One event for the whole box, raised when all hits are selected.
    engine_.fireSelection(*drawing_, 1);
}

bool Window::startGripDrag(QPointF pixel) {
    for (const Entity* e : drawing_->selection()) {
        const std::vector<QPointF> grips = entityGrips(*e);
        for (std::size_t i = 0; i < grips.size(); ++i)
            if (pixelDistance(viewport_.toScreen(grips[i]), pixel) <= kSnapPixels) {
                // The entity is kept by handle, not by pointer, so finishGripDrag can find out
                // whether it still exists.
                gripDrag_ = GripDrag{e->handle, static_cast<int>(i), grips[i], grips[i]};
                return true;
            }
    }
    return false;
}

void Window::finishGripDrag() {
    // Copied and cleared first: applyGrip calls hooks, and those should find the drag over.
    const GripDrag drag = *gripDrag_;
    gripDrag_.reset();
    Entity* e = engine_.entity(drag.entity);
    // Hooks may have hidden the entity or taken vertices away while the grip was dragged.
    if (e == nullptr || !e->shown() || drag.to == drag.from ||
        static_cast<std::size_t>(drag.grip) >= entityGrips(*e).size())
        return;
    applyGrip(*e, drag.grip, drag.to);
}

void Window::applyGrip(Entity& e, int grip, QPointF to) {
    // Read before the fields change, since the grip-move event below reports the shift from here.
    const QPointF from = entityGrips(e)[static_cast<std::size_t>(grip)];
    std::vector<int> changed;
    // Writes a field only when its value differs and notes its id. The events wait until all
    // fields are set, so no hook sees a half-moved entity.
    auto set = [&](double& field, double value, int id) {
        if (field != value) {
            field = value;
            changed.push_back(id);
        }
    };
    switch (e.kind) {
    case EntityKind::Line:
        set(grip == 0 ? e.x0 : e.x1, to.x(), grip == 0 ? LC_PROP_LINE_X0 : LC_PROP_LINE_X1);
        set(grip == 0 ? e.y0 : e.y1, to.y(), grip == 0 ? LC_PROP_LINE_Y0 : LC_PROP_LINE_Y1);
        break;
    case EntityKind::Polyline: {
        // Each grip of a polyline is the vertex with the same index.
        Vertex& v = e.vertices[static_cast<std::size_t>(grip)];
        set(v.x, to.x(), LC_PROP_VER_X);
        set(v.y, to.y(), LC_PROP_VER_Y);
        break;
    }
    case EntityKind::Rect:
    case EntityKind::ImageRef: {
        // The opposite corner stays; the new box is measured in the entity's own rotated frame.
        const QPolygonF corners = entityCorners(e);
        // Corners are numbered around the box, so the opposite one is two further: grip 3 gives (3
        // + 2) % 4 = 1.
        const QPointF fixed = corners[(grip + 2) % 4];
        QTransform toLocal;
        toLocal.rotateRadians(-e.angle);
        const QPointF d = toLocal.map(to - fixed);
        const double w = std::fabs(d.x()), h = std::fabs(d.y());
        if (e.kind == EntityKind::Rect) {
            // The middle of a diagonal is the centre at any angle, so it needs no turning.
            const QPointF centre = (fixed + to) / 2;
            set(e.cx, centre.x(), LC_PROP_RECT_X);
            set(e.cy, centre.y(), LC_PROP_RECT_Y);
            set(e.width, w, LC_PROP_RECT_W);
            set(e.height, h, LC_PROP_RECT_H);
        } else {
            QTransform toWorld;
            toWorld.rotateRadians(e.angle);
            // An image is placed by its lower left corner, which changes when the drag passes the
            // fixed one. Unrotated, with fixed (10, 10) and to (4, 12), d is (-6, 2): the corner
            // becomes (4, 10), the size 6 by 2.
            const QPointF lowerLeft =
                fixed + toWorld.map(QPointF(std::min(0.0, d.x()), std::min(0.0, d.y())));
            set(e.x0, lowerLeft.x(), LC_PROP_IMGREF_X);
            set(e.y0, lowerLeft.y(), LC_PROP_IMGREF_Y);
            set(e.width, w, LC_PROP_IMGREF_W);
            set(e.height, h, LC_PROP_IMGREF_H);
        }
        break;
    }
    case EntityKind::Text:
    case EntityKind::PlainText:
        set(e.textX, to.x(), LC_PROP_TEXT_X);
        set(e.textY, to.y(), LC_PROP_TEXT_Y);
        // Added without a comparison, so this event is raised even if neither coordinate changed.
        changed.push_back(LC_PROP_TEXT_EDITED);
        break;
    }
    // The drawing learns of the new shape before any hook runs.
    e.drawing->geometryChanged(&e);
    const Handle handle = e.handle;
    // A hook may erase the entity, so it is looked up by handle again before each event and e is
    // not used any more.
    for (int id : changed)
        if (Entity* current = engine_.entity(handle))
            engine_.fireEntProp(*current, id);
    if (Entity* current = engine_.entity(handle))
        engine_.fireGripMove(*current, to.x() - from.x(), to.y() - from.y());
}

bool Window::startCommand(int command, int argument) {
    static_cast<void>(argument);
    if (drawing_ == nullptr)
        return false;
    // Zooming needs no command object, so it is allowed even while a command runs.
    if (command == LC_CMD_ZOOM_EXTENTS) {
        zoomExtents();
        return true;
    }
    if (command_ != nullptr)
        return false;
    command_ = makeCommand(command, *this);
    if (command_ == nullptr)
        return false;
    // Only a command that was really made cancels a drag or box in progress; the refusals above
    // leave them alone.
    gripDrag_.reset();
    boxStart_.reset();
    // A command can be done as soon as it is made; no input would then come to end it.
    if (command_->done())
        endCommand();
    requestRepaint();
    return true;
}

bool Window::executeCommand(int command, int argument) {
    if (!startCommand(command, argument))
        return false;
    // Queued input goes first, and the window system is waited for only when the queue is empty.
    // After a zoom to the extents there is no command, and this loop is skipped.
    while (command_ != nullptr) {
        if (!script_.empty()) {
            const InputEvent event = script_.front();
            // Taken off the queue before it is handled, because hooks called by handle() may queue
            // more input or run a command that reads the same queue.
            script_.pop_front();
            handle(event);
            continue;
        }
        if (attachment_ != nullptr)
            attachment_->waitForCommandEnd();
        // Without a window system, or once it stopped delivering, nothing can end the command any more.
        if (command_ != nullptr && script_.empty())
            endCommand();
    }
    // The rest of the script (the release of the click that ended the command, say) comes after the
    // command, as it would from the window system.
    while (!script_.empty() && command_ == nullptr) {
        const InputEvent event = script_.front();
        script_.pop_front();
        handle(event);
    }
    return true;
}

void Window::endCommand() {
    // Removed before the attachment is told, so commandRunning() is already false when
    // commandEnded() is called.
    command_.reset();
    if (attachment_ != nullptr)
        attachment_->commandEnded();
    requestRepaint();
}

} // namespace zob::cad
