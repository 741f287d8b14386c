/*
 * Keeps the list of recent files in memory and converts it to and from the bytes of a list file
 * and the captions of a menu, without touching a file or a menu itself. parse_recent_files notes
 * which byte-order mark it met and recent_files_bytes takes that mark back, so a list keeps its
 * encoding from reading to writing. In between, the names are held as UTF-8.
 */
#include "recent_files.h"

#include "user_files.h"
#include "util/paths.h"

#include <QString>

#include <algorithm>

namespace zob {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// Joins the bytes in pairs: 41 00 gives 0x0041 in little-endian order and 0x4100 in big-endian
// order. An odd byte at the end is dropped. The casts to unsigned char matter, since a negative
// char would fill the upper bits of the unit with ones.
std::u16string utf16_units(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return units;
}

std::string utf16_bytes(const QString& text, bool bigEndian) {
    std::string bytes;
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

} // namespace

void RecentFileList::Add(const std::string& fileName) {
    if (fileName.empty())
        return;
    auto same = std::find(files_.begin(), files_.end(), fileName);
    if (same != files_.end())
        files_.erase(same);
    // Makes room before the insertion. With a maximum of 9 and 12 loaded entries, index 8 is
    // erased four times; 8 entries remain and the new one makes 9. The test on maxEntries_ keeps
    // the index from falling below zero.
    while (maxEntries_ > 0 && static_cast<int>(files_.size()) >= maxEntries_)
        files_.erase(files_.begin() + (maxEntries_ - 1));
    files_.insert(files_.begin(), fileName);
}

void RecentFileList::setMaxEntries(int maxEntries) {
    maxEntries_ = maxEntries;
    // A negative maximum empties the list; unclamped, it would turn into a huge size.
    if (static_cast<int>(files_.size()) > maxEntries_)
        files_.resize(std::max(maxEntries_, 0));
}

RecentFilesText parse_recent_files(std::string_view bytes) {
    RecentFilesText result;
    std::string text;
    // The mark is cut off, or it would become part of the first file name.
    if (bytes.starts_with(kUtf8Mark)) {
        result.mark = TextMark::Utf8;
        text = bytes.substr(kUtf8Mark.size());
    } else if (bytes.starts_with(kUtf16LEMark) || bytes.starts_with(kUtf16BEMark)) {
        const bool bigEndian = bytes.starts_with(kUtf16BEMark);
        result.mark = bigEndian ? TextMark::Utf16BE : TextMark::Utf16LE;
        text = QString::fromStdU16String(utf16_units(bytes.substr(2), bigEndian)).toStdString();
    } else {
        text = bytes;
    }
    result.lines = text_lines(text);
    return result;
}

std::string recent_files_bytes(const std::vector<std::string>& files, TextMark mark) {
    std::string text;
    for (const std::string& file : files)
        text += file + "\r\n";
    // The CR LF pairs are already in the text, so they are encoded along with the names.
    switch (mark) {
    case TextMark::None:
        return text;
    case TextMark::Utf8:
        return std::string(kUtf8Mark) + text;
    case TextMark::Utf16LE:
        return std::string(kUtf16LEMark) + utf16_bytes(QString::fromStdString(text), false);
    case TextMark::Utf16BE:
        return std::string(kUtf16BEMark) + utf16_bytes(QString::fromStdString(text), true);
    }
    return text;
}

std::string double_ampersands(std::string_view text) {
    std::string doubled;
    for (char c : text) {
        doubled += c;
        if (c == '&')
            doubled += '&';
    }
    return doubled;
}

std::vector<RecentMenuItem> recent_menu_items(const std::vector<std::string>& files, bool numbered,
                                              bool fullPath, const std::string& hint) {
    std::vector<RecentMenuItem> items;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Doubling comes before the number is added, so that the accelerator's own "&" stays
        // single: "a&b" as first entry becomes "&1 a&&b".
        const std::string text = double_ampersands(fullPath ? files[i] : strip_path(files[i]));
        std::string caption = text;
        if (numbered)
            caption = i < 10 ? "&" + std::to_string(i + 1) + " " + text : "  " + text;
        std::string itemHint = hint;
        // Just the first "%s" is replaced, and a hint without one is used as it stands.
        if (auto at = itemHint.find("%s"); at != std::string::npos)
            itemHint.replace(at, 2, files[i]);
        items.push_back({caption, itemHint});
    }
    return items;
}

} // namespace zob
