/*
 * Tests the connections and areas of a model against building rules and records each breach as an
 * issue with a Dutch message. The checks walk the model's lists from position 1, skip deleted
 * connections, and look up the areas at both ends to compare their kind, level, zone or
 * protection. A breach does not end a check, so one connection can yield several issues. Issues
 * carry c.tijd and m.brand_Gindex, so they belong to the moment and scenario of the run. Apart
 * from appending issues, only check_lossegebieden changes the model: it sets the dummy flag of
 * areas.
 */
#include "calculation/model_checks.h"

#include "calculation/checked_access.h"
#include "calculation/type_text.h"
#include "model/issues.h"
#include "util/numbers.h"

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace zob {

namespace {

bool stair(const Tgebied& g) {
    return is_trappenhuis(g.soort);
}
bool is_floor_area(const Tgebied& g) {
    return g.soort == "gebied";
}

// Absolute, so the outcome does not depend on which end is van and which is naar.
double level_difference(const Tgebied& a, const Tgebied& b) {
    return std::fabs(a.nivo - b.nivo);
}

// One live exit is enough; a deleted connection that still has its uitgang flag does not count.
bool has_exit(const Model& m) {
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        const TVerbinding& v = verbinding(m, j);
        if (!v.deleted && v.uitgang)
            return true;
    }
    return false;
}

// Connection j between two areas (both ends above 0).
bool between_areas(const TVerbinding& v) {
    // An end at 0 or below is no area, so checks that compare two areas leave such a connection
    // out.
    return !v.deleted && v.van_index > 0 && v.naar_index > 0;
}

// Areas that are ends of the chosen connections, as flags by area position.
template <class Keep> std::vector<char> connection_ends(const Model& m, Keep keep) {
    // One slot more than there are areas, so that an area position is its own index; slot 0 only
    // catches ends without an area.
    std::vector<char> ends(static_cast<std::size_t>(m.nrgebieden) + 1, 0);
    auto mark = [&ends](int i) {
        // An end outside the list is dropped rather than written past the flags.
        if (i >= 0 && i < static_cast<int>(ends.size()))
            ends[static_cast<std::size_t>(i)] = 1;
    };
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        const TVerbinding& v = verbinding(m, j);
        if (v.deleted || !keep(v))
            continue;
        mark(v.van_index);
        mark(v.naar_index);
    }
    return ends;
}

} // namespace

// Appends a single issue for the whole model, hence 0 for the connection and both areas.
void check_uitgang_aanwezig(Model& m, Calculation& c) {
    if (!has_exit(m))
        add_issue(m, 0, 0, 0, "Geen uitgangen aanwezig in het gebouw!", c.tijd, m.brand_Gindex);
}

