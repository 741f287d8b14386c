/*
 * Connects the drawing tools to the engine's events: the constructor registers callbacks that
 * capture this object, and the destructor takes them back, so the engine never calls into a
 * destroyed window.
 */
#include "window_drawing.h"

#include "cad/lc_api.h"
#include "drawing/entity_added.h"

namespace zob {

WindowDrawing::WindowDrawing(Model& model, Calculation& calc, DrawState& state, UserInterface& ui,
                             std::unique_ptr<WindowDrawingControls> windowControls)
    : controls(std::move(windowControls)), context{model, calc, state, ui, *controls}, tools(context),
      results(context) {
    Timer1.setInterval(10);
    QObject::connect(&Timer1, &QTimer::timeout, [this] {
        // A QTimer repeats by default; stopping it first makes one start lead to one sync.
        Timer1.stop();
        tools.Timer1Timer();
    });
    lcOnEventAddEntity(
        [this](int, int, int hEnt) { EventAddEntity(context.model, context.state, context.controls, hEnt); });
    lcOnEventMouseUp([this](int, int, int, int, int, double, double) { MouseUpProc(); });
}

WindowDrawing::~WindowDrawing() {
    lcOnEventAddEntity(nullptr);
    lcOnEventMouseUp(nullptr);
}

void WindowDrawing::MouseUpProc() {
    if (context.state.glob_teller > 0)
        context.state.glob_teller = 0;
}

} // namespace zob
