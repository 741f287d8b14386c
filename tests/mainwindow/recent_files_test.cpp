/*
 * Checks the list of recently opened files in three steps: how Add orders and limits it, how it is
 * read from and written to bytes, and how it turns into menu captions. The newest name stands
 * first throughout, and paths are plain strings that need not exist on disk.
 */
#include "mainwindow/recent_files.h"

#include <gtest/gtest.h>

namespace zob {
namespace {

using Files = std::vector<std::string>;

// Numbers from 1, so numbered(25, "/p/f") runs from /p/f1.zbr, the newest, to /p/f25.zbr, the
// oldest.
Files numbered(int count, const std::string& prefix) {
    Files files;
    for (int i = 1; i <= count; ++i)
        files.push_back(prefix + std::to_string(i) + ".zbr");
    return files;
}

TEST(RecentFiles, AddKeepsTheListUniqueAndBounded) {
    struct Case {
        const char* what;
        Files before;
        std::string added;
        Files after;
    };
    const Case cases[] = {
        {"new name goes on top", {"/p/a.zbr", "/p/b.zbr"}, "/p/c.zbr", {"/p/c.zbr", "/p/a.zbr", "/p/b.zbr"}},
        {"listed name moves to the top", {"/p/a.zbr", "/p/b.zbr", "/p/c.zbr"}, "/p/b.zbr",
         {"/p/b.zbr", "/p/a.zbr", "/p/c.zbr"}},
        {"other letter case is another file", {"/p/a.zbr"}, "/p/A.zbr", {"/p/A.zbr", "/p/a.zbr"}},
        {"empty name changes nothing", {"/p/a.zbr"}, "", {"/p/a.zbr"}},
    };
    for (const Case& c : cases) {
        RecentFileList list(25);
        list.assign(c.before);
        list.Add(c.added);
        EXPECT_EQ(list.Files(), c.after) << c.what;
    }
}

TEST(RecentFiles, FullListDropsTheOldest) {
    RecentFileList list(25);
    // The list is exactly full, so one new name pushes out f25 and leaves f24 last.
    list.assign(numbered(25, "/p/f"));
    list.Add("/p/new.zbr");
    ASSERT_EQ(list.Files().size(), 25u);
    EXPECT_EQ(list.Files().front(), "/p/new.zbr");
    EXPECT_EQ(list.Files()[1], "/p/f1.zbr");
    EXPECT_EQ(list.Files().back(), "/p/f24.zbr");
}

TEST(RecentFiles, LongFileIsShownWholeUntilTheNextAdd) {
    std::string bytes;
    for (const std::string& f : numbered(40, "/p/f"))
        bytes += f + "\r\n";
    RecentFileList list(25);
    // assign does not cut the list to its limit; only Add does. Here one Add goes from 40 names to
    // 25: the new one and f1 to f24.
    list.assign(parse_recent_files(bytes).lines);
    EXPECT_EQ(list.Files().size(), 40u);
    list.Add("/p/new.zbr");
    ASSERT_EQ(list.Files().size(), 25u);
    EXPECT_EQ(list.Files().front(), "/p/new.zbr");
    EXPECT_EQ(list.Files().back(), "/p/f24.zbr");
}

TEST(RecentFiles, FileLinesAreKeptAsTheyStand) {
    // Both kinds of line end are accepted, a blank line and a double name stay, and the last line
    // counts without a line end. Writing uses CR LF after every name.
    const RecentFilesText text = parse_recent_files("/p/a.zbr\r\n\r\n/p/a.zbr\n/p/b.zbr");
    EXPECT_EQ(text.lines, (Files{"/p/a.zbr", "", "/p/a.zbr", "/p/b.zbr"}));
    EXPECT_EQ(text.mark, TextMark::None);
    EXPECT_EQ(recent_files_bytes({"/p/a.zbr", "/p/b.zbr"}, TextMark::None), "/p/a.zbr\r\n/p/b.zbr\r\n");
}

TEST(RecentFiles, ByteOrderMarkSurvivesARoundTrip) {
    const Files files{"/home/ir/projecten/gebouw é.zbr", "/p/b.zbr"};
    // The UTF-16 starts are built with an explicit length of 6 because they contain zero bytes, at
    // which a plain literal would be cut off.
    const struct {
        TextMark mark;
        std::string start;
    } cases[] = {
        {TextMark::Utf8, "\xEF\xBB\xBF/home"},
        {TextMark::Utf16LE, std::string("\xFF\xFE/\0h\0", 6)},
        {TextMark::Utf16BE, std::string("\xFE\xFF\0/\0h", 6)},
    };
    for (const auto& c : cases) {
        const std::string bytes = recent_files_bytes(files, c.mark);
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start);
        const RecentFilesText read = parse_recent_files(bytes);
        EXPECT_EQ(read.mark, c.mark);
        EXPECT_EQ(read.lines, files);
        EXPECT_EQ(recent_files_bytes(read.lines, read.mark), bytes);
    }
}

TEST(RecentFiles, MenuCaptions) {
    const Files files = numbered(12, "/p/R&D ");
    const auto plain = recent_menu_items(files, false, true, "Opens %s");
    // A single & would mark a shortcut letter in a menu, so it is doubled in the caption; the hint
    // keeps the path as it is.
    EXPECT_EQ(plain[0].caption, "/p/R&&D 1.zbr");
    EXPECT_EQ(plain[0].hint, "Opens /p/R&D 1.zbr");

    const auto withNumbers = recent_menu_items(files, true, true, "Opens %s");
    // Only the first ten items get a number; from the eleventh on two spaces take its place.
    EXPECT_EQ(withNumbers[0].caption, "&1 /p/R&&D 1.zbr");
    EXPECT_EQ(withNumbers[9].caption, "&10 /p/R&&D 10.zbr");
    EXPECT_EQ(withNumbers[10].caption, "  /p/R&&D 11.zbr");

    const auto namesOnly = recent_menu_items({"/p/a&&b.zbr"}, false, false, "%s");
    EXPECT_EQ(namesOnly[0].caption, "a&&&&b.zbr");
    EXPECT_EQ(namesOnly[0].hint, "/p/a&&b.zbr");
}

} // namespace
} // namespace zob
