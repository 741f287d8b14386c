// Property reads and writes of every object kind. A write raises the property event only when the value
// really changes; ids an object does not have, and read-only ids, are left alone.

#include "cad/colour.h"
#include "cad/engine.h"
#include "cad/entity_geometry.h"
#include "cad/lc_constants.h"

#include <QString>
#include <QTransform>
#include <cmath>
#include <set>

namespace zob::cad {

namespace {

StoredValue number(double v) {
    return StoredValue{false, v, {}};
}

StoredValue text(std::string s) {
    return StoredValue{true, 0, std::move(s)};
}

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
    if (value.number == std::trunc(value.number) && std::fabs(value.number) < 1e15)
        return std::to_string(static_cast<long long>(value.number));
    return QString::number(value.number, 'g', 17).toStdString();
}

const std::set<int> storedDrawingIds{
    LC_PROP_DRW_CURSOR_COLOR, LC_PROP_DRW_CURSOR_COLOR2, LC_PROP_DRW_CURSOR_COLOR3, LC_PROP_DRW_GRIP_SIZE,
    LC_PROP_DRW_GRIP_MODE,    LC_PROP_DRW_GRIP_SHOW,     LC_PROP_VIEW_COLOR_1278};
const std::set<int> storedViewIds{LC_PROP_VIEW_SETTING_1013, LC_PROP_VIEW_COLOR_1277,
                                  LC_PROP_VIEW_COLOR_1278,   LC_PROP_VIEW_SETTING_1283,
                                  LC_PROP_VIEW_SETTING_1284, LC_PROP_ENT_LWEIGHT};

// The text's box centre in drawing coordinates.
QPointF textBoxCentre(const Entity& e) {
    QTransform t;
    t.translate(e.textX, e.textY);
    t.rotateRadians(e.textAngle);
    return t.map(textLocalBox(e).center());
}

bool isStringId(int id) {
    return id == LC_PROP_TEXT_STR || id == LC_PROP_TEXT_STR_OLD || id == LC_PROP_TEXT_EDITED;
}

} // namespace