// Checks connections between two areas by their type. A "trap" in either direction takes its own
// branch and ends there; otherwise "vide" goes before "hellingbaan", and the rule for two
// stairwell parts comes last.
void check_trapverbindingen(Model& m, Calculation& c) {
    for (int p = 1; p <= m.nrverbindingen; ++p) {
        const TVerbinding& v = verbinding(m, p);
        if (!between_areas(v))
            continue;
        const int ai = v.van_index;
        const int bi = v.naar_index;
        const Tgebied& a = gebied(m, ai);
        const Tgebied& b = gebied(m, bi);
        // The types of both directions taken as one text: none of the words searched holds a blank, so
        // none can span the two.
        const auto types = [&v](std::string_view woord) {
            return contains(v.typeheen, woord) || contains(v.typeterug, woord);
        };
        const double d = level_difference(a, b);
        // Zone "-1" on either end lifts this rule: "1" against "2" is reported, "-1" against "2"
        // is not. The tests below still run after a report.
        if ((types("trap") || types("vide")) && a.ontruimingszone != b.ontruimingszone &&
            a.ontruimingszone != "-1" && b.ontruimingszone != "-1")
            add_issue(m, p, 0, 0,
                      "Open trap of vide " + v.naam +
                          " mag alleen twee gebieden in dezelfde ontruimingszone verbinden ",
                      c.tijd, m.brand_Gindex);
        if (types("trap")) {
            // One direction with "trap" brought us here; both must have it, so "trap" one way and
            // "deur" the other is reported.
            if (!(contains(v.typeheen, "trap") && contains(v.typeterug, "trap")))
                add_issue(m, p, 0, 0,
                          "Verbinding type \"trap\" " + v.naam +
                              " moet in beide richtingen van het type \"trap\" zijn",
                          c.tijd, m.brand_Gindex);
            // The minimum height holds only when a stairwell part is involved; the 6 m maximum
            // holds in both branches. A difference of 1.5 m between two plain areas therefore
            // passes here, but is reported once either end is a stairwell part.
            if (stair(a) || stair(b)) {
                // The limit lies just under 2.1 so that a difference of 2.1 that comes out
                // slightly low in floating point still passes; 2.09 is reported.
                if (d < 2.099)
                    add_issue(m, p, ai, bi,
                              "Nivo verschil tussen trapdelen " + a.naam + " en " + b.naam +
                                  "verbonden door " + v.naam + " is kleiner dan 2,1m",
                              c.tijd, m.brand_Gindex);
                // The same kind of margin upwards: 6.0 passes, 6.01 is reported.
                if (d > 6.00099)
                    add_issue(m, p, ai, bi,
                              "Nivo verschil tussen trapdelen " + a.naam + " en " + b.naam +
                                  "verbonden door " + v.naam + " is groter dan 6 m",
                              c.tijd, m.brand_Gindex);
            } else if (d > 6.00099) {
                add_issue(m, p, ai, bi,
                          "Nivo verschil tussen " + a.naam + " en " + b.naam + "verbonden door " + v.naam +
                              " is groter dan 6 m",
                          c.tijd, m.brand_Gindex);
            }
            // Needed for the stairwell rule below, which demands a "trap" and would otherwise
            // report connections that already are one.
            continue;
        }
        if (types("vide")) {
            if (!(contains(v.typeheen, "vide") && contains(v.typeterug, "vide")))
                add_issue(m, p, 0, 0,
                          "Verbinding type \"vide\" " + v.naam +
                              " moet in beide richtingen van het type \"vide\" zijn",
                          c.tijd, m.brand_Gindex);
        } else if (types("hellingbaan")) {
            if (!(contains(v.typeheen, "hellingbaan") && contains(v.typeterug, "hellingbaan")))
                add_issue(m, p, 0, 0,
                          "Verbinding type \"hellingbaan\" " + v.naam +
                              " moet in beide richtingen van het type \"hellingbaan\" zijn",
                          c.tijd, m.brand_Gindex);
            // Exactly 1.0 m still passes; there is no margin on this limit.
            if (d > 1.0)
                add_issue(m, p, ai, bi,
                          "Nivo verschil tussen " + a.naam + " en " + b.naam + "is > 1 m  : " + v.naam +
                              " mag geen type \"hellingbaan\" zijn",
                          c.tijd, m.brand_Gindex);
        }
        // Reached only when neither direction has "trap", so two stairwell parts joined here
        // always break the rule.
        if (stair(a) && stair(b)) {
            add_issue(m, p, ai, bi,
                      "Verbindingstype van verbinding " + v.naam + " tussen trappenhuis-delen " + a.naam +
                          " en " + b.naam + " moet een trap zijn ",
                      c.tijd, m.brand_Gindex);
            // Each direction is held against the stair width of the area it leaves: heen against
            // the van area, terug against the naar area. One direction being too wide is enough.
            if (v.breedheen > a.Tbreed_corr || v.breedterug > b.Tbreed_corr)
                add_issue(m, p, 0, 0,
                          "Verbindingstrap " + v.naam + " tussen trappenhuis-delen " + a.naam + " en " +
                              b.naam + " is breder dan de trap in de trappehuisdelen ",
                          c.tijd, m.brand_Gindex);
        }
    }
}

