/*
 * Checks how file names are taken apart and made absolute, and where the program looks for its
 * own, user and temporary folders. The splitting tests work on strings alone, with Windows and
 * Unix separators mixed. The folder tests depend on the running process, so they change
 * environment variables through a scoped helper that restores them.
 */
#include "util/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zob {
namespace {

TEST(Paths, SplitOnBothSeparators) {
    struct Case {
        std::string name, path, file, folder;
    };
    // The last separator of either kind decides. path keeps it, so path and strip_path joined give
    // back the name, while find_path drops it, which turns the root "/" into an empty text.
    const std::vector<Case> cases = {
        {"C:\\data\\plan.zbr", "C:\\data\\", "plan.zbr", "C:\\data"},
        {"/home/u/plan.zbr", "/home/u/", "plan.zbr", "/home/u"},
        {"C:\\data/sub\\x.png", "C:\\data/sub\\", "x.png", "C:\\data/sub"},
        {"\\\\server\\share\\a.jpg", "\\\\server\\share\\", "a.jpg", "\\\\server\\share"},
        {"plan.zbr", "", "plan.zbr", ""},
        {"", "", "", ""},
        {"/", "/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(path(c.name), c.path);
        EXPECT_EQ(strip_path(c.name), c.file);
        EXPECT_EQ(find_path(c.name), c.folder);
    }
}

TEST(Paths, Extensions) {
    struct Case {
        std::string name, withoutLast, withoutFirst, extension;
    };
    // strip_extensie cuts at the last dot and strip_ext2 at the first. Without a dot both return
    // an empty text and extensie returns the whole name, so callers cannot take an empty extension
    // as the sign that there is none.
    const std::vector<Case> cases = {
        {"plan.v2.zbr", "plan.v2", "plan", "zbr"},
        {"C:\\data\\plan.zbr", "C:\\data\\plan", "C:\\data\\plan", "zbr"},
        {"C:\\data\\plan", "", "", "C:\\data\\plan"},
        {"", "", "", ""},
        {".hidden", "", "", "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(strip_extensie(c.name), c.withoutLast);
        EXPECT_EQ(strip_ext2(c.name), c.withoutFirst);
        EXPECT_EQ(extensie(c.name), c.extension);
    }
}

TEST(Paths, FullPathCountsFromTheCurrentFolder) {
    const std::string here = std::filesystem::current_path().string();
    const std::string parent = std::filesystem::current_path().parent_path().string();
    // The test creates none of these files; the "." and ".." steps are resolved in the name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"examples/kantoorgebouw.zbr", here + "/examples/kantoorgebouw.zbr"},
        {"./plan.zbr", here + "/plan.zbr"},
        {"../plan.zbr", parent + "/plan.zbr"},
        {"/data/../projecten/./plan.zbr", "/projecten/plan.zbr"},
        {"/data/plan met spatie.zbr", "/data/plan met spatie.zbr"},
    };
    for (const auto& [name, full] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(full_path(name), full);
    }
}

TEST(Paths, RootDirIsTheExecutablesFolder) {
    std::string root = RootDir();
    // Stops here on an empty text, because back() below would be undefined.
    ASSERT_FALSE(root.empty());
    EXPECT_NE(root.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(root));
    // Ties the test to the name of its executable: renaming the test_util target breaks it.
    EXPECT_TRUE(std::filesystem::exists(root + "/test_util"));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old text is copied before the change, since setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    // Empty means the variable did not exist, which is restored by unsetting it, not by setting an
    // empty text.
    std::optional<std::string> old_;
};

TEST(Paths, SpecialFolderIsTheUserDataFolderNeverTheRoot) {
    {
        ScopedEnv data("XDG_DATA_HOME", "/srv/userdata");
        EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), "/srv/userdata");
        EXPECT_EQ(user_data_folder(), "/srv/userdata/vorlekdata");
    }
    {
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/engineer");
        EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), "/home/engineer/.local/share");
    }
    {
        // A relative XDG_DATA_HOME is ignored as if it were not set, so HOME decides.
        ScopedEnv data("XDG_DATA_HOME", "relative/not/allowed");
        ScopedEnv home("HOME", "/home/engineer");
        EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), "/home/engineer/.local/share");
    }
    {
        // Without HOME the account's home folder is used.
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        std::string folder = GetSpecialFolder(CSIDL_APPDATA);
        EXPECT_TRUE(folder.ends_with("/.local/share"));
        // Rules out an empty home folder, which would put the data directly under the root.
        EXPECT_NE(folder, "/.local/share");
    }
    EXPECT_EQ(GetSpecialFolder(5), "");
}

TEST(Paths, TempDirectoryEndsWithSeparator) {
    // The value has no final slash, so the one in the result must have been added.
    ScopedEnv tmp("TMPDIR", "/var/tmp");
    EXPECT_EQ(GetTempDirectory(), "/var/tmp/");
}

} // namespace
} // namespace zob
