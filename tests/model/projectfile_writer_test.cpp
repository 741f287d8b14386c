/*
 * Checks saving a project: the bytes written, what a later read makes of them, and what the user
 * sees along the way. The fixture holds one model, one set of project data, a recording UI and a
 * scratch folder, and its read and write helpers check that the model's records are still sound
 * after each call. Successful saves are judged by comparing bytes or by reading the file back.
 * Refused saves must leave the old file, the model's tosave flag and its bound path as they were,
 * with no extra file in the folder.
 */
#include "model/projectfile.h"
#include "model/projectfile_disk.h"
#include "model/projectfile_format.h"
#include "projectfile_test_support.h"
#include "support/invariants.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <cerrno>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace zob {
namespace {

using test::data_file;
using test::file_bytes;

class Writing : public testing::Test {
protected:
    bool write(const std::string& path, bool versie2018 = false) {
        const bool ok = write_inputfile(model, ui, path, versie2018, project);
        // The soundness check runs whether or not the save succeeded, so tests that damage the
        // model on purpose call write_inputfile directly instead.
        EXPECT_SOUND(model);
        return ok;
    }
    // A read, failed or not, leaves sound records.
    bool read(const std::string& path) {
        const bool ok = read_inputfile(model, ui, path, project);
        EXPECT_SOUND(model);
        return ok;
    }

    Model model = test::fresh_model();
    // Messages, statuses and progress pile up over calls; a test assigns a fresh value just before
    // the step whose output it compares.
    test::RecordingUi ui;
    ProjectData project;
    test::ScratchFolder scratch;
};

struct RoundTrip {
    const char* file;
    bool versie2018;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.file;
}

class WritingRoundTrip : public Writing, public testing::WithParamInterface<RoundTrip> {};

// Equal bytes cover layout, line ends, number formatting and checksum in one comparison. The last
// check covers both calls, because ui is not reset between the read and the write.
TEST_P(WritingRoundTrip, WritesTheFileItReadByteForByte) {
    const std::string source = data_file(GetParam().file);
    ASSERT_TRUE(read(source));
    const std::string copy = scratch.file("kopie.zbr");
    ASSERT_TRUE(write(copy, GetParam().versie2018));
    EXPECT_EQ(file_bytes(copy), file_bytes(source));
    EXPECT_TRUE(ui.messages.empty());
}

// Each sample is written back in the layout it came in, so the flag must match the file.
// GoogleTest does not accept dots in parameter names, hence test_name: project_x36a.zbr becomes
// projectx36azbr.
INSTANTIATE_TEST_SUITE_P(, WritingRoundTrip,
                         testing::Values(RoundTrip{"project_x36a.zbr", false},
                                         RoundTrip{"project_x34.zbr", true}),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                             return test::test_name(info.param.file);
                         });

TEST_F(Writing, The2018LayoutLeavesOutConnectionTextPlacementAndLabelAlignment) {
    ASSERT_TRUE(read(data_file("project_x36a.zbr")));
    const std::string path = scratch.file("oud.zbr");
    ASSERT_TRUE(write(path, true));
    const std::string bytes = file_bytes(path);
    // The version line is 11 characters plus \r\n, which makes the 13 compared here.
    EXPECT_EQ(bytes.substr(0, 13), "versie:X3.4\r\n");
    const auto lines = [](const std::string& b) { return std::count(b.begin(), b.end(), '\n'); };
    // The sample has 4 connections and 2 labels: three lines fewer for each connection and one
    // fewer for each label makes 14 lines fewer.
    EXPECT_EQ(lines(bytes), lines(file_bytes(data_file("project_x36a.zbr"))) - 4 * 3 - 2);

    Model back = test::fresh_model();
    ProjectData backProject;
    ASSERT_TRUE(read_inputfile(back, ui, path, backProject));
    EXPECT_TRUE(ui.messages.empty()); // the checksum covers what the 2018 layout holds
    // The file holds no text placement or alignment, so the reader supplies 0 and 4 for them,
    // while breedheen and vultijd are in the file and must survive.
    EXPECT_EQ(back.verbindingen[1].text_dx, 0);
    EXPECT_EQ(back.verbindingen[1].breedheen, 0.85);
    EXPECT_EQ(back.teksten[2].align, 4);
    EXPECT_EQ(back.gebieden[3].vultijd, 210);
}

