#pragma once

#include "recent_files.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;

namespace zob {

// The recent-files list shown as menu items after an anchor item: a separator, then the entries from
// the most recent down. A click on an entry reports its path.
class TMRUFiles : public QObject {
    Q_OBJECT

public:
    explicit TMRUFiles(QObject* owner = nullptr);

    void Add(const std::string& fileName);
    // Replaces the list with the file's lines; false when the file cannot be read.
    bool LoadFromFile(const std::string& fileName);
    // False when the file could not be written.
    bool SaveToFile(const std::string& fileName) const;

    void setMenuItem(QAction* anchor);
    void setMaxEntries(int maxEntries);
    void setNumbered(bool numbered);
    void setFullPath(bool fullPath);
    void setHint(const std::string& hint);

    const std::vector<std::string>& Files() const { return list_.Files(); }
    // The items the list put after the anchor, separator first.
    const std::vector<QAction*>& menuItems() const { return items_; }

    std::function<void(const std::string& fileName)> OnClick;

private:
    void rebuild();
    void removeItems();

    RecentFileList list_;
    TextMark mark_ = TextMark::None;
    QAction* anchor_ = nullptr;
    bool numbered_ = true;
    bool fullPath_ = true;
    std::string hint_ = "Opens %s";
    std::vector<QAction*> items_;
};

} // namespace zob
