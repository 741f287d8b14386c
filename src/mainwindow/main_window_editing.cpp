// The main window's side panel at work: the edit handlers of the property pages, the apply bar, the
// rectangle-to-polygon command and the name search of the issues page.

#include "cad/lc_api.h"
#include "drawing/name_search.h"
#include "label_prompt.h"
#include "main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace zob {

namespace {

// Runs a function on every key press of a widget, which still gets the key.
class KeyWatch : public QObject {
public:
    KeyWatch(QObject* parent, std::function<bool(int key)> onKey) : QObject(parent), onKey_(std::move(onKey)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && onKey_(static_cast<QKeyEvent*>(event)->key()))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int key)> onKey_;
};

} // namespace

void MainWindow::connectEditing() {
    auto enableCommand = [this](const char* name, bool enable) {
        if (QAction* a = action(name))
            a->setEnabled(enable && handlers_.count(name) != 0);
    };
    auto* btnStop = calcPanel_.btn_stop;
    editing_ = std::make_unique<WindowEditing>(
        drawing_->context,
        std::make_unique<WindowEditControls>(pages_, panel_accept_, btnStop, model_, enableCommand,
                                             drawing_->controls->vraag_tekst()->combo_tekst()));
    SidePanelCommands& commands = editing_->commands;

    const std::pair<const char*, std::function<void()>> menuCommands[] = {
        {"btRH2PolyClick", [&commands] { commands.btRH2PolyClick(); }},
        {"miZoekClick", [this] { miZoekClick(); }},
    };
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
            const DrawState& s = drawing_->context.state;
            if (!model_.busycalc && !lcWndCommandRunning(s.hLcWnd))
                editing_->callbacks.Selection(1, lcPropGetInt(model_space(s), LC_PROP_BLOCK_NSEL));
        });

    connect(panel_accept_->findChild<QPushButton*>("btn_toepassen"), &QPushButton::clicked, this,
            [&commands] { commands.btn_toepassenClick(); });
    connect(panel_accept_->findChild<QPushButton*>("btn_annuleer"), &QPushButton::clicked, this,
            [&commands] { commands.btn_annuleerClick(); });
    connect(panel_accept_->findChild<QPushButton*>("btn_select"), &QPushButton::clicked, this,
            [&commands] { commands.btn_selectClick(); });

    connectPageEdits();

    const IssuesPage& issues = pages_.issues;
    connect(issues.ed_find, &QLineEdit::textChanged, this, [this] { ed_findChange(); });
    issues.ed_find->installEventFilter(new KeyWatch(this, [this](int key) {
        if (key != Qt::Key_Escape)
            return false;
        hideSearch();
        pages_.PageControl1->setCurrentWidget(pages_.project.panel_project);
        return true;
    }));
    // Using the issues list stops the distance readout until the next mouse-down in the drawing.
    auto stopReadout = [this] { editing_->state.ShowCoords = false; };
    connect(issues.foutlist, &QListWidget::itemClicked, this, stopReadout);
    connect(issues.foutlist, &QListWidget::itemDoubleClicked, this, stopReadout);
    issues.foutlist->installEventFilter(new KeyWatch(this, [stopReadout](int) {
        stopReadout();
        return false;
    }));
}

