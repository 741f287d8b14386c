/*
 * Loads project files with read_inputfile and checks what ends up in the model, the project data
 * and the messages to the user. Complete files of several versions come first, followed by
 * variants made from them by a single edit, which have to fail at a known line or load with a
 * warning. The last part concerns memory: crafted files announce more records than they hold, and
 * the reader must refuse them within a budget that follows from the file's size. Those loads run
 * in a child process, so that an address space limit and the peak measurement apply to one load.
 */
#include "model/projectfile.h"
#include "model/projectfile_disk.h"
#include "model/projectfile_format.h"
#include "projectfile_test_support.h"
#include "support/invariants.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zob {
namespace {

using test::data_file;
using test::file_bytes;

// A test gets its own model, message recorder and scratch folder. Two reads within one test share
// the model, so the second one meets whatever the first left behind; the failure tests depend on
// that.
class Reading : public testing::Test {
protected:
    // A read, failed or not, leaves sound records.
    bool read(const std::string& path) {
        const bool ok = read_inputfile(model, ui, path, project);
        EXPECT_SOUND(model);
        return ok;
    }
    // Loads a variant of a test file, changed by edit, from a file of its own.
    bool read_edited(const std::string& name, const std::function<void(std::string&)>& edit) {
        // The edit works on a copy in memory that goes to the scratch folder, so the test data
        // stays as it is and can serve the next variant.
        std::string bytes = file_bytes(data_file(name));
        edit(bytes);
        const std::string path = scratch.file("edited.zbr");
        test::put_file(path, bytes);
        return read(path);
    }

