// Property reads and writes of every object kind. A write raises the property event only when the value
// really changes; ids an object does not have, and read-only ids, are left alone.

#include "cad/colour.h"
#include "cad/engine.h"
#include "cad/entity_geometry.h"
#include "cad/lc_constants.h"

#include <QString>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

namespace zob::cad {

namespace {

// The flag is false so that readers take the number member; the text member stays empty.
StoredValue number(double v) {
    return StoredValue{false, v, {}};
}

StoredValue text(std::string s) {
    return StoredValue{true, 0, std::move(s)};
}

// A stored text counts as a number when it parses after trimming and turning commas into points: "
// 2,5 " gives 2.5, while "1.234,5" becomes "1.234.5" and fails. Infinities and NaN are refused in
// both forms, so a setter that checks the result never puts one into a field. On failure out may
// have been overwritten, so callers must test the result first.
bool toNumber(const StoredValue& value, double& out) {
    if (!value.isText) {
        out = value.number;
        return std::isfinite(out);
    }
    bool ok = false;
    out = QString::fromStdString(value.text).trimmed().replace(',', '.').toDouble(&ok);
    return ok && std::isfinite(out);
}

std::string toText(const StoredValue& value) {
    if (value.isText)
        return value.text;
    // Whole numbers lose their decimal point, so 7.0 becomes "7". The limit is tested before the
    // cast and keeps the value well inside long long; NaN fails the first comparison and infinity
    // the second, so neither is cast.
    if (value.number == std::trunc(value.number) && std::fabs(value.number) < 1e15)
        return std::to_string(static_cast<long long>(value.number));
    // Seventeen significant digits are enough to read back the same double, at the price of long
    // strings: 0.1 becomes "0.10000000000000001", while 2.5 stays "2.5".
    return QString::number(value.number, 'g', 17).toStdString();
}

// Ids that putDrawingProperty keeps as given in the drawing's own map. An id that is neither here
// nor handled by a case of its own there is dropped without a report.
const std::set<int> storedDrawingIds{
    LC_PROP_DRW_CURSOR_COLOR, LC_PROP_DRW_CURSOR_COLOR2, LC_PROP_DRW_CURSOR_COLOR3, LC_PROP_DRW_GRIP_SIZE,
    LC_PROP_DRW_GRIP_MODE,    LC_PROP_DRW_GRIP_SHOW,     LC_PROP_VIEW_COLOR_1278};
// The same for a view, with a map of its own: 1278 stands in both sets, and a value put on the
// drawing is not the one read from the view. The entity line-weight id is merely a stored value
// here.
const std::set<int> storedViewIds{LC_PROP_VIEW_SETTING_1013, LC_PROP_VIEW_COLOR_1277,
                                  LC_PROP_VIEW_COLOR_1278,   LC_PROP_VIEW_SETTING_1283,
                                  LC_PROP_VIEW_SETTING_1284, LC_PROP_ENT_LWEIGHT};

// The text's box centre in drawing coordinates.
QPointF textBoxCentre(const Entity& e) {
    // Qt applies the last added step to the point first, so the box centre is turned about the
    // anchor and then moved to it. With the anchor at (100, 50), a quarter turn and a local centre
    // of (10, 2), the turn gives (-2, 10) and the result is (98, 60). Swapping the two calls would
    // turn the anchor's position as well.
    QTransform t;
    t.translate(e.textX, e.textY);
    t.rotateRadians(e.textAngle);
    return t.map(textLocalBox(e).center());
}

// The entity kinds a property belongs to, one bit a kind.
using Kinds = std::uint32_t;
// Kinds run from 101 to 118, so they take bits 1 to 18: a line gives 1 << 1 = 2. A new kind must
// lie between 100 and 131 to fit the 32 bits.
constexpr Kinds kindBit(EntityKind kind) {
    return Kinds{1} << (static_cast<int>(kind) - 100);
}
constexpr Kinds kLine = kindBit(EntityKind::Line);
constexpr Kinds kPolyline = kindBit(EntityKind::Polyline);
constexpr Kinds kRect = kindBit(EntityKind::Rect);
constexpr Kinds kText = kindBit(EntityKind::Text) | kindBit(EntityKind::PlainText);
constexpr Kinds kImageRef = kindBit(EntityKind::ImageRef);
// A new entity kind has to be added to this mask, or it gets none of the common properties such as
// id, colour and layer.
constexpr Kinds kAnyEntity = kLine | kPolyline | kRect | kText | kImageRef;

using Getter = StoredValue (*)(const Entity&);
// Gives whether the value really changed, which the property event follows.
using Setter = bool (*)(Engine&, Entity&, const StoredValue&);

// One row of the property table. The accessors are plain function pointers, which lambdas without
// captures convert to, so the whole table can be a compile-time constant.
struct EntityProperty {
    int id;
    Kinds kinds;
    Getter get;
    // None for a read-only property.
    Setter set;
};

// The field is a template argument, not a run-time one, so each field yields a separate function
// with the exact Getter signature.
template <double Entity::*field> StoredValue getNumber(const Entity& e) {
    return number(e.*field);
}

template <bool Entity::*field> StoredValue getFlag(const Entity& e) {
    return number(e.*field ? 1 : 0);
}

StoredValue getText(const Entity& e) {
    return text(e.text);
}

// A field of the geometry; what is derived from it follows.
template <double Entity::*field> bool setGeometry(Engine&, Entity& e, const StoredValue& value) {
    double n = 0;
    // The comparison is exact, without a tolerance: the smallest difference counts as a change and
    // raises the event, while putting back a value that was read does nothing.
    if (!toNumber(value, n) || e.*field == n)
        return false;
    e.*field = n;
    // Called after the field is set, because bounds, ink and the other derived values have to
    // follow from the new one.
    e.drawing->geometryChanged(&e);
    return true;
}

template <bool Entity::*field> bool setFlag(Engine&, Entity& e, const StoredValue& value) {
    double n = 0;
    // Any number but 0 means true, and the comparison is made on that truth value: putting 2 or -1
    // on a flag that is already set is no change.
    if (!toNumber(value, n) || e.*field == (n != 0))
        return false;
    e.*field = n != 0;
    e.drawing->appearanceChanged(e);
    return true;
}

bool setText(Engine&, Entity& e, const StoredValue& value) {
    // Texts are put as texts: compared and taken over without a copy in between.
    if (value.isText) {
        if (value.text == e.text)
            return false;
        e.text = value.text;
    } else {
        // A number put as a text takes the form toText gives it, so 12.0 is stored and compared as
        // "12".
        std::string s = toText(value);
        if (s == e.text)
            return false;
        e.text = std::move(s);
    }
    e.drawing->textChanged(&e);
    return true;
}

bool setColour(Engine&, Entity& e, const StoredValue& value) {
    std::string colour = toText(value);
    // Spellings are compared, not colours: another way of writing the same colour counts as a
    // change and raises the event.
    if (colour == e.colourText)
        return false;
    e.colourText = std::move(colour);
    // A text that does not parse is still kept and read back, but the entity goes on being painted
    // in its last valid colour.
    if (const QColor parsed = parseColour(e.colourText); parsed.isValid())
        e.colour = parsed.rgb();
    e.drawing->appearanceChanged(e);
    return true;
}

bool setLayer(Engine&, Entity& e, const StoredValue& value) {
    // The layer is found by name only. A number is turned into text first, so 12 means the layer
    // called "12", not the one with that handle. An unknown name leaves the entity where it is.
    Layer* layer = e.drawing->layerByName(toText(value));
    if (layer == nullptr || layer == e.layer)
        return false;
    e.layer = layer;
    // The new layer may be locked, and nothing on a locked layer may stay selected. The test has
    // to follow the assignment, since it judges the entity by its present layer.
    if (!Drawing::pickable(e))
        e.drawing->unselect(&e);
    e.drawing->appearanceChanged(e);
    return true;
}

bool setLinetype(Engine&, Entity& e, const StoredValue& value) {
    const std::string linetype = toText(value);
    if (linetype == e.linetype)
        return false;
    e.linetype = linetype;
    // Painting reads this flag instead of the name, so it must be renewed with every change of
    // line type. An empty name and "CONTINU" in any case are solid; every other name is dashed.
    e.dashed =
        !linetype.empty() && QString::fromStdString(linetype).compare("continu", Qt::CaseInsensitive) != 0;
    e.drawing->appearanceChanged(e);
    return true;
}

bool setWeight(Engine&, Entity& e, const StoredValue& value) {
    double n = 0;
    // The fraction is cut off before comparing, so 25.9 put on a weight of 25 is no change and
    // raises no event.
    if (!toNumber(value, n) || static_cast<int>(n) == e.weight)
        return false;
    e.weight = static_cast<int>(n);
    e.drawing->appearanceChanged(e);
    return true;
}

bool setInvisible(Engine& engine, Entity& e, const StoredValue& value) {
    if (!setFlag<&Entity::invisible>(engine, e, value))
        return false;
    // A hidden entity must not stay in the selection. Showing it again does not select it again.
    if (e.invisible)
        e.drawing->unselect(&e);
    return true;
}

// Erasing raises its own property event.
bool setErased(Engine& engine, Entity& e, const StoredValue& value) {
    double n = 0;
    if (toNumber(value, n))
        engine.setErased(e, n != 0);
    // False even when the entity was erased or restored: with true, putProperty would raise a
    // second event for the same change.
    return false;
}

bool setClosed(Engine& engine, Entity& e, const StoredValue& value) {
    if (!setFlag<&Entity::closed>(engine, e, value))
        return false;
    // setFlag reports only a change of appearance, but closing adds an edge from the last vertex
    // to the first, so the derived geometry must be renewed too.
    e.drawing->geometryChanged(&e);
    return true;
}

// The code holds column and row in one number, as drawText takes it apart: 5 gives column 5 % 3 =
// 2 and row 5 / 3 = 1, so the text ends at its anchor and is centred on it by its capital height.
// The range is tested on the number as given, so 8.5 is refused and not cut to 8.
bool setAlign(Engine&, Entity& e, const StoredValue& value) {
    double n = 0;
    if (!toNumber(value, n) || static_cast<int>(n) == e.align || n < 0 || n > 8)
        return false;
    e.align = static_cast<int>(n);
    e.drawing->geometryChanged(&e);
    return true;
}

// Every entity property, in id order; an id may appear once for each group of kinds that reads it its
// own way. The text's old ids (3402, 3411, 3413) and 3444 are aliases of the current ones.
constexpr std::array kEntityProperties{
    EntityProperty{LC_PROP_ENT_ID, kAnyEntity, [](const Entity& e) { return number(e.id); }, nullptr},
    EntityProperty{LC_PROP_ENT_COLOR, kAnyEntity, [](const Entity& e) { return text(e.colourText); },
                   setColour},
    EntityProperty{LC_PROP_ENT_LAYER, kAnyEntity,
                   [](const Entity& e) { return text(e.layer != nullptr ? e.layer->name : std::string()); },
                   setLayer},
    EntityProperty{LC_PROP_ENT_LTYPE, kAnyEntity, [](const Entity& e) { return text(e.linetype); },
                   setLinetype},
    EntityProperty{LC_PROP_ENT_LWEIGHT, kAnyEntity, [](const Entity& e) { return number(e.weight); },
                   setWeight},
    EntityProperty{LC_PROP_ENT_FILLED, kAnyEntity, getFlag<&Entity::filled>, setFlag<&Entity::filled>},
    EntityProperty{LC_PROP_ENT_INVISIBLE, kAnyEntity, getFlag<&Entity::invisible>, setInvisible},
    EntityProperty{LC_PROP_ENT_TYPE, kAnyEntity,
                   [](const Entity& e) { return number(static_cast<int>(e.kind)); }, nullptr},
    EntityProperty{LC_PROP_ENT_ERASED, kAnyEntity, getFlag<&Entity::erased>, setErased},
    EntityProperty{LC_PROP_LINE_X0, kLine, getNumber<&Entity::x0>, setGeometry<&Entity::x0>},
    EntityProperty{LC_PROP_LINE_Y0, kLine, getNumber<&Entity::y0>, setGeometry<&Entity::y0>},
    EntityProperty{LC_PROP_LINE_X1, kLine, getNumber<&Entity::x1>, setGeometry<&Entity::x1>},
    EntityProperty{LC_PROP_LINE_Y1, kLine, getNumber<&Entity::y1>, setGeometry<&Entity::y1>},
    EntityProperty{LC_PROP_PLINE_NVERS, kPolyline,
                   [](const Entity& e) { return number(static_cast<double>(e.vertices.size())); }, nullptr},
    EntityProperty{LC_PROP_PLINE_AREA, kPolyline,
                   [](const Entity& e) { return number(polygonArea(e.vertices)); }, nullptr},
    EntityProperty{LC_PROP_PLINE_CLOSED, kPolyline, getFlag<&Entity::closed>, setClosed},
    EntityProperty{LC_PROP_PLINE_FILLED, kPolyline, getFlag<&Entity::filled>, nullptr},
    EntityProperty{LC_PROP_RECT_X, kRect, getNumber<&Entity::cx>, setGeometry<&Entity::cx>},
    EntityProperty{LC_PROP_RECT_X, kText, [](const Entity& e) { return number(textBoxCentre(e).x()); },
                   nullptr},
    EntityProperty{LC_PROP_RECT_Y, kRect, getNumber<&Entity::cy>, setGeometry<&Entity::cy>},
    EntityProperty{LC_PROP_RECT_Y, kText, [](const Entity& e) { return number(textBoxCentre(e).y()); },
                   nullptr},
    EntityProperty{LC_PROP_RECT_W, kRect, getNumber<&Entity::width>, setGeometry<&Entity::width>},
    EntityProperty{LC_PROP_RECT_W, kText, getNumber<&Entity::textWidth>, nullptr},
    EntityProperty{LC_PROP_RECT_H, kRect, getNumber<&Entity::height>, setGeometry<&Entity::height>},
    EntityProperty{LC_PROP_RECT_H, kText, getNumber<&Entity::textHeight>, nullptr},
    EntityProperty{LC_PROP_RECT_AREA, kRect, [](const Entity& e) { return number(e.width * e.height); },
                   nullptr},
    EntityProperty{LC_PROP_TEXT_STR_OLD, kText, getText, setText},
    EntityProperty{LC_PROP_TEXT_HEIGHT_OLD, kText, getNumber<&Entity::textHeight>,
                   setGeometry<&Entity::textHeight>},
    EntityProperty{LC_PROP_TEXT_ANGLE_OLD, kText, getNumber<&Entity::textAngle>,
                   setGeometry<&Entity::textAngle>},
    EntityProperty{LC_PROP_TEXT_DRAWN_WIDTH, kText, getNumber<&Entity::textWidth>, nullptr},
    EntityProperty{LC_PROP_TEXT_STR, kText, getText, setText},
    EntityProperty{LC_PROP_TEXT_ALIGN, kText, [](const Entity& e) { return number(e.align); }, setAlign},
    EntityProperty{LC_PROP_TEXT_X, kText, getNumber<&Entity::textX>, setGeometry<&Entity::textX>},
    EntityProperty{LC_PROP_TEXT_Y, kText, getNumber<&Entity::textY>, setGeometry<&Entity::textY>},
    EntityProperty{LC_PROP_TEXT_HEIGHT, kText, getNumber<&Entity::textHeight>,
                   setGeometry<&Entity::textHeight>},
    EntityProperty{LC_PROP_TEXT_WSCALE, kText, getNumber<&Entity::widthFactor>,
                   setGeometry<&Entity::widthFactor>},
    EntityProperty{LC_PROP_TEXT_ANGLE, kText, getNumber<&Entity::textAngle>, setGeometry<&Entity::textAngle>},
    EntityProperty{LC_PROP_TEXT_EDITED, kText, getText, setText},
    EntityProperty{LC_PROP_IMGREF_X, kImageRef, getNumber<&Entity::x0>, setGeometry<&Entity::x0>},
    EntityProperty{LC_PROP_IMGREF_Y, kImageRef, getNumber<&Entity::y0>, setGeometry<&Entity::y0>},
    EntityProperty{LC_PROP_IMGREF_W, kImageRef, getNumber<&Entity::width>, setGeometry<&Entity::width>},
    EntityProperty{LC_PROP_IMGREF_H, kImageRef, getNumber<&Entity::height>, setGeometry<&Entity::height>},
    EntityProperty{LC_PROP_IMGREF_ANGLE, kImageRef, getNumber<&Entity::angle>, setGeometry<&Entity::angle>},
};
// The binary search in entityProperty relies on this order, so a row inserted in the wrong place
// stops the build. Equal ids side by side pass, as 3371 needs with its rectangle and text rows.
static_assert(std::is_sorted(kEntityProperties.begin(), kEntityProperties.end(),
                             [](const EntityProperty& a, const EntityProperty& b) { return a.id < b.id; }));

// The entity's property of that id, none when its kind has no such property.
const EntityProperty* entityProperty(const Entity& e, int id) {
    // The search key is a row with only its id filled in, which is all the comparison reads. The
    // range found holds every row with that id.
    const auto [first, last] = std::equal_range(
        kEntityProperties.begin(), kEntityProperties.end(), EntityProperty{id, 0, nullptr, nullptr},
        [](const EntityProperty& a, const EntityProperty& b) { return a.id < b.id; });
    // For 3371 the range has two rows: a rectangle takes the first, a text the second, and a line
    // neither. If two rows of one id shared a kind, the earlier would win.
    for (auto it = first; it != last; ++it)
        if ((it->kinds & kindBit(e.kind)) != 0)
            return &*it;
    return nullptr;
}

} // namespace

// Handle 0 stands for the engine itself. The value is written only when the result is true; an
// unknown handle or id leaves the caller's value as it was.
bool Engine::getProperty(Handle object, int id, StoredValue& value) {
    if (object == 0)
        return getEngineProperty(id, value);
    const HandleTable::Slot* slot = handles_.find(object);
    if (slot == nullptr)
        return false;
    // The slot's kind decides what its object pointer is cast to, so each case must use the type
    // that was registered under that kind.
    switch (slot->kind) {
    case ObjectKind::Entity: {
        const auto* e = static_cast<Entity*>(slot->object);
        const EntityProperty* property = entityProperty(*e, id);
        if (property == nullptr)
            return false;
        value = property->get(*e);
        return true;
    }
    case ObjectKind::Drawing:
        return getDrawingProperty(*static_cast<Drawing*>(slot->object), id, value);
    case ObjectKind::Vertex: {
        std::size_t index = 0;
        // Vertices live by value in their polyline's vector and can move when it grows, so the
        // handle is resolved to a polyline and an index at each call.
        Entity* polyline = polylineOfVertex(object, index);
        if (polyline == nullptr || (id != LC_PROP_VER_X && id != LC_PROP_VER_Y))
            return false;
        const Vertex& v = polyline->vertices[index];
        value = number(id == LC_PROP_VER_X ? v.x : v.y);
        return true;
    }
    case ObjectKind::Layer: {
        const auto* layer = static_cast<Layer*>(slot->object);
        if (id == LC_PROP_LAYER_COLOR)
            value = text(layer->colour);
        else if (id == LC_PROP_LAYER_LWEIGHT)
            value = number(layer->weight);
        else
            return false;
        return true;
    }
    case ObjectKind::View: {
        const auto* view = static_cast<View*>(slot->object);
        if (id == LC_PROP_VIEW_GRID_SHOW) {
            value = number(view->gridShown ? 1 : 0);
            return true;
        }
        if (id == LC_PROP_VIEW_GRID_SNAP) {
            value = number(view->gridSnap ? 1 : 0);
            return true;
        }
        // The grid switches are fields of the view; the rest comes from its map, so an id without
        // an entry there reports false, not a default.
        const auto it = view->stored.find(id);
        if (it == view->stored.end())
            return false;
        value = it->second;
        return true;
    }
    case ObjectKind::Block: {
        if (id != LC_PROP_BLOCK_NSEL)
            return false;
        // A block's slot refers to its drawing, so this is the count of everything selected in
        // that drawing.
        value = number(static_cast<double>(static_cast<Drawing*>(slot->object)->selection().size()));
        return true;
    }
    default:
        return false;
    }
}

bool Engine::getEngineProperty(int id, StoredValue& value) const {
    const auto it = settings_.find(id);
    if (it == settings_.end())
        return false;
    value = it->second;
    return true;
}

bool Engine::getDrawingProperty(Drawing& drawing, int id, StoredValue& value) const {
    switch (id) {
    case LC_PROP_DRW_BKCOLOR:
        value = text(drawing.backgroundColour);
        return true;
    case LC_PROP_DRW_LAYER:
        // Current objects are given as their handle numbers, which a double holds exactly. The
        // layer and text style numbers can be put back through the same ids; putDrawingProperty
        // has no case for the view, so that one is read-only.
        value = number(drawing.currentLayer()->handle);
        return true;
    case LC_PROP_DRW_TEXTSTYLE:
        value = number(drawing.currentTextStyle()->handle);
        return true;
    case LC_PROP_DRW_VIEW:
        value = number(drawing.view().handle);
        return true;
    default: {
        const auto it = drawing.stored().find(id);
        if (it == drawing.stored().end())
            return false;
        value = it->second;
        return true;
    }
    }
}

// Nothing is reported back: an unknown handle, an id the object lacks or a value that does not
// convert is ignored. Only entity and vertex changes raise the property event here.
void Engine::putProperty(Handle object, int id, const StoredValue& value) {
    if (object == 0) {
        // Settings are kept without checking their type, and even an unchanged value repaints all
        // drawings, because they share the engine's settings.
        if (id >= LC_PROP_G_FIRST && id <= LC_PROP_G_LAST) {
            settings_[id] = value;
            for (const auto& drawing : drawings_)
                requestRepaint(*drawing);
        }
        return;
    }
    const HandleTable::Slot* slot = handles_.find(object);
    if (slot == nullptr)
        return;
    double n = 0;
    switch (slot->kind) {
    case ObjectKind::Entity: {
        auto* e = static_cast<Entity*>(slot->object);
        const EntityProperty* property = entityProperty(*e, id);
        // Tested from left to right: the property exists for this kind, can be written, and really
        // changed. The event carries the id the caller used, so a string put through 3402 is
        // reported as 3402, not 3432.
        if (property != nullptr && property->set != nullptr && property->set(*this, *e, value))
            fireEntProp(*e, id);
        return;
    }
    case ObjectKind::Drawing:
        putDrawingProperty(*static_cast<Drawing*>(slot->object), id, value);
        return;
    case ObjectKind::Vertex: {
        std::size_t index = 0;
        Entity* polyline = polylineOfVertex(object, index);
        if (polyline == nullptr || (id != LC_PROP_VER_X && id != LC_PROP_VER_Y) || !toNumber(value, n))
            return;
        double& field = id == LC_PROP_VER_X ? polyline->vertices[index].x : polyline->vertices[index].y;
        if (field == n)
            return;
        field = n;
        // The geometry is brought up to date before the event, so that a handler reading the
        // polyline finds bounds that match the moved vertex.
        polyline->drawing->geometryChanged(polyline);
        fireEntProp(*polyline, id);
        return;
    }
    case ObjectKind::Layer: {
        auto* layer = static_cast<Layer*>(slot->object);
        // The renderer takes its pen from the entity's own colour and weight, so these layer
        // values do not reach the painted entities from here. A weight is cut to a whole number,
        // 30.7 to 30, and a text that is no number leaves the old one.
        if (id == LC_PROP_LAYER_COLOR)
            layer->colour = toText(value);
        else if (id == LC_PROP_LAYER_LWEIGHT && toNumber(value, n))
            layer->weight = static_cast<int>(n);
        return;
    }
    case ObjectKind::View: {
        auto* view = static_cast<View*>(slot->object);
        auto* drawing = static_cast<Drawing*>(slot->owner);
        drawing->appearanceChanged();
        requestRepaint(*drawing);
        // A value that does not convert falls through to the last test, where the grid ids are not
        // listed, so the switch keeps its state.
        if (id == LC_PROP_VIEW_GRID_SHOW && toNumber(value, n))
            view->gridShown = n != 0;
        else if (id == LC_PROP_VIEW_GRID_SNAP && toNumber(value, n))
            view->gridSnap = n != 0;
        else if (storedViewIds.count(id) != 0)
            view->stored[id] = value;
        return;
    }
    default:
        return;
    }
}

void Engine::putDrawingProperty(Drawing& drawing, int id, const StoredValue& value) {
    double n = 0;
    switch (id) {
    case LC_PROP_DRW_BKCOLOR:
        // Any text is accepted and read back; the renderer paints black when it does not parse as
        // a colour.
        drawing.backgroundColour = toText(value);
        drawing.appearanceChanged();
        requestRepaint(drawing);
        return;
    case LC_PROP_DRW_LAYER:
        if (toNumber(value, n))
            if (auto* layer = handles_.get<Layer>(static_cast<Handle>(n), ObjectKind::Layer);
                layer != nullptr && drawing.layerByName(layer->name) == layer)
                drawing.setCurrentLayer(layer);
        return;
    case LC_PROP_DRW_TEXTSTYLE:
        if (toNumber(value, n))
            if (auto* style = handles_.get<TextStyle>(static_cast<Handle>(n), ObjectKind::TextStyle))
                if (handles_.find(style->handle)->owner == &drawing)
                    drawing.setCurrentTextStyle(style);
        return;
    default:
        // Unlisted ids must stop here, since getDrawingProperty would read back whatever the map
        // holds.
        if (storedDrawingIds.count(id) != 0)
            drawing.stored()[id] = value;
        return;
    }
}

} // namespace zob::cad
