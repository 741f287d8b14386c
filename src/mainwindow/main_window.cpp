/*
 * Assembles the main window, starts the drawing engine and routes menus, keys, panel controls and
 * window events to the commands. Menu and tool bar entries come from tables and find their code by
 * name in handlers_. The commands work on the shared model_ and calc_, refresh the drawing, and
 * often hand the keyboard back to it. issueLines_ and scenarioItems_ tie rows on screen to
 * positions in the records, so they have to be renewed together with the lists they describe.
 */
#include "main_window.h"

#include "cad/lc_api.h"
#include "calculation/analysis.h"
#include "caption.h"
#include "command_map.h"
#include "util/desktop.h"
#include "util/files.h"
#include "util/paths.h"
#include "model/new_model.h"
#include "model/undo_ring.h"
#include "debug_tools.h"
#include "drawing/topology.h"
#include "program_settings.h"
#include "save_question.h"
#include "screen_fit.h"
#include "text_edits.h"
#include "tool_icons.h"
#include "update_download.h"
#include "user_files.h"
#include "view_settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <tuple>

namespace zob {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

MainWindow::MainWindow(const std::string& programDir, const std::string& userData,
                       std::string commandLinePath, std::unique_ptr<FileDialogs> dialogs)
    : dialogs_(std::move(dialogs)), commandLinePath_(std::move(commandLinePath)) {
    setObjectName("SDIAppForm");
    // Comes first, because settingsPath() below is built from a folder kept in the model.
    model_.init(programDir, userData);
    // A settings file that cannot be read counts as an empty one.
    const ViewSettings viewSettings = read_view_settings(read_user_file(settingsPath()).value_or(""));
    model_.Opties_3d = view_options(viewSettings);
    calc_.rekenmethode = 0;

    initRekenmodel(model_, calc_);

    // Has to be filled before buildMenus() and buildToolBar(): they look names up here, and an
    // entry whose name is missing is disabled.
    handlers_ = {
        {"nieuwClick", [this] { nieuwClick(); }},
        {"OpenClick", [this] { OpenClick(); }},
        {"opslaan1Click", [this] { opslaan1Click(); }},
        {"opslaanals1Click", [this] { opslaanals1Click(); }},
        {"miOpslaan2018Click", [this] { miOpslaan2018Click(); }},
        {"ExitClick", [this] { ExitClick(); }},
        {"helpClick", [this] { helpClick(); }},
        {"miHertekenenClick", [this] { miHertekenenClick(); }},
        {"printenClick", [this] { printenClick(); }},
        {"miInstellingClick", [this] { miInstellingClick(); }},
    };

    // Made before the menus, since buildMenus() hands it the entry that marks its place in the
    // submenu.
    MRUFiles1_ = new TMRUFiles(this);
    MRUFiles1_->setMaxEntries(25);
    MRUFiles1_->setNumbered(false);
    MRUFiles1_->OnClick = [this](const std::string& file) {
        MRUFiles1Click(file);
        focusDrawing();
    };

    buildMenus();
    buildToolBar();
    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildSidePanel());
    panel_refocus_ = new QWidget;
    panel_refocus_->setObjectName("panel_refocus");
    panel_refocus_->setFixedWidth(20);
    // The side panel must exist by now: eventFilter() reads pages_ for the events it receives.
    panel_refocus_->installEventFilter(this);
    row->addWidget(panel_refocus_);
    row->addWidget(buildDrawingArea(), 1);
    auto* panel1 = new QWidget;
    panel1->setObjectName("Panel1");
    panel1->setFixedWidth(10);
    row->addWidget(panel1);
    setCentralWidget(central);

    // Made once the widgets it works on exist, and before calculationCommands_, which keeps
    // working through it.
    ui_ = std::make_unique<WindowUserInterface>(*this);
    calculationCommands_ = std::make_unique<CalculationCommands>(model_, calc_, *ui_, *ui_);
    ui_->busy_disable(false);
    connectControls();
    connectDrawingCommands();
    connectEditing();
    connectKeys();

