/*
 * Checks that a project written to disk and read back gives an equal model, and that saving the
 * result again gives stable bytes. Both test groups go through save and load, which wrap the
 * program's write_inputfile and read_inputfile. Generated projects are compared field by field
 * through a Differences collector, in both file layouts. The dense cases build very large models
 * and rely on record counts and a byte comparison instead. Records are counted from 1 throughout,
 * so slot 0 of the vectors is not compared.
 */
#include "model/projectfile.h"
#include "projectfile_test_support.h"
#include "support/project_generator.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

// Whatever the program saves, it opens again as the same model: generated projects with the extremes
// of every input path, and the densest files the writer can make.

namespace zob {
namespace {

using test::file_bytes;

// Mismatches between a model and the one read back from its file, one line each.
class Differences {
public:
    // Reals survive with the file's eight decimals.
    void real(const std::string& what, double saved, double read) {
        // Rounding to eight decimals moves a value by at most half a unit in the last place, 5e-9:
        // 2.000000004 stored as 2.00000000 is off by 4e-9 and passes. The second term grows with
        // the value, because large doubles are spaced wider than that: at 1e8 it adds about
        // 8.9e-8.
        const double slack = 5e-9 + std::fabs(saved) * 4 * std::numeric_limits<double>::epsilon();
        // The test is negated so that NaN on either side counts as a mismatch; a plain
        // greater-than would be false for NaN and let it through.
        if (!(std::fabs(saved - read) <= slack))
            add(what, saved, read);
    }
    // Exact comparison. Both values must deduce to one type T, which is why callers wrap literals
    // in std::string and cast sizes to int.
    template <class T> void same(const std::string& what, const T& saved, const T& read) {
        if (!(saved == read))
            add(what, saved, read);
    }
    // Empty exactly when no mismatch was added, which is what expect_round_trip tests for.
    std::string text() const { return out_.str(); }

private:
    template <class T> void add(const std::string& what, const T& saved, const T& read) {
        // Seventeen significant digits tell any two different doubles apart, so a reported pair
        // never looks equal in the message.
        out_.precision(17);
        out_ << what << ": saved " << saved << ", read " << read << "\n";
    }
    std::ostringstream out_;
};

// Compares one area. Most fields must match the saved value, but personen_act, lctype and
// trapeinde are held against what a load is expected to produce, whatever the saved area had
// there.
void compare_area(Differences& d, const std::string& at, const Tgebied& s, const Tgebied& r) {
    d.same(at + "naam", s.naam, r.naam);
    d.same(at + "soort", s.soort, r.soort);
    d.same(at + "id", s.id, r.id);
    d.same(at + "index", s.index, r.index);
    d.same(at + "personen", s.personen, r.personen);
    // The saved personen is the expected value here: after a load the actual count equals the
    // stored number, not the saved personen_act.
    d.same(at + "personen_act", s.personen, r.personen_act);
    d.same(at + "lctype", std::string("poly"), r.lctype);
    if (s.lctype == "rect") {
        // A rectangle comes back as the polygon of its corners, around the same box.
        d.same(at + "nr_vertex", 4, r.nr_vertex);
        d.real(at + "lc_x", s.lc_x, r.lc_x);
        d.real(at + "lc_y", s.lc_y, r.lc_y);
        d.real(at + "lc_breed", s.lc_breed, r.lc_breed);
        d.real(at + "lc_hoog", s.lc_hoog, r.lc_hoog);
    } else {
        // A polygon is checked by its vertices only; its lc_ box is not compared.
        d.same(at + "nr_vertex", s.nr_vertex, r.nr_vertex);
        // The smaller count bounds the loop, so a differing nr_vertex, already reported above,
        // does not lead to reading past the shorter vertex list.
        for (int j = 1; j <= std::min(s.nr_vertex, r.nr_vertex); ++j) {
            d.real(at + "x" + std::to_string(j), s.vertices[j].x, r.vertices[j].x);
            d.real(at + "y" + std::to_string(j), s.vertices[j].y, r.vertices[j].y);
        }
    }
    d.real(at + "text_dx", s.text_dx, r.text_dx);
    d.real(at + "text_dy", s.text_dy, r.text_dy);
    d.real(at + "lc_textangle", s.lc_textangle, r.lc_textangle);
    d.real(at + "oppervlakte", s.oppervlakte, r.oppervlakte);
    d.real(at + "nivo", s.nivo, r.nivo);
    d.same(at + "ontruimingszone", s.ontruimingszone, r.ontruimingszone);
    d.real(at + "opvangcapaciteit", s.opvangcapaciteit, r.opvangcapaciteit);
    d.real(at + "ToppBovenbordes", s.ToppBovenbordes, r.ToppBovenbordes);
    d.real(at + "ToppTussenbordes", s.ToppTussenbordes, r.ToppTussenbordes);
    d.real(at + "Tbreed", s.Tbreed, r.Tbreed);
    d.real(at + "Tbreed_corr", s.Tbreed_corr, r.Tbreed_corr);
    d.same(at + "Treden", s.Treden, r.Treden);
    d.same(at + "deleted", s.deleted, r.deleted);
    d.same(at + "moved", s.moved, r.moved);
    d.same(at + "bijeenkomstfunctie", s.bijeenkomstfunctie, r.bijeenkomstfunctie);
    d.same(at + "vultijd", s.vultijd, r.vultijd);
    d.same(at + "hellend", s.hellend, r.hellend);
    d.same(at + "Uopvangcapaciteit", s.Uopvangcapaciteit, r.Uopvangcapaciteit);
    d.same(at + "beschermdVR", s.beschermdVR, r.beschermdVR);
    d.same(at + "vvr", s.vvr, r.vvr);
    d.same(at + "trapeinde", std::string("NEE"), r.trapeinde); // worked out again by every run
}

// Compares one connection. The deleted flag is compared like any other field, since deleted areas
// and connections stay in the file at their own index, unlike deleted labels and images.
void compare_connection(Differences& d, const std::string& at, const TVerbinding& s, const TVerbinding& r,
                        bool versie2018) {
    d.same(at + "naam", s.naam, r.naam);
    d.same(at + "soort", s.soort, r.soort);
    d.same(at + "viewid", s.viewid, r.viewid);
    d.same(at + "index", s.index, r.index);
    d.same(at + "van_index", s.van_index, r.van_index);
    d.same(at + "naar_index", s.naar_index, r.naar_index);
    d.real(at + "lc_X0", s.lc_X0, r.lc_X0);
    d.real(at + "lc_X1", s.lc_X1, r.lc_X1);
    d.real(at + "lc_Y0", s.lc_Y0, r.lc_Y0);
    d.real(at + "lc_Y1", s.lc_Y1, r.lc_Y1);
    // The 2018 layout has no text placement of connections.
    d.real(at + "text_dx", versie2018 ? 0 : s.text_dx, r.text_dx);
    d.real(at + "text_dy", versie2018 ? 0 : s.text_dy, r.text_dy);
    d.real(at + "lc_textangle", versie2018 ? 0 : s.lc_textangle, r.lc_textangle);
    d.real(at + "breedheen", s.breedheen, r.breedheen);
    d.real(at + "breedterug", s.breedterug, r.breedterug);
    d.real(at + "dc_heen", s.dc_heen, r.dc_heen);
    d.real(at + "dc_terug", s.dc_terug, r.dc_terug);
    d.same(at + "maxpersheen", 9999, r.maxpersheen); // the reader passes over the stored caps
    d.same(at + "maxpersterug", 9999, r.maxpersterug);
    d.same(at + "brandwh", s.brandwh, r.brandwh);
    d.same(at + "typeheen", s.typeheen, r.typeheen);
    d.same(at + "typeterug", s.typeterug, r.typeterug);
    d.same(at + "uitvoering", s.uitvoering, r.uitvoering);
    d.same(at + "deleted", s.deleted, r.deleted);
    d.same(at + "moved", s.moved, r.moved);
    d.same(at + "uitgang", s.uitgang, r.uitgang);
}

// Deleted labels and images are not saved: the live ones come back in order, renumbered.
template <class T, class Compare>
void compare_live(Differences& d, const std::string& what, const std::vector<T>& saved, int savedCount,
                  const std::vector<T>& read, int readCount, Compare compare) {
    // Holds pointers into saved, which stays unchanged during the call. With three records of
    // which the second is deleted, live holds records 1 and 3, and these are matched with read[1]
    // and read[2].
    std::vector<const T*> live;
    for (int i = 1; i <= savedCount; ++i)
        if (!saved[i].deleted)
            live.push_back(&saved[i]);
    d.same("aantal " + what, static_cast<int>(live.size()), readCount);
    // live counts from 0 and read from 1, hence live[i - 1]. Stopping at the smaller count keeps
    // both in range after a count mismatch.
    for (int i = 1; i <= std::min(readCount, static_cast<int>(live.size())); ++i)
        compare(what + " " + std::to_string(i) + " ", *live[i - 1], read[i]);
}

void compare_label(Differences& d, const std::string& at, const Ttekst& s, const Ttekst& r, bool versie2018) {
    d.same(at + "tekst", s.tekst, r.tekst);
    d.same(at + "kleur", s.kleur, r.kleur);
    d.real(at + "x", s.x, r.x);
    d.real(at + "y", s.y, r.y);
    d.real(at + "w", s.w, r.w);
    d.real(at + "h", s.h, r.h);
    d.real(at + "angle", s.angle, r.angle);
    // In the 2018 layout the saved alignment is not expected back: each label must read as 4.
    d.same(at + "align", versie2018 ? 4 : s.align, r.align);
}

void compare_image(Differences& d, const std::string& at, const Tfiguur& s, const Tfiguur& r) {
    d.same(at + "naam", s.naam, r.naam);
    d.real(at + "x", s.x, r.x);
    d.real(at + "y", s.y, r.y);
    d.real(at + "w", s.w, r.w);
    d.real(at + "h", s.h, r.h);
    d.real(at + "angle", s.angle, r.angle);
}

// Returns one line for each mismatch, or an empty string when the models agree.
std::string differences(const Model& saved, const ProjectData& savedProject, const Model& read,
                        const ProjectData& readProject, bool versie2018) {
    Differences d;
    d.same("nrgebieden", saved.nrgebieden, read.nrgebieden);
    d.same("nrverbindingen", saved.nrverbindingen, read.nrverbindingen);
    // Areas are compared by position, so this is skipped when the counts differ; the count
    // mismatch alone then reports the failure. Connections are treated the same way.
    if (saved.nrgebieden == read.nrgebieden)
        for (int i = 1; i <= saved.nrgebieden; ++i)
            compare_area(d, "gebied " + std::to_string(i) + " ", saved.gebieden[i], read.gebieden[i]);
    if (saved.nrverbindingen == read.nrverbindingen)
        for (int i = 1; i <= saved.nrverbindingen; ++i)
            compare_connection(d, "verbinding " + std::to_string(i) + " ", saved.verbindingen[i],
                               read.verbindingen[i], versie2018);
    compare_live(d, "tekst", saved.teksten, saved.nrteksten, read.teksten, read.nrteksten,
                 [&](const std::string& at, const Ttekst& s, const Ttekst& r) {
                     compare_label(d, at, s, r, versie2018);
                 });
    compare_live(d, "figuur", saved.figuren, saved.nrfiguren, read.figuren, read.nrfiguren,
                 [&](const std::string& at, const Tfiguur& s, const Tfiguur& r) { compare_image(d, at, s, r); });
    d.same("project", savedProject.project, readProject.project);
    d.same("variant", savedProject.variant, readProject.variant);
    d.same("omschrijving regels", savedProject.omschrijving.size(), readProject.omschrijving.size());
    // Only fixed words are reported, so a long description does not flood the failure message.
    if (savedProject.omschrijving != readProject.omschrijving)
        d.same("omschrijving", std::string("zoals opgeslagen"), std::string("anders"));
    return d.text();
}

// A save and a load through the program's own routines.
struct Loaded {
    // Stays false until load stores the reader's result. The ui belongs to this one load, so its
    // messages can be judged separately by the caller.
    bool ok = false;
    Model model = test::fresh_model();
    ProjectData project;
    test::RecordingUi ui;
};

Loaded load(const std::string& path) {
    Loaded l;
    l.ok = read_inputfile(l.model, l.ui, path, l.project);
    return l;
}

// A save is expected to be silent: any message fails the test, even when the writer reports
// success. The check is an EXPECT because ASSERT macros can only be used in functions returning
// void.
bool save(Model& model, const ProjectData& project, const std::string& path, bool versie2018) {
    test::RecordingUi ui;
    const bool ok = write_inputfile(model, ui, path, versie2018, project);
    // The streamed text is evaluated only on failure, when there is at least one message, so
    // front() is valid.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    return ok;
}

bool has_checksum_message(const test::RecordingUi& ui) {
    return std::count(ui.messages.begin(), ui.messages.end(), kChecksumMessage) != 0;
}

// Save, open, compare with what was saved, and save again: the second save gives the bytes of the first
// once the load has made its documented changes (rectangles into polygons, caps 9999, stair ends "NEE",
// deleted labels and images left out), and the very same bytes when there were none to make.
void expect_round_trip(Model& model, const ProjectData& project, bool versie2018, const test::ScratchFolder& scratch) {
    const std::string first = scratch.file("eerste.zbr");
    ASSERT_TRUE(save(model, project, first, versie2018));
    Loaded back = load(first);
    // A failed load may have left no message, so the list is checked before back() is used.
    ASSERT_TRUE(back.ok) << (back.ui.messages.empty() ? "" : back.ui.messages.back());
    EXPECT_FALSE(has_checksum_message(back.ui));
    // Comparing with an empty string makes a failure print the full list of mismatches.
    EXPECT_EQ(differences(model, project, back.model, back.project, versie2018), "");

    const std::string second = scratch.file("tweede.zbr");
    ASSERT_TRUE(save(back.model, back.project, second, versie2018));
    Loaded again = load(second);
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(has_checksum_message(again.ui));
    const std::string third = scratch.file("derde.zbr");
    ASSERT_TRUE(save(again.model, again.project, third, versie2018));
    // The second file comes from a model that has already been through a load, so its changes are
    // behind it. Another load and save must therefore reproduce it byte for byte, whatever the
    // first model held.
    EXPECT_EQ(file_bytes(third), file_bytes(second));

    // Looks in the original model for anything a load alters, since the second file may then
    // rightly differ from the first. Connection text placement lost in the 2018 layout does not
    // count, because the first file already lacks it.
    bool changedByTheLoad = false;
    for (int i = 1; i <= model.nrgebieden; ++i)
        changedByTheLoad |= model.gebieden[i].lctype == "rect" || model.gebieden[i].trapeinde != "NEE";
    for (int i = 1; i <= model.nrverbindingen; ++i)
        changedByTheLoad |= model.verbindingen[i].maxpersheen != 9999 || model.verbindingen[i].maxpersterug != 9999;
    for (int i = 1; i <= model.nrteksten; ++i)
        changedByTheLoad |= model.teksten[i].deleted;
    for (int i = 1; i <= model.nrfiguren; ++i)
        changedByTheLoad |= model.figuren[i].deleted;
    // Without such changes the stricter check applies: the first save must already equal the
    // second.
    if (!changedByTheLoad) {
        EXPECT_EQ(file_bytes(second), file_bytes(first));
    }
}

class GeneratedRoundTrip : public testing::TestWithParam<std::uint32_t> {};

TEST_P(GeneratedRoundTrip, WhatIsSavedOpensAsTheSameModel) {
    test::ScratchFolder scratch;
    for (bool versie2018 : {false, true}) {
        SCOPED_TRACE(versie2018 ? "2018" : "current");
        // The project is generated anew for each layout from the same parameter, so the second
        // pass does not depend on a model already handed to save. Both passes use the same file
        // names in the scratch folder.
        test::GeneratedProject p = test::generate_project(GetParam(), "/opt/zobrelin", scratch.file("vorlekdata"));
        expect_round_trip(p.model, p.project, versie2018, scratch);
    }
}

// The end of the range is exclusive, so the parameters run from 1 to 80, each tried in both
// layouts.
INSTANTIATE_TEST_SUITE_P(, GeneratedRoundTrip, testing::Range(1u, 81u));

// The files that ask the most memory for their size: many records whose lines are as short as the
// writer writes them, past the reader's floor.
struct DenseCase {
    const char* name;
    // A plain function pointer, so the lambdas given below must not capture anything.
    void (*fill)(Model&, ProjectData&);
    bool versie2018;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DenseCase; failures then show the case name rather than raw bytes.
void PrintTo(const DenseCase& c, std::ostream* os) {
    *os << c.name;
}

class DensestFiles : public testing::TestWithParam<DenseCase> {};

TEST_P(DensestFiles, OpenAgain) {
    test::ScratchFolder scratch;
    Model model = test::fresh_model();
    ProjectData project;
    GetParam().fill(model, project);
    const std::string path = scratch.file("dicht.zbr");
    ASSERT_TRUE(save(model, project, path, GetParam().versie2018));
    Loaded back = load(path);
    ASSERT_TRUE(back.ok) << back.ui.messages.back();
    // Stricter than the generated round trip, which only rules out the checksum message: here any
    // message fails.
    EXPECT_TRUE(back.ui.messages.empty());
    EXPECT_EQ(back.model.nrgebieden, model.nrgebieden);
    EXPECT_EQ(back.model.nrverbindingen, model.nrverbindingen);
    EXPECT_EQ(back.model.nrteksten, model.nrteksten);
    EXPECT_EQ(back.model.nrfiguren, model.nrfiguren);
    EXPECT_EQ(back.project.omschrijving, project.omschrijving);

    const std::string again = scratch.file("nogmaals.zbr");
    ASSERT_TRUE(save(back.model, back.project, again, GetParam().versie2018));
    // Written as EXPECT_TRUE on a comparison so that a failure does not print the contents of two
    // very large files.
    EXPECT_TRUE(file_bytes(again) == file_bytes(path));
}

// The last argument names each test after its case, so those names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , DensestFiles,
    testing::Values(
        // 600,000 empty lines pasted into the description.
        DenseCase{"EmptyDescriptionLines",
                  [](Model&, ProjectData& p) { p.omschrijving.assign(600000, std::string()); }, false},
        DenseCase{"BareAreas",
                  [](Model& m, ProjectData&) {
                      for (int i = 0; i < 30000; ++i) {
                          Tgebied& g = test::new_area(m, "", "");
                          // Already a polygon, and given "NEE" below, so the load has neither
                          // change to make and the second save can match byte for byte.
                          g.lctype = "poly";
                          // Five slots give room for vertices 1 to 4, as slot 0 is not used.
                          g.vertices.resize(5);
                          g.trapeinde = "NEE";
                      }
                  },
                  false},
        DenseCase{"BareConnectionsIn2018Layout",
                  [](Model& m, ProjectData&) {
                      for (int i = 0; i < 40000; ++i) {
                          TVerbinding& v = test::new_connection(m);
                          v.naam.clear();
                          v.soort.clear();
                          v.typeheen = v.typeterug = "ruimte / gang";
                      }
                  },
                  true},
        DenseCase{"BareLabelsAndImages",
                  [](Model& m, ProjectData&) {
                      for (int i = 0; i < 100000; ++i) {
                          test::new_label(m, "", 0, 0, 0);
                          // The count is raised before it is passed, so from a count of 0 the
                          // first image takes position 1, in line with loops that start at 1.
                          take_position(m.figuren, ++m.nrfiguren);
                      }
                  },
                  false}),
    [](const testing::TestParamInfo<DenseCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zob