    Model model = test::fresh_model();
    test::RecordingUi ui;
    ProjectData project;
    test::ScratchFolder scratch;
};

// Replaces the first occurrence, so the text to find needs enough context to hit the intended
// line. A text that is not found fails the test, but the ASSERT returns from this function alone:
// the caller goes on with the unedited bytes.
void replace_once(std::string& bytes, const std::string& from, const std::string& to) {
    const auto at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
}

TEST_F(Reading, CurrentVersionFillsEveryField) {
    const std::string path = data_file("project_x36a.zbr");
    ASSERT_TRUE(read(path));
    EXPECT_TRUE(ui.messages.empty());

    ASSERT_EQ(model.nrgebieden, 3);
    const Tgebied& kantoor = model.gebieden[1];
    EXPECT_EQ(kantoor.naam, "Kantoor 1,2");
    EXPECT_EQ(kantoor.soort, "gebied");
    EXPECT_EQ(kantoor.id, 11);
    EXPECT_EQ(kantoor.index, 1);
    EXPECT_EQ(kantoor.personen, 120);
    EXPECT_EQ(kantoor.personen_act, 120);
    EXPECT_EQ(kantoor.lctype, "poly");
    EXPECT_EQ(kantoor.nr_vertex, 4);
    // The list is longer than the polygon. Vertices stand at positions 1 to nr_vertex, and code
    // that goes by size() would take in unused positions.
    EXPECT_EQ(kantoor.vertices.size(), 8u);
    EXPECT_EQ(kantoor.vertices[3].x, 20);
    EXPECT_EQ(kantoor.vertices[3].y, 10);
    EXPECT_EQ(kantoor.lc_x, 10);
    // The position is the middle of the box around the vertices: a box from 0 to 20 and from 0 to
    // 10 gives 10 and 5, with width 20 and height 10.
    EXPECT_EQ(kantoor.lc_y, 5);
    EXPECT_EQ(kantoor.lc_breed, 20);
    EXPECT_EQ(kantoor.lc_hoog, 10);
    EXPECT_EQ(kantoor.text_dx, 0.5);
    EXPECT_EQ(kantoor.text_dy, -0.25);
    EXPECT_EQ(kantoor.oppervlakte, 200);
    EXPECT_EQ(kantoor.ontruimingszone, "1");
    EXPECT_EQ(kantoor.opvangcapaciteit, 400);
    EXPECT_FALSE(kantoor.deleted);
    EXPECT_TRUE(kantoor.moved);
    EXPECT_EQ(kantoor.vultijd, 90);
    EXPECT_EQ(kantoor.trapeinde, "NEE");

    const Tgebied& trap = model.gebieden[2];
    EXPECT_EQ(trap.naam, "Trap A°");
    EXPECT_EQ(trap.soort, "trappenhuis");
    EXPECT_EQ(trap.nr_vertex, 5);
    EXPECT_EQ(trap.vertices[2].x, 24.87654321);
    EXPECT_EQ(trap.lc_hoog, 12.75);
    EXPECT_EQ(trap.lc_textangle, 1.57079633);
    EXPECT_EQ(trap.oppervlakte, 55.12345678);
    EXPECT_EQ(trap.nivo, 3.5);
    EXPECT_EQ(trap.ToppBovenbordes, 4.5);
    EXPECT_EQ(trap.ToppTussenbordes, 2.25);
    EXPECT_EQ(trap.Tbreed, 1.2);
    EXPECT_EQ(trap.Tbreed_corr, 1.1);
    EXPECT_EQ(trap.Treden, 18);
    EXPECT_EQ(trap.hellend, "");
    EXPECT_EQ(trap.Uopvangcapaciteit, 2);
    EXPECT_EQ(trap.beschermdVR, "JA");
    EXPECT_EQ(trap.vvr, "JA");

    // A polygon without vertices keeps the extremes it started from.
    const Tgebied& leeg = model.gebieden[3];
    EXPECT_TRUE(leeg.deleted);
    EXPECT_EQ(leeg.nr_vertex, 0);
    // A width of -2e9 around a middle of 0 means a largest value of -1e9 and a smallest of 1e9.
    // Without a vertex neither was moved, so a negative size marks an area without a shape.
    EXPECT_EQ(leeg.lc_breed, -2e9);
    EXPECT_EQ(leeg.lc_hoog, -2e9);
    EXPECT_EQ(leeg.lc_x, 0);
    EXPECT_EQ(leeg.beschermdVR, "EXTRA");

    ASSERT_EQ(model.nrverbindingen, 4);
    const TVerbinding& deur = model.verbindingen[1];
    EXPECT_EQ(deur.naam, "Deur 1");
    EXPECT_EQ(deur.soort, "verbinding");
    EXPECT_EQ(deur.viewid, 21);
    EXPECT_EQ(deur.van_index, 1);
    EXPECT_EQ(deur.naar_index, 2);
    EXPECT_EQ(deur.lc_Y1, 6);
    EXPECT_EQ(deur.text_dy, 0.2);
    EXPECT_EQ(deur.breedheen, 0.85);
    EXPECT_EQ(deur.dc_terug, 1.2);
    EXPECT_EQ(deur.maxpersheen, 9999);
    EXPECT_EQ(deur.maxpersterug, 9999);
    EXPECT_EQ(deur.brandwh, "B30");
    EXPECT_EQ(deur.typeheen, "enkele deur (< 135°)");
    const TVerbinding& uitgang = model.verbindingen[2];
    // The expected texts are UTF-8: the euro sign is the single byte 0x80 in Windows-1252 and
    // three bytes here.
    EXPECT_EQ(uitgang.naam, "Uitgang €");
    EXPECT_EQ(uitgang.uitvoering, "glazen pui");
    EXPECT_TRUE(uitgang.uitgang);
    EXPECT_TRUE(uitgang.moved);
    EXPECT_TRUE(model.verbindingen[3].deleted);

    EXPECT_EQ(project.project, "Kantoorgebouw Zuid");
    EXPECT_EQ(project.variant, "Variant B é");
    // The empty line in the middle counts as a line of the description and may not be dropped.
    EXPECT_EQ(project.omschrijving, (std::vector<std::string>{"Eerste regel", "", "Derde regel: 20°C"}));

    ASSERT_EQ(model.nrteksten, 2);
    EXPECT_EQ(model.teksten[2].tekst, "Ingang");
    EXPECT_EQ(model.teksten[2].kleur, "0,0,255");
    EXPECT_EQ(model.teksten[2].x, -3);
    EXPECT_EQ(model.teksten[2].angle, 1.5707963);
    EXPECT_EQ(model.teksten[2].align, 1);
    ASSERT_EQ(model.nrfiguren, 1);
    EXPECT_EQ(model.figuren[1].naam, "/home/ir/plattegrond 1e verdieping.png");
    EXPECT_EQ(model.figuren[1].w, 100);

    // A load that succeeds ties the model to the file: the path itself, the same name ending in
    // .pdf for printing, and the folder with its closing slash.
    EXPECT_EQ(model.savebestand, path);
    EXPECT_EQ(model.printbestand, data_file("project_x36a.pdf"));
    EXPECT_EQ(model.savepath, std::string(ZOB_TEST_DATA) + "/");
    EXPECT_FALSE(model.tosave);
    EXPECT_FALSE(model.busycalc);
    EXPECT_TRUE(model.need_update_view);
    EXPECT_TRUE(model.show_bitmaps);
    // The comparison is with the whole list, so one switch to "not busy" is expected and nothing
    // before it.
    EXPECT_EQ(ui.busyStates, std::vector<bool>{false});
}

// What each version holds; older versions get the values the reader supplies.
struct VersionCase {
    const char* file;
    double areaTextDx;
    int uopvang;
    int vultijd;
    const char* hellend;
    double connectionTextDx;
    int labels;
    // Has a meaning only in rows with labels; the test skips it where labels is 0.
    int align;
    int images;
};

// GoogleTest finds this function through the namespace of VersionCase. Without it a failure would
// print the bytes of the struct instead of the file name.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.file;
}

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second testing::Test base.
class ReadingVersions : public Reading, public testing::WithParamInterface<VersionCase> {};