    // F1 and F5 run their command once per press wherever the focus is, the view settings window
    // included; the drawing never sees them.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, [this] {
        helpClick();
        focusDrawing();
    });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::ApplicationShortcut);
    connect(f5, &QShortcut::activated, this, [this] { miInstellingClick(); });

    drawpanel_->installEventFilter(this);
    startEngine(userData);
    debug_.debugpanel->setVisible(true);
    MRUFiles1_->LoadFromFile(recentFilesPath()); // no list yet is no error
    // Needs the running engine, because it zooms the engine's window and redraws. It also gives
    // the undo ring its starting state.
    nieuwClick();
    pages_->PageControl1->setCurrentWidget(pages_->project.panel_project);
    QApplication::processEvents();
    // The outcome is only stored here; the constructor carries on either way.
    endsForUpdate_ = run_update_check({update_version_list_address(), update_installer_address()},
                                      model_.versie, *ui_);
    fillComboLists();

    // The view settings window is made when first used; until then its settings live here, as its
    // controls would hold them, and they are in force from the start.
    viewSettings_ = Tfrm_instellingen::asShown(viewSettings);
    applyViewOptions(view_options(viewSettings_));
    // Until this is set FormActivate() returns at once, so an activation that arrives during
    // processEvents() above does not touch a half-built window.
    constructed_ = true;
    fitToScreen();
}

// Called at the end of construction and again at the first show, when the window knows more about
// its surroundings.
void MainWindow::fitToScreen() {
    fit_on_screen(*this, QSize(1471, 910));
}

MainWindow::~MainWindow() = default;

// Makes the settings window on first use and returns the same one afterwards. The order inside
// matters: setSettings() may report options through the first callback, which ignores them as long
// as frm_instellingen_ is not yet assigned.
Tfrm_instellingen& MainWindow::settingsWindow() {
    if (!frm_instellingen_) {
        auto* window = new Tfrm_instellingen(
            this,
            [this](const Tviewopties& options) {
                // Filling the new window's controls with the settings in force changes nothing.
                if (frm_instellingen_)
                    applyViewOptions(options);
            },
            [this] {
                takeKeyboard();
                focusDrawing();
            });
        window->setSettings(viewSettings_);
        // FormActivate() shows this box on activation; a window made after that has to catch up.
        if (activatedOnce_)
            window->cb_stappass()->setVisible(true);
        frm_instellingen_ = window;
    }
    return *frm_instellingen_;
}

// Gives null for an unknown name. Menu items and tool buttons share the map and the tool bar is
// built later, so a command present in both resolves to its tool button.
QAction* MainWindow::action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::buildMenus() {
    QMenu* menu = nullptr;
    QString menuName;
    for (const MenuCommand& c : menu_commands()) {
        // A new menu starts whenever the name differs from that of the row before, so the rows of
        // one menu have to stand together in the table; otherwise a second menu with the same
        // title appears.
        if (!menu || menuName != c.menu) {
            menuName = c.menu;
            menu = menuBar()->addMenu(menuName);
            menu->setToolTipsVisible(true);
        }
        if (!c.caption) {
            menu->addSeparator();
            continue;
        }
        // The recent files form a submenu instead of an item. Its disabled first entry marks the
        // place for the file names, and it is not entered in actions_.
        if (std::string(c.handler) == "MRUFiles1Click") {
            QMenu* recent = menu->addMenu(c.caption);
            recent->setObjectName("MRUFiles1");
            recent->setToolTipsVisible(true);
            QAction* anchor = recent->addAction("Bestanden");
            anchor->setEnabled(false);
            MRUFiles1_->setMenuItem(anchor);
            continue;
        }
        QAction* a = menu->addAction(c.caption);
        a->setObjectName(c.handler);
        a->setShortcut(QKeySequence(c.shortcut));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(c.hint);
        a->setStatusTip(c.hint);
        auto handler = handlers_.find(c.handler);
        a->setEnabled(handler != handlers_.end());
        if (handler != handlers_.end()) {
            // The lambda gets its own copy of the handler, so it does not depend on the map entry
            // staying as it is.
            auto run = handler->second;
            connect(a, &QAction::triggered, this, [this, run] {
                run();
                focusDrawing();
            });
        }
        actions_[c.handler] = a;
    }
}

