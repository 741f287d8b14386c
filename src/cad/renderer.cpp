#include "cad/renderer.h"

#include "cad/colour.h"
#include "cad/commands.h"
#include "cad/drawing.h"
#include "cad/engine.h"
#include "cad/entity_geometry.h"
#include "cad/hairline_raster.h"
#include "cad/window.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <numbers>

namespace zob::cad {

namespace {

constexpr double kPixelsPerWeightUnit = 0.01 * 96.0 / 25.4;
// Below this many pixels a shape is a point and a text is a box.
constexpr double kDetailPixels = 1.5;
constexpr double kGreekPixels = 3.0;
// An image smaller than this on screen in both directions is drawn as its frame: decoding it costs a
// read of its whole file, and a plan this small shows nothing of itself.
constexpr double kImageDetailPixels = 8.0;
constexpr double kGripPixels = 7.0;
constexpr double kMinimumGridPixels = 8.0;

bool solidLinetype(const std::string& linetype) {
    return linetype.empty() || linetype == "continu";
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// Collects strokes of one pen and draws them in one call. Drawing order is kept: the batch is drawn
// whenever the pen changes and before anything filled, a text or an image is drawn.
class StrokeBatch {
public:
    explicit StrokeBatch(QPainter& painter) : painter_(painter), direct_(HairlineRaster::target(painter, window_)) {}
    ~StrokeBatch() { flush(); }
    StrokeBatch(const StrokeBatch&) = delete;
    StrokeBatch& operator=(const StrokeBatch&) = delete;

    void use(QRgb colour, int weight, bool dashed) {
        if (valid_ && colour == colour_ && weight == weight_ && dashed == dashed_)
            return;
        flush();
        colour_ = colour;
        weight_ = weight;
        dashed_ = dashed;
        valid_ = true;
    }
    void line(QPointF a, QPointF b) { lines_.emplace_back(a, b); }
    void point(QPointF p) { points_.push_back(p); }
    QPen pen() const {
        return Renderer::penFor(QColor::fromRgb(colour_), weight_, dashed_ ? "dash" : "continu");
    }
    void flush() {
        if (lines_.empty() && points_.empty())
            return;
        if (direct_ != nullptr && !dashed_ && weight_ * kPixelsPerWeightUnit < 1.0 &&
            qAlpha(colour_) == 255) {
            HairlineRaster::lines(*direct_, window_, colour_, lines_);
            HairlineRaster::points(*direct_, window_, colour_, points_);
            lines_.clear();
            points_.clear();
            return;
        }
        painter_.setPen(pen());
        if (!lines_.empty())
            painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
        if (!points_.empty())
            painter_.drawPoints(points_.data(), static_cast<int>(points_.size()));
        lines_.clear();
        points_.clear();
    }

private:
    QPainter& painter_;
    QRect window_;
    // Set when hairlines can be written into the painter's image directly, within window_.
    QImage* direct_;
    bool valid_ = false;
    QRgb colour_ = 0;
    int weight_ = 0;
    bool dashed_ = false;
    // Vectors keep their capacity when cleared, so a repaint allocates once.
    std::vector<QLineF> lines_;
    std::vector<QPointF> points_;
};

void drawText(QPainter& painter, const Entity& e, const Viewport& viewport, QPointF offset, QColor colour) {
    TextStyle& style = *e.style;
    prepareTextStyle(style);
    const double pixelHeight = e.textHeight * viewport.scale();
    const QPointF anchor = viewport.toScreen(QPointF(e.textX, e.textY) + offset);
    const QString text = QString::fromStdString(e.text);
    // Work in the font's reference pixels: the advance is the measured width undone of height and factor.
    const double k = pixelHeight / style.capHeight;
    const double advance = e.textWidth / e.widthFactor / e.textHeight * style.capHeight;
    const int column = e.align % 3;
    const int row = e.align / 3;
    const double left = column == 0 ? 0 : column == 1 ? -advance / 2 : -advance;
    const double baseline = row == 0 ? 0 : row == 1 ? style.capHeight / 2 : style.capHeight;
    painter.save();
    painter.translate(anchor);
    painter.rotate(-degrees(e.textAngle));
    painter.scale(k * e.widthFactor, k);
    painter.setFont(style.font);
    painter.setPen(colour);
    painter.drawText(QPointF(left, baseline), text);
    painter.restore();
}

// An image that is not turned, drawn into an image as its pixels fall on the device's grid: a painter
// scaling it would sample it from where each clip begins, and a part of the scene painted again would
// not match the scene painted whole. False where that cannot be done.
bool drawOnDeviceGrid(QPainter& painter, const Entity& e, const QRectF& shown) {
    QPaintDevice* device = painter.device();
    const QTransform toDevice = painter.deviceTransform();
    if (device == nullptr || device->devType() != QInternal::Image || toDevice.type() > QTransform::TxScale ||
        toDevice.m11() <= 0 || toDevice.m22() <= 0)
        return false;
    const auto& target = *static_cast<const QImage*>(device);
    // Whole device pixels, kept as numbers that far out in a deep zoom cannot overflow.
    const QRectF onDevice = toDevice.mapRect(shown);
    const QRectF grid(QPointF(std::round(onDevice.left()), std::round(onDevice.top())),
                      QPointF(std::round(onDevice.right()), std::round(onDevice.bottom())));
    if (!std::isfinite(grid.left()) || !std::isfinite(grid.top()) || !std::isfinite(grid.right()) ||
        !std::isfinite(grid.bottom()))
        return false;
    const QRectF within = grid & QRectF(target.rect());
    if (within.isEmpty())
        return true;
    const QRect part(QPoint(static_cast<int>(within.left()), static_cast<int>(within.top())),
                     QPoint(static_cast<int>(within.right()) - 1, static_cast<int>(within.bottom()) - 1));
    QImage pixels = e.drawing->imageCache().placed(*e.image, grid, part);
    if (pixels.isNull())
        return false;
    // Unscaled at a whole device pixel, the painter copies the pixels as they are, within any clip.
    const double ratio = target.devicePixelRatio();
    pixels.setDevicePixelRatio(ratio);
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.drawImage(QPointF(part.topLeft()) / ratio, pixels);
    painter.restore();
    return true;
}

void drawImage(QPainter& painter, const Entity& e, const Viewport& viewport, QPointF offset, QColor colour,
               bool frameOnly) {
    const QPointF lowerLeft = viewport.toScreen(QPointF(e.x0, e.y0) + offset);
    const double w = e.width * viewport.scale(), h = e.height * viewport.scale();
    const bool detailed = std::fabs(w) >= kImageDetailPixels || std::fabs(h) >= kImageDetailPixels;
    if (!frameOnly && detailed && e.image != nullptr && e.angle == 0 && w > 0 && h > 0 &&
        drawOnDeviceGrid(painter, e, QRectF(lowerLeft.x(), lowerLeft.y() - h, w, h)))
        return;
    painter.save();
    painter.translate(lowerLeft);
    painter.rotate(-degrees(e.angle));
    const QImage pixels = !frameOnly && detailed && e.image != nullptr
                              ? e.drawing->imageCache().pixels(*e.image, QSizeF(std::fabs(w), std::fabs(h)))
                              : QImage();
    if (!pixels.isNull()) {
        painter.drawImage(QRectF(0, -h, w, h), pixels);
    } else {
        painter.setPen(QPen(colour, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0, -h, w, h));
    }
    painter.restore();
}

// Outlines of closed shapes: batched edge by edge when the pen is a plain hairline, else drawn whole so
// that wide and dashed outlines keep their joins and dash rhythm.
void outline(QPainter& painter, StrokeBatch& batch, const QPolygonF& points, bool closed, bool filled,
             QRgb colour, int weight, bool dashed) {
    batch.use(colour, weight, dashed);
    const bool hairline = weight * kPixelsPerWeightUnit < 1.0 && !dashed;
    if (hairline && !filled) {
        for (qsizetype i = 0; i + 1 < points.size(); ++i)
            batch.line(points[i], points[i + 1]);
        if (closed && points.size() > 2)
            batch.line(points.last(), points.first());
        return;
    }
    batch.flush();
    painter.setPen(batch.pen());
    painter.setBrush(filled ? QBrush(QColor::fromRgb(colour)) : QBrush(Qt::NoBrush));
    if (closed)
        painter.drawPolygon(points);
    else
        painter.drawPolyline(points);
}

// outlineOnly draws images as their frame and filled shapes unfilled: highlights and previews must not
// cover what lies under them.
void paintOne(QPainter& painter, StrokeBatch& batch, const Entity& e, const Viewport& viewport,
              QPointF offset, QRgb colour, QPolygonF& buffer, bool outlineOnly) {
    const QRectF& b = e.bounds;
    const double scale = viewport.scale();
    if (b.width() * scale < kDetailPixels && b.height() * scale < kDetailPixels &&
        e.kind != EntityKind::ImageRef) {
        batch.use(colour, 0, false);
        batch.point(viewport.toScreen(b.center() + offset));
        return;
    }
    const bool dashed = e.dashed;
    QPointF corners[4];
    switch (e.kind) {
    case EntityKind::Line:
        batch.use(colour, e.weight, dashed);
        batch.line(viewport.toScreen(QPointF(e.x0, e.y0) + offset),
                   viewport.toScreen(QPointF(e.x1, e.y1) + offset));
        break;
    case EntityKind::Polyline:
        buffer.resize(static_cast<qsizetype>(e.vertices.size()));
        for (std::size_t i = 0; i < e.vertices.size(); ++i)
            buffer[static_cast<qsizetype>(i)] =
                viewport.toScreen(QPointF(e.vertices[i].x, e.vertices[i].y) + offset);
        outline(painter, batch, buffer, e.closed, e.closed && e.filled && !outlineOnly, colour, e.weight,
                dashed);
        break;
    case EntityKind::Rect:
        entityCorners(e, corners);
        buffer.resize(4);
        for (int i = 0; i < 4; ++i)
            buffer[i] = viewport.toScreen(corners[i] + offset);
        outline(painter, batch, buffer, true, e.filled && !outlineOnly, colour, e.weight, dashed);
        break;
    case EntityKind::Text:
    case EntityKind::PlainText:
        if (e.textHeight * scale < kGreekPixels) {
            // Too small to read: a stroke along the text's box stands for it.
            entityCorners(e, corners);
            batch.use(colour, 0, false);
            batch.line(viewport.toScreen((corners[0] + corners[3]) / 2 + offset),
                       viewport.toScreen((corners[1] + corners[2]) / 2 + offset));
            break;
        }
        batch.flush();
        drawText(painter, e, viewport, offset, QColor::fromRgb(colour));
        break;
    case EntityKind::ImageRef:
        batch.flush();
        drawImage(painter, e, viewport, offset, QColor::fromRgb(colour), outlineOnly);
        break;
    }
}

// Only the points within area (pixels) are drawn; they lie where drawing them all puts them.
void paintGrid(QPainter& painter, const View& view, const Viewport& viewport, const QRectF& area) {
    if (!view.gridShown || view.gridDx <= 0 || view.gridDy <= 0)
        return;
    if (view.gridDx * viewport.scale() < kMinimumGridPixels ||
        view.gridDy * viewport.scale() < kMinimumGridPixels)
        return;
    const QRectF visible = viewport.visibleWorld();
    const double x0 = view.gridX0 + std::ceil((visible.left() - view.gridX0) / view.gridDx) * view.gridDx;
    const double y0 = view.gridY0 + std::ceil((visible.top() - view.gridY0) / view.gridDy) * view.gridDy;
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    for (double x = x0; x <= visible.right(); x += view.gridDx)
        for (double y = y0; y <= visible.bottom(); y += view.gridDy)
            if (const QPointF p = viewport.toScreen(QPointF(x, y)); area.contains(p))
                painter.drawPoint(p);
}

} // namespace

QPen Renderer::penFor(const QColor& colour, int weight, const std::string& linetype) {
    const double width = weight * kPixelsPerWeightUnit;
    QPen pen(colour, width < 1.0 ? 0.0 : width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (!solidLinetype(linetype))
        pen.setDashPattern({6, 4});
    return pen;
}

QPen Renderer::penFor(const std::string& colour, int weight, const std::string& linetype) {
    const QColor parsed = parseColour(colour);
    return penFor(parsed.isValid() ? parsed : QColor(Qt::white), weight, linetype);
}

void Renderer::paintScene(QPainter& painter, Drawing& drawing, const Viewport& viewport) {
    const QColor background = parseColour(drawing.backgroundColour);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(viewport.size())),
                     background.isValid() ? background : Qt::black);
    paintGrid(painter, drawing.view(), viewport, QRectF(QPointF(-1, -1), QSizeF(viewport.size()) + QSizeF(2, 2)));
    const QRectF visible = viewport.visibleWorld();
    StrokeBatch batch(painter);
    QPolygonF buffer;
    // Only for choosing how to find what is in view, which leaves the pixels as they are: the index's
    // reach costs nothing, the extents a walk over every entity after each change.
    const QRectF& reach = drawing.index().reach();
    if (reach.isNull())
        return;
    auto paintIfVisible = [&](const Entity* e) {
        if (!e->shown() || (e->kind == EntityKind::Polyline && e->vertices.empty()))
            return;
        const QRectF& b = e->bounds;
        if (b.right() < visible.left() || b.left() > visible.right() || b.bottom() < visible.top() ||
            b.top() > visible.bottom())
            return;
        paintOne(painter, batch, *e, viewport, QPointF(), e->colour, buffer, false);
    };
    // Zoomed in on a small part, ask the index; otherwise walk everything in order.
    const double shownShare = (visible & reach).width() * (visible & reach).height() /
                              std::max(1e-12, reach.width() * reach.height());
    if (shownShare > 0.25 || reach.width() == 0 || reach.height() == 0) {
        for (const Entity* e : drawing.drawingOrder())
            paintIfVisible(e);
        return;
    }
    std::vector<const Entity*> found;
    drawing.index().query(visible, [&](const Entity* e) { found.push_back(e); });
    std::sort(found.begin(), found.end(), [](const Entity* a, const Entity* b) { return a->z < b->z; });
    for (const Entity* e : found)
        paintIfVisible(e);
}

void Renderer::prepareToPaint(Drawing& drawing) {
    // Loading a style's font is a large part of a first paint; a drawing without texts never uses it.
    if (!drawing.holdsText())
        return;
    for (const auto& style : drawing.textStyles())
        prepareTextStyle(*style);
}

double Renderer::changeMargin(const Drawing& drawing) {
    // Wide pens reach half their width past the outline, mitred corners up to their whole width;
    // antialiased edges one more pixel.
    return drawing.maxWeight() * kPixelsPerWeightUnit + 2;
}

QRect Renderer::changedPixels(const Drawing& drawing, const Viewport& viewport, const QRectF& area) {
    const double margin = changeMargin(drawing);
    const QRectF pixels = QRectF(viewport.toScreen(area.topLeft()), viewport.toScreen(area.bottomRight()))
                              .normalized()
                              .adjusted(-margin, -margin, margin, margin);
    return pixels.toAlignedRect() & QRect(QPoint(0, 0), viewport.size());
}

void Renderer::paintSceneArea(QPainter& painter, Drawing& drawing, const Viewport& viewport, const QRect& pixels) {
    if (pixels.isEmpty())
        return;
    painter.save();
    painter.setClipRect(pixels);
    const QColor background = parseColour(drawing.backgroundColour);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(viewport.size())), background.isValid() ? background : Qt::black);
    paintGrid(painter, drawing.view(), viewport, QRectF(pixels).adjusted(-1, -1, 1, 1));
    {
        const double margin = (drawing.maxWeight() * kPixelsPerWeightUnit + 2) / viewport.scale();
        const QRectF area =
            QRectF(viewport.toWorld(pixels.topLeft()), viewport.toWorld(pixels.bottomRight() + QPoint(1, 1)))
                .normalized()
                .adjusted(-margin, -margin, margin, margin);
        const double reach = drawing.maxInkReach();
        std::vector<const Entity*> found;
        drawing.index().queryShared(area.adjusted(-reach, -reach, reach, reach), [&](const Entity* e) {
            const QRectF& ink = e->ink;
            if (ink.right() >= area.left() && ink.left() <= area.right() && ink.bottom() >= area.top() &&
                ink.top() <= area.bottom())
                found.push_back(e);
        });
        std::sort(found.begin(), found.end(), [](const Entity* a, const Entity* b) { return a->z < b->z; });
        const QRectF visible = viewport.visibleWorld();
        StrokeBatch batch(painter);
        QPolygonF buffer;
        for (const Entity* e : found) {
            if (!e->shown() || (e->kind == EntityKind::Polyline && e->vertices.empty()))
                continue;
            const QRectF& b = e->bounds;
            if (b.right() < visible.left() || b.left() > visible.right() || b.bottom() < visible.top() ||
                b.top() > visible.bottom())
                continue;
            paintOne(painter, batch, *e, viewport, QPointF(), e->colour, buffer, false);
        }
    }
    painter.restore();
}

