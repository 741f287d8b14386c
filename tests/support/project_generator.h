#pragma once

#include "model/model.h"
#include "model/projectfile.h"
#include "support/model_builder.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// Generated projects for round-trip tests: records filled the way the program's input paths fill them
// (the side panel, "Sneltrap", the drawing, the floor-plan import, the label prompt, the description and
// the view settings), each field drawn from the values those paths let through, their extremes included.
// Texts stay within Windows-1252 and hold no line break, which the file cannot keep.

namespace zob::test {

class ExtremeValues {
public:
    explicit ExtremeValues(std::uint32_t seed) : rng_(seed) {}

    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T> const T& pick(const std::vector<T>& values) { return values[below(int(values.size()))]; }

    // Any real a field can hold: typed with up to three decimals or in full, from the drawing, or the
    // largest and smallest a double takes.
    double real() {
        static const std::vector<double> extremes = {0.0,
                                                     -0.0,
                                                     0.5,
                                                     2.5,
                                                     -12.125,
                                                     1e-9,
                                                     4.9e-9,
                                                     123456.789,
                                                     -98765.4321,
                                                     1.0 / 3.0,
                                                     67108864.123456789,
                                                     9007199254740993.0,
                                                     1e22,
                                                     -1e300,
                                                     std::numeric_limits<double>::max(),
                                                     std::numeric_limits<double>::lowest(),
                                                     std::numeric_limits<double>::denorm_min(),
                                                     std::numeric_limits<double>::min()};
        if (chance(30))
            return std::uniform_real_distribution<double>(-1e6, 1e6)(rng_);
        return pick(extremes);
    }
    // Surfaces, widths and text heights: the side panel and "Sneltrap" refuse negatives.
    double non_negative() {
        const double v = real();
        return v < 0 ? -v : v;
    }
    // Persons and steps: 0 up to the largest integer a field takes.
    int count() { return pick(std::vector<int>{0, 1, 20, 75, 9999, INT_MAX}); }
    // Integers the file stores as they are: ids, indices, capacities, caps.
    int integer() { return pick(std::vector<int>{0, 1, -1, 4, 9999, 123456789, INT_MAX, INT_MIN}); }

    std::string text() {
        static const std::vector<std::string> texts = {
            "",
            "x",
            "BG1",
            "V1_1 ",
            " ingesprongen",
            "1,5 en 2.5",
            "rect",
            "poly",
            "versie:X9",
            std::string(15, 'a'),
            std::string(16, 'b'),
            "\xe2\x82\xac \xc5\xa0\xc5\xbe\xc5\xb8 \xc2\xb0\xc2\xb1\xc2\xb2 \xc3\x80\xc3\xbf\xc3\x86",
            "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d",
            std::string(5000, 'L'),
        };
        return pick(texts);
    }

