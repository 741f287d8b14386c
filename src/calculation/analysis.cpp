/*
 * Prepares a model for a run: it resets person counts, has neighbours, capacities, stairwells,
 * fire zones and suction derived in a fixed order, and ends with the model checks. Results go
 * partly into the records of Model and partly into the lists of Calculation, where later steps
 * pick them up. The remaining functions set the method presets and standing times and look up or
 * list areas by name.
 */
#include "calculation/analysis.h"

#include "calculation/capacities.h"
#include "calculation/checked_access.h"
#include "calculation/fire_zones.h"
#include "calculation/model_checks.h"
#include "calculation/stairwells.h"
#include "calculation/suction.h"

#include <algorithm>

namespace zob {

namespace {

// The first n characters of a UTF-8 text (a character never split).
std::string first_characters(const std::string& text, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        // Continuation bytes look like 10xxxxxx, so only the first byte of a character counts. The
        // cut falls where character n + 1 begins; a text of exactly n characters comes back whole.
        if ((byte & 0xC0) != 0x80) {
            if (count == n)
                return text.substr(0, pos);
            ++count;
        }
    }
    return text;
}

} // namespace

void pre_check(Model& m, Calculation& c, CalculationObserver& observer) {
    c.glob_2derun = false;
    start_personen(m, c);
    find_uitgangen(m, c, observer);
    bereken_buren(m, c, observer);
    bereken_faseertijd(m, c);
    dc_verbindingen(m, c, observer);
    bepaal_trappenhuizen(m, c);
    bepaal_brandgrenzen(m, c);
    bepaal_zuigers(m, c, observer);
    bepaal_zuigzones(m, c);
    bepaal_brandgrenzen(m, c);
    // Needs the suction steps above: a stairwell part with suction connections counts only its
    // upper landing.
    calc_opvangcap(m, c);

    check_uitgang_aanwezig(m, c);
    check_trapverbindingen(m, c);
    check_singletrap(m, c);
    check_trapnietbrandwerend(m, c);
    check_verbinding(m, c);
    check_lossegebieden(m, c);
    check_nivos(m, c);
    check_single_uitgang(m, c);
    check_ontruimingszones(m, c);
}

void pre_check(Model& m, Calculation& c, UserInterface& ui) {
    class Messages : public CalculationObserver {
    public:
        explicit Messages(UserInterface& ui) : ui_(ui) {}
        void progress(const CalculationProgress&) override {}
        bool stopRequested() override { return false; }
        void message(const std::string& text) override { ui_.message(text); }

    private:
        UserInterface& ui_;
    } messages(ui);
    // The capacities report a connection of an unknown type several times over: one box for them all.
    const MessageGroup together(ui);
    pre_check(m, c, messages);
}

void initRekenmodel(Model&, Calculation& c) {
    if (c.rekenmethode < 0 || c.rekenmethode >= static_cast<int>(kRekenmethoden.size()))
        return;
    // Method 2, for example, gives stNorm 1380 and maxstappen 76. bepaal_max_standtijd may fall
    // back on stNorm, so the presets must be in place before it.
    const Rekenmethode& r = kRekenmethoden[static_cast<std::size_t>(c.rekenmethode)];
    c.stNorm = r.stNorm;
    c.stSluis = r.stSluis;
    c.stVR = r.stVR;
    c.maxstappen = r.maxstappen;
}

void bepaal_max_standtijd(Model&, Calculation& c) {
    int hoogste = 0;
    for (int t = 1; t <= c.nrtrappenhuizen; ++t)
        hoogste = std::max(hoogste, checked_at(c.trappenhuizen, t, "trappenhuis").standtijd);
    // Stairwells that all have standing time 0 also lead to stNorm.
    c.maxstandtijd = hoogste == 0 ? c.stNorm : hoogste;
}

void start_personen(Model& m, Calculation& c) {
    c.glob_personen = 0;
    for (int i = 0; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        if (g.deleted)
            continue;
        // The outside starts empty, in the entered count too, so it adds nothing to glob_personen.
        if (i == 0)
            g.personen = 0;
        g.personen_act = g.personen;
        g.s_personen_act = g.personen;
        g.quarantaine = 0;
        g.s_quarantaine = 0;
        c.glob_personen += g.personen;
    }
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        // The s_ counters stay as they are here; within pre_check, dc_verbindingen clears them for
        // live connections.
        v.passheen = 0;
        v.passterug = 0;
    }
}

// Unlike start_personen, this leaves glob_personen alone and also clears the s_ counters, those of
// deleted connections included.
void poppen_reset(Model& m, Calculation&) {
    for (int i = 0; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        if (g.deleted)
            continue;
        if (i == 0)
            g.personen = 0;
        g.personen_act = g.personen;
        g.quarantaine = 0;
        g.s_personen_act = g.personen;
        g.s_quarantaine = 0;
    }
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        TVerbinding& v = verbinding(m, j);
        v.passheen = 0;
        v.passterug = 0;
        v.s_passheen = 0;
        v.s_passterug = 0;
    }
}

void find_uitgangen(Model& m, Calculation& c, CalculationObserver& observer) {
    // One element per exit after position 0, however many connections are exits.
    c.uitgangen.assign(1, Tuitgang{});
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        const TVerbinding& v = verbinding(m, j);
        if (v.deleted || !v.uitgang)
            continue;
        Tuitgang u;
        u.g_index = v.van_index;
        // Computed afresh because pre_check fills dc_heen only later, in dc_verbindingen.
        u.capaciteit = bereken_dc(m, c, observer, j, true);
        u.v_index = j;
        u.nivo = v.nivo;
        c.uitgangen.push_back(u);
    }
    // Position 0 is a placeholder: three exits make four elements and a count of 3.
    c.nruitgangen = static_cast<int>(c.uitgangen.size()) - 1;
}

void check_vultijd(Model& m, Calculation&) {
    std::string namen;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = gebied(m, i);
        if (g.deleted || g.vultijd == 60)
            continue;
        if (!namen.empty())
            namen += ",";
        namen += g.naam;
    }
    const std::string kort = first_characters(namen, 40);
    // first_characters returns fewer bytes only when it has cut, so the dots appear only after a
    // real cut: 45 ASCII characters become 40 plus "...".
    m.globvultijd = kort.size() < namen.size() ? kort + "..." : namen;
}

int get_gebiedindex(const Model& m, const std::string& naam) {
    if (naam.find("zonder brand") != std::string::npos)
        return 0;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = gebied(m, i);
        // With duplicate names the lowest index wins.
        if (!g.deleted && g.naam == naam)
            return i;
    }
    return -1;
}

} // namespace zob
