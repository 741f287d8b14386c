/*
 * Builds the settings window from tables that tie each control's object name to a member of
 * ViewSettings; the same tables serve to fill the controls and to read them back. A change to a
 * control ends in cb_gebiednamenClick, which reads the whole window and passes the resulting
 * options to the apply callback, so there is no separate confirm step. The keyboard is handed back
 * to the drawing through the second callback, when the window is closed by key or the mouse leaves
 * it.
 */
#include "view_settings_window.h"

#include "screen_fit.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zob {

namespace {

constexpr const char* kKeyList[] = {
    "F5   Instellingen formulier (aan/uit)",
    "B  Brand in geselecteerde gebied  (aan/uit)",
    "R  Reken geselecteerde brand door",
    "T  Reken alle brandscenario's door",
    "Bekijken resultaten (tijdstappen) :",
    "Home:           Eerste tijdstap       (=S)",
    "End :             Laatste tijdstap",
    "Spatie:          Volgende tijdstap  (=D)",
    "Ctrl+Spatie:  Vorige tijdstap       (=A)",
    "P   Plattegronden zichtbaar (aan/uit)",
    "I    Inverteer Plattegronden  (grijstinten)",
    "F2   Ortho snap (aan/uit)",
    "F3   Snap to objects (aan/uit)",
    "F7   Grid zichtbaar (aan/uit)",
    "F9   Snap to grid (aan/uit)",
    "Ctrl+F9   Zoeken objecten (op naam)",
};

// One row of a table of check boxes. The name becomes the widget's object name, by which box()
// finds it again, so it must be unique within the window.
struct BoxField {
    const char* name;
    const char* caption;
    bool ViewSettings::*value;
};

constexpr BoxField kNameBoxes[] = {
    {"cb_gebiednamen", "Gebied", &ViewSettings::cb_gebiednamen},
    {"cbVRnamen", "Vluchtroute", &ViewSettings::cbVRnamen},
    {"cb_trapnamen", "Trappenhuis", &ViewSettings::cb_trapnamen},
    {"cb_verbindingnamen", "Verbindingen", &ViewSettings::cb_verbindingnamen},
};
constexpr BoxField kCountBoxes[] = {
    {"cb_gebiedaantal", "Aanwezig", &ViewSettings::cb_gebiedaantal},
    {"cb_stappass", "Passant/tijdstap", &ViewSettings::cb_stappass},
    {"cb_verbindingaantal", "Passant", &ViewSettings::cb_verbindingaantal},
};
constexpr BoxField kOtherBoxes[] = {
    {"cbTekstAchtergrond", "Tekst achtergrond toevoegen (ondoorzichtig)", &ViewSettings::cbTekstAchtergrond},
    {"cbLockPlattegronden", "Lock plattegronden (niet selecteerbaar)", &ViewSettings::cbLockPlattegronden},
    {"cbVerbindingHandhaven", "Verbinding handhaven bij verschuiven gebied",
     &ViewSettings::cbVerbindingHandhaven},
};

// The same for the number edits, which have their captions in the grid instead.
struct EditField {
    const char* name;
    std::string ViewSettings::*value;
};

// The order must match the grid cells in the constructor: the widths for area and connection, then
// the text sizes for both.
constexpr EditField kEdits[] = {
    {"edLijnDikteG", &ViewSettings::edLijnDikteG},
    {"edLijnDikteV", &ViewSettings::edLijnDikteV},
    {"edfontsizeG", &ViewSettings::edfontsizeG},
    {"edFontsizeV", &ViewSettings::edFontsizeV},
};

// Used for the edits themselves and in asShown, which must cut texts at the same length.
constexpr int kEditLength = 2;

template <class Fields> void for_each_box(Fields& fields, auto&& run) {
    for (const BoxField& f : fields)
        run(f);
}

} // namespace