TEST_F(Writing, EmptyModel) {
    const std::string path = scratch.file("leeg.zbr");
    ASSERT_TRUE(write(path));
    // The checksum is taken over the line contents joined without their line ends. It follows as a
    // line of its own, and the two zeros after it are not part of the checked text.
    const std::string checked = "versie:X3.6a"
                                "gebieden"
                                "0"
                                "verbindingen"
                                "0"
                                "ja"
                                ""
                                ""
                                "0";
    EXPECT_EQ(file_bytes(path), "versie:X3.6a\r\ngebieden\r\n0\r\nverbindingen\r\n0\r\nja\r\n\r\n\r\n0\r\n" +
                                    CRCExecute(checked) + "\r\n0\r\n0\r\n");
    EXPECT_EQ(ui.progresses, std::vector<int>{0}); // no steps, no division by the zero total
}

TEST_F(Writing, ProgressStatusBusyStateAndBinding) {
    ASSERT_TRUE(read(data_file("project_x36a.zbr")));
    // Only marks the label: the record stays in the list and in the count until the file is read
    // back.
    model.teksten[1].deleted = true;
    model.tosave = true;
    ui = {};
    const std::string path = scratch.file("model.zbr");
    ASSERT_TRUE(write(path));

    // 3 areas, 4 connections, 2 label and 1 image positions; the deleted label counts as a step too.
    EXPECT_EQ(ui.progresses, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
    // Events are processed once for each of the ten steps, but not for the closing progress value
    // of 0.
    EXPECT_EQ(ui.eventsProcessed, 10);
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Opslaan: model.zbr", "model.zbr opgeslagen."}));
    EXPECT_EQ(ui.busyStates, (std::vector<bool>{true, false}));
    EXPECT_FALSE(model.tosave);
    // A successful save binds the model to the new path and derives two others from it: the same
    // name ending in .pdf, and the folder with a slash at its end.
    EXPECT_EQ(model.savebestand, path);
    EXPECT_EQ(model.printbestand, scratch.file("model.pdf"));
    EXPECT_EQ(model.savepath, scratch.path().string() + "/");

    // Deleted labels are gone and the rest renumbered.
    ASSERT_TRUE(read(path));
    // Label 1 was not written, so the former label 2 comes back at position 1.
    ASSERT_EQ(model.nrteksten, 1);
    EXPECT_EQ(model.teksten[1].tekst, "Ingang");
}

TEST_F(Writing, RectangleIsWrittenAsABoxAndReadBackAsAPolygon) {
    model.nrgebieden = 1;
    Tgebied& g = take_position(model.gebieden, 1);
    g.naam = "Hal";
    // lc_x and lc_y are the centre of the box, not a corner, as the corners checked below show.
    g.lctype = "rect";
    g.lc_x = 4;
    g.lc_y = -2;
    g.lc_breed = 3;
    g.lc_hoog = 1;
    const std::string path = scratch.file("rect.zbr");
    ASSERT_TRUE(write(path));
    EXPECT_NE(file_bytes(path).find(
                  "rect\r\n4.00000000\r\n-2.00000000\r\n3.00000000\r\n1.00000000\r\n1.00000000\r\n"),
              std::string::npos);

    ASSERT_TRUE(read(path));
    const Tgebied& back = model.gebieden[1];
    EXPECT_EQ(back.lctype, "poly");
    ASSERT_EQ(back.nr_vertex, 4);
    // Vertices count from 1 and start at the lowest x and y: 4 - 3/2 = 2.5 and -2 - 1/2 = -2.5.
    // Vertex 3 is the opposite corner, 4 + 1.5 = 5.5 and -2 + 0.5 = -1.5. The box fields are
    // filled as well, though the type is now a polygon.
    EXPECT_EQ(back.vertices[1].x, 2.5);
    EXPECT_EQ(back.vertices[1].y, -2.5);
    EXPECT_EQ(back.vertices[3].x, 5.5);
    EXPECT_EQ(back.vertices[3].y, -1.5);
    EXPECT_EQ(back.lc_x, 4);
    EXPECT_EQ(back.lc_hoog, 1);
}

// Whatever the model holds, the file keeps its layout and reads back without a checksum message.
TEST_F(Writing, AwkwardValuesStillGiveAReadableFile) {
    model.nrgebieden = 1;
    Tgebied& g = take_position(model.gebieden, 1);
    // The file holds one value per line, so a line break inside a name would shift every value
    // after it. The pair \r\n comes back as a single space.
    g.naam = "Trap 1,2\r\nnoord";
    g.lctype = "poly";
    // Neither NaN nor infinity survives a save; both read back as 0.
    g.nivo = std::numeric_limits<double>::quiet_NaN();
    g.oppervlakte = std::numeric_limits<double>::infinity();
    g.ontruimingszone = "zone Ā→";
    project.omschrijving = {"regel\nmet breuk", "€ 20°"};
    const std::string path = scratch.file("vreemd.zbr");
    ASSERT_TRUE(write(path));

    ASSERT_TRUE(read(path));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(model.gebieden[1].naam, "Trap 1,2 noord");
    EXPECT_EQ(model.gebieden[1].nivo, 0);
    EXPECT_EQ(model.gebieden[1].oppervlakte, 0);
    // Each character the file's character set lacks becomes one question mark, while € and ° in
    // the description survive.
    EXPECT_EQ(model.gebieden[1].ontruimingszone, "zone ??");
    EXPECT_EQ(project.omschrijving, (std::vector<std::string>{"regel met breuk", "€ 20°"}));
}

TEST_F(Writing, FailureLeavesTheOldFileAndTheBinding) {
    const std::string path = scratch.file("goed.zbr");
    ASSERT_TRUE(read(data_file("project_x36a.zbr")));
    ASSERT_TRUE(write(path));
    const std::string good = file_bytes(path);

    model.tosave = true;
    // The count now disagrees with the list, so the writer has to refuse before it follows the
    // count past the end.
    model.nrgebieden = 50; // more areas than the list holds
    ui = {};
    EXPECT_FALSE(write_inputfile(model, ui, path, false, project)); // unsound on purpose: not checked
    EXPECT_EQ(ui.messages, std::vector<std::string>{refusal_message(
                               "het model is niet in orde: een aantal is groter dan de lijst")});
    EXPECT_EQ(ui.focusCalls, 1);
    // Only the opening status appears, without the line that reports a finished save, yet progress
    // and busy state are still reset.
    EXPECT_EQ(ui.statuses, std::vector<std::string>{"Opslaan: goed.zbr"});
    EXPECT_EQ(ui.progresses.back(), 0);
    EXPECT_EQ(ui.busyStates, (std::vector<bool>{true, false}));
    // The changes are still unsaved, so the flag must stay set.
    EXPECT_TRUE(model.tosave);
    EXPECT_EQ(model.savebestand, path);
    EXPECT_EQ(file_bytes(path), good);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1); // no temporary left
}

