#pragma once

#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>

namespace zob {

// A text edit that ignores clipboard and drop data without any format. The Qt shipped here crashes
// when such data reaches its text edits, which is what an empty X clipboard hands out on Ctrl+V or a
// middle click; every text edit the window makes is one of these. Line edits do not have the fault.
template <class Edit> class PasteGuarded : public Edit {
public:
    using Edit::Edit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return holdsData(source) && Edit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (holdsData(source))
            Edit::insertFromMimeData(source);
    }

private:
    static bool holdsData(const QMimeData* source) { return source && !source->formats().isEmpty(); }
};

using GuardedPlainTextEdit = PasteGuarded<QPlainTextEdit>;
using GuardedTextEdit = PasteGuarded<QTextEdit>;

// The limit of a line edit on what the user types, not on what the program puts in: a stored text
// longer than the limit is shown whole and read back unchanged. A maximum length would cut it off as
// soon as it is shown, and an apply of any other field would then write the cut text back.
class TypingLimit : public QValidator {
public:
    // The edit owns the limit.
    static void limit(QLineEdit* edit, int limit) { edit->setValidator(new TypingLimit(edit, limit)); }

    State validate(QString& input, int& pos) const override {
        // Qt validates every change; only the user's own edits leave the edit modified.
        if (!edit_->isModified())
            return Acceptable;
        // Typing never makes a text longer than the limit, nor longer than it already was.
        const qsizetype excess = input.size() - std::max<qsizetype>(limit_, shown_.size());
        if (excess <= 0)
            return Acceptable;
        // What was typed or pasted ends at the cursor: its end is dropped, as a full field drops it.
        const qsizetype from = std::max<qsizetype>(0, pos - excess);
        QString kept = input;
        kept.remove(from, excess);
        // Nothing left of the edit: refused as a whole, so nothing reports a change.
        if (kept == shown_)
            return Invalid;
        input = kept;
        pos = static_cast<int>(from);
        return Acceptable;
    }

private:
    TypingLimit(QLineEdit* edit, int limit) : QValidator(edit), edit_(edit), limit_(limit) {
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
        shown_ = edit->text();
    }

    QLineEdit* edit_;
    int limit_;
    // The text before the change being validated.
    QString shown_;
};

} // namespace zob
