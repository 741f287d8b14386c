/*
 * Checks where debug logs are placed, how they are created and appended to, and that a log that
 * cannot be written turns logging off instead of disturbing the caller. The tests share one model,
 * whose debuglog flag is both the switch and the sign of failure. Files live in a folder of this
 * process, removed before and after each test.
 */
#include "model/log_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace zob {
namespace {

class LogFiles : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(userData);
        m.init("/opt/zobrelin", userData);
        m.debuglog = true;
    }
    void TearDown() override { fs::remove_all(userData); }

    // An empty file and one that cannot be opened both read as "", so a test has to assert
    // creation before it compares with "".
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string userData = testing::TempDir() + "/debuglog_" + std::to_string(getpid());
    Model m;
};

TEST_F(LogFiles, FixedWindowsNamesBecomeFilesInThePerUserFolder) {
    EXPECT_EQ(log_file_path(m, "c:\\temp\\logfile1.txt"), userData + "/log/logfile1.txt");
    EXPECT_EQ(log_file_path(m, "c:\\temp\\check1.txt"), userData + "/log/check1.txt");
}

// Creating a log that already exists empties it; only write_log appends, adding the newline
// itself.
TEST_F(LogFiles, LinesAreAppendedToTheCreatedFile) {
    const std::string logfile = log_file_path(m, "c:\\temp\\logfile1.txt");
    ASSERT_TRUE(create_log_file(m, logfile));
    write_log(m, logfile, "stap 1");
    write_log(m, logfile, "stap 2");
    EXPECT_EQ(read(logfile), "stap 1\nstap 2\n");
    ASSERT_TRUE(create_log_file(m, logfile));
    EXPECT_EQ(read(logfile), "");
    EXPECT_TRUE(m.debuglog);
}

TEST_F(LogFiles, AFailingLogSwitchesLoggingOffWithoutThrowing) {
    const std::string folder = log_folder(m);
    fs::create_directories(folder + "/blocked");
    EXPECT_NO_THROW(write_log(m, folder + "/blocked", "x"));
    EXPECT_FALSE(m.debuglog);

    // Each failure clears the flag, so it is set again before the next attempt; otherwise the
    // check after that attempt would pass without proving anything.
    m.debuglog = true;
    // A regular file stands where the log's parent folder should be, so nothing can be created
    // below it.
    std::ofstream(userData + "/file") << "x";
    EXPECT_FALSE(create_log_file(m, userData + "/file/log.txt"));
    EXPECT_FALSE(m.debuglog);

    // A FIFO in the log's place would hold the calculation until something reads it; the alarm turns
    // such a hang into a failure.
    const std::string fifo = log_file_path(m, "c:\\temp\\check1.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ::alarm(20);
    m.debuglog = true;
    EXPECT_FALSE(create_log_file(m, fifo));
    EXPECT_FALSE(m.debuglog);
    m.debuglog = true;
    write_log(m, fifo, "x");
    EXPECT_FALSE(m.debuglog);
    ::alarm(0);
}

} // namespace
} // namespace zob