TEST_P(ReadingVersions, MissingLinesGetTheirValues) {
    const VersionCase& c = GetParam();
    ASSERT_TRUE(read(data_file(c.file)));
    EXPECT_EQ(model.nrgebieden, 3);
    EXPECT_EQ(model.nrverbindingen, 4);
    EXPECT_EQ(model.gebieden[1].text_dx, c.areaTextDx);
    EXPECT_EQ(model.gebieden[2].Uopvangcapaciteit, c.uopvang);
    EXPECT_EQ(model.gebieden[3].vultijd, c.vultijd);
    EXPECT_EQ(model.gebieden[3].hellend, c.hellend);
    EXPECT_EQ(model.gebieden[2].trapeinde, "NEE");
    EXPECT_EQ(model.verbindingen[1].text_dx, c.connectionTextDx);
    EXPECT_EQ(model.verbindingen[4].maxpersterug, 9999);
    EXPECT_EQ(model.verbindingen[4].uitgang, false);
    EXPECT_EQ(model.nrteksten, c.labels);
    // Files without labels have no position 2 in the list, so reading it there would go past the
    // end.
    if (c.labels > 0) {
        EXPECT_EQ(model.teksten[2].align, c.align);
    }
    EXPECT_EQ(model.nrfiguren, c.images);
    EXPECT_EQ(project.omschrijving.size(), 3u);
    // Just the checksum message is counted, because project_18.zbr rightly gives two other
    // messages, about a passage type.
    EXPECT_EQ(std::count(ui.messages.begin(), ui.messages.end(), kChecksumMessage), 0);
}

INSTANTIATE_TEST_SUITE_P(, ReadingVersions,
                         testing::Values(VersionCase{"project_x36a.zbr", 0.5, 2, 210, "JA", 0.1, 2, 1, 1},
                                         VersionCase{"project_x34b.zbr", 0.5, 2, 210, "JA", 0, 2, 1, 1},
                                         VersionCase{"project_x34.zbr", 0.5, 2, 210, "JA", 0, 2, 4, 1},
                                         VersionCase{"project_30g.zbr", 0.5, 2, 60, "NEE", 0, 0, 0, 1},
                                         VersionCase{"project_20.zbr", 0, 4, 60, "NEE", 0, 0, 0, 0},
                                         VersionCase{"project_18.zbr", 0, 4, 60, "NEE", 0, 0, 0, 1}),
                         [](const testing::TestParamInfo<VersionCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in the name of a
                             // parameterised test, so the dot in the file name has to go.
                             return test::test_name(info.param.file);
                         });

