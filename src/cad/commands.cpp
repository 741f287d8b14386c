#include "cad/commands.h"

#include "cad/drawing.h"
#include "cad/engine.h"
#include "cad/lc_constants.h"
#include "cad/renderer.h"
#include "cad/window.h"

#include <QPainter>
#include <cmath>

namespace zob::cad {

namespace {

// Clicks closer than this (drawing units) count as one point: no zero-length lines or empty rectangles.
constexpr double kSamePoint = 1e-9;

bool samePoint(QPointF a, QPointF b) {
    return std::fabs(a.x() - b.x()) < kSamePoint && std::fabs(a.y() - b.y()) < kSamePoint;
}

QPen rubberPen(const Window& window) {
    const Layer* layer = window.drawing()->currentLayer();
    return Renderer::penFor(layer->colour, layer->weight, "continu");
}

// Commands that take a first point and then act on each further click.
class TwoPointCommand : public Command {
public:
    using Command::Command;
    void click(QPointF point) override {
        if (!first_) {
            first_ = point;
            return;
        }
        if (second(*first_, point))
            first_.reset();
    }
    std::vector<QPointF> snapPoints() const override {
        return first_ ? std::vector<QPointF>{*first_} : std::vector<QPointF>{};
    }
    std::optional<QPointF> basePoint() const override { return first_; }

protected:
    // Acts on the second point; true when the next click starts from scratch.
    virtual bool second(QPointF first, QPointF point) = 0;
    std::optional<QPointF> first_;
};

// Two-click lines, one after another, until Esc.
class LineCommand : public TwoPointCommand {
public:
    using TwoPointCommand::TwoPointCommand;
    void paint(QPainter& painter, QPointF cursor) const override {
        if (!first_)
            return;
        painter.setPen(rubberPen(window_));
        painter.drawLine(window_.viewport().toScreen(*first_), window_.viewport().toScreen(cursor));
    }

private:
    bool second(QPointF from, QPointF point) override {
        if (samePoint(from, point))
            return false;
        window_.engine().addLine(*window_.drawing(), from.x(), from.y(), point.x(), point.y());
        return true;
    }
};

// Polylines, one after another, until Esc. One is finished by Enter, a right click or a click on its
// first vertex (which is then repeated as the last).
class PolylineCommand : public Command {
public:
    using Command::Command;
    void click(QPointF point) override {
        if (points_.size() >= 3 && samePoint(point, points_.front())) {
            points_.push_back(point);
            add();
            return;
        }
        if (!points_.empty() && samePoint(point, points_.back()))
            return;
        points_.push_back(point);
    }
    void finish() override {
        if (points_.size() >= 2)
            add();
        points_.clear();
    }
    void escape() override {
        if (points_.size() >= 3)
            add();
        points_.clear();
        done_ = true;
    }
    std::vector<QPointF> snapPoints() const override { return points_; }
    std::optional<QPointF> basePoint() const override {
        return points_.empty() ? std::nullopt : std::optional<QPointF>(points_.back());
    }
    void paint(QPainter& painter, QPointF cursor) const override {
        if (points_.empty())
            return;
        QPolygonF pixels;
        for (const QPointF& p : points_)
            pixels << window_.viewport().toScreen(p);
        pixels << window_.viewport().toScreen(cursor);
        painter.setPen(rubberPen(window_));
        painter.drawPolyline(pixels);
    }

private:
    void add() {
        const std::vector<QPointF> points = std::move(points_);
        points_.clear();
        window_.engine().addPolyline(*window_.drawing(), 0, false, false, points);
    }
    std::vector<QPointF> points_;
};

// Rectangles by two opposite corners, one after another, until Esc.
class RectCommand : public TwoPointCommand {
public:
    using TwoPointCommand::TwoPointCommand;
    void paint(QPainter& painter, QPointF cursor) const override {
        if (!first_)
            return;
        painter.setPen(rubberPen(window_));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(window_.viewport().toScreen(*first_), window_.viewport().toScreen(cursor)));
    }

private:
    bool second(QPointF a, QPointF point) override {
        if (a.x() == point.x() || a.y() == point.y())
            return false;
        window_.engine().addRect(*window_.drawing(), (a.x() + point.x()) / 2, (a.y() + point.y()) / 2,
                                 std::fabs(point.x() - a.x()), std::fabs(point.y() - a.y()), 0, false);
        return true;
    }
};

// Base of copy and move: the selection as it stood when the command began; the first point is the base.
class SelectionCommand : public TwoPointCommand {
public:
    explicit SelectionCommand(Window& window) : TwoPointCommand(window) {
        for (const Entity* e : window.drawing()->selection())
            handles_.push_back(e->handle);
        done_ = handles_.empty();
    }
    void paint(QPainter& painter, QPointF cursor) const override {
        if (!first_)
            return;
        const QPointF offset = cursor - *first_;
        const QColor colour = window_.engine().highlightColour();
        for (Handle handle : liveHandles())
            Renderer::paintEntity(painter, *window_.engine().entity(handle), window_.viewport(), offset,
                                  &colour);
        painter.setPen(QPen(colour, 0, Qt::DashLine));
        painter.drawLine(window_.viewport().toScreen(*first_), window_.viewport().toScreen(cursor));
    }

protected:
    // The selected entities still shown. Hooks may change the drawing while the command acts on one of
    // them, so each is looked up again by its handle before use.
    std::vector<Handle> liveHandles() const {
        std::vector<Handle> live;
        for (Handle handle : handles_)
            if (const Entity* e = window_.engine().entity(handle); e != nullptr && e->shown())
                live.push_back(handle);
        return live;
    }

private:
    std::vector<Handle> handles_;
};

// Copies of the selection, in selection order, at every click after the base point, until Esc.
class CopyCommand : public SelectionCommand {
public:
    using SelectionCommand::SelectionCommand;

private:
    bool second(QPointF base, QPointF point) override {
        const QPointF offset = point - base;
        for (Handle handle : liveHandles())
            if (const Entity* e = window_.engine().entity(handle))
                window_.engine().addCopy(*e, offset.x(), offset.y());
        return false;
    }
};

// One move of the selection from the base point to the target.
class MoveCommand : public SelectionCommand {
public:
    using SelectionCommand::SelectionCommand;

private:
    bool second(QPointF base, QPointF point) override {
        const QPointF offset = point - base;
        done_ = true;
        for (Handle handle : liveHandles())
            if (Entity* e = window_.engine().entity(handle); e != nullptr && e->shown()) {
                window_.engine().moveEntity(*e, offset.x(), offset.y());
                window_.engine().fireEntMove(*e, offset.x(), offset.y());
            }
        return true;
    }
};

} // namespace

std::unique_ptr<Command> makeCommand(int number, Window& window) {
    switch (number) {
    case LC_CMD_LINE:
        return std::make_unique<LineCommand>(window);
    case LC_CMD_POLYLINE:
        return std::make_unique<PolylineCommand>(window);
    case LC_CMD_RECT:
        return std::make_unique<RectCommand>(window);
    case LC_CMD_COPY:
        return std::make_unique<CopyCommand>(window);
    case LC_CMD_MOVE:
        return std::make_unique<MoveCommand>(window);
    default:
        return nullptr;
    }
}

} // namespace zob::cad
