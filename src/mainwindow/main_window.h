#pragma once

#include "cad/current_engine.h"
#include "cad/engine.h"
#include "calculation/calc_state.h"
#include "calculation_panel.h"
#include "debug_panel.h"
#include "drawing/floor_plan_import.h"
#include "drawing/draw_state.h"
#include "file_dialogs.h"
#include "issues_list.h"
#include "model/model.h"
#include "model/projectfile.h"
#include "recent_files_menu.h"
#include "report/report_options.h"
#include "side_pages.h"
#include "view_settings_window.h"
#include "window_drawing.h"
#include "window_editing.h"
#include "window_keys.h"
#include "window_user_interface.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

namespace zob {

class Tautotrapform;
class Tbitmapfrm;
class Tprintformulier;

// The program's main window: menus, tool bar row, side panel, drawing area and status line.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // programDir holds the help file; userData is the per-user data folder. commandLinePath is the
    // project file named on the command line, opened at the first activation (empty for none).
    MainWindow(const std::string& programDir, const std::string& userData, std::string commandLinePath = {},
               std::unique_ptr<FileDialogs> dialogs = std::make_unique<QtFileDialogs>());
    ~MainWindow() override;

    Model& model() { return model_; }
    Calculation& calculation() { return calc_; }
    UserInterface& userInterface() { return *ui_; }
    SidePages& pages() { return *pages_; }
    const CalculationPanel& calculationPanel() const { return calcPanel_; }
    const DebugPanel& debugPanel() const { return debug_; }
    QLineEdit* statusLine() const { return ED_STATUS_; }
    QFrame* drawPanel() const { return drawpanel_; }
    QToolBar* toolBar() const { return Panel3_; }
    QAction* action(const std::string& name) const;
    TMRUFiles& recentFiles() { return *MRUFiles1_; }
    // The view settings window, made when first asked for.
    Tfrm_instellingen& settingsWindow();
    // True when the user chose to download a newer version at start-up: the program ends at once.
    bool endsForUpdate() const { return endsForUpdate_; }

    void setCaption();
    // Gives the keyboard to the drawing; the window becomes the active one again only after a dialog
    // of the program has closed, never while another program is active.
    void focusDrawing();

    // Menu "Bestand".
    void nieuwClick();
    void OpenClick();
    // A file chosen from the recent-files list.
    void MRUFiles1Click(const std::string& file);
    void opslaan1Click();
    void opslaanals1Click();
    void miOpslaan2018Click();
    void ExitClick();
    // "Print rapport (pdf)" (main_window_report.cpp).
    void printenClick();
    // Menu "Extra" and F1.
    void helpClick();
    // Menu "Instellingen" > "Formulier openen" and F5: shows or hides the view settings window.
    void miInstellingClick();

    // Issues list.
    void verzamel_fouten();
    void showIssueLines(const std::vector<std::string>& lines);
    int nrOpmerkingen() const { return issueLines_.nrOpmerkingen; }
    void foutlistClick(int line);
    void foutlistDblClick(int line);
    void copyIssues();
    void btnTrapTeHoogClick();
    // The debug panel's structure dump, written to the per-user folder and opened.
    void btnLogCheckClick();
    // The debug panel's renumbering of areas and connections.
    void btn_renameClick();
    void btn_checkmodelClick();

    // The scenario list of the results, each item with its scenario.
    void clearScenarios();
    void addScenario(const std::string& naam, int scenario);

    // The drawing tools and the results view (main_window_tools.cpp).
    WindowDrawing& drawing() { return *drawing_; }
    // The scenario list's change: the scenario, its wider fire zone and the information memo.
    void combo_brandChange();
    // After a calculation: the first scenario with its last computed step.
    void showFirstScenario();
    void kleur_gebieden();
    // Menu "Extra" > "About".
    void Info1Click();
    // The creation tools on, copy and move off until something is selected: a new or rebuilt drawing.
    void showDrawingTools();

    // Selecting and editing: the side panel's pages, the apply bar and the canvas events
    // (main_window_editing.cpp).
    WindowEditing& editing() { return *editing_; }
    // Menu "Bewerk" > "Zoeken": the search field of the issues page.
    void miZoekClick();
    // Lists the objects whose names hold the search text in the issues list.
    void ed_findChange();
    void hideSearch();
    // "Import pdf/bitmap": a floor plan from an image or a PDF file. A failure half-way is reported and
    // leaves the window idle, with the plans placed before it.
    void importbitmapExecute();
    // The questions of the import, replaceable so that it can run without a person.
    void setImportDialogs(std::unique_ptr<ImportDialogs> dialogs);
    // The PDF reader of the imports, replaceable so that a test can hand it pages of its own; without
    // one each import loads the program's.
    void setPdfPages(std::unique_ptr<PdfPages> pages);

    // The project file named on the command line, handled once.
    void handleCommandLineFile();

