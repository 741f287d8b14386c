/*
 * Checks that a save either replaces a file whole or leaves its place alone, both in one call
 * through replace_file and in pieces through AtomicFile. The tests work in a scratch folder that
 * is emptied before and removed after each of them, so the number of entries in it shows whether a
 * temporary stayed behind. One parameterized test runs both forms against places that must be
 * refused; the others cover links, permissions, long names, leftovers of killed saves and the
 * moment streamed pieces become visible.
 */
#include "util/atomic_file.h"
#include "util/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace zob {
namespace {

class AtomicFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process share the name, hence the removal first.
        dir = fs::path(testing::TempDir()) / ("atomic_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // A folder without write or search permission cannot be emptied, so the owner's rights are
        // put back before the removal. An error here is dropped; remove_all would report what
        // still goes wrong.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir);
    }

    std::string file(const std::string& name) const { return (dir / name).string(); }
    std::string put(const std::string& name, const std::string& content) const {
        std::ofstream(file(name), std::ios::binary) << content;
        return file(name);
    }
    // Reads up to 1 MiB. A file that cannot be read gives an empty text, so compare with non-empty
    // content to prove that a file is there.
    static std::string read(const std::string& p) { return read_file_bytes(p, std::size_t(1) << 20).value_or(""); }
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. A
    // failed stat gives 0.
    static unsigned mode(const std::string& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    long entries() const { return std::distance(fs::directory_iterator(dir), {}); }

    fs::path dir;
};

// What a path holds, as far as a save could change it.
std::string state_of(const std::string& p) {
    // lstat describes a link itself and not its target, so a link replaced by a file shows up, and
    // a dangling link still counts as something.
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0)
        return "nothing";
    // The inode number tells a file that was replaced by an identical one from a file that was
    // never touched.
    std::string state = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino);
    // Only regular files are read; for a folder, link or FIFO the mode and inode have to do.
    if (S_ISREG(st.st_mode))
        state += " " + read_file_bytes(p, std::size_t(1) << 20).value_or("");
    return state;
}

// A refused save leaves whatever holds the name as it was and no temporary beside it; the reason is
// the system's own text, or ours where the system has none that fits.
struct Refusal {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<std::string(const fs::path& dir)> place; // makes the path to save to
    std::function<std::string(const fs::path& dir)> reason;
};

// GoogleTest finds this function by its name and the argument's namespace, and shows the case's
// name instead of the bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class AtomicFileRefusals : public AtomicFiles, public testing::WithParamInterface<Refusal> {};

TEST_P(AtomicFileRefusals, LeaveThePlaceAsItWasAndSayWhy) {
    const Refusal& c = GetParam();
    // The place is made once, before the state and the entries are noted, so what place itself
    // creates does not count as a change.
    const std::string path = c.place(dir);
    const std::string before = state_of(path);
    const long entriesBefore = entries();
    // Both forms meet the same place in turn, and each is compared with the state from before the
    // first.
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "whole");
        std::string why;
        if (streamed) {
            AtomicFile out(path);
            // The refusal must already show at the first write, not only at commit, and why must
            // still hold the reason afterwards.
            EXPECT_FALSE(out.write("nieuw"));
            EXPECT_FALSE(out.commit());
            why = out.why();
        } else {
            EXPECT_FALSE(replace_file(path, "nieuw", &why));
        }
        EXPECT_EQ(why, c.reason(dir));
        EXPECT_EQ(state_of(path), before);
        EXPECT_EQ(entries(), entriesBefore);
    }
}

