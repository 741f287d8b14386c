#pragma once

#include "model/lookups.h"

#include <memory>
#include <string>
#include <vector>

namespace zob {

struct RedrawMemory;

// A step's stored values as the step change read them, for the redraw and the memo it runs next: each
// read of the compact results costs a cache miss, and they would read the same values again. Valid only
// while that step change runs, and only for its scenario and step.
struct StepValues {
    struct Persons {
        int personen = 0;
        bool read = false;
    };
    struct Passes {
        // Passes during the step: at the step less at the step before.
        int heen = 0, terug = 0;
        bool read = false;
    };
    bool live = false;
    int scenario = 0;
    int step = 0;
    // Per area position.
    std::vector<Persons> areas;
    // Per connection position.
    std::vector<Passes> connections;

    // The kept values, or none: for another scenario or step, outside the step change, or not read.
    const Persons* area(int scenario_, int step_, int i) const { return kept(areas, scenario_, step_, i); }
    const Passes* connection(int scenario_, int step_, int j) const {
        return kept(connections, scenario_, step_, j);
    }

private:
    template <class T> const T* kept(const std::vector<T>& values, int scenario_, int step_, int i) const {
        if (!live || scenario_ != scenario || step_ != step || i < 0 ||
            static_cast<std::size_t>(i) >= values.size())
            return nullptr;
        const T& value = values[static_cast<std::size_t>(i)];
        return value.read ? &value : nullptr;
    }
};

// The drawing mode: what the next entity the user draws becomes. The rectangle-area tool leaves it at
// gebied after its command; the other tools set it back to none.
enum class DrawMode {
    none,
    gebied,      // an area (area tools)
    trappenhuis, // a stairwell part (stairwell-part tools)
    verbinding,  // a connection, or an exit when globuitgang is set (connection and exit tools)
    label,       // a free label (label tool)
};

// The kind word of a mode as records store it in their soort ("gebied", ...); empty for none.
const char* kind_word(DrawMode mode);

// The main window's hold on the drawing engine and the drawing-mode state the canvas routines share.
// The window owns one for its lifetime; tests build a fresh one per case.
struct DrawState {
    int hLcWnd = 0;
    int hLcDrw = 0;
    int hView = 0;

    // What the current drawing tool makes; none when no tool runs, so that entities the program adds
    // itself create no records and arriving copies take their data from their sources.
    DrawMode globsoort = DrawMode::none;
    // The label prompt asked to repeat the remembered label height.
    bool herhaal_fontsize = false;
    // Item texts of the scenario list combo_brand, item 0 first, as the results view fills them.
    std::vector<std::string> combo_brand;

    // The line being drawn becomes an exit; only the exit tool sets it.
    bool globuitgang = false;
    // The copy command runs: arriving entities are copies of the items of model.copylijst.
    bool globcopy = false;
    // Text entered for the next free label.
    std::string glob_tekst;
    // Position in model.copylijst of the copy handled last.
    int glob_teller = 0;
    // What the last full redraw wrote on the result labels and arrows (drawing/redraw.h).
    std::shared_ptr<RedrawMemory> redrawn;
    // Above 0 while full_redraw runs. A redraw changes no area's entity id or deleted flag but through
    // the window's property callback, which meanwhile finds areas through areasInRedraw instead of a
    // search per event (every arrow and label box the redraw shows or hides raises one).
    int redrawing = 0;
    AreaIndex areasInRedraw;
    StepValues stepValues;
};

// The model-space block of the drawing, which holds every entity.
int model_space(const DrawState& state);

} // namespace zob
