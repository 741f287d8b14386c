/*
 * Turns flat calls on integer handles into calls on the bound engine's objects. A typical call
 * looks its handle up, gives 0 or false when it finds nothing of the expected kind, and otherwise
 * forwards to the engine, a window or a drawing and answers with a plain number or flag. Nothing
 * is stored at this level: hooks live in the engine, and the position of a selection walk lives in
 * the drawing. Property calls go through one number-or-text value, so the typed getters and
 * setters are thin conversions around it.
 */
#include "cad/lc_api.h"

#include "cad/current_engine.h"
#include "cad/engine.h"
#include "cad/window.h"

#include <QString>
#include <utility>

using zob::cad::CurrentEngine;
using zob::cad::Drawing;
using zob::cad::Engine;
using zob::cad::Entity;
using zob::cad::EntityKind;
using zob::cad::Handle;
using zob::cad::ObjectKind;
using zob::cad::StoredValue;
using zob::cad::Window;

namespace {

// Asked for again at each use instead of being kept in a static, so a call follows whichever
// engine is bound at that moment.
Engine& engine() {
    return CurrentEngine::get();
}

// A block handle stands for the drawing it belongs to; null when there is none, which callers must
// test before they pass the drawing on by reference.
Drawing* blockDrawing(int block) {
    return engine().drawingOfBlock(block);
}

// Null becomes 0, so an engine call that yields no entity reaches the caller as the invalid
// handle.
int handleOf(const Entity* e) {
    return e != nullptr ? e->handle : 0;
}

// A valid handle of another entity kind gives null just as an unknown one does, which keeps the
// vertex calls away from entities that are not polylines.
Entity* polyline(int pline) {
    Entity* e = engine().entity(pline);
    return e != nullptr && e->kind == EntityKind::Polyline ? e : nullptr;
}

// A failed read gives a fresh value, whatever getProperty may have left in the one passed to it.
StoredValue getValue(int object, int id) {
    StoredValue value;
    if (!engine().getProperty(object, id, value))
        return StoredValue{};
    return value;
}

// Text is not parsed: a property holding the text "12" reads as 0 through the numeric getters.
// Only lcPropGetStr returns it.
double getNumber(int object, int id) {
    const StoredValue value = getValue(object, id);
    return value.isText ? 0 : value.number;
}

bool putValue(int object, int id, StoredValue value) {
    engine().putProperty(object, id, value);
    return true;
}

// Shared by the two text calls, which differ only in the entity kind they pass.
int addText(int block, EntityKind kind, const std::string& text, double x, double y, int align, double height,
            double widthFactor, double angle) {
    Drawing* drawing = blockDrawing(block);
    if (drawing == nullptr)
        return 0;
    return handleOf(engine().addText(*drawing, kind, text, x, y, align, height, widthFactor, angle));
}

} // namespace

bool lcInitialize(const std::string& dataFolder) {
    static_cast<void>(dataFolder);
    engine();
    return true;
}

void lcUninitialize(int saveSettings) {
    static_cast<void>(saveSettings);
    engine().shutdown();
}

// The window gets its place and size here but no drawing; lcWndSelectView chooses what it shows.
int lcCreateWindow(void* parent, int x, int y, int style, int width, int height) {
    static_cast<void>(parent);
    static_cast<void>(style);
    Window* window = engine().createWindow();
    window->setGeometry(QRect(x, y, width, height));
    return window->handle();
}

bool lcWndResize(int wnd, int x, int y, int width, int height) {
    Window* window = engine().window(wnd);
    if (window == nullptr)
        return false;
    window->setGeometry(QRect(x, y, width, height));
    return true;
}

bool lcWndSelectView(int wnd, int view) {
    Window* window = engine().window(wnd);
    const zob::cad::HandleTable::Slot* slot = engine().handles().find(view);
    // The kind must be tested before the cast below: static_cast does not check what owner points
    // to, and it is for a view's slot that the owner is taken to be a drawing.
    if (window == nullptr || slot == nullptr || slot->kind != ObjectKind::View)
        return false;
    window->showDrawing(static_cast<Drawing*>(slot->owner));
    return true;
}

