// The main window's drawing tools, the "Bewerk" items that start them, the results view's controls and
// the about box.

#include "about_box.h"
#include "cad/lc_api.h"
#include "calculation/fire_zones.h"
#include "drawing/area_colours.h"
#include "drawing/floor_plan_import.h"
#include "drawing/quick_stairwell.h"
#include "main_window.h"
#include "import_dialogs.h"
#include "pdf/loaded_pdf_pages.h"
#include "program_settings.h"
#include "quick_stairwell_dialog.h"
#include "scale_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace zob {

// Made at the first use and reused after that, with the window as its parent.
Tautotrapform& MainWindow::autotrapform() {
    if (!autotrapform_)
        autotrapform_ = new Tautotrapform(*ui_, this);
    return *autotrapform_;
}

Tbitmapfrm& MainWindow::bitmapfrm() {
    if (!bitmapfrm_)
        bitmapfrm_ = new Tbitmapfrm(*ui_, this);
    return *bitmapfrm_;
}

// Makes drawing_ and fills handlers_, on which connectEditing and the other members that use the
// drawing depend, so it has to run before them.
void MainWindow::connectDrawingCommands() {
    auto enableCommand = [this](const char* name, bool enable) {
        // A command whose handler does not exist yet stays off.
        if (QAction* a = action(name))
            a->setEnabled(enable && handlers_.count(name) != 0);
    };
    // combo_brandChange goes through drawing_, so the controls may call it only after this
    // assignment.
    drawing_ = std::make_unique<WindowDrawing>(
        model_, calc_, draw_, *ui_,
        std::make_unique<WindowDrawingControls>(this, calcPanel_, ED_STATUS_, Memo1_, enableCommand,
                                                [this] { combo_brandChange(); }));
    DrawingTools& tools = drawing_->tools;
    ResultsView& results = drawing_->results;

    // A tool starts no command inside the one that runs (the engine would refuse it, and the tool
    // would then close a command that never ran), nor while a calculation or an import works on the
    // model: the menu stays live while they let the window handle its messages.
    auto tool = [this](std::function<void()> run) {
        // The test is made when the command is chosen, not when it is connected. A refused command
        // does nothing and gives no message.
        return [this, run = std::move(run)] {
            if (!model_.busy() && !lcWndCommandRunning(draw_.hLcWnd))
                run();
        };
    };
    // Both functions are called at the moment of use: the form is not made until an import asks
    // for it, and savepath is the one that holds then. The return type is written out because a
    // lambda without it would return the form by value.
    importDialogs_ = std::make_unique<WindowImportDialogs>(
        this, [this]() -> Tbitmapfrm& { return bitmapfrm(); }, [this] { return model_.savepath; });
    auto sneltrap = tool([this] {
        btQuickTrapClick(drawing_->context, [this] { return autotrapform().ask(model_); });
    });
    // The entries without tool(), such as toolbutton17 and Info1Click, also run during a
    // calculation or while a drawing command is active. BitBtn9Click and miTekstClick start the
    // same tool.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"toolbutton8", tool([&tools] { tools.toolbutton8Execute(); })},
        {"toolbutton10", tool([&tools] { tools.toolbutton10Execute(); })},
        {"trappoly", tool([&tools] { tools.trappolyExecute(); })},
        {"toolbutton11", tool([&tools] { tools.toolbutton11Execute(); })},
        {"toolbutton7", tool([&tools] { tools.toolbutton7Execute(); })},
        {"toolbutton4", tool([&tools] { tools.toolbutton4Execute(); })},
        {"BitBtn9Click", tool([&tools] { tools.BitBtn9Click(); })},
        {"toolbutton15", tool([&tools] { tools.d(); })},
        {"toolbutton16", tool([&tools] { tools.toolbutton16Execute(); })},
        {"toolbutton17", [this] { toolbutton17Execute(); }},
        {"BitBtn12Click", [&results] { results.BitBtn12Click(); }},
        {"miTekstClick", tool([&tools] { tools.BitBtn9Click(); })},
        {"Info1Click", [this] { Info1Click(); }},
        {"importbitmap", tool([this] { importbitmapExecute(); })},
        {"btQuickTrapClick", sneltrap},
        {"miQuickTrapClick", sneltrap},
    };
    for (const auto& [name, run] : commands) {
        // What is stored includes the test of tool(), so a call through handlers_ is refused under
        // the same conditions as the menu item.
        handlers_[name] = run;
        QAction* a = action(name);
        connect(a, &QAction::triggered, this, [this, run] {
            run();
            focusDrawing();
        });
        a->setEnabled(true);
    }

    // activated comes only from a choice by the user; the setCurrentIndex in showFirstScenario
    // does not get here.
    connect(calcPanel_.combo_brand, &QComboBox::activated, this, [this] {
        combo_brandChange();
        focusDrawing();
    });
    // valueChanged also comes when the program moves the slider, so the results follow in both
    // cases.
    connect(calcPanel_.TrackBar1, &QSlider::valueChanged, this, [&results] { results.TrackBar1Change(); });
    // Only what the user does on the slider hands the keyboard back; the program moves it as well.
    connect(calcPanel_.TrackBar1, &QSlider::actionTriggered, this, [this] { focusDrawing(); });
    connect(calcPanel_.TrackBar1, &QSlider::sliderReleased, this, [this] { focusDrawing(); });
    connect(debug_.cb_show2derun, &QCheckBox::clicked, this, [&results] { results.cb_show2derunClick(); });
}

