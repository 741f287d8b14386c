/*
 * Keeps one drawing's entities and everything derived from them in step: bounds, ink rectangles,
 * index cells, drawing order and a log of changed areas. createEntity makes an entity with the
 * current layer's looks, the caller fills in its geometry, and geometryChanged then measures it,
 * lists it in the index and logs its area. Such changes raise revision_, which changedSince
 * compares with an older value and extents uses to tell whether its cached rectangle still holds.
 * Restacking only hands out a new z and marks the order dirty; drawingOrder sorts when next asked.
 */
#include "cad/drawing.h"

#include "cad/colour.h"
#include "cad/entity_geometry.h"
#include "cad/handle_table.h"
#include "cad/image_file.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace zob::cad {

namespace {

// Compares through QString because the names are UTF-8: letters beyond ASCII fold as well, so "É"
// equals "é".
bool sameName(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Layers whose entities the program shows but never lets the user pick: floor plans when locked, label
// backgrounds and arrows.
bool lockedLayerName(const std::string& name) {
    return sameName(name, "plattegronden") || sameName(name, "tekenenlock");
}

} // namespace

Drawing::Drawing(HandleTable& handles, Handle handle) : handles_(handles), handle_(handle) {
    blockHandle_ = handles_.allocate(ObjectKind::Block, this, this);
    view_.handle = handles_.allocate(ObjectKind::View, &view_, this);
    // createEntity reads the current layer without a null check, so a layer has to be there before
    // the first entity is made.
    currentLayer_ = addLayer("0", "255,255,255", 0);
    currentStyle_ = addTextStyle("Standard", "Liberation Sans");
}

Layer* Drawing::addLayer(const std::string& name, const std::string& colour, int weight) {
    // An existing layer comes back untouched: the colour and weight passed in are ignored, even
    // when they differ.
    if (Layer* existing = layerByName(name))
        return existing;
    auto layer = std::make_unique<Layer>();
    // The handle table gets the raw address here; moving the unique_ptr into the vector later
    // leaves the layer itself where it is.
    layer->handle = handles_.allocate(ObjectKind::Layer, layer.get(), this);
    layer->name = name;
    layer->colour = colour;
    layer->weight = weight;
    layer->locked = lockedLayerName(name);
    layers_.push_back(std::move(layer));
    return layers_.back().get();
}

Linetype* Drawing::addLinetype(const std::string& name, const std::string& definition) {
    if (Linetype* existing = linetypeByName(name)) {
        // Unlike a layer, a known line type takes the new definition.
        existing->definition = definition;
        return existing;
    }
    auto linetype = std::make_unique<Linetype>();
    linetype->handle = handles_.allocate(ObjectKind::Linetype, linetype.get(), this);
    linetype->name = name;
    linetype->definition = definition;
    linetypes_.push_back(std::move(linetype));
    return linetypes_.back().get();
}

TextStyle* Drawing::addTextStyle(const std::string& name, const std::string& fontName) {
    for (const auto& style : styles_)
        if (sameName(style->name, name)) {
            style->fontName = fontName;
            // Forces the font to be measured again. Texts already placed keep their old width
            // until they are regenerated or their geometry changes.
            style->metricsReady = false;
            return style.get();
        }
    auto style = std::make_unique<TextStyle>();
    style->handle = handles_.allocate(ObjectKind::TextStyle, style.get(), this);
    style->name = name;
    style->fontName = fontName;
    styles_.push_back(std::move(style));
    return styles_.back().get();
}

Image* Drawing::addImage(const std::string& name, const std::string& path) {
    Image* image = imageByName(name);
    if (image == nullptr) {
        auto created = std::make_unique<Image>();
        created->handle = handles_.allocate(ObjectKind::Image, created.get(), this);
        created->name = name;
        images_.push_back(std::move(created));
        image = images_.back().get();
    }
    image->path = path;
    const ImageFileInfo info = readImageFileInfo(path);
    // An image the reader would refuse to decode is drawn as its frame, as an unreadable one.
    image->size = info.readable() ? info.size : QSize();
    // Forgotten together with the cached pixels, since both may describe the file's former
    // content. sizeImageRef in the engine reads the DPI again when it needs it.
    image->dpi.reset();
    imageCache_.forget(*image);
    appearanceChanged();
    return image;
}

Layer* Drawing::layerByName(const std::string& name) const {
    for (const auto& layer : layers_)
        if (sameName(layer->name, name))
            return layer.get();
    return nullptr;
}

Image* Drawing::imageByName(const std::string& name) const {
    for (const auto& image : images_)
        if (sameName(image->name, name))
            return image.get();
    return nullptr;
}

Linetype* Drawing::linetypeByName(const std::string& name) const {
    for (const auto& linetype : linetypes_)
        if (sameName(linetype->name, name))
            return linetype.get();
    return nullptr;
}

Entity* Drawing::createEntity(EntityKind kind) {
    Entity* e = &entities_.emplace_back();
    e->handle = handles_.allocate(ObjectKind::Entity, e, this);
    e->id = handles_.allocateEntityId(e);
    e->kind = kind;
    holdsText_ = holdsText_ || e->isText();
    e->drawing = this;
    e->layer = currentLayer_;
    e->colourText = currentLayer_->colour;
    const QColor colour = parseColour(e->colourText);
    e->colour = colour.isValid() ? colour.rgb() : qRgb(255, 255, 255);
    e->weight = currentLayer_->weight;
    e->style = currentStyle_;
    // The first entity gets z 1, the next 2. A new z is above all others, so appending keeps a
    // clean order_ sorted; a dirty one is rebuilt from entities_ anyway.
    e->z = ++zTop_;
    if (!orderDirty_)
        order_.push_back(e);
    // The caller sets the geometry and then calls geometryChanged, which lists the entity in the index.
    ++revision_;
    return e;
}

// The source must belong to this drawing, because its drawing, layer and style pointers are copied
// as they are. The caller must call geometryChanged afterwards to list the copy in the index.
Entity* Drawing::duplicateEntity(const Entity& source) {
    Entity* e = createEntity(source.kind);
    const Handle handle = e->handle;
    const int id = e->id;
    const long long z = e->z;
    *e = source;
    e->handle = handle;
    e->id = id;
    e->z = z;
    e->selected = false;
    e->queryStamp = 0;
    e->oversized = false;
    // An empty cell range marks the copy as not yet listed; with the source's range, textChanged
    // would take it for indexed.
    e->cellX1 = e->cellX0 - 1;
    for (Vertex& v : e->vertices)
        v.handle = handles_.allocate(ObjectKind::Vertex, nullptr, e);
    return e;
}

namespace {

// A text's glyphs reach below its baseline and above its capitals, and past its box when turned.
QRectF inkOf(const Entity& e) {
    if (!e.isText())
        return e.bounds;
    // The absolute value keeps a negative height from shrinking the rectangle. Bounds from (0, 0)
    // to (10, 2) with height 2 give ink from (-2, -2) to (12, 4).
    const double reach = std::fabs(e.textHeight);
    return e.bounds.adjusted(-reach, -reach, reach, reach);
}

// Changes are remembered up to this many; beyond, the whole drawing counts as changed.
constexpr std::size_t kMaxChanges = 200000;

} // namespace

// Callers raise revision_ first, so entries stay sorted by revision, which the binary search in
// changedSince relies on.
void Drawing::changed(const QRectF& area) {
    if (changes_.size() >= kMaxChanges) {
        changes_.clear();
        changesFrom_ = revision_;
        return;
    }
    // A change of the same place as the one before (a shape set point by point) counts once.
    if (!changes_.empty() && changes_.back().area == area) {
        changes_.back().revision = revision_;
        return;
    }
    changes_.push_back(Change{revision_, area});
}

void Drawing::geometryChanged(Entity* e) {
    if (e->isText())
        e->textWidth = measureTextWidth(*e);
    settle(e);
}

void Drawing::textChanged(Entity* e) {
    const double width = measureTextWidth(*e);
    // A text not yet in the index has to go through settle even if its width happens to match.
    const bool listed = e->oversized || e->cellX1 >= e->cellX0;
    if (!listed || std::memcmp(&width, &e->textWidth, sizeof width) != 0) {
        e->textWidth = width;
        settle(e);
        return;
    }
    // A result label's count going from 23 to 26 keeps its width: its bounds, ink and index cells follow
    // from the width and its place alone, and would come out as they are. What they went into before
    // holds them already.
    maxWeight_ = std::max(maxWeight_, e->weight);
    ++revision_;
    changed(e->ink);
}

// The order matters: ink is derived from the new bounds, and the old ink must be saved first so
// that the place the entity left is logged too.
void Drawing::settle(Entity* e) {
    const QRectF before = e->ink;
    e->bounds = computeBounds(*e);
    e->ink = inkOf(*e);
    index_.update(e);
    maxWeight_ = std::max(maxWeight_, e->weight);
    maxInkReach_ = std::max({maxInkReach_, e->bounds.left() - e->ink.left(), e->ink.right() - e->bounds.right(),
                             e->bounds.top() - e->ink.top(), e->ink.bottom() - e->bounds.bottom()});
    ++revision_;
    if (before != e->ink)
        changed(before);
    changed(e->ink);
}

void Drawing::appearanceChanged(const Entity& e) {
    maxWeight_ = std::max(maxWeight_, e.weight);
    ++revision_;
    changed(e.ink);
}

void Drawing::appearanceChanged() {
    ++revision_;
    // Raising changesFrom_ makes the emptied log honest: going from revision 7 to 8,
    // changedSince(7) answers false and changedSince(8) answers true with no areas.
    changes_.clear();
    changesFrom_ = revision_;
}

bool Drawing::changedSince(unsigned long long revision, std::vector<QRectF>& areas) const {
    areas.clear();
    if (revision < changesFrom_ || revision > revision_)
        return false;
    // Finds the first entry newer than the caller's revision: with entries at 5, 6, 6 and 9,
    // asking since 6 yields only the one at 9.
    const auto first = std::upper_bound(changes_.begin(), changes_.end(), revision,
                                        [](unsigned long long r, const Change& c) { return r < c.revision; });
    for (auto it = first; it != changes_.end(); ++it)
        areas.push_back(it->area);
    return true;
}

void Drawing::regenerate(Entity* only) {
    if (only != nullptr) {
        // Derived geometry follows every change as it is made: measured again, it comes out different
        // only for a text whose style's metrics changed since. Anything else is as it would come out.
        if (only->isText() && !textMeasurementCurrent(*only))
            geometryChanged(only);
        return;
    }
    for (const auto& style : styles_)
        style->metricsReady = false;
    for (Entity& e : entities_)
        if (e.isText())
            geometryChanged(&e);
    // Comes last, so the entries logged for each text are dropped in favour of one change of the
    // whole drawing.
    appearanceChanged();
}

void Drawing::toTop(Entity* e) {
    if (e->z == zTop_)
        return;
    e->z = ++zTop_;
    // Sorting is put off, so restacking many entities in a row costs one sort.
    orderDirty_ = true;
    appearanceChanged(*e);
}

void Drawing::toBottom(Entity* e) {
    if (e->z == zBottom_)
        return;
    e->z = --zBottom_;
    orderDirty_ = true;
    appearanceChanged(*e);
}

// The returned vector is the live one: createEntity may append to it, so don't create entities
// while iterating over it.
const std::vector<Entity*>& Drawing::drawingOrder() {
    if (orderDirty_) {
        order_.clear();
        order_.reserve(entities_.size());
        for (Entity& e : entities_)
            order_.push_back(&e);
        std::sort(order_.begin(), order_.end(), [](const Entity* a, const Entity* b) { return a->z < b->z; });
        orderDirty_ = false;
    }
    return order_;
}

bool Drawing::pickable(const Entity& e) {
    return e.shown() && (e.layer == nullptr || !e.layer->locked);
}

bool Drawing::select(Entity* e) {
    // Refusing an entity already selected keeps it in selection_ at most once.
    if (e->selected || !pickable(*e))
        return false;
    e->selected = true;
    selection_.push_back(e);
    return true;
}

bool Drawing::unselect(Entity* e) {
    if (!e->selected)
        return false;
    e->selected = false;
    // Relies on the selected flag being set exactly for entities in selection_; otherwise find
    // returns end, which erase must not be given.
    selection_.erase(std::find(selection_.begin(), selection_.end(), e));
    return true;
}

void Drawing::clearSelection() {
    for (Entity* e : selection_)
        e->selected = false;
    selection_.clear();
}

std::optional<QRectF> Drawing::extents() const {
    if (extentsRevision_ == revision_)
        return extents_;
    extentsRevision_ = revision_;
    extents_ = std::nullopt;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const Entity& e : entities_) {
        if (!e.shown() || (e.kind == EntityKind::Polyline && e.vertices.empty()))
            continue;
        const QRectF& b = e.bounds;
        // The first box seeds the extremes, so boxes spanning 100 to 110 and 130 to 140 give 100
        // to 140, without pulling in the origin. Uniting with QRectF would drop null rectangles,
        // such as that of a single point.
        if (!any) {
            minX = b.left();
            minY = b.top();
            maxX = b.right();
            maxY = b.bottom();
            any = true;
            continue;
        }
        minX = std::min(minX, b.left());
        minY = std::min(minY, b.top());
        maxX = std::max(maxX, b.right());
        maxY = std::max(maxY, b.bottom());
    }
    if (any)
        extents_ = QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
    return extents_;
}

} // namespace zob::cad