    // The model on the canvas: the full redraw (toolbutton6), the entity rebuild (btn_draw_lijn_gebied),
    // the layer check (Button2), "Herteken model" (btRedraw) and the zoom command (toolbutton17).
    const DrawState& drawState() const { return draw_; }
    const cad::Engine& engine() const { return engine_; }
    void toolbutton6Execute();
    void btn_draw_lijn_gebiedExecute();
    void Button2Click();
    void btRedrawClick();
    void miHertekenenClick();
    void toolbutton17Execute();
    // Copies the drawing's geometry into the records (vastleggen_coords); a moved connection end shows
    // that the results are stale.
    void syncFromDrawing();
    // The calculation buttons and Stop.
    CalculationCommands& calculationCommands() { return *calculationCommands_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    QWidget* buildSidePanel();
    QWidget* buildDrawingArea();
    void connectControls();
    void connectDrawingCommands();
    void connectEditing();
    void connectKeys();
    // The edit handlers of a property page, once it has its controls.
    void connectPageEdits(SidePage page);
    void fillComboLists();
    // Every activation: the debug controls and the suggestions button are shown, the caption is set.
    void FormActivate();
    // Makes this window the active one, but only while the program is the active application.
    void takeKeyboard();
    // Marks the results stale after a load or a renumbering, forgetting those of the last calculation.
    void resultsNotUpToDate();
    // Empties the scenario list, the slider, the progress, the fire area and its fire-zone sets.
    void forgetResults();
    // The list of recent files and the view settings: where they are kept, and writing them.
    std::string recentFilesPath() const;
    std::string settingsPath() const;
    void addRecentFile(const std::string& file);
    // Writes both per-user files; a failure is reported once.
    void writeUserFiles();
    // The view options from the settings window, applied and redrawn.
    void applyViewOptions(const Tviewopties& options);
    Tautotrapform& autotrapform();
    Tbitmapfrm& bitmapfrm();
    // The drawing engine on the drawing panel, with its first drawing.
    void startEngine(const std::string& userData);
    // The drawing of a new model, with its settings, text style and line types.
    void newDrawing();
    // The window's size and place: the design's size where the screen has room for it with the frame
    // around it, less on a small screen; the frame stays inside the screen's free area.
    void fitToScreen();
    // Fits the drawing window to the drawing panel above the status line.
    void FormResize();
    int modelSpace() const;
    void selectEntity(int id, bool select);
    void clearDrawingSelection();
    // Selects an issue's connection and areas; skipFireArea leaves the shown fire area and the area
    // names out, as the double click does.
    void selectIssueObjects(const Tfout& entry, bool skipFireArea);
    void zoomToIssue(const Tfout& entry);
    // Opens a file with its program on the desktop, or says where it is when that fails.
    void showFile(const std::string& file);
    // Reads a project file into the emptied model and the project page, and puts it on the canvas.
    void readProjectFile(const std::string& file);
    // What Open does after reading the chosen file, whether the reading succeeded or not.
    void afterOpen();
    // The sync and the connection ends before a project file is written.
    void syncForSave();
    ProjectData projectData() const;
    void saveAs(bool versie2018);
    // "Bestand overschrijven ?" with Yes and Cancel; true for Yes.
    bool confirmOverwrite();

    Model model_;
    Calculation calc_;
    std::unique_ptr<FileDialogs> dialogs_;
    std::unique_ptr<WindowUserInterface> ui_;
    std::unique_ptr<CalculationCommands> calculationCommands_;

    std::map<std::string, std::function<void()>> handlers_;
    std::map<std::string, QAction*> actions_;

    QToolBar* Panel3_ = nullptr;
    std::unique_ptr<SidePages> pages_;
    CalculationPanel calcPanel_;
    DebugPanel debug_;
    QWidget* panel_accept_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QWidget* panel_refocus_ = nullptr;
    QFrame* drawpanel_ = nullptr;
    QLabel* drawpanelCaption_ = nullptr;
    QLineEdit* ED_STATUS_ = nullptr;

    // This window's drawing engine, bound while the window lives: the flat engine calls of the window and
    // of the drawing parts below reach it, and the drawing parts remove their hooks before it goes.
    cad::Engine engine_;
    cad::CurrentEngine boundEngine_{engine_};
    // The drawing engine's window on the drawing panel, the current drawing and its view.
    DrawState draw_;

    std::unique_ptr<WindowDrawing> drawing_;
    // Works on drawing_'s context: made after it, gone before it.
    std::unique_ptr<WindowEditing> editing_;
    // The drawing's keys, on the same context and the editing state: made after both, gone before.
    std::unique_ptr<WindowKeys> keys_;
    // The quick stairwell dialog, made when first used and kept so that it keeps its values.
    Tautotrapform* autotrapform_ = nullptr;
    // The scale dialog of the floor-plan import, made and kept likewise, and the questions of the import.
    Tbitmapfrm* bitmapfrm_ = nullptr;
    std::unique_ptr<ImportDialogs> importDialogs_;
    std::unique_ptr<PdfPages> pdfPages_;

    IssueLines issueLines_;
    // The scenario of each item of combo_brand, in item order.
    std::vector<int> scenarioItems_;

    // The report options dialog, made once so that its boxes keep their state between reports.
    ReportOptions reportOptions_;
    Tprintformulier* printformulier_ = nullptr;

    // The folder the file dialogs open in: that of the last project file read.
    std::string dialogFolder_;
    std::string commandLinePath_;
    bool param_done_ = false;

    TMRUFiles* MRUFiles1_ = nullptr;
    Tfrm_instellingen* frm_instellingen_ = nullptr;
    // What the view settings window shows while it is not made yet: its controls start from these.
    ViewSettings viewSettings_;
    // Set at the end of construction: activations before it change nothing.
    bool constructed_ = false;
    bool shownOnce_ = false;
    // The passers per step box of the view settings window shows from the first activation on.
    bool activatedOnce_ = false;
    bool endsForUpdate_ = false;
};

} // namespace zob
