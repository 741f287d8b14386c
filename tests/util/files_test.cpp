/*
 * Checks the file helpers on real files in a scratch folder: copying, existence tests, guarded
 * opening and reading, and size, date and attributes. Many checks look at what must not happen,
 * such as a source emptied by a copy onto itself, a temporary left after a failure or a program
 * that hangs on a FIFO. The fixture writes and reads with plain streams, so the helpers are not
 * used to judge themselves.
 */
#include "util/files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace zob {
namespace {

class Files : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("files_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Overwrites a file that exists. The name may hold a subfolder, which must have been made
    // first, as the stream does not create it.
    std::string file(const std::string& name, const std::string& content) {
        std::string p = (dir / name).string();
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    // A file that cannot be opened reads as empty text.
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

// Counts up as "0,1,2," until there are at least 24593 bytes, and ends after 5140 with 24595. That
// is three blocks of 8192 and a partial one, and since the numbers differ, a lost, repeated or
// swapped block shows.
std::string bigContent() {
    std::string content;
    for (int i = 0; content.size() < 3 * 8192 + 17; ++i)
        content += std::to_string(i) + ",";
    return content;
}

TEST_F(Files, CopyKeepsContentAndModificationTime) {
    const std::string content = bigContent();
    std::string source = file("plan.png", content);
    // 400 days back, so that a copy that merely got the current time cannot pass.
    auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(source, stamp);

    // Sizes at the edges of a block: exactly 8192 bytes, where no partial block follows, and a
    // single byte.
    for (std::string size : {"exact", "small"}) {
        std::string text = size == "exact" ? std::string(8192, 'x') : std::string("a");
        std::string s = file("src_" + size, text);
        std::string d = (dir / ("dst_" + size)).string();
        EXPECT_TRUE(JCopyFile(s, d));
        EXPECT_EQ(read(d), text);
    }

    std::string destination = (dir / "copy.png").string();
    // The destination exists already, so this copy also has to replace old content.
    file("copy.png", "old content that is longer than nothing");
    EXPECT_TRUE(JCopyFile(source, destination));
    EXPECT_EQ(read(destination), content);
    EXPECT_EQ(fs::last_write_time(destination), stamp);
}

TEST_F(Files, CopyIntoFolderUsesTheSourceName) {
    std::string source = file("plan.jpg", "image");
    fs::create_directories(dir / "project");
    EXPECT_TRUE(JCopyFile(source, (dir / "project").string()));
    EXPECT_EQ(read((dir / "project" / "plan.jpg").string()), "image");
}

TEST_F(Files, CopyOntoItselfLeavesTheFileIntact) {
    std::string source = file("plan.jpg", bigContent());
    fs::create_symlink(source, dir / "link.jpg");
    fs::create_hard_link(source, dir / "hard.jpg");
    // Five ways to name the source itself: its own path, a symbolic link, a hard link, its folder
    // (where the copy would get the same name) and a path with a dot in it. Comparing path texts
    // would catch only the first.
    for (std::string destination : {source, (dir / "link.jpg").string(), (dir / "hard.jpg").string(),
                                    dir.string(), (dir / "." / "plan.jpg").string()}) {
        SCOPED_TRACE(destination);
        EXPECT_FALSE(JCopyFile(source, destination));
        // Read back after each attempt, because opening the destination for writing could empty
        // the source before it is read.
        EXPECT_EQ(read(source), bigContent());
    }
}

TEST_F(Files, FailedCopyLeavesDestinationAndNoTemporaryFile) {
    std::string destination = file("copy.png", "keep me");
    EXPECT_FALSE(JCopyFile((dir / "missing.png").string(), destination));
    EXPECT_FALSE(JCopyFile(dir.string(), destination)); // a folder cannot be read as a file
    EXPECT_EQ(read(destination), "keep me");
    // Here the source is fine and the destination's folder is missing.
    EXPECT_FALSE(JCopyFile(file("a.png", "x"), (dir / "no" / "such" / "folder.png").string()));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++entries;
    // The two are copy.png and a.png; a third would be a temporary that was left.
    EXPECT_EQ(entries, 2);
}

// The copy is saved as every file is: through a link to the file it points at, and never over a
// file its owner has made read-only.
TEST_F(Files, CopyWritesThroughLinksAndLeavesReadOnlyDestinations) {
    const std::string source = file("plan.png", "nieuw plan");
    fs::create_directories(dir / "project");
    const std::string target = file("project/echt.png", "oud plan");
    fs::create_symlink("echt.png", dir / "project" / "plan.png");
    // The folder and the source's name lead to project/plan.png, which is a link, so the text must
    // land in echt.png.
    EXPECT_TRUE(JCopyFile(source, (dir / "project").string()));
    EXPECT_TRUE(fs::is_symlink(dir / "project" / "plan.png"));
    EXPECT_EQ(read(target), "nieuw plan");

    const std::string readOnly = file("project/vast.png", "vast plan");
    fs::permissions(readOnly, fs::perms::owner_read);
    EXPECT_FALSE(JCopyFile(source, readOnly));
    EXPECT_EQ(read(readOnly), "vast plan");
    EXPECT_EQ(fs::status(readOnly).permissions(), fs::perms::owner_read);
    // Still echt.png, plan.png and vast.png, with no temporary from the copy that succeeded or the
    // one that was refused.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "project"), {}), 3);
}

TEST_F(Files, ExistenceTests) {
    std::string present = file("plan.zbr", "x");
    std::string missing = (dir / "other.zbr").string();
    EXPECT_TRUE(Exist(present));
    EXPECT_TRUE(Exist2(present));
    EXPECT_TRUE(Exist3(present));
    EXPECT_FALSE(Exist(missing));
    EXPECT_FALSE(Exist2(missing));
    EXPECT_FALSE(Exist3(missing));
    // The three differ on folders: Exist and Exist2 want a file, while Exist3 accepts a folder and
    // also takes wildcards in the last part of the path.
    EXPECT_FALSE(Exist(dir.string()));
    EXPECT_FALSE(Exist2(dir.string()));
    EXPECT_TRUE(Exist3(dir.string()));
    EXPECT_TRUE(Exist3((dir / "*.zbr").string()));
    EXPECT_TRUE(Exist3((dir / "plan.???").string()));
    EXPECT_FALSE(Exist3((dir / "*.pdf").string()));
    file(".settings", "");
    // A star also matches a leading dot, unlike in a shell.
    EXPECT_TRUE(Exist3((dir / "*ttings").string()));
}

// Special files are never opened: opening a FIFO for reading waits for a writer, and a device may act
// on being opened. The alarm turns such a hang into a failure.
TEST_F(Files, SpecialFilesAreNoFiles) {
    const std::string fifo = (dir / "plan.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_symlink(fifo, dir / "link.png");
    ::alarm(20);
    for (const std::string& special : {fifo, (dir / "link.png").string(), std::string("/dev/null")}) {
        SCOPED_TRACE(special);
        EXPECT_FALSE(Exist(special));
        EXPECT_FALSE(Exist2(special));
        // Cleared first, so that the value checked below cannot come from an earlier call.
        errno = 0;
        EXPECT_FALSE(open_regular_file(special, O_RDONLY).valid());
        // EINVAL marks a special file and EISDIR, further down, a folder, so a caller can tell the
        // two refusals apart.
        EXPECT_EQ(errno, EINVAL);
        EXPECT_FALSE(JCopyFile(special, (dir / "kopie.png").string()));
    }
    ::alarm(0);
    errno = 0;
    EXPECT_FALSE(open_regular_file(dir.string(), O_RDONLY).valid());
    EXPECT_EQ(errno, EISDIR);
    // None of the refused copies above may have made its destination.
    EXPECT_FALSE(fs::exists(dir / "kopie.png"));

    const std::string plain = file("plan.zbr", "x");
    fs::create_symlink(plain, dir / "link.zbr");
    // Links as such are not refused: what counts is the file at the end.
    FileDescriptor fd = open_regular_file((dir / "link.zbr").string(), O_RDONLY);
    ASSERT_TRUE(fd.valid());
    char c = 0;
    EXPECT_EQ(::read(fd.get(), &c, 1), 1);
    EXPECT_EQ(c, 'x');
}

// The whole file through a link; a FIFO or a folder is refused at once with the reason.
TEST_F(Files, ReadFileBytesTakesRegularFilesOnly) {
    const std::string content = bigContent();
    fs::create_symlink(file("plan.png", content), dir / "link.png");
    // A file exactly as large as the limit is still read; one byte less and it is refused.
    EXPECT_EQ(read_file_bytes((dir / "link.png").string(), content.size()), content);
    std::string why;
    EXPECT_FALSE(read_file_bytes((dir / "link.png").string(), content.size() - 1, &why));
    // The message gives the limit in MB, and 24594 bytes come out as 0.
    EXPECT_EQ(why, "het bestand is groter dan 0 MB");

    const std::string fifo = (dir / "fifo.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ::alarm(20);
    for (const auto& [name, reason] :
         {std::pair{fifo, "het is geen gewoon bestand"}, std::pair{dir.string(), "het is een map"},
          std::pair{(dir / "weg.png").string(), "No such file or directory"}}) {
        // Emptied in each round, so that a reason left from the previous name cannot pass for this
        // one.
        why.clear();
        EXPECT_FALSE(read_file_bytes(name, content.size(), &why)) << name;
        EXPECT_EQ(why, reason) << name;
    }
    ::alarm(0);
}

TEST_F(Files, SizeDateAndAttributes) {
    std::string present = file("plan.zbr", "12345");
    EXPECT_EQ(GetFileSize(present), 5);
    EXPECT_EQ(GetFileSize((dir / "missing").string()), -1);

    auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(present, stamp);
    auto date = FileDateTime(present);
    ASSERT_TRUE(date.has_value());
    // The file clock and the system clock count from different starting points, so the stamp is
    // converted before comparing.
    EXPECT_EQ(*date, std::chrono::file_clock::to_sys(stamp));
    EXPECT_FALSE(FileDateTime((dir / "missing").string()).has_value());

    EXPECT_TRUE(HasAttr(present, faArchive));
    EXPECT_FALSE(HasAttr(present, faDirectory));
    EXPECT_TRUE(HasAttr(dir.string(), faDirectory));
    // A leading dot makes a file hidden, and both bits asked for are set on this one.
    EXPECT_TRUE(HasAttr(file(".hidden", ""), faHidden | faArchive));
    // Taking away the owner's write permission is what makes the file read-only here.
    fs::permissions(present, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(HasAttr(present, faReadOnly));
    // No bit is asked for, yet a missing file must still give false.
    EXPECT_FALSE(HasAttr((dir / "missing").string(), 0));
}

} // namespace
} // namespace zob
