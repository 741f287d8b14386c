#include "model/projectfile.h"
#include "projectfile_test_support.h"
#include "support/invariants.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace zob {
namespace {

using test::data_file;
using test::file_bytes;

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
    EXPECT_EQ(kantoor.vertices.size(), 8u);
    EXPECT_EQ(kantoor.vertices[3].x, 20);
    EXPECT_EQ(kantoor.vertices[3].y, 10);
    EXPECT_EQ(kantoor.lc_x, 10);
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
    EXPECT_EQ(uitgang.naam, "Uitgang €");
    EXPECT_EQ(uitgang.uitvoering, "glazen pui");
    EXPECT_TRUE(uitgang.uitgang);
    EXPECT_TRUE(uitgang.moved);
    EXPECT_TRUE(model.verbindingen[3].deleted);

    EXPECT_EQ(project.project, "Kantoorgebouw Zuid");
    EXPECT_EQ(project.variant, "Variant B é");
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

    EXPECT_EQ(model.savebestand, path);
    EXPECT_EQ(model.printbestand, data_file("project_x36a.pdf"));
    EXPECT_EQ(model.savepath, std::string(ZOB_TEST_DATA) + "/");
    EXPECT_FALSE(model.tosave);
    EXPECT_FALSE(model.busycalc);
    EXPECT_TRUE(model.need_update_view);
    EXPECT_TRUE(model.show_bitmaps);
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
    int align;
    int images;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.file;
}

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
    if (c.labels > 0) {
        EXPECT_EQ(model.teksten[2].align, c.align);
    }
    EXPECT_EQ(model.nrfiguren, c.images);
    EXPECT_EQ(project.omschrijving.size(), 3u);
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
                             return test::test_name(info.param.file);
                         });

TEST_F(Reading, OldestVersionRectanglesTypesAndEmptyImageLines) {
    ASSERT_TRUE(read(data_file("project_18.zbr")));

    // The rectangle comes back as a four-vertex polygon around the same box.
    const Tgebied& g = model.gebieden[1];
    EXPECT_EQ(g.lctype, "poly");
    ASSERT_EQ(g.nr_vertex, 4);
    EXPECT_EQ(g.vertices.size(), 8u);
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
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"geen correct deurtype gevonden bij verbinding 2 Uitgang €",
                                        "geen correct deurtype gevonden bij verbinding 2 Uitgang €"}));

    ASSERT_EQ(model.nrfiguren, 1);
    EXPECT_EQ(model.figuren[1].x, 1.5);
    EXPECT_EQ(model.figuren[1].y, 0);
    EXPECT_FALSE(model.figuren[1].deleted);
}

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

TEST_F(Reading, ChecksumCoversNeitherLabelsNorImages) {
    ASSERT_TRUE(read_edited("project_x36a.zbr", [](std::string& b) {
        replace_once(b, "Trappenhuis A", "Trappenhuis B");
        replace_once(b, "verdieping.png", "verdieping.jpg");
    }));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(model.teksten[1].tekst, "Trappenhuis B");
}

