#pragma once

#include "cad/block_sequence.h"
#include "cad/image_cache.h"
#include "cad/objects.h"
#include "cad/spatial_index.h"

#include <QRectF>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zob::cad {

class HandleTable;

// One drawing: its layers, line types, text styles, images, the view and the model-space block with the
// entities in drawing order and the ordered selection. Nothing is ever deleted while the drawing lives.
class Drawing {
public:
    Drawing(HandleTable& handles, Handle handle);

    Handle handle() const { return handle_; }
    Handle blockHandle() const { return blockHandle_; }
    View& view() { return view_; }

    Layer* addLayer(const std::string& name, const std::string& colour, int weight);
    Linetype* addLinetype(const std::string& name, const std::string& definition);
    TextStyle* addTextStyle(const std::string& name, const std::string& fontName);
    // Adds the image, or reloads it when the name is known already. Only the file's header is read:
    // the pixels are decoded when drawn, through imageCache().
    Image* addImage(const std::string& name, const std::string& path);

    Layer* layerByName(const std::string& name) const;
    Image* imageByName(const std::string& name) const;
    Linetype* linetypeByName(const std::string& name) const;
    const std::vector<std::unique_ptr<Layer>>& layers() const { return layers_; }
    const std::vector<std::unique_ptr<Image>>& images() const { return images_; }
    const std::vector<std::unique_ptr<TextStyle>>& textStyles() const { return styles_; }

    Layer* currentLayer() const { return currentLayer_; }
    void setCurrentLayer(Layer* layer) { currentLayer_ = layer; }
    TextStyle* currentTextStyle() const { return currentStyle_; }
    void setCurrentTextStyle(TextStyle* style) { currentStyle_ = style; }

    // A new entity on top of the drawing order, on the current layer with its colour and weight.
    Entity* createEntity(EntityKind kind);
    // Copies everything of source except handle, id, selection and drawing order.
    Entity* duplicateEntity(const Entity& source);
    // Every entity in the order made; none ever moves.
    using Entities = BlockSequence<Entity, 4096>;
    const Entities& entities() const { return entities_; }
    // Whether any text entity was ever made in the drawing: only texts need a style's font.
    bool holdsText() const { return holdsText_; }

    // Recomputes what follows from the entity's geometry; call after every change of it.
    void geometryChanged(Entity* entity);
    // The same after a change of a text's string alone.
    void textChanged(Entity* text);
    // The entity looks different where it lies.
    void appearanceChanged(const Entity& entity);
    // Anything may look different.
    void appearanceChanged();
    // Text widths follow the style's font; regeneration measures them again.
    void regenerate(Entity* only);

    void toTop(Entity* entity);
    void toBottom(Entity* entity);
    // Entities in drawing order, bottom first.
    const std::vector<Entity*>& drawingOrder();

    // Pickable and selectable: shown and not on a locked layer.
    static bool pickable(const Entity& entity);

    const std::vector<Entity*>& selection() const { return selection_; }
    bool select(Entity* entity);
    bool unselect(Entity* entity);
    void clearSelection();

    // Bounds of everything shown (possibly of zero size); none when nothing is shown.
    std::optional<QRectF> extents() const;

    const SpatialIndex& index() const { return index_; }
    // Counts changes of what the drawing shows; the selection, painted over it, does not count.
    unsigned long long revision() const { return revision_; }

    // Where what the drawing shows changed (ink rectangles, in drawing units) since the given revision;
    // false when that is not known, and all of it must be taken as changed.
    bool changedSince(unsigned long long revision, std::vector<QRectF>& areas) const;
    // Pen widths of entities never exceed this weight, and their ink never lies further from their
    // bounds than this many drawing units.
    int maxWeight() const { return maxWeight_; }
    double maxInkReach() const { return maxInkReach_; }

    // The images' pixels as drawn; painting threads share it.
    ImageCache& imageCache() { return imageCache_; }

    StoredValues& stored() { return stored_; }
    std::string backgroundColour = "255,255,255";

    // State of the selection walk of the model-space block.
    std::vector<Handle> selectionWalk;
    std::size_t selectionWalkNext = 0;

private:
    HandleTable& handles_;
    Handle handle_;
    Handle blockHandle_;
    View view_;
    std::vector<std::unique_ptr<Layer>> layers_;
    std::vector<std::unique_ptr<Linetype>> linetypes_;
    std::vector<std::unique_ptr<TextStyle>> styles_;
    std::vector<std::unique_ptr<Image>> images_;
    Entities entities_;
    std::vector<Entity*> order_;
    bool orderDirty_ = false;
    bool holdsText_ = false;
    long long zTop_ = 0;
    long long zBottom_ = 0;
    std::vector<Entity*> selection_;
    Layer* currentLayer_ = nullptr;
    TextStyle* currentStyle_ = nullptr;
    SpatialIndex index_;
    unsigned long long revision_ = 0;
    // Changed areas, each with the revision it led to, of every change since changesFrom_.
    struct Change {
        unsigned long long revision;
        QRectF area;
    };
    void changed(const QRectF& area);
    // What follows from the entity's geometry once a text's width is measured.
    void settle(Entity* entity);
    std::vector<Change> changes_;
    unsigned long long changesFrom_ = 0;
    int maxWeight_ = 0;
    double maxInkReach_ = 0;
    mutable std::optional<QRectF> extents_;
    mutable unsigned long long extentsRevision_ = ~0ULL;
    StoredValues stored_;
    ImageCache imageCache_;
};

} // namespace zob::cad
