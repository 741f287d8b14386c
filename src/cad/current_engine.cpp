#include "cad/current_engine.h"

#include <cstdio>
#include <cstdlib>

namespace zob::cad {

namespace {

// The one piece of mutable state outside any engine: which engine the flat calls reach.
Engine* bound = nullptr;

} // namespace

CurrentEngine::CurrentEngine(Engine& engine) : previous_(bound) {
    bound = &engine;
}

CurrentEngine::~CurrentEngine() {
    bound = previous_;
}

Engine& CurrentEngine::get() {
    if (bound == nullptr) {
        std::fputs("drawing engine call without a bound engine\n", stderr);
        std::abort();
    }
    return *bound;
}

} // namespace zob::cad