bool lcWndRedraw(int wnd) {
    Window* window = engine().window(wnd);
    if (window == nullptr)
        return false;
    window->requestRepaint();
    return true;
}

bool lcWndSetFocus(int wnd) {
    Window* window = engine().window(wnd);
    if (window == nullptr)
        return false;
    window->setFocus();
    return true;
}

bool lcWndZoomRect(int wnd, double left, double bottom, double right, double top) {
    Window* window = engine().window(wnd);
    if (window == nullptr)
        return false;
    window->zoomRect(left, bottom, right, top);
    return true;
}

// 0 means either an invalid window or a pixel with no entity at it.
int lcWndGetEntByPoint(int wnd, int px, int py) {
    Window* window = engine().window(wnd);
    return window != nullptr ? handleOf(window->entityAt(QPointF(px, py))) : 0;
}

bool lcWndExeCommand(int wnd, int command, int argument) {
    Window* window = engine().window(wnd);
    return window != nullptr && window->executeCommand(command, argument);
}

int lcCreateDrawing() {
    return engine().createDrawing()->handle();
}

bool lcViewSetGrid(int view, double x0, double y0, double dx, double dy) {
    auto* v = engine().handles().get<zob::cad::View>(view, ObjectKind::View);
    if (v == nullptr)
        return false;
    v->gridX0 = x0;
    v->gridY0 = y0;
    v->gridDx = dx;
    v->gridDy = dy;
    // The same handle was found just above and nothing in between removes it, so the result of
    // find is used without a null test.
    auto* drawing = static_cast<Drawing*>(engine().handles().find(view)->owner);
    // The grid fields were written directly, which tells the drawing nothing; it has to be
    // notified before the repaint is requested.
    drawing->appearanceChanged();
    engine().requestRepaint(*drawing);
    return true;
}

int lcDrwAddTextStyle(int drw, const std::string& name, const std::string& fontName) {
    Drawing* drawing = engine().drawing(drw);
    return drawing != nullptr ? drawing->addTextStyle(name, fontName)->handle : 0;
}

int lcDrwAddLinetype(int drw, const std::string& name, const std::string& definition) {
    Drawing* drawing = engine().drawing(drw);
    return drawing != nullptr ? drawing->addLinetype(name, definition)->handle : 0;
}

// An empty name is refused with 0, as it is for images; text styles and linetypes pass theirs on
// untested.
int lcDrwAddLayer(int drw, const std::string& name, const std::string& colour, int linetype, int weight) {
    static_cast<void>(linetype);
    Drawing* drawing = engine().drawing(drw);
    return drawing != nullptr && !name.empty() ? drawing->addLayer(name, colour, weight)->handle : 0;
}

int lcDrwAddImage(int drw, const std::string& name, const std::string& path) {
    Drawing* drawing = engine().drawing(drw);
    if (drawing == nullptr || name.empty())
        return 0;
    const int handle = drawing->addImage(name, path)->handle;
    engine().requestRepaint(*drawing);
    return handle;
}

int lcDrwGetFirstObject(int drw, int kind) {
    Drawing* drawing = engine().drawing(drw);
    if (drawing == nullptr)
        return 0;
    switch (kind) {
    case LC_OBJ_LAYER:
        // Taken without a test for an empty list, so this relies on a drawing holding at least one
        // layer. Images may be absent and are tested.
        return drawing->layers().front()->handle;
    case LC_OBJ_BLOCK:
        return drawing->blockHandle();
    case LC_OBJ_IMAGE:
        return drawing->images().empty() ? 0 : drawing->images().front()->handle;
    case LC_OBJ_VIEW:
        return drawing->view().handle;
    default:
        return 0;
    }
}

// Only layers, images and linetypes are looked up by name. Other kinds give 0, including the block
// and view kinds that lcDrwGetFirstObject knows.
int lcDrwGetObjectByName(int drw, int kind, const std::string& name) {
    Drawing* drawing = engine().drawing(drw);
    if (drawing == nullptr)
        return 0;
    if (kind == LC_OBJ_LAYER) {
        const zob::cad::Layer* layer = drawing->layerByName(name);
        return layer != nullptr ? layer->handle : 0;
    }
    if (kind == LC_OBJ_IMAGE) {
        const zob::cad::Image* image = drawing->imageByName(name);
        return image != nullptr ? image->handle : 0;
    }
    if (kind == LC_OBJ_LINETYPE) {
        const zob::cad::Linetype* linetype = drawing->linetypeByName(name);
        return linetype != nullptr ? linetype->handle : 0;
    }
    return 0;
}