// Makes two passes: the first finds a second stair between the same two areas, the second finds
// exits on a stairwell part marked as an end piece.
void check_singletrap(Model& m, Calculation& c) {
    // Pairs of areas already joined by a stair, stored in the direction in which they were met.
    std::set<std::pair<int, int>> paren;
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        const TVerbinding& v = verbinding(m, i);
        if (v.deleted || v.uitgang || !contains(v.typeheen, "trap"))
            continue;
        const int a = v.van_index;
        const int b = v.naar_index;
        // Both orders are looked up, as a stair from 3 to 5 and one from 5 to 3 join the same
        // areas. With those as connections 1 and 2, only connection 2 is reported; the first of a
        // pair never is.
        if (paren.count({a, b}) != 0 || paren.count({b, a}) != 0)
            add_issue(m, i, 0, 0,
                      "Trap " + v.naam + " is niet de enige (trap-)verbinding tussen  " + gebied(m, a).naam +
                          " en " + gebied(m, b).naam,
                      c.tijd, m.brand_Gindex);
        paren.insert({a, b});
    }
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        const TVerbinding& v = verbinding(m, i);
        if (v.deleted || !v.uitgang)
            continue;
        const Tgebied& a = gebied(m, v.van_index);
        // Only the van end is looked at, as the area the exit belongs to.
        if (a.trapeinde == "JA" && stair(a))
            add_issue(m, i, v.van_index, 0,
                      "Trap gedeelte " + a.naam + " is een eindstuk, maar zit ook aan een uitgang ", c.tijd,
                      m.brand_Gindex);
    }
}

// An open connection cannot hold back fire, so a "vide" must have "geen" as its brandwh. Any other
// text is reported, an empty one included.
void check_trapnietbrandwerend(Model& m, Calculation& c) {
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        const TVerbinding& v = verbinding(m, i);
        if (v.deleted || !contains(v.typeheen, "vide") || v.brandwh == "geen")
            continue;
        add_issue(m, i, 0, 0,
                  "Open verbinding (vide) " + v.naam + "tussen " + gebied(m, v.van_index).naam + " en " +
                      gebied(m, v.naar_index).naam + " mag geen brandwerendheid hebben.",
                  c.tijd, m.brand_Gindex);
    }
}