void MainWindow::connectPageEdits() {
    const EditState& state = editing_->state;
    SidePanelCommands& commands = editing_->commands;
    auto showAcceptBar = [this, &state] {
        if (!state.showview)
            panel_accept_->show();
    };
    auto nameEdited = [this, showAcceptBar](QLineEdit* name) {
        WindowEditControls::lockNameWhenMixed(name);
        if (name->text() != "-")
            showAcceptBar();
    };
    for (QLineEdit* name : {pages_.gebied.ed_Gnaam, pages_.trappenhuis.ed_Tnaam, pages_.verbinding.ed_Vnaam}) {
        connect(name, &QLineEdit::textEdited, this, [nameEdited, name] { nameEdited(name); });
        name->installEventFilter(new KeyWatch(this, [name](int) {
            WindowEditControls::lockNameWhenMixed(name);
            return false;
        }));
    }
    // The level is shared by areas and stairwell parts: an apply over both gives them one level.
    connect(pages_.gebied.ed_Gnivo, &QLineEdit::textEdited, this, [this](const QString& text) {
        pages_.trappenhuis.ed_Tnivo->setText(text);
    });
    connect(pages_.trappenhuis.ed_Tnivo, &QLineEdit::textEdited, this, [this](const QString& text) {
        pages_.gebied.ed_Gnivo->setText(text);
    });
    for (QLineEdit* e : {pages_.gebied.ed_Gnivo, pages_.gebied.ed_Goppervlakte, pages_.gebied.ed_Gpersonen,
                         pages_.trappenhuis.ed_Tnivo, pages_.trappenhuis.ed_Tbreed, pages_.trappenhuis.ed_Tbreed_corr,
                         pages_.trappenhuis.ed_ToppBovenbordes, pages_.trappenhuis.ed_Topptussenbordes,
                         pages_.trappenhuis.ed_Treden, pages_.verbinding.ed_Vbreedheen,
                         pages_.verbinding.ed_Vbreedterug, pages_.verbinding.ed_maxpersheen,
                         pages_.verbinding.ed_maxpersterug, pages_.label.edTekst, pages_.label.edFontSize,
                         pages_.label.edHoek})
        connect(e, &QLineEdit::textEdited, this, showAcceptBar);

    // The zone, filling-time and sloping-floor boxes apply what is typed at once.
    const std::vector<QComboBox*> appliedAtOnce = {pages_.gebied.combo_gefaseerd, pages_.gebied.combo_vultijd,
                                                   pages_.gebied.combo_hellend};
    for (QComboBox* c : {pages_.gebied.combo_Gbijeenkomst, pages_.gebied.combo_Uopvang,
                         pages_.gebied.combo_Gvluchtroute, pages_.gebied.combo_gefaseerd, pages_.gebied.combo_vultijd,
                         pages_.gebied.combo_hellend, pages_.trappenhuis.combo_Tvvr, pages_.trappenhuis.combo_Teindstuk,
                         pages_.verbinding.combo_Vbrandwh, pages_.verbinding.combo_Vtypeheen,
                         pages_.verbinding.combo_Vtypeterug, pages_.label.cbLabelAlign}) {
        connect(c, &QComboBox::activated, this, showAcceptBar);
        if (!c->lineEdit())
            continue;
        if (std::find(appliedAtOnce.begin(), appliedAtOnce.end(), c) != appliedAtOnce.end())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [&commands] { commands.combo_gefaseerdKeyUp(); });
        else
            connect(c->lineEdit(), &QLineEdit::textEdited, this, showAcceptBar);
    }
    connect(pages_.label.CbTekstUitlijnen, &QCheckBox::clicked, this, showAcceptBar);
}

void MainWindow::miZoekClick() {
    const IssuesPage& issues = pages_.issues;
    issues.ed_find->clear();
    issues.lbl_find->setText("Vul zoekterm in");
    issues.lbl_find->show();
    issues.ed_find->show();
    issues.foutlist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* toepassen = panel_accept_->findChild<QPushButton*>("btn_toepassen");
    toepassen->setEnabled(true);
    toepassen->setDefault(true);
    panel_accept_->findChild<QPushButton*>("btn_select")->setEnabled(false);
    pages_.PageControl1->setCurrentWidget(issues.panel_fout);
    // After the menu command has given the drawing the focus.
    QTimer::singleShot(0, issues.ed_find, [field = issues.ed_find] { field->setFocus(); });
}

void MainWindow::ed_findChange() {
    const std::vector<std::string> lines = search_names(model_, pages_.issues.ed_find->text().toStdString());
    issueLines_ = {};
    issueLines_.lines = lines;
    for (int i = 1; i <= static_cast<int>(lines.size()); ++i)
        issueLines_.entries.push_back(i);
    showIssueLines(lines);
}

void MainWindow::hideSearch() {
    const IssuesPage& issues = pages_.issues;
    issues.ed_find->hide();
    issues.lbl_find->hide();
    issues.foutlist->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace zob