    std::mt19937& rng() { return rng_; }

private:
    std::mt19937 rng_;
};

struct GeneratedProject {
    Model model;
    ProjectData project;
};

inline const std::vector<std::string>& passage_types() {
    static const std::vector<std::string> types = {
        "deur tegen vluchtri.(bestaand)", "deur tegen vluchtri.(nieuw)", "deur tegen vluchtri.(37/min)",
        "ruimte / gang", "dubbele deur (< 135°)", "enkele deur (< 135°)", "trap (aantrede > 0.17m)",
        "hellingbaan (max 1:20)", "vide (open verbinding)", "doorgang (45 p/m.min)", "doorgang (90 p/m.min)",
        "andere doorgang", "opentrap", "-", ""};
    return types;
}

inline void fill_area(ExtremeValues& v, Tgebied& g) {
    g.naam = v.text();
    g.soort = v.chance(50) ? "gebied" : "trappenhuis";
    g.id = v.integer();
    g.personen = v.count();
    if (v.chance(30)) {
        // "Sneltrap" makes its locks and stairwell parts as rectangles, 10 by 10 m, side by side for as
        // long as the program runs.
        set_rectangle(g, std::uniform_real_distribution<double>(-1e7, 1e7)(v.rng()), v.pick(std::vector<double>{37, -1e6}),
                      v.pick(std::vector<double>{10, 0, 1234.5678}), v.pick(std::vector<double>{10, 0}));
    } else {
        g.lctype = "poly";
        g.nr_vertex = v.below(7);
        g.vertices.assign(static_cast<std::size_t>(g.nr_vertex) + 5, Tvertex{});
        for (int j = 1; j <= g.nr_vertex; ++j)
            g.vertices[j] = {v.real(), v.real()};
    }
    g.text_dx = v.real();
    g.text_dy = v.real();
    g.lc_textangle = v.real();
    g.oppervlakte = v.non_negative();
    g.nivo = v.real();
    g.ontruimingszone = v.pick(std::vector<std::string>{"0", "-1", "2", ""});
    g.opvangcapaciteit = v.non_negative();
    g.ToppBovenbordes = v.non_negative();
    g.ToppTussenbordes = v.non_negative();
    g.Tbreed = v.non_negative();
    g.Tbreed_corr = v.non_negative();
    g.Treden = v.count();
    g.deleted = v.chance(10);
    g.moved = v.chance(10);
    g.bijeenkomstfunctie = v.pick(std::vector<std::string>{"NEE", "JA", ""});
    g.vultijd = v.pick(std::vector<int>{60, 90, 120, 150, 180, 210});
    g.hellend = v.pick(std::vector<std::string>{"NEE", "JA"});
    g.Uopvangcapaciteit = v.integer();
    g.beschermdVR = v.pick(std::vector<std::string>{"NEE", "JA", ""});
    g.vvr = v.pick(std::vector<std::string>{"NEE", "JA", ""});
    // The side panel sets the stair-end mark; the reader leaves it to the next run.
    g.trapeinde = v.pick(std::vector<std::string>{"NEE", "JA"});
}

inline void fill_connection(ExtremeValues& v, TVerbinding& c) {
    c.naam = v.text();
    c.soort = v.pick(std::vector<std::string>{"verbinding", "uitgang", ""});
    c.viewid = v.integer();
    c.van_index = v.integer();
    c.naar_index = v.integer();
    c.lc_X0 = v.real();
    c.lc_X1 = v.real();
    c.lc_Y0 = v.real();
    c.lc_Y1 = v.real();
    c.text_dx = v.real();
    // A new connection's text offset follows the view settings' text size, up to the largest integer.
    c.text_dy = v.chance(20) ? INT_MAX / 10.0 : v.real();
    c.lc_textangle = v.real();
    c.breedheen = v.non_negative();
    c.breedterug = v.non_negative();
    c.dc_heen = v.real();
    c.dc_terug = v.real();
    c.brandwh = v.pick(std::vector<std::string>{"geen", "B20", "B30", "B60", "-", ""});
    c.typeheen = v.pick(passage_types());
    c.typeterug = v.pick(passage_types());
    c.uitvoering = v.text();
    c.deleted = v.chance(10);
    c.moved = v.chance(10);
    c.uitgang = v.chance(20);
    // The side panel takes any cap; the file keeps it, but the reader sets 9999.
    c.maxpersheen = v.chance(50) ? 9999 : v.integer();
    c.maxpersterug = v.chance(50) ? 9999 : v.integer();
}

// A project of up to a few dozen records, the same for the same seed.
inline GeneratedProject generate_project(std::uint32_t seed, const std::string& programDir,
                                         const std::string& userData) {
    ExtremeValues v(seed);
    GeneratedProject p;
    Model& m = p.model;
    m.init(programDir, userData);
    for (int n = v.below(9); n > 0; --n)
        fill_area(v, new_area(m, "", ""));
    for (int n = v.below(9); n > 0; --n)
        fill_connection(v, new_connection(m));
    for (int n = v.below(6); n > 0; --n) {
        Ttekst& t = new_label(m, v.text(), v.real(), v.real(), v.non_negative());
        t.kleur = v.pick(std::vector<std::string>{"0,175,0", "red", "210", ""});
        t.w = v.non_negative();
        t.angle = v.real();
        t.align = 3 + v.below(3);
        t.deleted = v.chance(20);
    }
    for (int n = v.below(5); n > 0; --n) {
        // The floor-plan import stores each page's full path; paths may be as long as the system allows.
        Tfiguur& f = take_position(m.figuren, ++m.nrfiguren);
        f.naam = v.pick(std::vector<std::string>{"/home/gebruiker/project/plan_p1.jpg",
                                                 "/tmp/pl\xc3\xa4n met spaties/p.png",
                                                 "/" + std::string(4000, 'd') + "/plan_p10000.jpg", ""});
        f.x = -250;
        f.y = v.real();
        f.w = v.non_negative();
        f.h = v.non_negative();
        f.angle = v.real();
        f.deleted = v.chance(20);
    }
    p.project.project = v.text();
    p.project.variant = v.text();
    for (int n = v.below(6); n > 0; --n)
        p.project.omschrijving.push_back(v.text());
    return p;
}

} // namespace zob::test