void MainWindow::importbitmapExecute() {
    LoadedPdfPages loaded([this](const std::string& why) { ui_->message(why); });
    // Pages set with setPdfPages go before the ones loaded here, which last for this one import.
    PdfPages& pdf = pdfPages_ ? *pdfPages_ : loaded;
    WindowImportStop stop(calcPanel_.btn_stop, *ui_, model_);
    try {
        zob::importbitmapExecute(drawing_->context, *importDialogs_, pdf, stop);
    } catch (const std::exception& e) {
        // An import that breaks off can leave its status text and progress standing, so both are
        // reset before the message appears.
        ui_->status("");
        ui_->progress(0);
        ui_->message(std::string("Import afgebroken door een fout: ") + e.what());
    }
}

// Call it after connectDrawingCommands, which would otherwise put its own dialogs in place of
// these.
void MainWindow::setImportDialogs(std::unique_ptr<ImportDialogs> dialogs) {
    importDialogs_ = std::move(dialogs);
}

void MainWindow::setPdfPages(std::unique_ptr<PdfPages> pages) {
    pdfPages_ = std::move(pages);
}

void MainWindow::combo_brandChange() {
    drawing_->results.brand_changeExecute();
    // Emptied even when no fire area is chosen: with brand_Gindex 0 the next step is skipped, and
    // the text of the previous scenario would remain.
    calc_.B60str.clear();
    if (model_.brand_Gindex > 0)
        bepaal_B60buren(model_, calc_, model_.brand_Gindex, 0);
    drawing_->results.toolbutton5Execute();
}

void MainWindow::showFirstScenario() {
    calcPanel_.combo_brand->setCurrentIndex(0);
    // Setting the index does not emit activated, so the change of scenario is carried out here.
    drawing_->results.brand_changeExecute();
}

void MainWindow::showDrawingTools() {
    drawing_->controls->show_toolbuttons(true);
    drawing_->controls->setCopyMoveActionsEnabled(false);
}

void MainWindow::kleur_gebieden() {
    zob::kleur_gebieden(model_, calc_, draw_);
}

void MainWindow::Info1Click() {
    Taboutje aboutje(model_.versie, instruction_video_playlist(), this);
    aboutje.exec();
}

} // namespace zob
