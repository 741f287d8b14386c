// "Print rapport (pdf)" from the options to the viewer, with the window's dialogs scripted.

#include "report/report_command.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zob {
namespace {

// Drives printenClick from the options dialog to the opening of the finished report, with the
// user's answers set in advance. The scripted shell logs each dialog it is asked for and each busy
// change, while the fixture records opened files, messages and focus calls. A test sets the
// answers, clicks, and compares these logs with the files on disk. The logs only grow, so a test
// that clicks again either clears asked first or counts on from the earlier clicks.
class ScriptedShell : public ReportShell {
public:
    bool ok = true;
    std::optional<std::string> chosen;
    bool overwrite = false;
    std::vector<std::string> asked;
    std::vector<bool> busy;
    std::string folder, proposed;

    bool showOptions(ReportOptions&) override {
        asked.push_back("options");
        return ok;
    }
    std::optional<std::string> saveFileName(const std::string& f, const std::string& p) override {
        asked.push_back("save");
        folder = f;
        proposed = p;
        return chosen;
    }
    bool confirmOverwrite() override {
        asked.push_back("overwrite");
        return overwrite;
    }
    void setBusy(bool b) override { busy.push_back(b); }
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which fails both comparisons made with it.
std::string bytes_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ReportCommand, CancelledOptionsOrSaveDialogWriteNothing) {
    test::ReportFixture t;
    t.compute();
    ScriptedShell shell;
    shell.ok = false;
    printenClick(t.m(), t.c, t.ui, shell, t.options, t.input());
    EXPECT_EQ(shell.asked, std::vector<std::string>{"options"});
    // The marks were kept even so.
    EXPECT_EQ(t.options.keuzelijst_bu.size(), 4u);

    shell.ok = true;
    shell.asked.clear();
    // chosen is still empty, so the save dialog counts as cancelled. The folder and name it was
    // offered derive from savebestand: its folder with a closing slash, and kantoor.zbr turned
    // into kantoor.pdf.
    t.m().savebestand = (t.dir / "kantoor.zbr").string();
    printenClick(t.m(), t.c, t.ui, shell, t.options, t.input());
    EXPECT_EQ(shell.asked, (std::vector<std::string>{"options", "save"}));
    EXPECT_EQ(shell.folder, t.dir.path().string() + "/");
    EXPECT_EQ(shell.proposed, (t.dir / "kantoor.pdf").string());
    EXPECT_TRUE(t.opened.empty());
    EXPECT_TRUE(shell.busy.empty());
}

TEST(ReportCommand, TheExtensionIsReplacedAndAnExistingFileIsOnlyOverwrittenOnYes) {
    test::ReportFixture t;
    t.compute();
    ScriptedShell shell;
    const auto target = t.dir / "verslag.pdf";
    shell.chosen = (t.dir / "verslag.txt").string();
    printenClick(t.m(), t.c, t.ui, shell, t.options, t.input());
    EXPECT_EQ(shell.asked, (std::vector<std::string>{"options", "save"}));
    EXPECT_EQ(t.opened, std::vector<std::string>{target.string()});
    EXPECT_EQ(t.m().printbestand, target.string());
    EXPECT_EQ(shell.busy, (std::vector<bool>{true, false}));
    EXPECT_FALSE(std::filesystem::exists(t.dir / "verslag.txt"));

    // Refused: the file stays, the drawing gets the focus back.
    { std::ofstream(target) << "oud"; }
    shell.asked.clear();
    // Counted just before the click, because the earlier click may have moved the focus too.
    const int focusBefore = t.ui.focusCalls;
    printenClick(t.m(), t.c, t.ui, shell, t.options, t.input());
    EXPECT_EQ(shell.asked, (std::vector<std::string>{"options", "save", "overwrite"}));
    EXPECT_EQ(bytes_of(target), "oud");
    EXPECT_EQ(t.ui.focusCalls, focusBefore + 1);

    shell.overwrite = true;
    printenClick(t.m(), t.c, t.ui, shell, t.options, t.input());
    EXPECT_EQ(bytes_of(target).substr(0, 5), "%PDF-");
    // Two, not three: the first and the last click opened the report, the refused one did not.
    EXPECT_EQ(t.opened.size(), 2u);
}

TEST(ReportCommand, AFailedSaveSaysWhyKeepsTheOldFileAndOpensNothing) {
    test::ReportFixture t;
    t.compute();
    ScriptedShell shell;
    // Answered yes in advance, so a question about the existing name cannot end the click before
    // the save is tried.
    shell.overwrite = true;
    // A folder where the report should be: it cannot be replaced by a file.
    std::filesystem::create_directories(t.dir / "bezet.pdf");
    shell.chosen = (t.dir / "bezet.pdf").string();
    printenClick(t.m(), t.c, t.ui, shell, t.options, t.input());
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].find("Het rapport is niet geschreven."), std::string::npos);
    EXPECT_NE(t.ui.messages[0].find("bezet.pdf"), std::string::npos);
    // The message may name the file, but not the owner password that the fixture puts in its
    // input.
    EXPECT_EQ(t.ui.messages[0].find("geheim-eigenaar"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(t.dir / "bezet.pdf"));
    EXPECT_TRUE(t.opened.empty());
    // Busy must be switched off on the failure path as well, or the window would stay busy.
    EXPECT_EQ(shell.busy, (std::vector<bool>{true, false}));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir.path()), {}), 1);
}

} // namespace
} // namespace zob
