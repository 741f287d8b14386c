#pragma once

#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>
#include <QValidator>

#include <optional>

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
//
// An edit that would pass the limit is refused as a whole, so that Qt takes it back exactly and the
// edit's undo history and cursor stay as they were; a validator that rewrote the input instead would
// make Qt replace the text, which empties that history. What fits of a refused paste is put in after.
class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* edit, int limit);

    State validate(QString& input, int& pos) const override;

    // Puts in the part of the last refused edit that fits, as a full field keeps the start of a paste.
    void insertWhatFits();

private:
    struct Refused {
        QString text;
        int cursor;
    };

    QLineEdit* edit_;
    int limit_;
    // The text before the change being validated.
    QString shown_;
    // The texts shown since the program last put one in.
    QSet<QString> earlier_;
    mutable std::optional<Refused> refused_;
};

// A line edit with a typing limit. Whatever brings text in (keys, paste, the middle button, a drop, an
// input method, the context menu) is cut to what fits and stays one step of the edit's own undo.
class LimitedLineEdit : public QLineEdit {
public:
    explicit LimitedLineEdit(int limit, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TypingLimit* limit_ = nullptr;
    // How deep this edit is in its own events: the outermost one finishes a refused paste.
    int depth_ = 0;
};

} // namespace zob