// spoil is a plain function pointer, so only lambdas without captures fit. reason is just the
// first line of the message; the test adds the fixed second line itself.
struct UnreadableCase {
    const char* name;
    void (*spoil)(Model&, ProjectData&);
    const char* reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class WritingUnreadable : public Writing, public testing::WithParamInterface<UnreadableCase> {};

// A model whose file the reader would refuse is not saved: the message says why on its first line, not
// that rights are missing, and the file that was there stays as it was.
TEST_P(WritingUnreadable, IsRefusedBeforeAnythingIsWritten) {
    const std::string path = scratch.file("goed.zbr");
    ASSERT_TRUE(read(data_file("project_x36a.zbr")));
    ASSERT_TRUE(write(path));
    const std::string good = file_bytes(path);

    // The damage comes after a good save, so there is an old file to compare with and the folder
    // should hold exactly that one entry.
    GetParam().spoil(model, project);
    model.tosave = true;
    ui = {};
    EXPECT_FALSE(write_inputfile(model, ui, path, false, project)); // unsound on purpose: not checked
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(GetParam().reason) + "\n" + kNotSavedMessage});
    EXPECT_TRUE(model.tosave);
    EXPECT_EQ(file_bytes(path), good);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
}

// The two negative counts are set directly in the records. The size case uses 130 strings of
// 1,048,576 characters, 136,314,880 in all, which is over 128 MB whether a megabyte is taken as
// 1,000,000 or 1,048,576 bytes.
INSTANTIATE_TEST_SUITE_P(
    , WritingUnreadable,
    testing::Values(
        UnreadableCase{"NegativePersons", [](Model& m, ProjectData&) { m.gebieden[2].personen = -5; },
                       "het gebied \"Trap A°\" heeft een negatief aantal personen (-5); zo'n bestand kan "
                       "niet worden geopend"},
        UnreadableCase{"NegativeVertexCount", [](Model& m, ProjectData&) { m.gebieden[1].nr_vertex = -1; },
                       "het gebied \"Kantoor 1,2\" heeft een negatief aantal hoekpunten; zo'n bestand kan niet "
                       "worden geopend"},
        // 130 MB pasted into the description.
        UnreadableCase{"LargerThanTheReaderTakes",
                       [](Model&, ProjectData& p) { p.omschrijving.assign(130, std::string(1u << 20, 'x')); },
                       "het bestand zou groter worden dan 128 MB; zo'n bestand kan niet worden geopend"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// The second line of the message says what went wrong: the system's own text, or ours where the
// system has none that fits.
TEST_F(Writing, UnwritablePlaceKeepsTheFormerBindingAndSaysWhy) {
    // A binding from an earlier save, which each refused save below must leave alone.
    model.savebestand = "/elders/vorig.zbr";
    model.tosave = true;
    const std::string readOnly = scratch.file("alleen.zbr");
    test::put_file(readOnly, "oud");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // Opening a FIFO for writing normally blocks until something reads from it, so a writer that
    // opened this path without checking its type could hang the test.
    const std::string fifo = scratch.file("fifo.zbr");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::pair<std::string, std::string> cases[] = {
        {scratch.file("geen-map/x.zbr"), std::generic_category().message(ENOENT)},
        {scratch.path().string(), "het is een map"},
        {readOnly, "het bestand is alleen-lezen"},
        {fifo, "het is geen gewoon bestand"},
    };
    for (const auto& [path, reason] : cases) {
        // Without this the comparison would also see the messages of the earlier cases.
        ui = {};
        EXPECT_FALSE(write(path)) << path;
        EXPECT_EQ(ui.messages, std::vector<std::string>{failure_message(kWriteFailedMessage, reason)})
            << path;
        EXPECT_EQ(model.savebestand, "/elders/vorig.zbr");
        EXPECT_TRUE(model.tosave);
    }
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path()));
    EXPECT_EQ(file_bytes(readOnly), "oud");
    struct stat st {};
    ASSERT_EQ(::stat(readOnly.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    // lstat looks at the entry itself, which must still be a FIFO and not a regular file put in
    // its place.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // The two entries are alleen.zbr and fifo.zbr; the missing folder was not created either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 2); // no temporary left
}

TEST_F(Writing, ReplacedFileKeepsItsPermissionsAndLinksAreWrittenThrough) {
    const std::string target = scratch.file("doel.zbr");
    test::put_file(target, "oud");
    // Mode 0640 is unlike the usual default for new files, so a replacement that did not copy the
    // mode would normally show up.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = scratch.file("link.zbr");
    std::filesystem::create_symlink(target, link);

    ASSERT_TRUE(write(link));
    // A save that replaced the path it was given would turn the link into a regular file and leave
    // the target with its old bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(file_bytes(target).substr(0, 7), "versie:");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(Writing, DanglingLinkIsWrittenThroughOrRefusedWhenItsFolderIsMissing) {
    const std::string target = scratch.file("nieuw.zbr");
    const std::string link = scratch.file("link.zbr");
    // A relative target counts from the folder that holds the link, not from the working
    // directory, so the new file must appear beside the link.
    std::filesystem::create_symlink("nieuw.zbr", link); // relative, as links often are
    ASSERT_TRUE(write(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(file_bytes(target).substr(0, 7), "versie:");

    const std::string nowhere = scratch.file("nergens.zbr");
    std::filesystem::create_symlink(scratch.file("weg/doel.zbr"), nowhere);
    ui = {};
    EXPECT_FALSE(write(nowhere));
    EXPECT_EQ(ui.messages, std::vector<std::string>{failure_message(
                               kWriteFailedMessage,
                               "de map waar de koppeling naar wijst bestaat niet: " + scratch.file("weg"))});
    EXPECT_TRUE(std::filesystem::is_symlink(nowhere));
    // The entries are nieuw.zbr, link.zbr and nergens.zbr: the folder weg is not created and the
    // refused save leaves nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 3);
}

} // namespace
} // namespace zob
