/*
 * Turns the type texts, widths and level differences of connections into flows in persons per
 * second, and those into whole persons per time step; it also sets how many persons each area can
 * receive. rule_of sorts a type text into a rule and capacity applies that rule to one direction,
 * which feeds the neighbour lists, the connection records and bereken_dc alike. pre_rekenen reads
 * the flows that dc_verbindingen stored, so it must run after it. An unknown type only gives a
 * message and flow 0, while a number too large to use stops the calculation with an error.
 */
#include "calculation/capacities.h"

#include "calculation/calc_error.h"
#include "calculation/checked_access.h"
#include "calculation/time_steps.h"
#include "calculation/type_text.h"
#include "calculation/whole_numbers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace zob {

namespace {

// Capacity of a width at a rate in persons per metre per minute, formed in extended precision.
double per_minute(double breed, int rate) {
    // A width of 0.9 m at rate 90 gives 0.9 × 90 / 60 = 1.35 persons per second.
    return static_cast<double>(static_cast<long double>(breed) * rate / 60.0L);
}

void report_unknown_type(CalculationObserver& observer, int j, const TVerbinding& v, bool heen) {
    if (heen)
        observer.message("geen correct deurtype gevonden bij verbinding " + std::to_string(j) + " " + v.naam +
                         " " + v.typeheen + " " + v.typeterug);
    else
        observer.message("geen deurtype gevonden bij verbinding " + std::to_string(j) + " " + v.naam);
}

// Door against the escape direction: the run cap and the door cap of one direction.
void cap_door_against_escape(const std::string& type, int& maxpass, int& tvidd) {
    // The run cap is only ever lowered, while the door cap is set outright: with "bestaand" a run
    // cap of 50 stays 50 and tvidd becomes 60. A "tegen" text with neither word changes nothing.
    if (!contains(type, "tegen"))
        return;
    if (contains(type, "bestaand")) {
        maxpass = std::min(maxpass, 60);
        tvidd = 60;
    } else if (contains(type, "nieuw")) {
        maxpass = std::min(maxpass, 37);
        tvidd = 37;
    }
}

// The run cap of a door against the escape direction, restored from the entered cap.
void reset_door_against_escape_cap(const std::string& type, int maxpers, int& maxpass) {
    if (!contains(type, "tegen"))
        return;
    // Starts from the entered cap, so whatever maxpass held before is discarded. With "nieuw", an
    // entered 100 gives 37 and an entered 20 stays 20.
    int cap = maxpers;
    if (contains(type, "bestaand"))
        cap = std::min(cap, 60);
    if (contains(type, "nieuw"))
        cap = std::min(cap, 37);
    maxpass = cap;
}

// Persons per step through one direction; a width whose flow by the end of the longest run is no whole
// number stops the calculation.
int per_step(const Model& m, const Calculation& c, const TVerbinding& v, bool heen) {
    const double dc = heen ? v.dc_heen : v.dc_terug;
    // The test covers the flow summed over the longest run, not just one step, so a width that
    // passes here also gives a usable number for a single step.
    const int langsteRun = m.tijdstap * std::max(kStappenEersteRun, c.maxstappen);
    if (!fits_int(static_cast<long double>(langsteRun) * dc + 0.00001L))
        throw CalculationError("De capaciteit van verbinding " + v.naam +
                               " is niet te berekenen: controleer \"Breedte [m] (" +
                               (heen ? "heen" : "terug") + ")\"");
    // The small addition keeps a product that rounding left just below a whole number from losing
    // a person: 44.9999999 gives 45, while 40.5 still gives 40.
    return trunc_int(m.tijdstap * dc + 0.00001);
}

// A receiving capacity is a whole number of persons; a deleted area takes part in nothing.
double receiving(const Tgebied& g, long double capaciteit) {
    // A usable number is returned for a deleted area as well; only an unusable one becomes 0
    // there, where a live area raises the error.
    if (fits_int(capaciteit))
        return static_cast<double>(capaciteit);
    if (g.deleted)
        return 0;
    if (is_trappenhuis(g.soort))
        throw CalculationError("De opvangcapaciteit van trappenhuisdeel " + g.naam +
                               " is niet te berekenen: controleer \"Gecorr. breedte trap [m]\", \"Aantal "
                               "treden\" en de bordessen");
    throw CalculationError(
        "De opvangcapaciteit van gebied " + g.naam +
        " is niet te berekenen: controleer \"Opvang opp [m2]\" en \"Opvangcap. (pers/m2)\"");
}

// The capacity rule of a passage type text: the first of the tests in rule_of that the text meets.
struct Rule {
    // Per37 is a fixed flow whatever the width, Tegen and Rate go by width, Trap by width and
    // level difference, and Vide lets nobody through.
    enum Kind { Per37, Tegen, Trap, Rate, Vide, Unknown } kind;
    // Persons per metre per minute, for Tegen and Rate.
    int rate = 0;
};

// The order of the tests decides when a text meets several: one with both "tegen" and "enkele
// deur" gets 90, not 110, and "37/min" beats everything. Moving a test changes the capacities of
// such texts.
Rule rule_of(const std::string& type) {
    if (contains(type, "37/min"))
        return {Rule::Per37};
    if (contains(type, "tegen"))
        return {Rule::Tegen, 90};
    if (contains(type, "trap"))
        return {Rule::Trap};
    if (contains(type, "ruimte") || contains(type, "dubbele deur"))
        return {Rule::Rate, 90};
    if (contains(type, "enkele deur"))
        return {Rule::Rate, 110};
    if (contains(type, "doorgang (45 p/m.min)"))
        return {Rule::Rate, 45};
    if (contains(type, "doorgang (90 p/m.min)"))
        return {Rule::Rate, 90};
    if (contains(type, "andere doorgang"))
        return {Rule::Rate, 135};
    if (contains(type, "vide"))
        return {Rule::Vide};
    if (contains(type, "hellingbaan"))
        return {Rule::Rate, 90};
    return {Rule::Unknown};
}

// The rules of both directions. Most connections have one type text for both, and then it is
// recognised once: every analysis of every scenario forms the capacities of all connections anew.
std::pair<Rule, Rule> rules_of(const TVerbinding& v) {
    const Rule heen = rule_of(v.typeheen);
    return {heen, v.typeterug == v.typeheen ? heen : rule_of(v.typeterug)};
}

// Whether the type text may hold "tegen": every rule but the first is met only by texts without it.
bool may_be_against_escape(const Rule& r) {
    return r.kind == Rule::Per37 || r.kind == Rule::Tegen;
}

double capacity(Model& m, Calculation& c, CalculationObserver& observer, int verbinding, bool heen,
                const Rule& rule) {
    // The parameter hides the function of the same name, hence the qualified call.
    const TVerbinding& v = zob::verbinding(m, verbinding);
    const double w = heen ? v.breedheen : v.breedterug;
    switch (rule.kind) {
    case Rule::Per37:
        return static_cast<double>(37.0L / 60.0L);
    case Rule::Trap:
        // A stair 1.2 m wide between levels 3 m apart carries 1.2 × 0.75 = 0.9 persons per second.
        return static_cast<double>(static_cast<long double>(w) * calc_trap_45_90(m, c, verbinding));
    case Rule::Tegen:
    case Rule::Rate:
        return per_minute(w, rule.rate);
    case Rule::Vide:
        return 0;
    case Rule::Unknown:
        break;
    }
    report_unknown_type(observer, verbinding, v, heen);
    return 0;
}

} // namespace

