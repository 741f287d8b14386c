#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zob {

// The byte-order mark a list file was read with; the file is written back with the same one.
enum class TextMark { None, Utf8, Utf16LE, Utf16BE };

// The recently used project files, index 0 the most recent.
class RecentFileList {
public:
    explicit RecentFileList(int maxEntries = 9) : maxEntries_(maxEntries) {}

    // Puts the name on top. An entry equal to it is removed first; names are compared exactly, since
    // two paths that differ in letter case are two files here. The oldest entries go until the list
    // has room under MaxEntries. An empty name changes nothing.
    void Add(const std::string& fileName);
    // Takes the entries as they are: a loaded file keeps every line, however many.
    void assign(std::vector<std::string> files) { files_ = std::move(files); }
    // Trims the list to the first maxEntries entries.
    void setMaxEntries(int maxEntries);

    int MaxEntries() const { return maxEntries_; }
    const std::vector<std::string>& Files() const { return files_; }

private:
    int maxEntries_;
    std::vector<std::string> files_;
};

// The contents of a list file: one entry per line, every line kept (empty lines and duplicates too).
struct RecentFilesText {
    std::vector<std::string> lines;
    TextMark mark = TextMark::None;
};

// Reads a list file's bytes: UTF-8, or UTF-16 when the file starts with its byte-order mark. Lines end
// with CR LF, LF or CR; entries come out as UTF-8.
RecentFilesText parse_recent_files(std::string_view bytes);
// The bytes of a list file: every entry followed by CR LF, encoded as the mark says, mark included.
std::string recent_files_bytes(const std::vector<std::string>& files, TextMark mark);

// Every "&" doubled, so that a menu shows it instead of taking it as an accelerator.
std::string double_ampersands(std::string_view text);

// One menu item of an entry.
struct RecentMenuItem {
    std::string caption;
    std::string hint;
};

// The entries' menu items, most recent first. Numbered captions read "&1 " to "&10 " before the text,
// from the eleventh entry two blanks; without fullPath the text is the file name alone. hint is a
// format whose "%s" stands for the full path.
std::vector<RecentMenuItem> recent_menu_items(const std::vector<std::string>& files, bool numbered,
                                              bool fullPath, const std::string& hint);

} // namespace zob
