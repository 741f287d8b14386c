#pragma once

#include "cad/objects.h"

#include <QPointF>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace zob::cad {

class Window;

// An interactive command: a state machine fed with the snapped drawing points of left clicks and with
// the keys and right clicks that finish or end it.
class Command {
public:
    explicit Command(Window& window) : window_(window) {}
    virtual ~Command() = default;

    virtual void click(QPointF point) = 0;
    // Right click and Enter finish what is being drawn.
    virtual void finish() {}
    // Esc finishes what can be finished and ends the command.
    virtual void escape() { done_ = true; }
    bool done() const { return done_; }

    // Points of the work in progress that clicks snap to.
    virtual std::vector<QPointF> snapPoints() const { return {}; }
    // The point the next click continues from, which ortho snap keeps it level or plumb with; none
    // before the first point.
    virtual std::optional<QPointF> basePoint() const { return std::nullopt; }
    // The rubber band from the points given so far to the cursor, in pixels.
    virtual void paint(QPainter& painter, QPointF cursor) const = 0;

protected:
    Window& window_;
    bool done_ = false;
};

// The command with the given number, or none when the number is not an interactive command.
std::unique_ptr<Command> makeCommand(int number, Window& window);

} // namespace zob::cad
