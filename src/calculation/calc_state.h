#pragma once

#include "calculation/pull_cache.h"
#include "model/result_blocks.h"

#include <string>
#include <vector>

// The calculation's working state: everything the analysis derives from the model records and the
// time steps advance. The model records (src/model) hold the per-area and per-connection run fields;
// this object holds the lists and globals that belong to the calculation alone.

namespace zob {

// One exit: a live connection whose uitgang flag is set.
struct Tuitgang {
    double nivo = 0;
    double capaciteit = 0;
    int g_index = 0;
    int v_index = 0;
    bool operator==(const Tuitgang&) const = default;
};

// One stairwell: the areas its walk gathered and its stairwell parts sorted by level.
struct Ttrappenhuis {
    std::vector<int> Gdelen;
    std::vector<int> Tdelen;
    int nrGDelen = 0;
    int nrTDelen = 0;
    int standtijd = 0;
    std::string Gdelenstr;
    bool active = false;
    bool operator==(const Ttrappenhuis&) const = default;
};

// One member of a fire-zone set with the summed fire resistance of the path that reached it.
struct Tbrandbuur {
    int g_index = 0;
    int Bxx = 0;
    bool operator==(const Tbrandbuur&) const = default;
};

// One suction area: pulls persons towards the exits.
struct Tzuiggebied {
    int G_index = 0;
    int V_index = 0;
    int restachter = 0;
    bool actief = false;
    double afstandO2 = 0;
    int Zrank = 0;
    bool operator==(const Tzuiggebied&) const = default;
};

// One suction connection: the suction area G_index pushes persons out through connection V_index.
struct Tzuigverbinding {
    int G_index = 0;
    int V_index = 0;
    int Zrank = 0;
    bool heen = false;
    bool actief = false;
    double nivo = 0;
    bool operator==(const Tzuigverbinding&) const = default;
};

// One suction zone. The index lists are 1-based (position 0 unused) and grow with the zone.
struct Tzuigzone {
    int nrzuigV = 0;
    int nrGebieden = 0;
    std::vector<int> zuigv_indexen;
    std::vector<int> gebiedindexen;
    std::string zz_string;
    bool tekort = false;
    bool leeg = false;
    bool bijeenkomstfunctie = false;
    int nrTekort = 0;
    bool operator==(const Tzuigzone&) const = default;
};

struct Calculation {
    // Calculation method and its presets.
    int rekenmethode = 0;
    int stNorm = 0;
    int stSluis = 0;
    int stVR = 0;
    int maxstappen = 0;
    int maxstandtijd = 0;
    // Persons in the model at the start of a run.
    long long glob_personen = 0;

    std::vector<Tuitgang> uitgangen = std::vector<Tuitgang>(1);
    int nruitgangen = 0;

    // Stairwells and phasing.
    std::vector<Ttrappenhuis> trappenhuizen;
    int nrtrappenhuizen = 0;
    std::string glob_trapgebiedstr;
    bool faseringactief = false;

    // Fire-zone sets of the current scenario.
    std::vector<Tbrandbuur> B0buren;
    int nrB0buren = 0;
    std::vector<Tbrandbuur> B20buren;
    int nrB20buren = 0;
    std::vector<Tbrandbuur> B60buren;
    int nrB60buren = 0;
    std::string B0str;
    std::string B20str;
    std::string B60str;
    bool glob_doodeinde = false;

    // Suction network.
    std::vector<Tzuiggebied> zuiggebieden;
    int nrzuiggebieden = 0;
    std::vector<Tzuigverbinding> zuigverbindingen;
    int nrzuigverbindingen = 0;
    std::vector<Tzuigzone> zuigzones;
    int nrzuigzones = 0;
    int brand_zuigzone = 0;
    // Per connection (by index): the zone whose suction connection it is, else 0.
    std::vector<int> zuigzone_verbinding;

    // Run state.
    int tijd = 0;
    int logteller = 0;
    bool globstop = false;
    bool globbreak = false;
    bool globrestrun = false;
    bool glob_2derun = false;
    int single_scenario = -1;
    int nr_scenarios = 0;
    // The share of the scenarios begun, for the progress reports.
    int progress_percent = 0;
    // The block the running scenario stores its results into, looked up once per scenario; without
    // one the store looks up the block of m.brand_Gindex.
    ScenarioBlock* scenario_results = nullptr;
    // Threads for "Alle scenarios": 0 for one per core, 1 for one scenario after the other.
    unsigned scenario_workers = 0;

    // Flags, visited list and tracks of the pull.
    PullCache pull;

    // Switches of the debug panel, with their start values.
    bool cb_restjes = false;
    bool cb_zonetekort = true;
    bool cb_leegbrand = true;
    bool cb_doodeinde = true;
    bool cb_show2derun = true;

    bool operator==(const Calculation&) const = default;
};

} // namespace zob
