#pragma once

namespace zob {

// What the drawing's keys ask of the main window beyond the drawing tools' controls: the window's own
// commands that a key runs, and the few widgets only the keys touch. The window implements them;
// tests record them.
class KeyControls {
public:
    virtual ~KeyControls() = default;

    // The help file, as the menu item opens it (F1).
    virtual void openHelp() = 0;
    // Shows the view settings window, or closes it when shown (F5).
    virtual void toggleSettingsWindow() = 0;
    // Clicks "1 scenario" (all false) or "Alle scenarios" (all true): the keys run exactly what the
    // buttons run.
    virtual void clickCalculate(bool all) = 0;
    // The search field of the issues page, as the menu item opens it.
    virtual void startSearch() = 0;
    // Selects an item of the scenario list without running its change handler; -1 selects none.
    virtual void setScenarioIndex(int item) = 0;
    // Empties and hides the search field of the issues page, when shown, and lets the list select
    // single lines again.
    virtual void closeSearch() = 0;
    // Shows the issues page (issues true) or the project page of the side panel.
    virtual void showSidePage(bool issues) = 0;
    // The desktop's warning sound.
    virtual void beep() = 0;
    // Starts the deferred sync (Timer1) that follows the engine's erasing of the selection.
    virtual void startDeferredSync() = 0;
};

} // namespace zob
