#pragma once

#include <QFont>
#include <QSize>
#include <QRectF>
#include <QRgb>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zob::cad {

using Handle = std::int32_t;

class Drawing;
class StringAdvances;

// What a handle refers to. The numbers of the drawing's object kinds are those the program passes.
enum class ObjectKind {
    None = 0,
    Layer = 1,
    Linetype = 2,
    TextStyle = 3,
    Block = 5,
    Image = 6,
    View = 7,
    Drawing,
    Window,
    Entity,
    Vertex
};

enum class EntityKind { Line = 101, Polyline = 102, PlainText = 110, Text = 111, ImageRef = 115, Rect = 118 };

// A stored setting: the program reads back what it put, through any of the typed calls.
struct StoredValue {
    bool isText = false;
    double number = 0;
    std::string text;
};
using StoredValues = std::map<int, StoredValue>;

struct Layer {
    Handle handle = 0;
    std::string name;
    std::string colour;
    int weight = 0;
    // Entities on a locked layer can be neither picked nor selected.
    bool locked = false;
    StoredValues stored;
};

struct Linetype {
    Handle handle = 0;
    std::string name;
    std::string definition;
};

struct TextStyle {
    Handle handle = 0;
    std::string name;
    std::string fontName;
    QFont font;
    // Metrics of the font at its reference pixel size; a text's height is the height of its capitals.
    double capHeight = 0;
    // Advances of strings measured by shaping them, in reference pixels; a bounded number of them.
    std::unordered_map<std::string, double> advances;
    // Advances of the strings that need no shaping, derived from their characters; made when first needed.
    std::shared_ptr<StringAdvances> derived;
    bool metricsReady = false;
    // Counts the times the metrics were made, so that advances kept elsewhere know when they are old.
    unsigned generation = 0;
};

struct Image {
    Handle handle = 0;
    std::string name;
    std::string path;
    // Pixels wide and high as read from the file's header when loaded; empty when the file holds no
    // image that can be decoded. The pixels themselves are decoded when drawn (ImageCache).
    QSize size;
    // Resolution stored in the file, 0 when the file holds none; read when first needed.
    std::optional<double> dpi;
};

struct View {
    Handle handle = 0;
    double gridX0 = 0, gridY0 = 0, gridDx = 10, gridDy = 10;
    bool gridShown = false;
    bool gridSnap = false;
    StoredValues stored;
};

struct Vertex {
    Handle handle = 0;
    double x = 0, y = 0;
};

struct Entity {
    // What a paint reads of every entity comes first, so that a walk over many entities touches few
    // cache lines of each.
    EntityKind kind = EntityKind::Line;
    bool invisible = false;
    bool erased = false;
    // Drawn dashed: any line type but the solid "continu".
    bool dashed = false;
    bool filled = false;
    bool closed = false;
    bool selected = false;
    int weight = 0;
    QRgb colour = 0xffffffff;
    // Drawing order: higher is drawn later and picked first.
    long long z = 0;
    // Derived geometry, kept current by the drawing after every change. ink holds every pixel the
    // entity paints but for its pen's width: a text's glyphs reach beyond its box.
    QRectF bounds;
    QRectF ink;
    // Polyline.
    std::vector<Vertex> vertices;
    // Line end points; lower-left corner of an image reference.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    Handle handle = 0;
    int id = 0;
    Drawing* drawing = nullptr;
    Layer* layer = nullptr;
    std::string colourText;
    std::string linetype = "continu";
    int fitType = 0;
    // Rectangle centre, rectangle and image-reference size and angle (radians).
    double cx = 0, cy = 0, width = 0, height = 0, angle = 0;
    // Text.
    std::string text;
    int align = 0;
    double textX = 0, textY = 0, textHeight = 1, widthFactor = 1, textAngle = 0;
    TextStyle* style = nullptr;
    // Image reference.
    Image* image = nullptr;
    // The advance of advanceText in its style, measured at the style's advanceGeneration: the text's
    // own, measured again only when the text or the style's metrics changed. The advance of the text it
    // had before is kept as well (in the same style and metrics): a result label stepped back and forth
    // returns to it without a look-up in the style's table.
    std::string advanceText;
    double advance = 0;
    std::string previousText;
    double previousAdvance = 0;
    bool previousKnown = false;
    const TextStyle* advanceStyle = nullptr;
    unsigned advanceGeneration = 0;

    double textWidth = 0;
    // Cells of the spatial index the entity is listed in; oversized entities sit in one list apart.
    int cellX0 = 0, cellY0 = 0, cellX1 = -1, cellY1 = -1;
    bool oversized = false;
    mutable unsigned queryStamp = 0;

    bool isText() const { return kind == EntityKind::Text || kind == EntityKind::PlainText; }
    bool shown() const { return !erased && !invisible; }
};

} // namespace zob::cad
