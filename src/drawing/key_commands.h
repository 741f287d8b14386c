#pragma once

#include "drawing/drawing_context.h"
#include "drawing/edit_controls.h"
#include "drawing/edit_state.h"
#include "drawing/key_controls.h"
#include "drawing/results_view.h"

#include <span>

namespace zob {

// Windows virtual-key codes of the drawing's keys.
enum VirtualKey {
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_END = 35,
    VK_HOME = 36,
    VK_DELETE = 46,
    VK_F1 = 112,
    VK_F5 = 116,
    VK_F11 = 122,
};

// The program's commands behind the drawing's keys.
enum class KeyCommand {
    help,
    swapAreaKind,
    settingsWindow,
    stepBack,
    stepOn,
    firstStep,
    lastStep,
    nextScenario,
    calculateOne,
    calculateAll,
    fireArea,
    floorPlans,
    invertPlans,
    search,
    undo,
    redo,
    nothing,
    commit,
    deleteSync,
};

// The Ctrl state a binding asks for.
enum class Ctrl { either, down, up };

// Whether the engine may still act on the key after the program's command.
enum class Marking {
    handled,
    passed,
    // Handled when the command did its work, passed when it refused.
    handledWhenDone,
};

struct KeyBinding {
    int key;
    Ctrl ctrl;
    KeyCommand command;
    Marking marking;
};

// The drawing's keys. A Ctrl+letter of the menu bar is the menu's (save, search, the quick stairwell,
// the label tool), so the plain letters S, I and T bind only without Ctrl; each key has one meaning.
std::span<const KeyBinding> key_table();
// The binding of a key with the Ctrl state, or none.
const KeyBinding* find_key_binding(int key, bool ctrl);

// The drawing engine's key-down event (KeyDownProc): the key's command runs and the key is marked
// handled for the engine (lcEventReturnCode 1) when the program did all there is to do. Esc and Delete
// always go on to the engine, which ends a running command or erases the selection.
class KeyCommands {
public:
    KeyCommands(DrawingContext ctx, EditState& edit, EditControls& editControls, KeyControls& keys,
                ResultsView& results)
        : ctx_(ctx), edit_(edit), ec_(editControls), keys_(keys), results_(results) {}

    // Runs the key's command; true when the engine must leave the key alone.
    bool KeyDownProc(int key, bool ctrl);

    // The commands, each as the key runs it; those returning false refused and did nothing.
    void help();
    void swapAreaKind();
    void stepTime(int delta);
    void firstOrLastStep(bool last);
    void nextScenario();
    void calculate(bool all);
    void fireArea();
    void floorPlans();
    bool invertPlans();
    void undoRedo(bool undo);
    // Esc: the edits made on the canvas (grips, text edits, erasing) go into the records, which are
    // recoloured, redrawn and kept in the undo ring.
    void commit();
    void deleteSync();

private:
    void run(KeyCommand command, bool& done);
    void store_text_offsets();
    void unselect_and_redraw();

    DrawingContext ctx_;
    EditState& edit_;
    EditControls& ec_;
    KeyControls& keys_;
    ResultsView& results_;
};

} // namespace zob