// Checks each live connection on its own: its ends, fire resistance, exit type and widths. These
// tests are independent, so their issues add up.
void check_verbinding(Model& m, Calculation& c) {
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        const TVerbinding& v = verbinding(m, j);
        if (v.deleted)
            continue;
        const int a = v.van_index;
        const int b = v.naar_index;
        // The van end must be an area. The naar end may be missing only for an exit, and when
        // present it must differ from the van end.
        if (a < 1 || (b < 1 && !v.uitgang) || (b >= 1 && a == b))
            add_issue(m, j, 0, 0,
                      "Verbinding " + v.naam + " is niet (goed) aan verschillende gebieden gekoppeld ",
                      c.tijd, m.brand_Gindex);
        const Tgebied& ga = gebied(m, a);
        const Tgebied& gb = gebied(m, b);
        // True when one end has the given beschermdVR and the other is a floor area with "NEE",
        // whichever way round. With route "JA", an end "JA" against a floor area "NEE" matches;
        // "JA" against "EXTRA" does not.
        auto scheidt = [&](const char* route) {
            return (ga.beschermdVR == route && is_floor_area(gb) && gb.beschermdVR == "NEE") ||
                   (gb.beschermdVR == route && is_floor_area(ga) && ga.beschermdVR == "NEE");
        };
        if (v.brandwh == "geen" && scheidt("JA"))
            add_issue(m, j, 0, 0,
                      "Verbinding " + v.naam +
                          " tussen (verblijfs)gebied en beschermde VR moet brandwerend zijn ",
                      c.tijd, m.brand_Gindex);
        // Stricter than the "JA" rule above: "B20" is enough there but not for "EXTRA".
        if ((v.brandwh == "geen" || v.brandwh == "B20") && scheidt("EXTRA"))
            add_issue(
                m, j, 0, 0,
                "Verbinding " + v.naam +
                    " tussen (verblijfs)gebied en extra beschermde VR moet minimaal B30 brandwerend zijn ",
                c.tijd, m.brand_Gindex);
        if (v.uitgang && contains(v.typeheen, "vide"))
            add_issue(m, j, 0, 0, "Vide mag geen uitgang zijn (niet met buiten verbonden zijn): " + v.naam,
                      c.tijd, m.brand_Gindex);
        // The small margin keeps rounding noise around zero from counting as negative.
        if (v.breedheen < -0.00001 || v.breedterug < -0.00001)
            add_issue(m, j, 0, 0, "Negatieve breedte van verbinding " + v.naam + " is niet toegestaan ",
                      c.tijd, m.brand_Gindex);
        // A width of 0 passes, as do values within the margin around it; 0.3 is reported and 0.5
        // passes. The terug width is tested separately below.
        if (v.breedheen > 0.00001 && v.breedheen < 0.49999)
            add_issue(m, j, 0, 0,
                      "Breedte \"heen\" van verbinding " + v.naam + " is kleiner dan " +
                          format_float(0.5, "0.00"),
                      c.tijd, m.brand_Gindex);
        if (v.breedterug > 0.00001 && v.breedterug < 0.49999)
            add_issue(m, j, 0, 0,
                      "Breedte \"terug\" van verbinding " + v.naam + " is kleiner dan " +
                          format_float(0.5, "0.00"),
                      c.tijd, m.brand_Gindex);
    }
    // The same test as check_uitgang_aanwezig with another text, so a model without exits gets
    // both entries when both checks run.
    if (!has_exit(m))
        add_issue(m, 0, 0, 0, "Geen uitgangen aanwezig. Berekening afgebroken!", c.tijd, m.brand_Gindex);
}

// Finds areas that no connection reaches. Empty ones are flagged as dummy without an issue; those
// with persons are reported.
void check_lossegebieden(Model& m, Calculation& c) {
    // Exits are kept too, so an area whose only connection leads outside counts as connected.
    const std::vector<char> verbonden = connection_ends(m, [](const TVerbinding&) { return true; });
    const std::vector<char> trapverbonden =
        connection_ends(m, [](const TVerbinding& v) { return contains(v.typeheen, "trap"); });
    for (int j = 1; j <= m.nrgebieden; ++j) {
        Tgebied& g = gebied(m, j);
        if (g.deleted)
            continue;
        // Reset first, so an area connected since an earlier run loses its old flag.
        g.dummy = false;
        if (!verbonden[static_cast<std::size_t>(j)]) {
            if (g.personen < 1)
                g.dummy = true;
            else
                add_issue(
                    m, 0, j, 0,
                    "Gebied " + g.naam +
                        " is niet verbonden met een ander gebied/buiten, maar er zijn wel pers. aanwezig ",
                    c.tijd, m.brand_Gindex);
        }
        // Independent of the test above: an empty stairwell part without connections becomes a
        // dummy and is also reported here.
        if (stair(gebied(m, j)) && !trapverbonden[static_cast<std::size_t>(j)])
            add_issue(m, 0, j, 0,
                      "Trap gebied " + gebied(m, j).naam + " is niet verbonden met een andere verdieping ",
                      c.tijd, m.brand_Gindex);
    }
}