int lcDrwGetEntByID(int drw, int id) {
    Drawing* drawing = engine().drawing(drw);
    const Entity* e = engine().handles().entityById(id);
    // Ids are looked up across the whole engine, so the entity found may belong to another
    // drawing; that case gives 0 too.
    return drawing != nullptr && e != nullptr && e->drawing == drawing ? e->handle : 0;
}

bool lcDrwRegenViews(int drw, int ent) {
    Drawing* drawing = engine().drawing(drw);
    if (drawing == nullptr)
        return false;
    Entity* only = nullptr;
    // A null entity stands for the whole drawing. A non-zero handle that is unknown or belongs to
    // another drawing therefore fails here, and does not fall through to regenerating everything.
    if (ent != 0) {
        only = engine().entity(ent);
        if (only == nullptr || only->drawing != drawing)
            return false;
    }
    engine().regenerate(*drawing, only);
    return true;
}

int lcBlockAddLine(int block, double x0, double y0, double x1, double y1) {
    Drawing* drawing = blockDrawing(block);
    return drawing != nullptr ? handleOf(engine().addLine(*drawing, x0, y0, x1, y1)) : 0;
}

int lcBlockAddRect(int block, double cx, double cy, double width, double height, double angle, int filled) {
    Drawing* drawing = blockDrawing(block);
    return drawing != nullptr
               ? handleOf(engine().addRect(*drawing, cx, cy, width, height, angle, filled != 0))
               : 0;
}

// The polyline starts without vertices. Fill it with lcPlineAddVer first, since lcPlinePutVers
// only moves vertices that exist.
int lcBlockAddPolyline(int block, int fitType, int closed, int filled) {
    Drawing* drawing = blockDrawing(block);
    return drawing != nullptr
               ? handleOf(engine().addPolyline(*drawing, fitType, closed != 0, filled != 0, {}))
               : 0;
}

int lcBlockAddTextWin2(int block, const std::string& text, double x, double y, int align, double height,
                       double widthFactor, double angle, int reserved) {
    static_cast<void>(reserved);
    return addText(block, EntityKind::Text, text, x, y, align, height, widthFactor, angle);
}

int lcBlockAddText2(int block, const std::string& text, double x, double y, int align, double height,
                    double widthFactor, double angle, int reserved) {
    static_cast<void>(reserved);
    return addText(block, EntityKind::PlainText, text, x, y, align, height, widthFactor, angle);
}

int lcBlockAddImageRef(int block, int image, double x, double y, double width, double height, int reserved) {
    static_cast<void>(reserved);
    Drawing* drawing = blockDrawing(block);
    auto* picture = engine().handles().get<zob::cad::Image>(image, ObjectKind::Image);
    // Image handles are valid across the engine, so ownership is checked by name and then by
    // pointer: if two drawings each have an image named "logo", the other drawing's handle finds
    // this drawing's image, the pointers differ, and the call gives 0.
    if (drawing == nullptr || picture == nullptr || drawing->imageByName(picture->name) != picture)
        return 0;
    return handleOf(engine().addImageRef(*drawing, picture, x, y, width, height, 0));
}

int lcPlineAddVer(int pline, int afterVertex, double x, double y) {
    Entity* e = polyline(pline);
    return e != nullptr ? engine().addVertex(*e, afterVertex, x, y) : 0;
}

bool lcPlineDeleteVer(int pline, int vertex) {
    Entity* e = polyline(pline);
    return e != nullptr && engine().deleteVertex(*e, vertex);
}

int lcPlineGetFirstVer(int pline) {
    const Entity* e = polyline(pline);
    return e != nullptr && !e->vertices.empty() ? e->vertices.front().handle : 0;
}

