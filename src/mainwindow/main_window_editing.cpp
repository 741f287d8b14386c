// The main window's side panel at work: the edit handlers of the property pages, the apply bar, the
// rectangle-to-polygon command and the name search of the issues page.

#include "cad/lc_api.h"
#include "drawing/name_search.h"
#include "label_prompt.h"
#include "main_window.h"
#include "panel_wheel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

namespace zob {

namespace {

// Runs a function on every key press of a widget, which still gets the key.
class KeyWatch : public QObject {
public:
    // The result of onKey decides where the key goes: true ends it here, false passes it on to the
    // watched widget. The parent owns the watch, so it stays in place as long as the window does.
    KeyWatch(QObject* parent, std::function<bool(int key)> onKey) : QObject(parent), onKey_(std::move(onKey)) {}

protected:
    // The filter runs before the widget handles the key, so onKey still sees the text as it was
    // before this key press.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && onKey_(static_cast<QKeyEvent*>(event)->key()))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int key)> onKey_;
};

} // namespace

// Runs after connectDrawingCommands, because it uses drawing_. That order also puts the slots
// added here to the tool actions behind the ones that run the tools: Qt calls the slots of a
// signal in the order they were connected.
void MainWindow::connectEditing() {
    // handlers_ is looked up at each call, so a command registered later in this function can be
    // switched on as well.
    auto enableCommand = [this](const char* name, bool enable) {
        if (QAction* a = action(name))
            a->setEnabled(enable && handlers_.count(name) != 0);
    };
    auto* btnStop = calcPanel_.btn_stop;
    // A property page is wired when it gets its controls, before the texts it should show are put in.
    pages_->addBuiltHook([this](SidePage page) { connectPageEdits(page); });
    auto* wheel = new PanelWheel(findChild<QScrollArea*>("gegevenspanel"));
    pages_->addBuiltHook([this, wheel](SidePage page) { wheel->guard(pages_->panel(page)); });
    // connectPageEdits reaches through editing_, so no page may get its controls before this
    // assignment is done.
    editing_ = std::make_unique<WindowEditing>(
        drawing_->context,
        std::make_unique<WindowEditControls>(*pages_, panel_accept_, btnStop, model_, enableCommand,
                                             [this] { return drawing_->controls->vraag_tekst()->combo_tekst(); }));
    // The lambdas below hold this reference for as long as the window lives: editing_ must not be
    // replaced once they are connected.
    SidePanelCommands& commands = editing_->commands;

    const std::pair<const char*, std::function<void()>> menuCommands[] = {
        {"btRH2PolyClick", [&commands] { commands.btRH2PolyClick(); }},
        {"miZoekClick", [this] { miZoekClick(); }},
    };
    // Each slot takes its own copy of run, since the array is gone when this function returns. The
    // entry in handlers_ is what lets enableCommand switch the command on.
    for (const auto& [name, run] : menuCommands) {
        handlers_[name] = run;
        connect(action(name), &QAction::triggered, this, [this, run] {
            run();
            focusDrawing();
        });
    }
    action("miZoekClick")->setEnabled(true);
    action("btRH2PolyClick")->setEnabled(false); // until a rectangle area is selected

    // A tool leaves its buttons off while its command runs; once it has ended they follow the
    // selection as it stands, even when no selection event comes because nothing is selected.
    for (const char* tool : {"toolbutton8", "toolbutton10", "trappoly", "toolbutton11", "toolbutton7", "toolbutton4",
                             "BitBtn9Click", "miTekstClick", "toolbutton15", "toolbutton16"})
        connect(action(tool), &QAction::triggered, this, [this] {
            // By now the tool's own slot has returned. If its command is still running, or the
            // model is busy, the buttons stay as the tool left them.
            const DrawState& s = drawing_->context.state;
            if (!model_.busy() && !lcWndCommandRunning(s.hLcWnd))
                editing_->callbacks.Selection(1, lcPropGetInt(model_space(s), LC_PROP_BLOCK_NSEL));
        });

    // The buttons are looked up by object name, so these names must match the ones given where the
    // bar is built.
    connect(panel_accept_->findChild<QPushButton*>("btn_toepassen"), &QPushButton::clicked, this,
            [&commands] { commands.btn_toepassenClick(); });
    connect(panel_accept_->findChild<QPushButton*>("btn_annuleer"), &QPushButton::clicked, this,
            [&commands] { commands.btn_annuleerClick(); });
    connect(panel_accept_->findChild<QPushButton*>("btn_select"), &QPushButton::clicked, this,
            [&commands] { commands.btn_selectClick(); });

    const IssuesPage& issues = pages_->issues;
    // textChanged also reports changes made by the program: the clear() in miZoekClick searches
    // again with an empty text, unless the field was empty already.
    connect(issues.ed_find, &QLineEdit::textChanged, this, [this] { ed_findChange(); });
    issues.ed_find->installEventFilter(new KeyWatch(this, [this](int key) {
        if (key != Qt::Key_Escape)
            return false;
        // Escape ends the search and is kept from the field. The typed text stays in the hidden
        // field until miZoekClick clears it.
        hideSearch();
        pages_->PageControl1->setCurrentWidget(pages_->project.panel_project);
        focusDrawing();
        return true;
    }));
    // Using the issues list stops the distance readout until the next mouse-down in the drawing.
    auto stopReadout = [this] { editing_->state.ShowCoords = false; };
    connect(issues.foutlist, &QListWidget::itemClicked, this, stopReadout);
    connect(issues.foutlist, &QListWidget::itemDoubleClicked, this, stopReadout);
    // Returning false leaves the key to the list, so the arrow keys still move through it.
    issues.foutlist->installEventFilter(new KeyWatch(this, [stopReadout](int) {
        stopReadout();
        return false;
    }));
}

// Called by the built hook with the page that got its controls; a second call for the same page
// would connect everything twice. It listens to textEdited, activated and clicked, which only the
// user's actions emit, so putting the values of a selection into a page does not bring up the
// apply bar.
void MainWindow::connectPageEdits(SidePage page) {
    const EditState& state = editing_->state;
    SidePanelCommands& commands = editing_->commands;
    auto showAcceptBar = [this, &state] {
        if (!state.showview)
            panel_accept_->show();
    };
    auto nameEdited = [this, showAcceptBar](QLineEdit* name) {
        // The lock check comes first because the text is judged after it: a name that reads "-"
        // does not bring up the bar.
        WindowEditControls::lockNameWhenMixed(name);
        if (name->text() != "-")
            showAcceptBar();
    };
    auto connectName = [this, nameEdited](QLineEdit* name) {
        connect(name, &QLineEdit::textEdited, this, [nameEdited, name] { nameEdited(name); });
        // The lock is checked before the key reaches the field, and once more in nameEdited after
        // the text has changed.
        name->installEventFilter(new KeyWatch(this, [name](int) {
            WindowEditControls::lockNameWhenMixed(name);
            return false;
        }));
    };
    auto connectEdits = [this, showAcceptBar](std::initializer_list<QLineEdit*> edits) {
        for (QLineEdit* e : edits)
            connect(e, &QLineEdit::textEdited, this, showAcceptBar);
    };
    // The zone, filling-time and sloping-floor boxes apply what is typed at once.
    auto connectCombos = [this, showAcceptBar, &commands](std::initializer_list<QComboBox*> combos,
                                                          std::initializer_list<QComboBox*> appliedAtOnce) {
        // A choice from the list shows the bar for every box. Typing is possible only in an
        // editable box, the others have no line edit; there it either shows the bar or, for a box
        // in appliedAtOnce, runs combo_gefaseerdKeyUp, whichever of those boxes it is.
        for (QComboBox* c : combos) {
            connect(c, &QComboBox::activated, this, showAcceptBar);
            if (!c->lineEdit())
                continue;
            if (std::find(appliedAtOnce.begin(), appliedAtOnce.end(), c) != appliedAtOnce.end())
                connect(c->lineEdit(), &QLineEdit::textEdited, this, [&commands] { commands.combo_gefaseerdKeyUp(); });
            else
                connect(c->lineEdit(), &QLineEdit::textEdited, this, showAcceptBar);
        }
    };

    // The level is shared by areas and stairwell parts: an apply over both gives them one level.
    switch (page) {
    case SidePage::gebied: {
        const AreaPage& g = pages_->gebied();
        connectName(g.ed_Gnaam);
        // setText does not emit textEdited, so the two level fields copy to each other without an
        // endless echo.
        connect(g.ed_Gnivo, &QLineEdit::textEdited, this,
                [this](const QString& text) { pages_->trappenhuis().ed_Tnivo->setText(text); });
        connectEdits({g.ed_Gnivo, g.ed_Goppervlakte, g.ed_Gpersonen});
        connectCombos({g.combo_Gbijeenkomst, g.combo_Uopvang, g.combo_Gvluchtroute, g.combo_gefaseerd,
                       g.combo_vultijd, g.combo_hellend},
                      {g.combo_gefaseerd, g.combo_vultijd, g.combo_hellend});
        break;
    }
    case SidePage::trappenhuis: {
        const StairPage& t = pages_->trappenhuis();
        connectName(t.ed_Tnaam);
        connect(t.ed_Tnivo, &QLineEdit::textEdited, this,
                [this](const QString& text) { pages_->gebied().ed_Gnivo->setText(text); });
        connectEdits({t.ed_Tnivo, t.ed_Tbreed, t.ed_Tbreed_corr, t.ed_ToppBovenbordes, t.ed_Topptussenbordes,
                      t.ed_Treden});
        connectCombos({t.combo_Tvvr, t.combo_Teindstuk}, {});
        break;
    }
    case SidePage::verbinding: {
        const ConnectionPage& v = pages_->verbinding();
        for (QComboBox* combo : {v.combo_Vtypeheen, v.combo_Vtypeterug}) {
            // The types count from 1 and the entries of the box from 0: type 3 becomes entry 2.
            // The boxes are filled once, when the page is built, so the types must be known by
            // then.
            for (int i = 1; i <= model_.nrverbindingstypes; ++i)
                combo->addItem(QString::fromStdString(model_.verbindingstypes[i]));
            // Filling an empty box makes its first entry current; -1 leaves it without a choice.
            combo->setCurrentIndex(-1);
        }
        connectName(v.ed_Vnaam);
        connectEdits({v.ed_Vbreedheen, v.ed_Vbreedterug, v.ed_maxpersheen, v.ed_maxpersterug});
        connectCombos({v.combo_Vbrandwh, v.combo_Vtypeheen, v.combo_Vtypeterug}, {});
        break;
    }
    case SidePage::label: {
        const LabelPage& l = pages_->label();
        connectEdits({l.edTekst, l.edFontSize, l.edHoek});
        connectCombos({l.cbLabelAlign}, {});
        connect(l.CbTekstUitlijnen, &QCheckBox::clicked, this, showAcceptBar);
        break;
    }
    }
}

void MainWindow::miZoekClick() {
    const IssuesPage& issues = pages_->issues;
    issues.ed_find->clear();
    issues.lbl_find->setText("Vul zoekterm in");
    issues.lbl_find->show();
    issues.ed_find->show();
    // Several found names can be selected together; hideSearch puts the single selection back.
    issues.foutlist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* toepassen = panel_accept_->findChild<QPushButton*>("btn_toepassen");
    toepassen->setEnabled(true);
    toepassen->setDefault(true);
    panel_accept_->findChild<QPushButton*>("btn_select")->setEnabled(false);
    pages_->PageControl1->setCurrentWidget(issues.panel_fout);
    // After the menu command has given the drawing the focus.
    QTimer::singleShot(0, issues.ed_find, [field = issues.ed_find] { field->setFocus(); });
}

// Runs at each change of the search text and replaces the whole list, so nothing of an earlier
// search or of the issues stays behind.
void MainWindow::ed_findChange() {
    const std::vector<std::string> lines = search_names(model_, pages_->issues.ed_find->text().toStdString());
    issueLines_ = {};
    issueLines_.lines = lines;
    // The entries count from 1 while lines counts from 0: three names found give the entries 1, 2
    // and 3.
    for (int i = 1; i <= static_cast<int>(lines.size()); ++i)
        issueLines_.entries.push_back(i);
    showIssueLines(lines);
}

// Leaves the lines of the list and the current page alone; the Escape handler switches the page
// itself.
void MainWindow::hideSearch() {
    const IssuesPage& issues = pages_->issues;
    issues.ed_find->hide();
    issues.lbl_find->hide();
    issues.foutlist->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace zob