bool Engine::getProperty(Handle object, int id, StoredValue& value) {
    if (object == 0)
        return getEngineProperty(id, value);
    const HandleTable::Slot* slot = handles_.find(object);
    if (slot == nullptr)
        return false;
    switch (slot->kind) {
    case ObjectKind::Entity:
        return getEntityProperty(*static_cast<Entity*>(slot->object), id, value);
    case ObjectKind::Drawing:
        return getDrawingProperty(*static_cast<Drawing*>(slot->object), id, value);
    case ObjectKind::Vertex: {
        std::size_t index = 0;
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
        const auto it = view->stored.find(id);
        if (it == view->stored.end())
            return false;
        value = it->second;
        return true;
    }
    case ObjectKind::Block: {
        if (id != LC_PROP_BLOCK_NSEL)
            return false;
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

bool Engine::getEntityProperty(Entity& e, int id, StoredValue& value) const {
    switch (id) {
    case LC_PROP_ENT_ID:
        value = number(e.id);
        return true;
    case LC_PROP_ENT_COLOR:
        value = text(e.colourText);
        return true;
    case LC_PROP_ENT_LAYER:
        value = text(e.layer != nullptr ? e.layer->name : std::string());
        return true;
    case LC_PROP_ENT_LTYPE:
        value = text(e.linetype);
        return true;
    case LC_PROP_ENT_LWEIGHT:
        value = number(e.weight);
        return true;
    case LC_PROP_ENT_FILLED:
        value = number(e.filled ? 1 : 0);
        return true;
    case LC_PROP_ENT_INVISIBLE:
        value = number(e.invisible ? 1 : 0);
        return true;
    case LC_PROP_ENT_TYPE:
        value = number(static_cast<int>(e.kind));
        return true;
    case LC_PROP_ENT_ERASED:
        value = number(e.erased ? 1 : 0);
        return true;
    default:
        break;
    }
    switch (e.kind) {
    case EntityKind::Line:
        switch (id) {
        case LC_PROP_LINE_X0:
            value = number(e.x0);
            return true;
        case LC_PROP_LINE_Y0:
            value = number(e.y0);
            return true;
        case LC_PROP_LINE_X1:
            value = number(e.x1);
            return true;
        case LC_PROP_LINE_Y1:
            value = number(e.y1);
            return true;
        default:
            return false;
        }
    case EntityKind::Polyline:
        switch (id) {
        case LC_PROP_PLINE_NVERS:
            value = number(static_cast<double>(e.vertices.size()));
            return true;
        case LC_PROP_PLINE_AREA:
            value = number(polygonArea(e.vertices));
            return true;
        case LC_PROP_PLINE_CLOSED:
            value = number(e.closed ? 1 : 0);
            return true;
        case LC_PROP_PLINE_FILLED:
            value = number(e.filled ? 1 : 0);
            return true;
        default:
            return false;
        }
    case EntityKind::Rect:
        switch (id) {
        case LC_PROP_RECT_X:
            value = number(e.cx);
            return true;
        case LC_PROP_RECT_Y:
            value = number(e.cy);
            return true;
        case LC_PROP_RECT_W:
            value = number(e.width);
            return true;
        case LC_PROP_RECT_H:
            value = number(e.height);
            return true;
        case LC_PROP_RECT_AREA:
            value = number(e.width * e.height);
            return true;
        default:
            return false;
        }
    case EntityKind::Text:
    case EntityKind::PlainText:
        if (isStringId(id)) {
            value = text(e.text);
            return true;
        }
        switch (id) {
        case LC_PROP_TEXT_ALIGN:
            value = number(e.align);
            return true;
        case LC_PROP_TEXT_X:
            value = number(e.textX);
            return true;
        case LC_PROP_TEXT_Y:
            value = number(e.textY);
            return true;
        case LC_PROP_TEXT_HEIGHT:
        case LC_PROP_TEXT_HEIGHT_OLD:
            value = number(e.textHeight);
            return true;
        case LC_PROP_TEXT_WSCALE:
            value = number(e.widthFactor);
            return true;
        case LC_PROP_TEXT_ANGLE:
        case LC_PROP_TEXT_ANGLE_OLD:
            value = number(e.textAngle);
            return true;
        case LC_PROP_TEXT_DRAWN_WIDTH:
            value = number(e.textWidth);
            return true;
        case LC_PROP_RECT_X:
            value = number(textBoxCentre(e).x());
            return true;
        case LC_PROP_RECT_Y:
            value = number(textBoxCentre(e).y());
            return true;
        case LC_PROP_RECT_W:
            value = number(e.textWidth);
            return true;
        case LC_PROP_RECT_H:
            value = number(e.textHeight);
            return true;
        default:
            return false;
        }
    case EntityKind::ImageRef:
        switch (id) {
        case LC_PROP_IMGREF_X:
            value = number(e.x0);
            return true;
        case LC_PROP_IMGREF_Y:
            value = number(e.y0);
            return true;
        case LC_PROP_IMGREF_W:
            value = number(e.width);
            return true;
        case LC_PROP_IMGREF_H:
            value = number(e.height);
            return true;
        case LC_PROP_IMGREF_ANGLE:
            value = number(e.angle);
            return true;
        default:
            return false;
        }
    }
    return false;
}

void Engine::putProperty(Handle object, int id, const StoredValue& value) {
    if (object == 0) {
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
    case ObjectKind::Entity:
        putEntityProperty(*static_cast<Entity*>(slot->object), id, value);
        return;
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
        polyline->drawing->geometryChanged(polyline);
        fireEntProp(*polyline, id);
        return;
    }
    case ObjectKind::Layer: {
        auto* layer = static_cast<Layer*>(slot->object);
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
        if (storedDrawingIds.count(id) != 0)
            drawing.stored()[id] = value;
        return;
    }
}

void Engine::putEntityProperty(Entity& e, int id, const StoredValue& value) {
    double n = 0;
    Drawing& drawing = *e.drawing;
    // Sets a number field; true when it changed. Geometry fields bring the derived geometry up to date.
    auto setNumber = [&](double& field, bool geometry) {
        if (!toNumber(value, n) || field == n)
            return false;
        field = n;
        if (geometry)
            drawing.geometryChanged(&e);
        else
            drawing.appearanceChanged();
        return true;
    };
    auto setFlag = [&](bool& field) {
        if (!toNumber(value, n) || field == (n != 0))
            return false;
        field = n != 0;
        drawing.appearanceChanged();
        return true;
    };
    bool changed = false;
    switch (id) {
    case LC_PROP_ENT_COLOR: {
        const std::string colour = toText(value);
        const QColor parsed = parseColour(colour);
        if (colour == e.colourText)
            return;
        e.colourText = colour;
        if (parsed.isValid())
            e.colour = parsed.rgb();
        drawing.appearanceChanged();
        changed = true;
        break;
    }
    case LC_PROP_ENT_LAYER: {
        Layer* layer = drawing.layerByName(toText(value));
        if (layer == nullptr || layer == e.layer)
            return;
        e.layer = layer;
        if (!Drawing::pickable(e))
            drawing.unselect(&e);
        drawing.appearanceChanged();
        changed = true;
        break;
    }
    case LC_PROP_ENT_LTYPE: {
        const std::string linetype = toText(value);
        if (linetype == e.linetype)
            return;
        e.linetype = linetype;
        e.dashed = !linetype.empty() &&
                   QString::fromStdString(linetype).compare("continu", Qt::CaseInsensitive) != 0;
        drawing.appearanceChanged();
        changed = true;
        break;
    }
    case LC_PROP_ENT_LWEIGHT: {
        if (!toNumber(value, n) || static_cast<int>(n) == e.weight)
            return;
        e.weight = static_cast<int>(n);
        drawing.appearanceChanged();
        changed = true;
        break;
    }
    case LC_PROP_ENT_FILLED:
        changed = setFlag(e.filled);
        break;
    case LC_PROP_ENT_INVISIBLE:
        changed = setFlag(e.invisible);
        if (changed && e.invisible)
            drawing.unselect(&e);
        break;
    case LC_PROP_ENT_ERASED:
        if (toNumber(value, n))
            setErased(e, n != 0);
        return;
    default:
        break;
    }
    if (id == LC_PROP_ENT_COLOR || id == LC_PROP_ENT_LAYER || id == LC_PROP_ENT_LTYPE ||
        id == LC_PROP_ENT_LWEIGHT || id == LC_PROP_ENT_FILLED || id == LC_PROP_ENT_INVISIBLE) {
        if (changed)
            fireEntProp(e, id);
        return;
    }
    switch (e.kind) {
    case EntityKind::Line:
        if (id == LC_PROP_LINE_X0)
            changed = setNumber(e.x0, true);
        else if (id == LC_PROP_LINE_Y0)
            changed = setNumber(e.y0, true);
        else if (id == LC_PROP_LINE_X1)
            changed = setNumber(e.x1, true);
        else if (id == LC_PROP_LINE_Y1)
            changed = setNumber(e.y1, true);
        break;
    case EntityKind::Polyline:
        if (id == LC_PROP_PLINE_CLOSED) {
            changed = setFlag(e.closed);
            if (changed)
                drawing.geometryChanged(&e);
        }
        break;
    case EntityKind::Rect:
        if (id == LC_PROP_RECT_X)
            changed = setNumber(e.cx, true);
        else if (id == LC_PROP_RECT_Y)
            changed = setNumber(e.cy, true);
        else if (id == LC_PROP_RECT_W)
            changed = setNumber(e.width, true);
        else if (id == LC_PROP_RECT_H)
            changed = setNumber(e.height, true);
        break;
    case EntityKind::Text:
    case EntityKind::PlainText:
        if (isStringId(id)) {
            const std::string s = toText(value);
            if (s != e.text) {
                e.text = s;
                drawing.geometryChanged(&e);
                changed = true;
            }
        } else if (id == LC_PROP_TEXT_ALIGN) {
            if (toNumber(value, n) && static_cast<int>(n) != e.align && n >= 0 && n <= 8) {
                e.align = static_cast<int>(n);
                drawing.geometryChanged(&e);
                changed = true;
            }
        } else if (id == LC_PROP_TEXT_X) {
            changed = setNumber(e.textX, true);
        } else if (id == LC_PROP_TEXT_Y) {
            changed = setNumber(e.textY, true);
        } else if (id == LC_PROP_TEXT_HEIGHT || id == LC_PROP_TEXT_HEIGHT_OLD) {
            changed = setNumber(e.textHeight, true);
        } else if (id == LC_PROP_TEXT_WSCALE) {
            changed = setNumber(e.widthFactor, true);
        } else if (id == LC_PROP_TEXT_ANGLE || id == LC_PROP_TEXT_ANGLE_OLD) {
            changed = setNumber(e.textAngle, true);
        }
        break;
    case EntityKind::ImageRef:
        if (id == LC_PROP_IMGREF_X)
            changed = setNumber(e.x0, true);
        else if (id == LC_PROP_IMGREF_Y)
            changed = setNumber(e.y0, true);
        else if (id == LC_PROP_IMGREF_W)
            changed = setNumber(e.width, true);
        else if (id == LC_PROP_IMGREF_H)
            changed = setNumber(e.height, true);
        else if (id == LC_PROP_IMGREF_ANGLE)
            changed = setNumber(e.angle, true);
        break;
    }
    if (changed)
        fireEntProp(e, id);
}

} // namespace zob::cad