int lcPlineGetNextVer(int pline, int vertex) {
    const Entity* e = polyline(pline);
    std::size_t index = 0;
    // The order of the tests matters: index means something only once polylineOfVertex has found
    // the vertex in this very polyline. With 4 vertices, the last has index 3, and 3 + 1 >= 4 ends
    // the walk with 0, for closed polylines as well.
    if (e == nullptr || engine().polylineOfVertex(vertex, index) != e || index + 1 >= e->vertices.size())
        return 0;
    return e->vertices[index + 1].handle;
}

int lcPlineGetVer(int pline, int index) {
    const Entity* e = polyline(pline);
    // With 4 vertices, positions 0 to 3 pass. The negative test comes first, so the cast to an
    // unsigned type sees no negative number.
    if (e == nullptr || index < 0 || static_cast<std::size_t>(index) >= e->vertices.size())
        return 0;
    return e->vertices[static_cast<std::size_t>(index)].handle;
}

bool lcPlinePutVers(int pline, int count, const double* x, const double* y) {
    Entity* e = polyline(pline);
    // A negative count is stopped before the cast, which would turn -1 into the largest
    // std::size_t. Both arrays must hold at least count numbers.
    return e != nullptr && count >= 0 && engine().putVertices(*e, x, y, static_cast<std::size_t>(count));
}

// Showing an entity again looks it up the same way as hiding it, so its handle must keep resolving
// while it is erased.
bool lcEntErase(int ent, int erase) {
    Entity* e = engine().entity(ent);
    if (e == nullptr)
        return false;
    engine().setErased(*e, erase != 0);
    return true;
}

bool lcEntToTop(int ent) {
    Entity* e = engine().entity(ent);
    if (e == nullptr)
        return false;
    e->drawing->toTop(e);
    return true;
}

bool lcEntToBottom(int ent) {
    Entity* e = engine().entity(ent);
    if (e == nullptr)
        return false;
    e->drawing->toBottom(e);
    return true;
}

// Handles are copied, not pointers, so the caller may change the selection while walking. The copy
// and its position belong to the drawing: a second walk started on the same drawing replaces the
// first.
int lcBlockGetFirstSel(int block) {
    Drawing* drawing = blockDrawing(block);
    if (drawing == nullptr)
        return 0;
    drawing->selectionWalk.clear();
    for (const Entity* e : drawing->selection())
        drawing->selectionWalk.push_back(e->handle);
    drawing->selectionWalkNext = 0;
    // The first handle comes from the same step as the later ones, which also covers an empty
    // selection by giving 0.
    return lcBlockGetNextSel(block);
}

// Past the end the position stays put, so further calls keep giving 0. Handles are not checked
// again: an entity unselected since the walk began is still returned.
int lcBlockGetNextSel(int block) {
    Drawing* drawing = blockDrawing(block);
    if (drawing == nullptr || drawing->selectionWalkNext >= drawing->selectionWalk.size())
        return 0;
    return drawing->selectionWalk[drawing->selectionWalkNext++];
}

bool lcBlockSelectEnt(int block, int ent, int select) {
    Drawing* drawing = blockDrawing(block);
    Entity* e = engine().entity(ent);
    // An entity can be selected only through the block of its own drawing.
    if (drawing == nullptr || e == nullptr || e->drawing != drawing)
        return false;
    return engine().selectEntity(*drawing, *e, select != 0);
}

bool lcBlockUnselect(int block) {
    Drawing* drawing = blockDrawing(block);
    if (drawing == nullptr)
        return false;
    engine().unselectAll(*drawing);
    return true;
}

// The cast drops the fraction towards zero, 2.9 to 2 and -2.9 to -2. The stored number must fit an
// int.
int lcPropGetInt(int object, int id) {
    return static_cast<int>(getNumber(object, id));
}

double lcPropGetFloat(int object, int id) {
    return getNumber(object, id);
}

// The number is not reduced to 0 or 1: a stored 5 gives 5, so test the result against 0, not
// against 1.
int lcPropGetBool(int object, int id) {
    return static_cast<int>(getNumber(object, id));
}