// Creates the controls first and fills them with the defaults last. That filling already calls
// apply, so the callback must be ready for use before the constructor returns.
Tfrm_instellingen::Tfrm_instellingen(QWidget* parent, std::function<void(const Tviewopties&)> apply,
                                     std::function<void()> focusDrawing)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), apply_(std::move(apply)),
      focusDrawing_(std::move(focusDrawing)) {
    setObjectName("frm_instellingen");
    setWindowTitle("Beeld instellingen");
    setModal(false);
    // Shown by F5 from the drawing, it leaves the keyboard with the drawing until the user goes to it.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* column = new QVBoxLayout(this);
    auto addBoxes = [this](QLayout* layout, const auto& fields) {
        for (const BoxField& f : fields) {
            auto* b = new QCheckBox(f.caption);
            b->setObjectName(f.name);
            // toggled also fires when the program sets the box, which is why setSettings has to
            // hold back the handler with filling_.
            connect(b, &QCheckBox::toggled, this, [this] { cb_gebiednamenClick(); });
            layout->addWidget(b);
        }
    };

    // The names and the counts side by side: the window fits the height of a small laptop screen.
    auto* visibility = new QHBoxLayout;
    auto* names = new QGroupBox("Zichtbaarheid namen:");
    addBoxes(new QVBoxLayout(names), kNameBoxes);
    visibility->addWidget(names, 0, Qt::AlignTop);
    auto* counts = new QGroupBox("Zichtbaarheid personen/aantallen");
    addBoxes(new QVBoxLayout(counts), kCountBoxes);
    visibility->addWidget(counts, 0, Qt::AlignTop);
    column->addLayout(visibility);

    auto* numbers = new QGridLayout;
    numbers->addWidget(new QLabel("Gebied"), 0, 1);
    numbers->addWidget(new QLabel("Verbinding"), 0, 2);
    numbers->addWidget(new QLabel("Lijndikte"), 1, 0);
    numbers->addWidget(new QLabel("Tekstgrootte"), 2, 0);
    // The row and column for each entry of kEdits, by index; another edit needs another place
    // here.
    const std::pair<int, int> places[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    int place = 0;
    for (const EditField& f : kEdits) {
        auto* e = new QLineEdit;
        e->setObjectName(f.name);
        e->setMaxLength(kEditLength);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance("000") + 12);
        // Lets eventFilter see the edit's keys and focus changes before the edit does.
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this] { cb_gebiednamenClick(); });
        numbers->addWidget(e, places[place].first, places[place].second);
        ++place;
    }
    numbers->setColumnStretch(3, 1);
    column->addLayout(numbers);

    auto* others = new QVBoxLayout;
    addBoxes(others, kOtherBoxes);
    column->addLayout(others);

    auto* keys = new QGroupBox;
    auto* keyColumn = new QVBoxLayout(keys);
    keyColumn->setSpacing(1);
    for (const char* line : kKeyList)
        keyColumn->addWidget(new QLabel(line));
    // Where the screen leaves less room than the whole list needs, the list scrolls and the settings
    // above it stay in view.
    auto* keyList = new QScrollArea;
    keyList->setObjectName("keyList");
    keyList->setFrameShape(QFrame::NoFrame);
    keyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keyList->setWidgetResizable(true);
    keyList->setWidget(keys);
    // There is no horizontal scroll bar, so the width must hold the longest line and the vertical
    // bar beside it.
    keyList->setMinimumWidth(keys->sizeHint().width() + keyList->verticalScrollBar()->sizeHint().width());
    keyList->setMinimumHeight(4 * fontMetrics().lineSpacing());
    // The stretch gives the key list the spare height, while the settings above keep theirs.
    column->addWidget(keyList, 1);

    // Hidden, the box still takes part in settings() and setSettings(), so its value is kept from
    // load to save.
    cb_stappass()->hide();
    setSettings(ViewSettings{});
}

// Gives null for an unknown name. The callers here use the result unchecked, which relies on the
// constructor having made a box for every table row.
QCheckBox* Tfrm_instellingen::box(const char* name) const {
    return findChild<QCheckBox*>(name);
}