TEST_F(Reading, OldestVersionRectanglesTypesAndEmptyImageLines) {
    ASSERT_TRUE(read(data_file("project_18.zbr")));

    // The rectangle comes back as a four-vertex polygon around the same box.
    const Tgebied& g = model.gebieden[1];
    EXPECT_EQ(g.lctype, "poly");
    ASSERT_EQ(g.nr_vertex, 4);
    EXPECT_EQ(g.vertices.size(), 8u);
    // The corners go round the box from the origin, first along y. The order matters, since
    // consecutive vertices form the sides.
    const std::vector<std::pair<double, double>> corners = {{0, 0}, {0, 10}, {20, 10}, {20, 0}};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(g.vertices[j].x, corners[j - 1].first);
        EXPECT_EQ(g.vertices[j].y, corners[j - 1].second);
    }
    EXPECT_EQ(g.lc_x, 10);
    EXPECT_EQ(g.lc_breed, 20);

    EXPECT_EQ(model.verbindingen[1].typeheen, "enkele deur (< 135°)");
    EXPECT_EQ(model.verbindingen[1].typeterug, "deur tegen vluchtri.(nieuw)");
    EXPECT_EQ(model.verbindingen[2].typeheen, "schuifdeur");
    // "schuifdeur" is no known passage type. The load still succeeds and keeps the text, with one
    // message for each direction.
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"geen correct deurtype gevonden bij verbinding 2 Uitgang €",
                                        "geen correct deurtype gevonden bij verbinding 2 Uitgang €"}));

    ASSERT_EQ(model.nrfiguren, 1);
    EXPECT_EQ(model.figuren[1].x, 1.5);
    EXPECT_EQ(model.figuren[1].y, 0);
    EXPECT_FALSE(model.figuren[1].deleted);
}

// The edit swaps one digit, so the file stays well formed and nothing but the checksum is off. The
// user gets a message, and the labels and images that follow the checksum are still read.
TEST_F(Reading, ChecksumMismatchIsShownAndLoadingGoesOn) {
    ASSERT_TRUE(read_edited("project_x36a.zbr",
                            [](std::string& b) { replace_once(b, "\r\n120\r\n", "\r\n121\r\n"); }));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kChecksumMessage});
    EXPECT_EQ(ui.focusCalls, 1);
    EXPECT_EQ(model.gebieden[1].personen, 121);
    EXPECT_EQ(model.nrteksten, 2);
    EXPECT_EQ(model.nrfiguren, 1);
    EXPECT_FALSE(model.savebestand.empty());
}

// The checksum line stands before the labels and images, so a change in them cannot be noticed by
// it.
TEST_F(Reading, ChecksumCoversNeitherLabelsNorImages) {
    ASSERT_TRUE(read_edited("project_x36a.zbr", [](std::string& b) {
        replace_once(b, "Trappenhuis A", "Trappenhuis B");
        replace_once(b, "verdieping.png", "verdieping.jpg");
    }));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(model.teksten[1].tekst, "Trappenhuis B");
}