// Sets up the look of the buttons and enters them in actions_ under their command name, where
// action() finds them. No trigger is connected here, unlike in buildMenus().
void MainWindow::buildToolBar() {
    Panel3_ = addToolBar("Panel3");
    Panel3_->setObjectName("Panel3");
    Panel3_->setMovable(false);
    Panel3_->setFloatable(false);
    Panel3_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Panel3_->setIconSize(QSize(20, 20));
    // Keeps a right click from opening the main window's standard popup, with which the tool bar
    // could be hidden.
    Panel3_->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolCommand& t : tool_commands()) {
        QAction* a = Panel3_->addAction(tool_icon(t.command), t.caption);
        a->setObjectName(t.command);
        a->setToolTip(t.hint);
        a->setEnabled(handlers_.count(t.command) != 0);
        actions_[t.command] = a;
    }
}

// Stacks the pages, the accept bar, the calculation controls, the memo and the debug panel in one
// column inside a scroll area. It creates pages_, calcPanel_, Memo1_ and debug_, which the connect
// functions use, so it has to run before them.
QWidget* MainWindow::buildSidePanel() {
    // The panel's parts keep their heights and the panel scrolls when the window is lower than they
    // are together (a laptop screen): squeezed, they would be drawn over one another.
    auto* panel = new QScrollArea;
    panel->setObjectName("gegevenspanel");
    panel->setFrameShape(QFrame::NoFrame);
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->setWidgetResizable(true);
    auto* side = new QWidget;
    side->setObjectName("gegevensinhoud");
    // Wider than the 249 pixels of the original design: captions such as "Gecorr. breedte trap [m]" need
    // the room in the platform font, which runs wider than the design font.
    side->setFixedWidth(300);
    panel->setWidget(side);
    // The scroll bar gets room of its own beside the content; as horizontal scrolling is off, the
    // content would otherwise be cut off when the bar appears.
    panel->setFixedWidth(300 + panel->verticalScrollBar()->sizeHint().width());
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(4, 2, 2, 2);
    column->setSpacing(2);
    // Makes the content's minimum size follow its parts. Without it the resizable scroll area
    // could press them together instead of scrolling.
    column->setSizeConstraint(QLayout::SetMinimumSize);

    pages_ = std::make_unique<SidePages>(side);
    pages_->PageControl1->setFixedHeight(435);
    column->addWidget(pages_->PageControl1);

    panel_accept_ = new QFrame;
    panel_accept_->setObjectName("panel_accept");
    panel_accept_->setFixedHeight(27);
    panel_accept_->setAutoFillBackground(true);
    QPalette accent = panel_accept_->palette();
    // Fills the bar with the highlight colour; this shows only because the background is filled
    // automatically.
    accent.setColor(QPalette::Window, accent.color(QPalette::Active, QPalette::Highlight));
    panel_accept_->setPalette(accent);
    auto* acceptRow = new QHBoxLayout(panel_accept_);
    acceptRow->setContentsMargins(2, 1, 2, 1);
    for (auto [caption, name] : {std::pair{"selecteer", "btn_select"},
                                 {"toepassen", "btn_toepassen"},
                                 {"annuleer", "btn_annuleer"}}) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        acceptRow->addWidget(b);
    }
    // Found by its object name, so the name in the list above and the one here have to stay equal.
    panel_accept_->findChild<QPushButton*>("btn_toepassen")->setDefault(true);
    panel_accept_->hide();
    column->addWidget(panel_accept_);

    calcPanel_ = build_calculation_panel(side);
    column->addWidget(calcPanel_.panel_rekenen);

    auto* panel6 = new QWidget;
    panel6->setObjectName("Panel6");
    auto* memoBox = new QVBoxLayout(panel6);
    memoBox->setContentsMargins(0, 0, 0, 0);
    Memo1_ = new GuardedPlainTextEdit;
    Memo1_->setObjectName("Memo1");
    Memo1_->setReadOnly(true);
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    Memo1_->setFont(mono);
    memoBox->addWidget(Memo1_);
    Memo1_->setMinimumHeight(Memo1_->fontMetrics().lineSpacing() * 3);
    // The only part with a stretch factor, so the memo takes the height that is left over.
    column->addWidget(panel6, 1);

    debug_ = build_debug_panel(side);
    column->addWidget(debug_.debugpanel);
    return panel;
}

