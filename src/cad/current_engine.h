#pragma once

namespace zob::cad {

class Engine;

// The flat lc… calls act on the engine of the innermost live binding: whoever makes an engine binds it
// for the engine's lifetime, and an engine binds itself while it runs the program's hooks.
class CurrentEngine {
public:
    explicit CurrentEngine(Engine& engine);
    // A binding that ends before one made after it leaves that one in force.
    ~CurrentEngine();
    CurrentEngine(const CurrentEngine&) = delete;
    CurrentEngine& operator=(const CurrentEngine&) = delete;

    // The bound engine; a flat call without one is a fault of its caller and ends the program.
    static Engine& get();

private:
    Engine& engine_;
    CurrentEngine* outer_;
    CurrentEngine* inner_ = nullptr;
};

} // namespace zob::cad