// The cut keeps the line end of the last label and removes the image count with all that follows.
// A missing count means no images; a count without its records is an error, as the CutInTheImages
// case shows.
TEST_F(Reading, FileEndingAfterTheLabelsHasNoImages) {
    ASSERT_TRUE(
        read_edited("project_x36a.zbr", [&](std::string& b) { b.erase(b.find("\r\n1\r\n/home/ir") + 2); }));
    EXPECT_EQ(model.nrteksten, 2);
    EXPECT_EQ(model.nrfiguren, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// project_20.zbr ends without an image count, so the added line end puts an empty line in its
// place. It reads as 0 here, although parse_integer refuses an empty text and an empty number of
// persons makes the load fail.
TEST_F(Reading, EmptyImageCountLineReadsAsNone) {
    ASSERT_TRUE(read_edited("project_20.zbr", [](std::string& b) { b += "\r\n"; }));
    EXPECT_EQ(model.nrfiguren, 0);
}

struct FailureCase {
    const char* name;
    // Changes the bytes of the current version's file in place; most cases touch one spot, so that
    // the line number in the message can be told beforehand.
    std::function<void(std::string&)> edit;
    // The message's second line: where the file went wrong and what was expected there.
    const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadingFailures : public Reading, public testing::WithParamInterface<FailureCase> {};

// A failed load leaves the model empty and unbound, whatever the previous model was.
TEST_P(ReadingFailures, EndInTheMessageWithAnEmptyModel) {
    // A good project is loaded first, as an empty model afterwards would prove nothing if it had
    // been empty before.
    ASSERT_TRUE(read(data_file("project_x36a.zbr")));
    // A marker set after the good load: the project data, unlike the model, must come through a
    // failed load untouched.
    project.project = "ongewijzigd";
    model.tosave = true;
    ui.messages.clear();

    EXPECT_FALSE(read_edited("project_x36a.zbr", GetParam().edit));
    // The last message is the one that counts, so an earlier one in the same load does no harm.
    EXPECT_EQ(ui.messages.back(), failure_message(kReadFailedMessage, GetParam().reason));
    EXPECT_GE(ui.focusCalls, 1);
    EXPECT_EQ(model.nrgebieden, 0);
    EXPECT_EQ(model.nrverbindingen, 0);
    EXPECT_EQ(model.nrteksten, 0);
    EXPECT_EQ(model.nrfiguren, 0);
    // Position 0 remains when the lists are emptied, because records are numbered from 1.
    EXPECT_EQ(model.gebieden.size(), 1u);
    EXPECT_EQ(model.verbindingen.size(), 1u);
    EXPECT_TRUE(model.savebestand.empty());
    EXPECT_TRUE(model.printbestand.empty());
    EXPECT_TRUE(model.savepath.empty());
    EXPECT_FALSE(model.tosave);
    // The view has to be drawn again, or it would go on showing the project that is gone.
    EXPECT_TRUE(model.need_update_view);
    EXPECT_EQ(ui.busyStates.back(), false);
    EXPECT_EQ(project.project, "ongewijzigd");
}

// The generator's seed is fixed and its sequence is laid down by the C++ standard, so the bytes,
// and with them the line at which the load fails, are the same on each run.
std::string garbage() {
    std::mt19937 rng(7);
    std::string bytes(4096, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    , ReadingFailures,
    testing::Values(
        FailureCase{"Empty", [](std::string& b) { b.clear(); },
                    "regel 1: het bestand houdt op waar nog gegevens horen"},
        FailureCase{"CutInTheAreas", [](std::string& b) { b.resize(b.find("\r\n0\r\n0\r\n1\r\nNEE") + 2); },
                    "regel 3: een kleiner aantal verwacht; 3 past niet in de rest van het bestand"},
        FailureCase{"CutInTheLabels", [](std::string& b) { b.resize(b.find("Ingang")); },
                    "regel 220: een kleiner aantal verwacht; 2 past niet in de rest van het bestand"},
        FailureCase{"CutInTheImages", [](std::string& b) { b.resize(b.rfind("\r\n", b.size() - 3) + 2); },
                    "regel 237: een kleiner aantal verwacht; 1 past niet in de rest van het bestand"},
        FailureCase{"AbsurdAreaCount",
                    [](std::string& b) { replace_once(b, "gebieden\r\n3", "gebieden\r\n999999999"); },
                    "regel 3: een kleiner aantal verwacht; 999999999 past niet in de rest van het bestand"},
        FailureCase{"NegativeAreaCount",
                    [](std::string& b) { replace_once(b, "gebieden\r\n3", "gebieden\r\n-1"); },
                    "regel 3: een aantal van 0 of meer verwacht"},
        FailureCase{"TooManyConnections",
                    [](std::string& b) { replace_once(b, "verbindingen\r\n4", "verbindingen\r\n5"); },
                    "regel 214: een geheel getal verwacht"},
        FailureCase{"AbsurdVertexCount",
                    [](std::string& b) { replace_once(b, "poly\r\n4", "poly\r\n2147483647"); },
                    "regel 10: een kleiner aantal verwacht; 2147483647 past niet in de rest van het bestand"},
        FailureCase{"AbsurdDescriptionCount",
                    [](std::string& b) { replace_once(b, "\r\n3\r\nEerste", "\r\n70000\r\nEerste"); },
                    "regel 215: een kleiner aantal verwacht; 70000 past niet in de rest van het bestand"},
        FailureCase{"AbsurdLabelCount",
                    [](std::string& b) { replace_once(b, "\r\n2\r\nTrappenhuis", "\r\n400\r\nTrappenhuis"); },
                    "regel 220: een kleiner aantal verwacht; 400 past niet in de rest van het bestand"},
        FailureCase{"MalformedReal", [](std::string& b) { replace_once(b, "200.00000000", "200,00000000"); },
                    "regel 22: een getal verwacht"},
        FailureCase{"MalformedInteger",
                    [](std::string& b) { replace_once(b, "\r\n120\r\n", "\r\nveel\r\n"); },
                    "regel 8: een geheel getal verwacht"},
        FailureCase{"EmptyPersons", [](std::string& b) { replace_once(b, "\r\n120\r\n", "\r\n\r\n"); },
                    "regel 8: een geheel getal verwacht"},
        FailureCase{"NegativePersons", [](std::string& b) { replace_once(b, "\r\n120\r\n", "\r\n-1\r\n"); },
                    "regel 8: een aantal personen van 0 of meer verwacht"},
        FailureCase{"NotAProjectFile", [](std::string& b) { replace_once(b, "versie:", "Versie:"); },
                    "regel 1: \"versie:\" en de versie verwacht"},
        FailureCase{"BinaryGarbage", [](std::string& b) { b = garbage(); },
                    "regel 1: \"versie:\" en de versie verwacht"},
        FailureCase{"GarbageAfterTheVersion", [](std::string& b) { b = "versie:X3.6a\r\n" + garbage(); },
                    "regel 3: een geheel getal verwacht"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A name that is no regular file is refused without being opened: opening a FIFO would wait for a
// writer forever. The alarm turns such a hang into a failure.
TEST_F(Reading, MissingFileFolderOrSpecialFileFailsAndSaysWhy) {
    const std::string fifo = scratch.file("fifo.zbr");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // For the missing file the reason is the system's own text, taken from generic_category so
    // that the test does not depend on its wording. The other reasons are the reader's. /dev/zero
    // would supply bytes without end if it were read.
    const std::pair<std::string, std::string> cases[] = {
        {scratch.file("bestaat-niet.zbr"), std::generic_category().message(ENOENT)},
        {scratch.path().string(), "het is een map"},
        {fifo, "het is geen gewoon bestand"},
        {"/dev/zero", "het is geen gewoon bestand"},
    };
    ::alarm(20);
    // The alarm is set once for the four paths together and cancelled after the loop. The messages
    // are cleared at the start of a round, so the comparison covers one load.
    for (const auto& [path, reason] : cases) {
        ui.messages.clear();
        EXPECT_FALSE(read(path)) << path;
        EXPECT_EQ(ui.messages, std::vector<std::string>{failure_message(kReadFailedMessage, reason)});
        EXPECT_TRUE(model.savebestand.empty());
        EXPECT_EQ(model.nrgebieden, 0);
    }
    ::alarm(0);
}

// The same refusal as in the edited variant, here with a file that holds the negative number
// itself.
TEST_F(Reading, NegativePersonsAreRefused) {
    EXPECT_FALSE(read(data_file("negative_persons.zbr")));
    EXPECT_EQ(ui.messages, std::vector<std::string>{failure_message(
                               kReadFailedMessage, "regel 8: een aantal personen van 0 of meer verwacht")});
    EXPECT_EQ(model.nrgebieden, 0);
}

} // namespace
} // namespace zob

namespace zob {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro and Clang through __has_feature. That test has an
// #if of its own below, because a preprocessor without __has_feature could not parse the call in a
// shared condition.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// What a load in a child process did: the limit and the measurement then concern that load alone.
struct LoadOutcome {
    // Stays false when the child could not be started or died before reporting; the message is
    // then empty as well, which tells such an end from a refusal.
    bool loaded = false;
    std::string message;
    long peakGrowthBytes = 0;
};

// ru_maxrss is the highest resident size so far, in kilobytes on Linux, hence the factor. It does
// not go down when memory is released, so a short peak during the load is still seen afterwards.
long peak_rss_bytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

// The first number in statm is the total size of the address space in pages, which is the quantity
// RLIMIT_AS restricts.
long address_space_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * ::sysconf(_SC_PAGESIZE);
}

// Loads the file in a child whose address space may grow by at most limitBytes (not under
// AddressSanitizer, which reserves terabytes of shadow memory up front).
LoadOutcome load_in_child(const std::string& path, long limitBytes) {
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        if (!kAddressSanitizer) {
            // The limit is absolute, so the size the child starts with is added to the growth that
            // is allowed.
            const rlimit limit{static_cast<rlim_t>(address_space_bytes() + limitBytes),
                               static_cast<rlim_t>(address_space_bytes() + limitBytes)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // Taken before the model is made, so the growth covers the model and the load but not what
        // the child took over from the test process.
        const long before = peak_rss_bytes();
        Model model = test::fresh_model();
        test::RecordingUi ui;
        ProjectData project;
        const bool loaded = read_inputfile(model, ui, path, project);
        // The report is the result, the growth in bytes and the last message, separated by blanks.
        // The message comes last because it can hold blanks and line feeds.
        const std::string report = std::to_string(loaded) + " " + std::to_string(peak_rss_bytes() - before) +
                                   " " + (ui.messages.empty() ? std::string() : ui.messages.back());
        // The following _exit ends the child without exit handlers and without flushing buffers
        // copied from the parent, whose output would otherwise appear twice.
        [[maybe_unused]] auto written = ::write(out[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string report;
    char buffer[4096];
    // Reads until the child's end of the pipe closes. The parent's own writing end had to be
    // closed first, or this loop would wait forever, and the wait for the child comes after it,
    // because a child facing a full pipe could not finish.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    LoadOutcome outcome;
    std::istringstream in(report);
    in >> outcome.loaded >> outcome.peakGrowthBytes;
    // Takes the blank between the growth and the message, which the number extraction leaves in
    // the stream.
    in.get();
    // With a zero character as the end mark getline goes on to the end of the report. The default
    // would stop after the first line, and the reason stands on the second.
    std::getline(in, outcome.message, '\0');
    return outcome;
}

struct CraftedCase {
    const char* name;
    const char* header;    // ends in the count line
    std::size_t linesEach; // lines per record, as the reader checks the count against the rest
    std::size_t bytesEach; // 0: the count the lines allow; else the count that the memory budget allows
};

void PrintTo(const CraftedCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no Reading fixture, since the model and the recorder live in the child process.
class CraftedCounts : public testing::TestWithParam<CraftedCase> {};

// A count of records followed by 10 MB of empty lines: every count passes the test against the lines
// left, yet none of the records is there. The load is refused for what the file holds, and memory
// stays within the budget and the file's own size.
TEST_P(CraftedCounts, StayWithinTheMemoryBudget) {
    const CraftedCase& c = GetParam();
    constexpr std::size_t kFileBytes = 10u << 20;
    const std::size_t emptyLines = kFileBytes / 2;
    // An empty line takes two bytes, so 10 MiB gives 5,242,880 of them; at 28 lines per area that
    // makes a count of 187,245. With bytesEach set, the count is the number of records that fit in
    // the budget, less two to stay just below it.
    const std::size_t count =
        c.bytesEach == 0 ? emptyLines / c.linesEach : kMemoryPerFileByte * kFileBytes / c.bytesEach - 2;
    test::ScratchFolder scratch;
    const std::string path = scratch.file("leeg.zbr");
    {
        // The inner block releases this 10 MiB text before the fork, so the child does not start
        // with a copy of it.
        std::string bytes = std::string(c.header) + std::to_string(count) + "\r\n";
        bytes.reserve(kFileBytes);
        while (bytes.size() + 2 <= kFileBytes)
            bytes += "\r\n";
        test::put_file(path, bytes);
    }
    // The budget for the records plus once the size of the file, which the reader also has to
    // hold.
    const long limit = static_cast<long>((kMemoryPerFileByte + 1) * kFileBytes);
    // The address space may grow 16 MiB beyond what the last check allows, since it also counts
    // memory that is reserved but not touched. A load that goes a little too far is then measured
    // instead of running out of memory.
    const LoadOutcome outcome = load_in_child(path, limit + (16L << 20));
    EXPECT_FALSE(outcome.loaded);
    // The second line has to name a line of the file. A child that ran out of memory and died
    // would leave an empty message and fail here.
    EXPECT_TRUE(outcome.message.starts_with(std::string(kReadFailedMessage) + "\nregel ")) << outcome.message;
    EXPECT_LE(outcome.peakGrowthBytes, limit);
}

// The headers hold the sections before the count in question, all of them empty. The checksum
// 00000000 in the last two need not match, because a mismatch is only shown and the reader goes on
// to the labels and images.
INSTANTIATE_TEST_SUITE_P(
    , CraftedCounts,
    testing::Values(
        CraftedCase{"Areas", "versie:X3.6a\r\ngebieden\r\n", 28, 0},
        // The oldest layout has the fewest lines per area: there the budget, not the lines, bounds the count.
        CraftedCase{"AreasWithinTheBudget", "versie:1.0\r\ngebieden\r\n", 21, sizeof(Tgebied)},
        CraftedCase{"Connections", "versie:X3.6a\r\ngebieden\r\n0\r\nverbindingen\r\n", 26, 0},
        CraftedCase{"DescriptionLines",
                    "versie:X3.6a\r\ngebieden\r\n0\r\nverbindingen\r\n0\r\nja\r\n\r\n\r\n", 1, 0},
        CraftedCase{"Labels",
                    "versie:X3.6a\r\ngebieden\r\n0\r\nverbindingen\r\n0\r\nja\r\n\r\n\r\n0\r\n00000000\r\n",
                    8, 0},
        CraftedCase{
            "Images",
            "versie:X3.6a\r\ngebieden\r\n0\r\nverbindingen\r\n0\r\nja\r\n\r\n\r\n0\r\n00000000\r\n0\r\n", 6,
            0}),
    [](const testing::TestParamInfo<CraftedCase>& info) { return std::string(info.param.name); });

class ReaderMemoryBudget : public Reading {
protected:
    // A file of kFileBytes whose description announces count lines and holds lines empty ones, each a
    // lone line feed: a 32-byte text for one byte of file, twice the rate of the writer's densest lines.
    std::string file(std::size_t count, std::size_t lines) {
        // These are the lines under the checksum, up to and including the count of description
        // lines; the two empty ones are the project and variant texts.
        std::vector<std::string> checked = {"versie:X3.6a", "gebieden", "0", "verbindingen", "0", "ja", "",
                                            "", std::to_string(count)};
        // A true checksum is needed, because the test that expects the load to succeed also
        // expects no message at all.
        ChecksumText checksum;
        std::string bytes;
        for (const std::string& line : checked) {
            checksum.append(line);
            bytes += line + "\n";
        }
        for (std::size_t i = 0; i < lines; ++i)
            checksum.append("");
        bytes.append(lines, '\n');
        // The checksum is followed by a count of 0 labels and a count of 0 images, which completes
        // the file.
        bytes += checksum.value() + "\n0\n0\n";
        EXPECT_LE(bytes.size(), kFileBytes);
        // The budget follows from the size of the file, so the rest is filled with line feeds to
        // reach exactly that size. The check before it makes sure that this lengthens the file and
        // does not cut off its end.
        bytes.resize(kFileBytes, '\n');
        const std::string path = scratch.file("regels.zbr");
        test::put_file(path, bytes);
        return path;
    }

    static constexpr std::size_t kFileBytes = std::size_t(2) << 20;
};

// The most a crafted file can make the reader allocate is the budget of a file of the largest size it
// takes in: about 2 GB, what the machine of a user can still give. A larger budget, floor or largest
// file has to be weighed against that, not slip in.
TEST_F(ReaderMemoryBudget, ForTheLargestFileIsAbout2GB) {
    constexpr std::size_t kWorstCase = std::size_t(2064) << 20; // 2 GiB for the records, 16 MiB floor
    EXPECT_LE(reader_memory_budget(kMaxProjectFileBytes), kWorstCase);
}

// The reader refuses a description one line longer than the budget of the file's size pays for, and
// takes one a little shorter.
TEST_F(ReaderMemoryBudget, IsWhatTheReaderEnforces) {
    // The number of std::string objects that fill the budget by themselves, leaving nothing for
    // other allocations of the load.
    const std::size_t paid = reader_memory_budget(kFileBytes) / sizeof(std::string);
    // Takes off 64 KiB worth of texts, which is 2048 lines for a 32-byte std::string, to leave
    // room for whatever else the load needs.
    const std::size_t below = paid - (std::size_t(64) << 10) / sizeof(std::string);
    // A count that did not fit the lines of the file would be refused with another message, and
    // the budget would not be tested.
    ASSERT_LT(paid + 1, kFileBytes - 100) << "the count must fit the file's lines, so that the budget decides";

    // The description holds fewer lines than the count announces, but the filler supplies enough
    // line ends to get past the line test, so the budget is what refuses it.
    EXPECT_FALSE(read(file(paid + 1, below)));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("vraagt meer geheugen dan bij de grootte van het bestand past"),
              std::string::npos)
        << ui.messages[0];

    ui.messages.clear();
    // The file has the same size and so the same budget; now the count agrees with the lines, and
    // the load must succeed without a message.
    EXPECT_TRUE(read(file(below, below)));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(project.omschrijving.size(), below);
}

} // namespace
} // namespace zob
