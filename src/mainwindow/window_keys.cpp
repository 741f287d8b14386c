/*
 * Links the engine's key-down event to the key commands. A key goes to KeyDownProc, which works
 * through the KeyControls interface; the class here carries those requests out on the main window.
 * The controls are created before the commands that refer to them.
 */
#include "window_keys.h"

#include "cad/lc_api.h"
#include "main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace zob {

namespace {

class WindowKeyControls : public KeyControls {
public:
    explicit WindowKeyControls(MainWindow& window) : w_(window) {}

    void openHelp() override { w_.helpClick(); }
    void toggleSettingsWindow() override { w_.miInstellingClick(); }
    // A click on a disabled button does nothing, so the key has no effect while busy_disable has
    // the calculation buttons switched off.
    void clickCalculate(bool all) override {
        const CalculationPanel& p = w_.calculationPanel();
        (all ? p.all_btn_all : p.een_btn_all)->click();
    }
    void startSearch() override { w_.miZoekClick(); }
    void setScenarioIndex(int item) override { w_.calculationPanel().combo_brand->setCurrentIndex(item); }
    void closeSearch() override {
        QLineEdit* find = w_.pages().issues.ed_find;
        // isHidden looks at the field's own state, so an open search is also closed when another
        // side page is in front.
        if (find->isHidden())
            return;
        find->clear();
        w_.hideSearch();
    }
    void showSidePage(bool issues) override {
        const SidePages& p = w_.pages();
        p.PageControl1->setCurrentWidget(issues ? p.issues.panel_fout : p.project.panel_project);
    }
    void beep() override { QApplication::beep(); }
    // Starting a running timer begins its interval again, so quick repeats end in a single sync.
    void startDeferredSync() override { w_.drawing().Timer1.start(); }

private:
    MainWindow& w_;
};

} // namespace

WindowKeys::WindowKeys(MainWindow& window, DrawingContext context, EditState& edit, EditControls& editControls,
                       ResultsView& results)
    : controls(std::make_unique<WindowKeyControls>(window)),
      commands(context, edit, editControls, *controls, results) {
    lcOnEventKeyDown([this](int, int key, int, int ctrl, int) {
        // The return code is set only for keys that KeyDownProc reports with true.
        if (commands.KeyDownProc(key, ctrl != 0))
            lcEventReturnCode(1);
    });
}

WindowKeys::~WindowKeys() {
    lcOnEventKeyDown(nullptr);
}

} // namespace zob