double calc_trap_45_90(Model& m, Calculation&, int verbinding) {
    const TVerbinding& v = zob::verbinding(m, verbinding);
    // A negative index means an end without an area, which gets the middle rate instead of an
    // error. Index 0, the outside, does count with its level.
    if (v.van_index < 0 || v.naar_index < 0)
        return 0.75;
    const double d = std::fabs(gebied(m, v.van_index).nivo - gebied(m, v.naar_index).nivo);
    // The margin keeps a difference of exactly 1 m in this class when subtracting the levels
    // leaves it slightly larger; the 4 m limit works the same way.
    if (d < 1.00001)
        return 1.5;
    if (d < 4.00001)
        return 0.75;
    // Falls in a straight line from 0.75 at 4 m, so it joins the class above without a jump; 6 m
    // gives 2 × 0.25 × 45 / 60 = 0.375. The lower limit takes over just before 8 m, where the line
    // would reach zero and then turn negative.
    double r = (8 - d) * 0.25 * 45 / 60;
    if (r < 0.034)
        r = 0.034;
    return r;
}

double bereken_dc(Model& m, Calculation& c, CalculationObserver& observer, int verbinding, bool heen) {
    const TVerbinding& v = zob::verbinding(m, verbinding);
    // Tested before the type text is looked at, so a deleted connection gives no message about an
    // unknown type.
    if (v.deleted)
        return 0;
    return capacity(m, c, observer, verbinding, heen, rule_of(heen ? v.typeheen : v.typeterug));
}

void bereken_buren(Model& m, Calculation& c, CalculationObserver& observer) {
    for (int i = 0; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        g.nrburen = 0;
        // Position 0 stays unused. Deleted areas are emptied too, so no old neighbours survive in
        // them.
        g.buren.assign(1, Tbuur{});
    }
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        const TVerbinding& v = verbinding(m, j);
        // Index 0 is the outside, so a connection to it makes no neighbours.
        if (v.deleted || v.van_index < 1 || v.naar_index < 1)
            continue;
        if (v.van_index > m.nrgebieden || v.naar_index > m.nrgebieden)
            continue;
        Tgebied& van = gebied(m, v.van_index);
        Tgebied& naar = gebied(m, v.naar_index);
        if (van.deleted || naar.deleted)
            continue;
        const auto [heen, terug] = rules_of(v);
        const double dcTerug = capacity(m, c, observer, j, false, terug);
        const double dcHeen = capacity(m, c, observer, j, true, heen);
        auto append = [j](Tgebied& owner, const Tgebied& other, int otherIndex, bool heen, double dc) {
            // nrburen is raised first because the new neighbour goes to that position; it is the
            // number to loop by, as the list also holds the unused position 0.
            owner.nrburen += 1;
            grow_ahead(owner.buren, owner.nrburen, 5, 10);
            Tbuur& b = owner.buren[static_cast<std::size_t>(owner.nrburen)];
            b = Tbuur{};
            b.g_index = otherIndex;
            b.v_index = j;
            b.heen = heen;
            b.dc = dc;
            // Judges the area at the other end, not the owner of the list.
            b.trappenhuis = is_trappenhuis(other.soort) && other.trapeinde == "NEE";
        };
        // Each list holds inflow, so the directions cross over. For a connection from 2 to 5, area
        // 2 gets neighbour 5 with the terug capacity, and area 5 gets neighbour 2 with the heen
        // capacity.
        append(van, naar, v.naar_index, false, dcTerug);
        append(naar, van, v.van_index, true, dcHeen);
    }
}