QLineEdit* Tfrm_instellingen::edit(const char* name) const {
    return findChild<QLineEdit*>(name);
}

// Reads the controls afresh on each call; the window keeps no second copy of the settings that
// could fall out of step.
ViewSettings Tfrm_instellingen::settings() const {
    ViewSettings s;
    auto read = [&](const BoxField& f) { s.*f.value = box(f.name)->isChecked(); };
    for_each_box(kNameBoxes, read);
    for_each_box(kCountBoxes, read);
    for_each_box(kOtherBoxes, read);
    for (const EditField& f : kEdits)
        s.*f.value = edit(f.name)->text().toStdString();
    return s;
}

// Gives what settings() would return after setSettings with the same argument, without touching
// the controls: a line width of "100" becomes "10".
ViewSettings Tfrm_instellingen::asShown(const ViewSettings& settings) {
    // As a line edit cuts a text set in it to its length.
    ViewSettings shown = settings;
    for (const EditField& f : kEdits)
        shown.*f.value = QString::fromStdString(shown.*f.value).left(kEditLength).toStdString();
    return shown;
}

void Tfrm_instellingen::setSettings(const ViewSettings& s) {
    // Each setChecked or setText below may raise a change signal; with the flag set, none of them
    // applies a half-filled window.
    filling_ = true;
    auto write = [&](const BoxField& f) { box(f.name)->setChecked(s.*f.value); };
    for_each_box(kNameBoxes, write);
    for_each_box(kCountBoxes, write);
    for_each_box(kOtherBoxes, write);
    for (const EditField& f : kEdits)
        edit(f.name)->setText(QString::fromStdString(s.*f.value));
    filling_ = false;
    // Applies once with the complete set, even when no control changed its value.
    cb_gebiednamenClick();
}

// The common handler of the boxes and edits, which is why it collects the whole window rather than
// one control.
void Tfrm_instellingen::cb_gebiednamenClick() {
    if (!filling_ && apply_)
        apply_(view_options(settings()));
}

QSize Tfrm_instellingen::sizeHint() const {
    // The whole key list: a scroll area hints at no more than 24 lines of its own.
    const auto* keyList = findChild<QScrollArea*>("keyList");
    const QSize list = keyList->widget()->sizeHint();
    QSize hint = QDialog::sizeHint();
    // Adds the height that the scroll area's own hint leaves out: with 400 needed and 300 hinted,
    // the window asks for 100 more. A shorter list adds nothing.
    hint.rheight() += std::max(0, list.height() - keyList->sizeHint().height());
    return hint;
}

void Tfrm_instellingen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Placed beside the main window as a dialog is, but whole on the screen, title bar included.
    fit_on_screen(*this, shownOnce_ ? size() : sizeHint());
    // From the second time on the window keeps the size it had, instead of going back to the hint.
    shownOnce_ = true;
}

void Tfrm_instellingen::keyPressEvent(QKeyEvent* event) {
    // Escape is caught before QDialog handles it, since QDialog would close the window without
    // giving the keyboard back to the drawing.
    if (event->key() == Qt::Key_F5 || event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        if (focusDrawing_)
            focusDrawing_();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Moving the mouse pointer out of the window is enough to return the keyboard to the drawing; the
// window stays open.
void Tfrm_instellingen::leaveEvent(QEvent* event) {
    QDialog::leaveEvent(event);
    if (focusDrawing_)
        focusDrawing_();
}

bool Tfrm_instellingen::eventFilter(QObject* watched, QEvent* event) {
    // The selection waits for the event loop, because a mouse click gives focus first and then
    // places the cursor, which would undo an immediate selectAll. With the edit as context, the
    // call lapses if the edit is gone.
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F5 || key->key() == Qt::Key_Escape) {
            keyPressEvent(key);
            // Stops the key here, so that the edit does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zob