// Compares the levels at both ends with the connection's type. The rules overlap: two flat areas
// 1.5 m apart joined by "deur" both ways break the 1 m rule and the 0.21 m rule, giving two
// issues; at 0.5 m only the latter applies.
void check_nivos(Model& m, Calculation& c) {
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        const TVerbinding& v = verbinding(m, i);
        if (!between_areas(v))
            continue;
        const int ai = v.van_index;
        const int bi = v.naar_index;
        const Tgebied& a = gebied(m, ai);
        const Tgebied& b = gebied(m, bi);
        const double d = level_difference(a, b);
        const bool geenTrapdeel = !stair(a) && !stair(b);
        // A filled hellend on either end lifts the 1 m and 0.21 m rules for flat areas, but not
        // the one between a floor area and a stairwell.
        const bool geenHelling = a.hellend.empty() && b.hellend.empty();
        if (geenTrapdeel && d > 1.0 && geenHelling && !contains(v.typeheen, "trap") &&
            !contains(v.typeheen, "vide"))
            add_issue(m, i, 0, 0,
                      "Verbinding " + v.naam + " tussen vlakke gebieden met hoogteverschil groter dan 1 m (" +
                          a.naam + " en " + b.naam + ") moet een trap of vide zijn",
                      c.tijd, m.brand_Gindex);
        // Practically equal levels leave nothing for a stair to climb, so "trap" in either
        // direction is reported.
        if (geenTrapdeel && d < 0.00001 && (contains(v.typeheen, "trap") || contains(v.typeterug, "trap")))
            add_issue(m, i, 0, 0,
                      "Verbindingstype van verbinding " + v.naam + " tussen gebieden op hetzelfde nivo (" +
                          a.naam + " en " + b.naam + ") mag geen (open) trap zijn",
                      c.tijd, m.brand_Gindex);
        // Holds whatever the connection's type and whether or not an area slopes.
        if (((is_floor_area(a) && stair(b)) || (stair(a) && is_floor_area(b))) && d > 0.21)
            add_issue(m, i, ai, bi,
                      "Nivo verschil via verbinding " + v.naam +
                          " tussen een gebied en een trappenhuis is te groot (> 0,21 m)",
                      c.tijd, m.brand_Gindex);
        if (d > 0.21 && !contains(v.typeheen, "trap") && !contains(v.typeterug, "hellingbaan") &&
            !contains(v.typeterug, "vide") && geenHelling)
            add_issue(m, i, ai, bi,
                      "Nivo verschil tussen vlakke gebieden via " + v.naam +
                          " (> 0.21 m) moet door een trap/hellingbaan/vide worden overbrugd",
                      c.tijd, m.brand_Gindex);
    }
}

// Counts first and reports afterwards, so an area with three exits gets one issue that names the
// number instead of one per exit.
void check_single_uitgang(Model& m, Calculation& c) {
    std::vector<int> aantal(static_cast<std::size_t>(m.nrgebieden) + 1, 0);
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        const TVerbinding& v = verbinding(m, j);
        // The range test guards the index below; an exit without a valid van area is not counted.
        if (!v.deleted && v.uitgang && v.van_index >= 1 && v.van_index <= m.nrgebieden)
            aantal[static_cast<std::size_t>(v.van_index)] += 1;
    }
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const int n = aantal[static_cast<std::size_t>(i)];
        if (n >= 2)
            add_issue(m, 0, i, 0,
                      "Per gebied max. 1 uitgang toegestaan: " + gebied(m, i).naam + " heeft " +
                          std::to_string(n) + " uitgangen!" + " Combineer meerdere uitgangen",
                      c.tijd, m.brand_Gindex);
    }
}

// Applies only when both ends are floor areas. Unlike the stair rule in check_trapverbindingen,
// zone "-1" is not exempt: "-1" against "2" is reported.
void check_ontruimingszones(Model& m, Calculation& c) {
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        const TVerbinding& v = verbinding(m, j);
        if (!between_areas(v))
            continue;
        const Tgebied& a = gebied(m, v.van_index);
        const Tgebied& b = gebied(m, v.naar_index);
        if (is_floor_area(a) && is_floor_area(b) && a.ontruimingszone != b.ontruimingszone)
            add_issue(m, j, v.naar_index, v.van_index,
                      "Direct verbonden gebieden " + a.naam + " en " + b.naam +
                          " moeten deel uitmaken van dezelfde ontruimingszone!",
                      c.tijd, m.brand_Gindex);
    }
}

} // namespace zob
