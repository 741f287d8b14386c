#include "text_edits.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace zob {

TypingLimit::TypingLimit(QLineEdit* edit, int limit) : QValidator(edit), edit_(edit), limit_(limit) {
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!edit_->isModified())
            earlier_.clear();
        earlier_.insert(text);
        shown_ = text;
    });
    shown_ = edit->text();
    earlier_.insert(shown_);
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const {
    // Qt validates every change; only the user's own edits leave the edit modified.
    if (!edit_->isModified())
        return Acceptable;
    // Typing never makes a text longer than the limit, nor longer than it already was. Undo and redo go
    // back to texts the edit held, longer ones too: Qt keeps the text of a refused undo anyway, and would
    // then let the next refused edit stand.
    if (input.size() <= std::max<qsizetype>(limit_, shown_.size()) || earlier_.contains(input))
        return Acceptable;
    refused_ = Refused{input, pos};
    return Invalid;
}

void TypingLimit::insertWhatFits() {
    const std::optional<Refused> refused = std::exchange(refused_, std::nullopt);
    if (!refused)
        return;
    // Qt has taken the refused edit back: the text and selection are as they were before it. An edit
    // that put text in place of the selection (or at the cursor) and left the cursor after it is a
    // paste; anything else stays refused.
    const QString before = edit_->text();
    const qsizetype from = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    const qsizetype to = edit_->hasSelectedText() ? edit_->selectionEnd() : from;
    const qsizetype kept = before.size() - (to - from);
    const qsizetype added = refused->text.size() - kept;
    if (added <= 0 || refused->cursor != from + added || refused->text.left(from) != before.left(from) ||
        refused->text.mid(from + added) != before.mid(to))
        return;
    const qsizetype room = std::max<qsizetype>(limit_, before.size()) - kept;
    if (room > 0)
        edit_->insert(refused->text.mid(from, std::min(room, added)));
}

LimitedLineEdit::LimitedLineEdit(int limit, QWidget* parent) : QLineEdit(parent) {
    // The limit's own making sends this edit an event.
    limit_ = new TypingLimit(this, limit);
    setValidator(limit_);
}

bool LimitedLineEdit::event(QEvent* event) {
    // Qt refuses the whole paste inside the event; what fits goes in once the event is done with, so
    // that it is not put in halfway through Qt's own handling of the paste.
    ++depth_;
    const bool handled = QLineEdit::event(event);
    if (--depth_ == 0 && limit_)
        limit_->insertWhatFits();
    return handled;
}

void LimitedLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu's paste runs after this event, when the menu is clicked. Its actions carry no names to
    // find the paste by; after any other action there is nothing to put in. Connected after the menu's
    // own connections, this runs after the action.
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions())
        connect(action, &QAction::triggered, this, [this] { limit_->insertWhatFits(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace zob