void dc_verbindingen(Model& m, Calculation& c, CalculationObserver& observer) {
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        TVerbinding& v = verbinding(m, i);
        if (v.deleted) {
            // It carries nobody, whatever it could carry before it was deleted.
            v.dc_heen = 0;
            v.dc_terug = 0;
            continue;
        }
        // An end outside the area list stops the run here with a CalculationError, whereas
        // bereken_buren skips such a connection.
        v.hoogteVerschil = std::fabs(gebied(m, v.van_index).nivo - gebied(m, v.naar_index).nivo);
        v.heenleeg = false;
        v.terugleeg = false;
        // The entered caps must be copied before the door caps are applied below, which lower
        // these values.
        v.maxpassheen = v.maxpersheen;
        v.maxpassterug = v.maxpersterug;
        v.tviddheen = 9999;
        v.tviddterug = 9999;
        v.passheen = 0;
        v.passterug = 0;
        v.s_passheen = 0;
        v.s_passterug = 0;
        const auto [heen, terug] = rules_of(v);
        v.dc_heen = capacity(m, c, observer, i, true, heen);
        v.dc_terug = capacity(m, c, observer, i, false, terug);
        if (may_be_against_escape(heen))
            cap_door_against_escape(v.typeheen, v.maxpassheen, v.tviddheen);
        if (may_be_against_escape(terug))
            cap_door_against_escape(v.typeterug, v.maxpassterug, v.tviddterug);
        // Comes last so that its zeros override the caps set above. The heen text alone decides
        // for both directions.
        if (contains(v.typeheen, "vide")) {
            v.maxpassheen = 0;
            v.maxpassterug = 0;
            v.tviddheen = 0;
            v.tviddterug = 0;
        }
    }
}

void pre_rekenen(Model& m, Calculation& c) {
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        TVerbinding& v = verbinding(m, i);
        // Deleted connections need no test: dc_verbindingen set their flows to 0, which gives 0
        // persons per step.
        v.dt_maxpassheen = per_step(m, c, v, true);
        v.dt_maxpassterug = per_step(m, c, v, false);
        reset_door_against_escape_cap(v.typeheen, v.maxpersheen, v.maxpassheen);
        reset_door_against_escape_cap(v.typeterug, v.maxpersterug, v.maxpassterug);
    }
    for (int i = 1; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        if (g.deleted)
            continue;
        g.plekvrij = false;
        g.quarantaine = 0;
        if (!is_trappenhuis(g.soort))
            g.trapeinde = "NEE";
    }
}

void calc_opvangcap(Model& m, Calculation&) {
    // The outside gets a fixed, very large capacity instead of one derived from its surface.
    gebied(m, 0).opvangcapaciteit = 999999;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        Tgebied& g = gebied(m, i);
        if (!is_trappenhuis(g.soort)) {
            // Part of a person does not count: 4 persons per m2 on 10.3 m2 gives 41.2, stored as
            // 41.
            g.opvangcapaciteit =
                receiving(g, std::trunc(static_cast<long double>(g.Uopvangcapaciteit * g.oppervlakte)));
        } else if (g.zuiggebied_index > 0 && g.nrzuigverbindingen > 0) {
            // Only the upper landing counts here, at 4 persons per m2, without treads or
            // intermediate landing: 2.6 m2 gives 10.4, so 10.
            g.opvangcapaciteit = receiving(g, round_half_even(4 * g.ToppBovenbordes));
        } else {
            // Up to 1.10 m wide, each tread counts for half a person; beyond that the corrected
            // width counts. With 20 treads this is 10 on a narrow stair and 20 × 1.2 × 0.9 = 21.6
            // at a corrected 1.2 m, before the landings are added and the sum is rounded.
            const double treden = g.Tbreed <= 1.10001 ? g.Treden * 0.5 : g.Treden * g.Tbreed_corr * 0.9;
            g.opvangcapaciteit =
                receiving(g, round_half_even(treden + 4 * (g.ToppBovenbordes + g.ToppTussenbordes)));
        }
        g.pers_GE200 = false;
    }
}

} // namespace zob