// The empty first argument means that the suite gets no prefix. The last lambda names the cases,
// so a failure reads as ending in /fifo instead of /2.
INSTANTIATE_TEST_SUITE_P(
    , AtomicFileRefusals,
    testing::Values(Refusal{"missing_folder",
                            [](const fs::path& d) { return (d / "geen-map" / "x.txt").string(); },
                            [](const fs::path&) { return std::generic_category().message(ENOENT); }},
                    Refusal{"folder", [](const fs::path& d) { return d.string(); },
                            [](const fs::path&) { return std::string("het is een map"); }},
                    Refusal{"fifo",
                            [](const fs::path& d) {
                                EXPECT_EQ(::mkfifo((d / "fifo").c_str(), 0644), 0);
                                return (d / "fifo").string();
                            },
                            [](const fs::path&) { return std::string("het is geen gewoon bestand"); }},
                    Refusal{"read_only_file",
                            [](const fs::path& d) {
                                std::ofstream(d / "oud.txt") << "oud";
                                EXPECT_EQ(::chmod((d / "oud.txt").c_str(), 0444), 0);
                                return (d / "oud.txt").string();
                            },
                            [](const fs::path&) { return std::string("het bestand is alleen-lezen"); }},
                    Refusal{"link_into_a_missing_folder",
                            [](const fs::path& d) {
                                // A link can be made to a path that does not exist. Here even the
                                // folder of its target is missing, so a save through the link has
                                // nowhere to make the file.
                                fs::create_symlink(d / "weg" / "doel.txt", d / "nergens.txt");
                                return (d / "nergens.txt").string();
                            },
                            [](const fs::path& d) {
                                // The reason names the missing folder behind the link, since the
                                // folder that holds the link does exist.
                                return "de map waar de koppeling naar wijst bestaat niet: " +
                                       (d / "weg").string();
                            }}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(AtomicFiles, ReplacedFileKeepsItsPermissionsAndLinksAreWrittenThrough) {
    const std::string target = put("doel.txt", "oud");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    fs::create_symlink(target, dir / "link.txt");
    fs::create_symlink("link.txt", dir / "link2.txt"); // a chain, relative as links often are
    fs::create_symlink("nieuw.txt", dir / "los.txt");  // dangling: the save makes its file

    // The save follows link2.txt to link.txt to doel.txt and replaces only the last.
    ASSERT_TRUE(replace_file(file("link2.txt"), "nieuw"));
    ASSERT_TRUE(replace_file(file("los.txt"), "ook nieuw"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "link2.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "los.txt"));
    EXPECT_EQ(read(target), "nieuw");
    // A replacement is a new file with permissions of its own, so 0640 has to be carried over from
    // the old one.
    EXPECT_EQ(mode(target), 0640u);
    EXPECT_EQ(read(file("nieuw.txt")), "ook nieuw");
    // The five are doel.txt, the three links and nieuw.txt, which the save through los.txt made.
    EXPECT_EQ(entries(), 5);
}

TEST_F(AtomicFiles, LongestNamesTheFolderTakesAreSaved) {
    // Linux file systems commonly allow 255 bytes in a name, so at 255 a temporary called after
    // the file plus a suffix would not fit.
    for (std::size_t length : {241u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".txt";
        ASSERT_TRUE(replace_file(file(name), "inhoud")) << length;
        EXPECT_EQ(read(file(name)), "inhoud");
    }
    EXPECT_EQ(entries(), 3);
}

// A save that was killed leaves its temporary behind; the next save of that file clears it away, but
// not one that another save is still writing, nor those of other files.
TEST_F(AtomicFiles, NextSaveRemovesTheLeftoversOfKilledSaves) {
    const std::string path = file("project.zbr");
    const std::string prefix = temporary_prefix("project.zbr");
    // The prefix stays short and equally long for a name of 11 or 255 characters, which leaves
    // room for the rest of the temporary's name.
    EXPECT_LT(prefix.size(), 32u);
    EXPECT_EQ(temporary_prefix(std::string(255, 'n')).size(), prefix.size());
    const std::string killed = put(prefix + "4711-0.tmp", "versie:half");
    const std::string busy = put(prefix + "4712-0.tmp", "versie:half");
    const std::string other = put(temporary_prefix("ander.zbr") + "4711-1.tmp", "versie:half");
    const int busyFd = ::open(busy.c_str(), O_RDONLY);
    ASSERT_GE(busyFd, 0);
    // The lock plays the part of a save in progress. Even a shared lock keeps others from taking
    // an exclusive one, and it belongs to this open descriptor.
    ASSERT_EQ(::flock(busyFd, LOCK_SH), 0);

    ASSERT_TRUE(replace_file(path, "versie:heel"));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(other));
    ::close(busyFd);

    // Closing the descriptor released the lock, so the same leftover now counts as abandoned and
    // goes. The one for ander.zbr has another prefix and stays.
    ASSERT_TRUE(replace_file(path, "versie:heel"));
    EXPECT_FALSE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(other));
}

// The streamed form: pieces and a writer of its own on the descriptor make one file, and a
// replacement that fails or is never committed leaves the old file and no temporary.
TEST_F(AtomicFiles, StreamedPiecesArriveWholeOrNotAtAll) {
    const std::string path = put("rapport.pdf", "eerder");
    {
        AtomicFile out(path);
        ASSERT_TRUE(out.ok()) << out.why();
        EXPECT_TRUE(out.write("een "));
        // Writes past the object, straight to the descriptor. The text comes out in order only if
        // write keeps no earlier piece back in a buffer.
        ASSERT_EQ(::write(out.descriptor(), "twee ", 5), 5);
        EXPECT_TRUE(out.write("drie"));
        EXPECT_EQ(read(path), "eerder");
        // Before the commit there are two entries: the old file, still whole, and the temporary
        // beside it.
        EXPECT_EQ(entries(), 2);
        ASSERT_TRUE(out.commit()) << out.why();
    }
    EXPECT_EQ(read(path), "een twee drie");

    {
        // Leaves the scope without a commit, so the destructor has to discard the temporary.
        AtomicFile out(path);
        EXPECT_TRUE(out.write("half"));
    }
    {
        AtomicFile out(path);
        EXPECT_TRUE(out.write("half"));
        // Lets the caller report an error of its own writer. From then on write and commit refuse,
        // and why gives the system's text for that error.
        out.fail(ENOSPC);
        EXPECT_FALSE(out.write("meer"));
        EXPECT_FALSE(out.commit());
        EXPECT_EQ(out.why(), std::generic_category().message(ENOSPC));
    }
    EXPECT_EQ(read(path), "een twee drie");
    EXPECT_EQ(entries(), 1);
}

} // namespace
} // namespace zob