// Handles travel as doubles, which hold every 32-bit integer exactly, so they come back unchanged.
int lcPropGetHandle(int object, int id) {
    return static_cast<int>(getNumber(object, id));
}

std::string lcPropGetStr(int object, int id) {
    StoredValue value;
    // Read directly and not through getValue, which hides a failure: a failed read gives an empty
    // string here, while a stored zero gives "0".
    if (!engine().getProperty(object, id, value))
        return {};
    if (value.isText)
        return value.text;
    // 17 significant digits are enough to read any double back exactly, at the price of 0.1
    // appearing as 0.10000000000000001.
    return QString::number(value.number, 'g', 17).toStdString();
}

bool lcPropPutInt(int object, int id, int value) {
    return putValue(object, id, StoredValue{false, static_cast<double>(value), {}});
}

bool lcPropPutFloat(int object, int id, double value) {
    return putValue(object, id, StoredValue{false, value, {}});
}

bool lcPropPutBool(int object, int id, int value) {
    return putValue(object, id, StoredValue{false, static_cast<double>(value), {}});
}

bool lcPropPutHandle(int object, int id, int value) {
    return putValue(object, id, StoredValue{false, static_cast<double>(value), {}});
}

bool lcPropPutStr(int object, int id, const std::string& value) {
    return putValue(object, id, StoredValue{true, 0, value});
}

void lcEventReturnCode(int code) {
    engine().setEventReturnCode(code);
}

// The new hook replaces the one set before, so an event has one listener at a time. It is kept in
// the engine bound now, not in others bound later. The other lcOnEvent calls work the same way.
void lcOnEventAddEntity(zob::cad::AddEntityHook hook) {
    engine().hooks.addEntity = std::move(hook);
}

void lcOnEventEntMove(zob::cad::EntMoveHook hook) {
    engine().hooks.entMove = std::move(hook);
}

void lcOnEventGripMove(zob::cad::GripMoveHook hook) {
    engine().hooks.gripMove = std::move(hook);
}

void lcOnEventEntProp(zob::cad::EntPropHook hook) {
    engine().hooks.entProp = std::move(hook);
}

void lcOnEventSelection(zob::cad::SelectionHook hook) {
    engine().hooks.selection = std::move(hook);
}

void lcOnEventMouseDown(zob::cad::MouseHook hook) {
    engine().hooks.mouseDown = std::move(hook);
}

void lcOnEventMouseUp(zob::cad::MouseHook hook) {
    engine().hooks.mouseUp = std::move(hook);
}

void lcOnEventMouseMove(zob::cad::MouseHook hook) {
    engine().hooks.mouseMove = std::move(hook);
}

void lcOnEventMouseDblClk(zob::cad::MouseHook hook) {
    engine().hooks.mouseDblClk = std::move(hook);
}

void lcOnEventKeyDown(zob::cad::KeyDownHook hook) {
    engine().hooks.keyDown = std::move(hook);
}

bool lcWndFeedInput(int wnd, const zob::cad::InputEvent& event) {
    Window* window = engine().window(wnd);
    if (window == nullptr)
        return false;
    // Given an event, handle processes it; without an argument it returns the window's number. The
    // true below says that the window was found, not that the event had an effect.
    window->handle(event);
    return true;
}

bool lcWndQueueInput(int wnd, const zob::cad::InputEvent& event) {
    Window* window = engine().window(wnd);
    if (window == nullptr)
        return false;
    window->queueInput(event);
    return true;
}

bool lcWndStartCommand(int wnd, int command, int argument) {
    Window* window = engine().window(wnd);
    return window != nullptr && window->startCommand(command, argument);
}

// An unknown window counts as not running, so a loop waiting for the command to end also stops
// when the window is gone.
bool lcWndCommandRunning(int wnd) {
    Window* window = engine().window(wnd);
    return window != nullptr && window->commandRunning();
}

// An invalid window gives (0, 0), which is also a possible pixel, so the result alone does not
// show the failure.
QPointF lcWndPixelOf(int wnd, double x, double y) {
    Window* window = engine().window(wnd);
    return window != nullptr ? window->viewport().toScreen(QPointF(x, y)) : QPointF();
}