TEST_F(Reading, FileEndingAfterTheLabelsHasNoImages) {
    ASSERT_TRUE(
        read_edited("project_x36a.zbr", [&](std::string& b) { b.erase(b.find("\r\n1\r\n/home/ir") + 2); }));
    EXPECT_EQ(model.nrteksten, 2);
    EXPECT_EQ(model.nrfiguren, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Reading, EmptyImageCountLineReadsAsNone) {
    ASSERT_TRUE(read_edited("project_20.zbr", [](std::string& b) { b += "\r\n"; }));
    EXPECT_EQ(model.nrfiguren, 0);
}

struct FailureCase {
    const char* name;
    std::function<void(std::string&)> edit;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadingFailures : public Reading, public testing::WithParamInterface<FailureCase> {};

// A failed load leaves the model empty and unbound, whatever the previous model was.
TEST_P(ReadingFailures, EndInTheMessageWithAnEmptyModel) {
    ASSERT_TRUE(read(data_file("project_x36a.zbr")));
    project.project = "ongewijzigd";
    model.tosave = true;
    ui.messages.clear();

    EXPECT_FALSE(read_edited("project_x36a.zbr", GetParam().edit));
    EXPECT_EQ(ui.messages.back(), kReadFailedMessage);
    EXPECT_GE(ui.focusCalls, 1);
    EXPECT_EQ(model.nrgebieden, 0);
    EXPECT_EQ(model.nrverbindingen, 0);
    EXPECT_EQ(model.nrteksten, 0);
    EXPECT_EQ(model.nrfiguren, 0);
    EXPECT_EQ(model.gebieden.size(), 1u);
    EXPECT_EQ(model.verbindingen.size(), 1u);
    EXPECT_TRUE(model.savebestand.empty());
    EXPECT_TRUE(model.printbestand.empty());
    EXPECT_TRUE(model.savepath.empty());
    EXPECT_FALSE(model.tosave);
    EXPECT_TRUE(model.need_update_view);
    EXPECT_EQ(ui.busyStates.back(), false);
    EXPECT_EQ(project.project, "ongewijzigd");
}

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
        FailureCase{"Empty", [](std::string& b) { b.clear(); }},
        FailureCase{"CutInTheAreas", [](std::string& b) { b.resize(b.size() / 4); }},
        FailureCase{"CutInTheLabels", [](std::string& b) { b.resize(b.find("Ingang")); }},
        FailureCase{"CutInTheImages", [](std::string& b) { b.resize(b.rfind("\r\n", b.size() - 3) + 2); }},
        FailureCase{"AbsurdAreaCount",
                    [](std::string& b) { replace_once(b, "gebieden\r\n3", "gebieden\r\n999999999"); }},
        FailureCase{"NegativeAreaCount",
                    [](std::string& b) { replace_once(b, "gebieden\r\n3", "gebieden\r\n-1"); }},
        FailureCase{"TooManyConnections",
                    [](std::string& b) { replace_once(b, "verbindingen\r\n4", "verbindingen\r\n5"); }},
        FailureCase{"AbsurdVertexCount",
                    [](std::string& b) { replace_once(b, "poly\r\n4", "poly\r\n2147483647"); }},
        FailureCase{"AbsurdDescriptionCount",
                    [](std::string& b) { replace_once(b, "\r\n3\r\nEerste", "\r\n70000\r\nEerste"); }},
        FailureCase{
            "AbsurdLabelCount",
            [](std::string& b) { replace_once(b, "\r\n2\r\nTrappenhuis", "\r\n400\r\nTrappenhuis"); }},
        FailureCase{"MalformedReal", [](std::string& b) { replace_once(b, "200.00000000", "200,00000000"); }},
        FailureCase{"MalformedInteger",
                    [](std::string& b) { replace_once(b, "\r\n120\r\n", "\r\nveel\r\n"); }},
        FailureCase{"EmptyPersons", [](std::string& b) { replace_once(b, "\r\n120\r\n", "\r\n\r\n"); }},
        FailureCase{"NotAProjectFile", [](std::string& b) { replace_once(b, "versie:", "Versie:"); }},
        FailureCase{"BinaryGarbage", [](std::string& b) { b = garbage(); }},
        FailureCase{"GarbageAfterTheVersion", [](std::string& b) { b = "versie:X3.6a\r\n" + garbage(); }}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(Reading, MissingFileOrFolderFails) {
    for (const std::string& path : {scratch.file("bestaat-niet.zbr"), scratch.path().string()}) {
        ui.messages.clear();
        EXPECT_FALSE(read(path)) << path;
        EXPECT_EQ(ui.messages, std::vector<std::string>{kReadFailedMessage});
        EXPECT_TRUE(model.savebestand.empty());
        EXPECT_EQ(model.nrgebieden, 0);
    }
}

} // namespace
} // namespace zob