QWidget* MainWindow::buildDrawingArea() {
    drawpanel_ = new QFrame;
    drawpanel_->setObjectName("drawpanel");
    drawpanel_->setFrameShape(QFrame::StyledPanel);
    // Lets the frame take the focus by click and Tab.
    drawpanel_->setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(drawpanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    drawpanelCaption_ = new QLabel("bestand wordt geopend....");
    drawpanelCaption_->setAlignment(Qt::AlignCenter);
    // The caption fills the space above the status line.
    column->addWidget(drawpanelCaption_, 1);
    ED_STATUS_ = new QLineEdit;
    ED_STATUS_->setObjectName("ED_STATUS");
    ED_STATUS_->setReadOnly(true);
    ED_STATUS_->setFocusPolicy(Qt::ClickFocus);
    ED_STATUS_->setFixedHeight(24);
    QFont statusFont = ED_STATUS_->font();
    statusFont.setPointSize(12);
    ED_STATUS_->setFont(statusFont);
    column->addWidget(ED_STATUS_);
    return drawpanel_;
}

// Connects the controls of the side panel. Some connections use a signal that reacts only to the
// user and others one that also reacts to changes made by code; the difference decides whether
// filling a control counts as an edit.
void MainWindow::connectControls() {
    const IssuesPage& issues = pages_->issues;
    connect(issues.foutlist, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { foutlistClick(pages_->issues.foutlist->row(item)); });
    connect(issues.foutlist, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { foutlistDblClick(pages_->issues.foutlist->row(item)); });
    issues.foutlist->installEventFilter(this);
    connect(issues.btn_checkmodel, &QPushButton::clicked, this, [this] { btn_checkmodelClick(); });

    const ProjectPage& project = pages_->project;
    // textEdited reports typing only, so filling these fields from code does not mark the project
    // as changed.
    for (QLineEdit* e : {project.ed_project, project.ed_variant})
        connect(e, &QLineEdit::textEdited, this, [this] { model_.tosave = true; });
    // This editor has no signal for typing alone: textChanged also fires when code sets the text.
    // The focus tells the two apart.
    connect(project.memo_omschrijving, &QPlainTextEdit::textChanged, this, [this] {
        if (pages_->project.memo_omschrijving->hasFocus())
            model_.tosave = true;
    });

    // activated reports a choice by the user, so fillComboLists() does not trigger it.
    connect(calcPanel_.cbRekenmethode, &QComboBox::activated, this,
            [this](int index) { calculationCommands_->cbRekenmethodeChange(index); });
    connect(calcPanel_.een_btn_all, &QPushButton::clicked, this, [this] {
        calculationCommands_->een_btn_allClick();
        focusDrawing();
    });
    connect(calcPanel_.all_btn_all, &QPushButton::clicked, this, [this] {
        calculationCommands_->all_btn_allClick();
        focusDrawing();
    });
    connect(calcPanel_.btn_stop, &QPushButton::clicked, this, [this] { calculationCommands_->btn_stopClick(); });

    connect(debug_.btnTrapTeHoog, &QPushButton::clicked, this, [this] {
        btnTrapTeHoogClick();
        // The button is the caller that shows the remarks; the calculation shows them itself.
        verzamel_fouten();
        pages_->PageControl1->setCurrentWidget(pages_->issues.panel_fout);
    });
    connect(debug_.cbDebugLog, &QCheckBox::clicked, this, [this](bool on) { model_.debuglog = on; });
    // calc_ is the source of the starting state. The box is set before the connection is made, so
    // this writes nothing back. The flags are members of calc_, which keeps the pointers valid as
    // long as the window lives.
    for (auto [box, flag] : {std::pair{debug_.cb_show2derun, &calc_.cb_show2derun},
                             {debug_.cb_leegbrand, &calc_.cb_leegbrand},
                             {debug_.cb_zonetekort, &calc_.cb_zonetekort},
                             {debug_.cb_doodeinde, &calc_.cb_doodeinde},
                             {debug_.cb_restjes, &calc_.cb_restjes}}) {
        box->setChecked(*flag);
        connect(box, &QCheckBox::toggled, this, [flag](bool on) { *flag = on; });
    }
    connect(debug_.btnLogCheck, &QPushButton::clicked, this, [this] { btnLogCheckClick(); });
    connect(debug_.btn_rename, &QPushButton::clicked, this, [this] { btn_renameClick(); });
}

// The single method is item 0, matching the rekenmethode that the constructor sets.
void MainWindow::fillComboLists() {
    calcPanel_.cbRekenmethode->clear();
    calcPanel_.cbRekenmethode->addItem("Bouwbesluit 2012");
}

void MainWindow::setCaption() {
    setWindowTitle(qs(window_caption(model_.versie, model_.savebestand)));
}

void MainWindow::focusDrawing() {
    // A dialog of ours takes the activation with it when it closes, leaving no window of the program
    // active, and the keys would then reach nothing.
    if (QApplication::activeWindow() == nullptr)
        takeKeyboard();
    // The frame hands its focus on to the canvas inside it, which handles the drawing's keys.
    drawpanel_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::takeKeyboard() {
    // Never from another program: the user who went there during a long calculation types on, and
    // here letters and Delete are commands on the drawing.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        activateWindow();
}

// Clears the old results before the redraw, so that the drawing no longer shows them, and then
// marks the model as not calculated. nieuwClick() leaves the opposite state, so a caller that
// needs both calls this one second.
void MainWindow::resultsNotUpToDate() {
    forgetResults();
    calcPanel_.lbl_uptodate->show();
    model_.up_to_date = false;
    drawing_->results.toolbutton5Execute();
}

void MainWindow::forgetResults() {
    // Nothing of the last calculation may stay on screen for another model: choosing its scenario
    // would compute on areas that are gone, and its fire zone would colour new areas.
    clearScenarios();
    calcPanel_.ed_progress->clear();
    calcPanel_.progressbar1->setValue(0);
    model_.brand_Gindex = 0;
    model_.viewtijdstap = 0;
    // List, count and text of a set go together: structure_dump() reads up to the count with
    // checked access, and a count left above an empty list would make it throw.
    for (auto [set, count, text] : {std::tuple{&calc_.B0buren, &calc_.nrB0buren, &calc_.B0str},
                                    {&calc_.B20buren, &calc_.nrB20buren, &calc_.B20str},
                                    {&calc_.B60buren, &calc_.nrB60buren, &calc_.B60str}}) {
        set->clear();
        *count = 0;
        text->clear();
    }
}

// Replaces the model by an empty one, unless the user keeps the present one: the question comes
// first and nothing has changed when it is declined. The model is cleared before the drawing is
// renewed, and the undo ring restarts near the end, so that undo cannot lead back into the
// previous model.
void MainWindow::nieuwClick() {
    if (!may_discard_changes(model_, *ui_, [this] { opslaanals1Click(); }))
        return;
    clear_for_new_model(model_);
    forgetResults();
    // A new model has no results yet, so none are stale: the state of start-up.
    model_.up_to_date = true;
    calcPanel_.lbl_uptodate->hide();
    newDrawing();
    setWindowTitle(qs("Zobrelin " + model_.versie));
    lcWndZoomRect(draw_.hLcWnd, -100, -100, 100, 100);
    Button2Click();
    pages_->PageControl1->setCurrentWidget(pages_->project.panel_project);
    // The placeholder line has no entry behind it; with the empty mapping, a click on it is turned
    // away by the range check in foutlistClick().
    issueLines_ = {};
    showIssueLines({kNoIssuesLine});
    showDrawingTools();
    restart_undo_ring(model_, *ui_);
    drawing_->results.toolbutton5Execute();
}

// Takes references into drawing_ and editing_, so those have to exist before this runs.
void MainWindow::connectKeys() {
    keys_ = std::make_unique<WindowKeys>(*this, drawing_->context, editing_->state, *editing_->controls,
                                         drawing_->results);
}

void MainWindow::ExitClick() {
    close();
}

void MainWindow::helpClick() {
    if (Exist(model_.helpfile))
        showFile(model_.helpfile);
    else
        ui_->message("Helpbestand niet gevonden: installeer het programma opnieuw!");
}

// Works as a switch: the same command shows the window and closes it.
void MainWindow::miInstellingClick() {
    Tfrm_instellingen& settings = settingsWindow();
    if (settings.isVisible())
        settings.close();
    else
        settings.show();
    // The window shown stays beside the drawing; the keys stay with the drawing.
    takeKeyboard();
    focusDrawing();
}

// Replaces the complete set of options and redraws, whereas FormActivate() sets six fields and
// does not redraw.
void MainWindow::applyViewOptions(const Tviewopties& options) {
    model_.Opties_3d = options;
    toolbutton6Execute();
}

std::string MainWindow::recentFilesPath() const {
    return model_.UserAppMRU + "/zobrelinMRU.txt";
}

std::string MainWindow::settingsPath() const {
    return model_.UserAppMRU + "/zobrelin_settings.ini";
}

void MainWindow::addRecentFile(const std::string& file) {
    MRUFiles1_->Add(full_path(file));
    // Kept at once as well as at shutdown, so that a crash does not lose the list.
    MRUFiles1_->SaveToFile(recentFilesPath());
}

// Tries both files before reporting, so one failure does not prevent the other from being saved,
// and the user gets a single message naming what failed.
void MainWindow::writeUserFiles() {
    std::vector<std::string> failed;
    if (!MRUFiles1_->SaveToFile(recentFilesPath()))
        failed.push_back(recentFilesPath());
    // Once the settings window exists it holds the current values; viewSettings_ keeps those of
    // the start.
    const ViewSettings shown = frm_instellingen_ ? frm_instellingen_->settings() : viewSettings_;
    if (!write_user_file(settingsPath(), view_settings_bytes(shown)))
        failed.push_back(settingsPath());
    if (failed.empty())
        return;
    std::string text = "De instellingen konden niet worden bewaard in:";
    for (const std::string& file : failed)
        text += "\n" + file;
    ui_->message(text);
}

void MainWindow::btnLogCheckClick() {
    const std::string file = model_.UserAppMRU + "/check1.txt";
    // The dump ends without a line end, so one is added here.
    if (!write_user_file(file, structure_dump(model_, calc_) + "\r\n")) {
        ui_->message("Het bestand " + file + " kan niet worden geschreven");
        return;
    }
    showFile(file);
}

void MainWindow::showFile(const std::string& file) {
    // Without a program for the file the user still needs to know where it is, to open it by hand.
    if (!ExecuteFile(file))
        ui_->message("Er is geen programma gevonden om het bestand te openen. Open het zelf:\r" + full_path(file));
}

// Renumbers the records and then renews what refers to them by position: results, issue list, the
// areas of each connection and the undo ring.
void MainWindow::btn_renameClick() {
    rename_records(model_);
    model_.tosave = true;
    // Results and issues are kept by record position, which the renumbering has changed.
    resultsNotUpToDate();
    // Count, mapping and list are emptied together, so no row is left that points to an entry of
    // the old numbering.
    model_.nrfouten = 0;
    issueLines_ = {};
    showIssueLines({kNoIssuesLine});
    // rename_records() leaves the area references of the connections as they were. They are worked
    // out anew here, before the redraw that follows.
    for (int i = 1; i <= model_.nrverbindingen; ++i)
        calc_connecties(model_, draw_, i);
    toolbutton6Execute();
    // An undo across the compaction would bring back positions that no longer hold the same records.
    restart_undo_ring(model_, *ui_);
    focusDrawing();
}

// Opens the file given at start-up, once. Without such a file param_done_ stays false and a later
// show merely schedules this early return again.
void MainWindow::handleCommandLineFile() {
    if (param_done_ || commandLinePath_.empty())
        return;
    // Set before the work starts, because a message box below runs its own event loop, and a show
    // event in that time would otherwise schedule the opening again.
    param_done_ = true;
    // Drops the change mark, so that nieuwClick() has no unsaved changes to ask about.
    model_.tosave = false;
    nieuwClick();
    model_.brand_Gindex = 0;
    if (Exist(commandLinePath_)) {
        readProjectFile(commandLinePath_);
        focusDrawing();
    } else {
        ui_->message("Bestand niet gevonden" + commandLinePath_ + "---" +
                     "; open het bestand vanuit Zobrelin");
    }
    // nieuwClick() declared the results up to date; the opened model has not been calculated here,
    // so that is turned round.
    resultsNotUpToDate();
    focusDrawing();
    // The opened model is the state an undo comes back to, not the empty one of "Nieuw".
    restart_undo_ring(model_, *ui_);
}

// Changes the widget only. The caller sets issueLines_ to match, since a click looks up its row
// there.
void MainWindow::showIssueLines(const std::vector<std::string>& lines) {
    QListWidget* list = pages_->issues.foutlist;
    list->clear();
    for (const std::string& line : lines) {
        // The list is narrower than most messages: the tooltip shows a line whole.
        auto* item = new QListWidgetItem(qs(line), list);
        item->setToolTip(item->text());
    }
    list->horizontalScrollBar()->setValue(0);
}

// Empties the combo box and scenarioItems_ together, as the two run parallel: item i of the box
// shows scenario scenarioItems_[i].
void MainWindow::clearScenarios() {
    calcPanel_.combo_brand->clear();
    scenarioItems_.clear();
    // No scenario, no step: a slider left at a step would disagree with the drawing at its next redraw.
    calcPanel_.TrackBar1->setMaximum(0);
    calcPanel_.TrackBar1->setValue(0);
    calcPanel_.lblTijd->setText("00'00");
}

void MainWindow::addScenario(const std::string& naam, int scenario) {
    calcPanel_.combo_brand->addItem(qs(naam));
    scenarioItems_.push_back(scenario);
}

void MainWindow::verzamel_fouten() {
    // The zob:: is needed: the bare name would find this member, which takes no argument.
    issueLines_ = zob::verzamel_fouten(model_);
    showIssueLines(issueLines_.lines);
}

// Brings the drawing to the state in which the issue arose: first its scenario, then its time
// step, then the selection of its objects. via_fout is set during this and cleared at the end; the
// only early return comes before it is set.
void MainWindow::foutlistClick(int line) {
    if (model_.nrfouten == 0 || line < 0 || line >= static_cast<int>(issueLines_.entries.size()))
        return;
    model_.via_fout = true;
    ED_STATUS_->setText(pages_->issues.foutlist->item(line)->text());
    // Lets the status text appear before the change of scenario, which may take a while.
    ui_->processEvents();
    const Tfout& entry = model_.foutlijst[issueLines_.entries[line]];
    const int item = scenario_item(scenarioItems_, entry.brandindex);
    // The scenario is processed again only when it differs, so clicking through issues of one
    // scenario skips that step. The test against count() also covers an empty box, where
    // scenario_item() still gives 0.
    if (item < calcPanel_.combo_brand->count() && item != calcPanel_.combo_brand->currentIndex()) {
        calcPanel_.combo_brand->setCurrentIndex(item);
        drawing_->results.brand_changeExecute();
    }
    // The slider limits the value to its range, so a time behind the last step ends at that step.
    calcPanel_.TrackBar1->setValue(issue_time_step(entry.tijd));
    clearDrawingSelection();
    QListWidget* list = pages_->issues.foutlist;
    // Several rows can be selected: their objects are selected together, and the clicked row
    // always takes part, even if the click has just deselected it.
    for (int row = 0; row < list->count() && row < static_cast<int>(issueLines_.entries.size()); ++row)
        if (list->item(row)->isSelected() || row == line)
            selectIssueObjects(model_.foutlijst[issueLines_.entries[row]], false);
    model_.glob_hEnt = -1;
    pages_->PageControl1->setCurrentWidget(pages_->issues.panel_fout);
    model_.via_fout = false;
}

// Qt reports the first click of a double click as a click as well, so foutlistClick() has already
// set scenario and time. This adds the zoom and narrows the selection to the one entry.
void MainWindow::foutlistDblClick(int line) {
    if (model_.nrfouten == 0 || line < 0 || line >= static_cast<int>(issueLines_.entries.size()))
        return;
    model_.via_fout = true;
    const Tfout& entry = model_.foutlijst[issueLines_.entries[line]];
    clearDrawingSelection();
    // The same test as in issue_zoom_square(): an entry that names no object only clears the
    // selection.
    if (entry.o1 + entry.o2 + entry.o3 >= 1) {
        selectIssueObjects(entry, true);
        zoomToIssue(entry);
    }
    calcPanel_.ed_progress->setText("Fout geselecteerd");
    model_.glob_hEnt = -1;
    pages_->PageControl1->setCurrentWidget(pages_->issues.panel_fout);
    model_.via_fout = false;
}

// Copies the lines as shown, numbers included, and whether or not they are selected.
void MainWindow::copyIssues() {
    std::vector<std::string> lines;
    QListWidget* list = pages_->issues.foutlist;
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    QApplication::clipboard()->setText(qs(issues_clipboard_text(lines)));
    ED_STATUS_->setText("foutmeldingen naar klembord gecopieerd!!!!");
}

// Only adds entries to the model; the list shows them after verzamel_fouten(), which the button's
// connection calls next.
void MainWindow::btnTrapTeHoogClick() {
    append_height_remarks(model_);
}

void MainWindow::btn_checkmodelClick() {
    if (!model_.up_to_date)
        return;
    // Adding comes before collecting: verzamel_fouten() sorts the new entries in and rebuilds the
    // mapping from rows to entries.
    append_suggestions(model_, calc_.tijd);
    verzamel_fouten();
    pages_->PageControl1->setCurrentWidget(pages_->issues.panel_fout);
}

// Closing can be refused at two points, while the model is busy and at the question about unsaved
// changes. The engine is shut down and the files are written only after both, so a refused close
// leaves the window working.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (model_.busy()) {
        // The running calculation or import works on this window's model: it stops first, then the user
        // closes. Both listen to the Stop button.
        calcPanel_.btn_stop->click();
        event->ignore();
        return;
    }
    if (!may_discard_changes(model_, *ui_, [this] { opslaanals1Click(); })) {
        event->ignore();
        return;
    }
    if (frm_instellingen_)
        frm_instellingen_->close();
    // The handle is cleared along with the engine, so that it no longer refers to a window that is
    // gone.
    lcUninitialize(1);
    draw_.hLcWnd = 0;
    writeUserFiles();
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // Now the window knows its screen and, mostly, its frame.
        fitToScreen();
    }
    // The zero delay postpones the opening until the event loop runs again, after this show event
    // has been handled.
    if (!param_done_)
        QTimer::singleShot(0, this, [this] {
            handleCommandLineFile();
            setCaption();
        });
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event arrives on gaining and on losing the activation; only gaining counts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void MainWindow::FormActivate() {
    if (!constructed_)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{
             debug_.btn_rename, debug_.btnLogCheck, debug_.cbDebugLog, debug_.cb_show2derun,
             debug_.cb_doodeinde, debug_.cb_leegbrand, debug_.cb_zonetekort, debug_.cb_restjes,
             pages_->issues.btn_checkmodel})
        w->setVisible(true);
    // Remembered for a settings window made later, which settingsWindow() then brings to the same
    // state.
    activatedOnce_ = true;
    if (frm_instellingen_)
        frm_instellingen_->cb_stappass()->setVisible(true);
    const ViewSettings shown = frm_instellingen_ ? frm_instellingen_->settings() : viewSettings_;
    // Only the switches for names, counts and cb_stappass are set again; the other options keep
    // their values.
    Tviewopties& o = model_.Opties_3d;
    o.Vaantal = shown.cb_verbindingaantal;
    o.Gaantal = shown.cb_gebiedaantal;
    o.Vnamen = shown.cb_verbindingnamen;
    o.Gnamen = shown.cb_gebiednamen;
    o.Tnamen = shown.cb_trapnamen;
    o.Stappass = shown.cb_stappass;
    if (!model_.busycalc) // a run shows its progress in the title
        setCaption();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == drawpanel_ && event->type() == QEvent::Resize)
        FormResize();
    // The narrow strip lies between side panel and drawing, so moving the mouse across it gives
    // the keyboard back to the drawing without a click.
    if (watched == panel_refocus_ && event->type() == QEvent::Leave)
        focusDrawing();
    // Ctrl+C copies the complete list. Returning true ends the event here, so the list widget does
    // not handle the key as well.
    if (watched == pages_->issues.foutlist && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier)) {
            copyIssues();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zob