void Renderer::paintEntity(QPainter& painter, const Entity& e, const Viewport& viewport, QPointF offset,
                           const QColor* colourOverride) {
    StrokeBatch batch(painter);
    QPolygonF buffer;
    paintOne(painter, batch, e, viewport, offset,
             colourOverride != nullptr ? colourOverride->rgb() : e.colour, buffer, colourOverride != nullptr);
}

void Renderer::paintOverlay(QPainter& painter, Window& window) {
    Drawing* drawing = window.drawing();
    if (drawing == nullptr)
        return;
    Engine& engine = window.engine();
    const Viewport& viewport = window.viewport();
    const QColor highlight = engine.highlightColour();
    for (const Entity* e : drawing->selection())
        paintEntity(painter, *e, viewport, QPointF(), &highlight);
    if (engine.gripsEnabled()) {
        painter.setPen(QPen(Qt::white, 0));
        painter.setBrush(QColor(0, 0, 255));
        for (const Entity* e : drawing->selection())
            for (const QPointF& grip : entityGrips(*e)) {
                const QPointF p = viewport.toScreen(grip);
                painter.drawRect(
                    QRectF(p.x() - kGripPixels / 2, p.y() - kGripPixels / 2, kGripPixels, kGripPixels));
            }
    }
    if (const auto& drag = window.gripDrag()) {
        painter.setPen(QPen(highlight, 0, Qt::DashLine));
        painter.drawLine(viewport.toScreen(drag->from), viewport.toScreen(drag->to));
    }
    if (const std::optional<QRectF> box = window.selectionBox()) {
        const bool crossing = window.selectionBoxCrossing();
        painter.setPen(QPen(crossing ? QColor(0, 200, 0) : QColor(80, 80, 255), 0,
                            crossing ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(crossing ? QColor(0, 200, 0, 40) : QColor(80, 80, 255, 40));
        painter.drawRect(*box);
    }
    if (const Command* command = window.command(); command != nullptr && window.cursorInside())
        command->paint(painter, window.cursorWorld());
}

} // namespace zob::cad
