#pragma once

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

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

} // namespace zob
