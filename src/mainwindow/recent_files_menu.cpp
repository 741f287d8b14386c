/*
 * Keeps a block of menu items in step with the list of recent files. Changes to the list, the
 * anchor or the way entries are shown end in rebuild, which takes the old items out and inserts
 * new ones after the anchor. Loading also stores the file's byte-order mark, which saving uses
 * again.
 */
#include "recent_files_menu.h"

#include "user_files.h"

#include <QAction>
#include <QMenu>

namespace zob {

TMRUFiles::TMRUFiles(QObject* owner) : QObject(owner) {}

void TMRUFiles::Add(const std::string& fileName) {
    list_.Add(fileName);
    rebuild();
}

// When the file cannot be read, the list, the mark and the menu stay as they were. A loaded list
// may be longer than the maximum until the next Add trims it.
bool TMRUFiles::LoadFromFile(const std::string& fileName) {
    const auto bytes = read_user_file(fileName);
    if (!bytes)
        return false;
    RecentFilesText text = parse_recent_files(*bytes);
    mark_ = text.mark;
    list_.assign(std::move(text.lines));
    rebuild();
    return true;
}

bool TMRUFiles::SaveToFile(const std::string& fileName) const {
    return write_user_file(fileName, recent_files_bytes(list_.Files(), mark_));
}

void TMRUFiles::setMenuItem(QAction* anchor) {
    if (anchor == anchor_)
        return;
    removeItems();
    anchor_ = anchor;
    rebuild();
}

void TMRUFiles::setMaxEntries(int maxEntries) {
    if (maxEntries == list_.MaxEntries())
        return;
    list_.setMaxEntries(maxEntries);
    rebuild();
}

void TMRUFiles::setNumbered(bool numbered) {
    if (numbered != numbered_) {
        numbered_ = numbered;
        rebuild();
    }
}

void TMRUFiles::setFullPath(bool fullPath) {
    if (fullPath != fullPath_) {
        fullPath_ = fullPath;
        rebuild();
    }
}

void TMRUFiles::setHint(const std::string& hint) {
    if (hint != hint_) {
        hint_ = hint;
        rebuild();
    }
}

void TMRUFiles::removeItems() {
    // An entry's own click may add to the list: its item goes once the click has been handled.
    for (QAction* item : items_) {
        if (auto* menu = qobject_cast<QMenu*>(item->parent()))
            menu->removeAction(item);
        item->deleteLater();
    }
    items_.clear();
}

void TMRUFiles::rebuild() {
    // Goes before the tests below, so that a null anchor clears the menu, and before the search
    // for the insertion point, which must not land on an old item.
    removeItems();
    if (!anchor_)
        return;
    auto* menu = qobject_cast<QMenu*>(anchor_->parent());
    if (!menu)
        return;
    const QList<QAction*> present = menu->actions();
    const qsizetype at = present.indexOf(anchor_);
    // Null makes insertAction append, which is right when the anchor is the last item. All new
    // items go before this same action, so they end up in the order they are inserted.
    QAction* before = at >= 0 && at + 1 < present.size() ? present[at + 1] : nullptr;
    auto insert = [&](QAction* item) {
        menu->insertAction(before, item);
        items_.push_back(item);
    };
    if (list_.Files().empty())
        return;
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    insert(separator);
    const auto entries = recent_menu_items(list_.Files(), numbered_, fullPath_, hint_);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* item = new QAction(QString::fromStdString(entries[i].caption), menu);
        item->setToolTip(QString::fromStdString(entries[i].hint));
        item->setStatusTip(item->toolTip());
        // The click handler holds its own copy of the path, since the list may have changed by the
        // time it runs.
        const std::string file = list_.Files()[i];
        connect(item, &QAction::triggered, this, [this, file] {
            if (OnClick)
                OnClick(file);
        });
        insert(item);
    }
}

} // namespace zob
