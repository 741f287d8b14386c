#pragma once

#include "cad/current_engine.h"
#include "cad/engine.h"
#include "cad/lc_api.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace zob::cad::test {

// The engine measures text with the platform's fonts, which need an application object.
inline void ensureGuiApplication() {
    if (QGuiApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "cad-test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// A fresh engine, bound for the test, with one drawing shown in a 400 x 300 window whose view runs from
// (0, 0) to (400, 300): one drawing unit is one pixel, Y up. Every event is written to a log as text.
class CadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        lcInitialize("");
        wnd = lcCreateWindow(nullptr, 0, 0, 0, 400, 300);
        drw = lcCreateDrawing();
        block = lcDrwGetFirstObject(drw, LC_OBJ_BLOCK);
        view = lcDrwGetFirstObject(drw, LC_OBJ_VIEW);
        lcWndSelectView(wnd, view);
        lcWndZoomRect(wnd, 0, 0, 400, 300);
    }
    void TearDown() override { lcUninitialize(0); }

    // Records all ten events.
    void recordEvents() {
        lcOnEventAddEntity([this](int, int, int ent) { log("add", ent); });
        lcOnEventEntMove([this](int ent, double dx, double dy, int) { log("move", ent, dx, dy); });
        lcOnEventGripMove([this](int ent, double dx, double dy, int) { log("grip", ent, dx, dy); });
        lcOnEventEntProp([this](int ent, int id) { log("prop", ent, id); });
        lcOnEventSelection([this](int d, int, int flag, int, int, int count) { log("sel", d, flag, count); });
        lcOnEventMouseDown(
            [this](int, int button, int, int, int, double x, double y) { log("down", button, x, y); });
        lcOnEventMouseUp(
            [this](int, int button, int, int, int, double x, double y) { log("up", button, x, y); });
        lcOnEventMouseDblClk(
            [this](int, int button, int, int, int, double x, double y) { log("dbl", button, x, y); });
        lcOnEventKeyDown([this](int, int key, int, int ctrl, int shift) { log("key", key, ctrl, shift); });
    }

    template <typename... Args> void log(const std::string& name, Args... args) {
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        events.push_back(line.str());
    }

    // Input at a drawing point (pixels follow from the view).
    static InputEvent at(InputEvent::Type type, double x, double y, int button = kLeftButton) {
        InputEvent e;
        e.type = type;
        e.button = button;
        e.pixel = QPointF(x, 300 - y);
        return e;
    }
    static InputEvent keyEvent(int key, bool ctrl = false, bool shift = false) {
        InputEvent e;
        e.type = InputEvent::Type::Key;
        e.key = key;
        e.ctrl = ctrl;
        e.shift = shift;
        return e;
    }
    // A left click (press and release) fed at once.
    void click(double x, double y, int button = kLeftButton) {
        lcWndFeedInput(wnd, at(InputEvent::Type::Press, x, y, button));
        lcWndFeedInput(wnd, at(InputEvent::Type::Release, x, y, button));
    }
    void queueClick(double x, double y, int button = kLeftButton) {
        lcWndQueueInput(wnd, at(InputEvent::Type::Press, x, y, button));
        lcWndQueueInput(wnd, at(InputEvent::Type::Release, x, y, button));
    }
    void key(int code, bool ctrl = false) { lcWndFeedInput(wnd, keyEvent(code, ctrl)); }

    std::vector<int> selected() const {
        std::vector<int> handles;
        for (int h = lcBlockGetFirstSel(block); h != 0; h = lcBlockGetNextSel(block))
            handles.push_back(h);
        return handles;
    }

    Engine engine;
    CurrentEngine bound{engine};
    int wnd = 0, drw = 0, block = 0, view = 0;
    std::vector<std::string> events;
};

} // namespace zob::cad::test
