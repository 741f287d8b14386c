#include "cad/current_engine.h"

#include <cstdio>
#include <cstdlib>

namespace zob::cad {

namespace {

// The one piece of mutable state outside any engine: the innermost live binding.
CurrentEngine* innermost = nullptr;

} // namespace

CurrentEngine::CurrentEngine(Engine& engine) : engine_(engine), outer_(innermost) {
    if (outer_ != nullptr)
        outer_->inner_ = this;
    innermost = this;
}

CurrentEngine::~CurrentEngine() {
    if (inner_ != nullptr)
        inner_->outer_ = outer_;
    else
        innermost = outer_;
    if (outer_ != nullptr)
        outer_->inner_ = inner_;
}

Engine& CurrentEngine::get() {
    if (innermost == nullptr) {
        std::fputs("drawing engine call without a bound engine\n", stderr);
        std::abort();
    }
    return innermost->engine_;
}

} // namespace zob::cad
