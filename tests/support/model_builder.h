#pragma once

#include "model/model.h"

#include <string>

// Records for the tests of every module: the positions of the model's lists taken into use the way the
// program's own commands do it, and a builder of small models for calculation tests.

namespace zob::test {

// The next area or stairwell part: its position, index, name and kind.
// A model without records that the drawing can show: the lists hold only their unused position 0
// and the snapshot ring is at its start.
inline void empty_drawing_records(Model& m) {
    m.gebieden.assign(1, Tgebied{});
    m.verbindingen.assign(1, TVerbinding{});
    m.teksten.assign(1, Ttekst{});
    m.figuren.assign(1, Tfiguur{});
    m.tekst_ids.assign(1, Tid{});
    m.maxsnap = 50;
    m.cursnap = m.lastsnap = m.firstsnap = 1;
    m.snapshots.assign(51, Tsnapshot{});
}

inline Tgebied& new_area(Model& m, const std::string& naam, const std::string& soort) {
    Tgebied& g = take_position(m.gebieden, ++m.nrgebieden);
    g.index = m.nrgebieden;
    g.naam = naam;
    g.soort = soort;
    return g;
}

// A rectangle outline centred on (cx, cy), its corners as vertices in the order the sync stores them.
inline void set_rectangle(Tgebied& g, double cx, double cy, double w, double h) {
    g.lctype = "rect";
    g.lc_x = cx;
    g.lc_y = cy;
    g.lc_breed = w;
    g.lc_hoog = h;
    g.nr_vertex = 4;
    g.vertices = {{}, {cx - w / 2, cy - h / 2}, {cx - w / 2, cy + h / 2}, {cx + w / 2, cy + h / 2},
                  {cx + w / 2, cy - h / 2}, {}, {}, {}};
}

// The next connection from (x0, y0) to (x1, y1): index, the name "V" and its position, its kind and
// the unlimited person caps a drawn connection gets.
inline TVerbinding& new_connection(Model& m, double x0 = 0, double y0 = 0, double x1 = 0, double y1 = 0) {
    TVerbinding& v = take_position(m.verbindingen, ++m.nrverbindingen);
    v.index = m.nrverbindingen;
    v.naam = "V" + std::to_string(m.nrverbindingen);
    v.soort = "verbinding";
    v.maxpersheen = 9999;
    v.maxpersterug = 9999;
    v.lc_X0 = x0;
    v.lc_Y0 = y0;
    v.lc_X1 = x1;
    v.lc_Y1 = y1;
    return v;
}

// The next free label, left-aligned at (x, y) with text height h.
inline Ttekst& new_label(Model& m, const std::string& tekst, double x, double y, double h) {
    Ttekst& t = take_position(m.teksten, ++m.nrteksten);
    t.tekst = tekst;
    t.x = x;
    t.y = y;
    t.h = h;
    t.align = 4;
    return t;
}

// Builds small models for calculation tests in a fresh Model: areas, stairwell parts, connections and
// exits with the defaults an area or connection gets when it is drawn.

inline const std::string kGang = "ruimte / gang";
inline const std::string kEnkeleDeur = "enkele deur (< 135°)";
inline const std::string kDubbeleDeur = "dubbele deur (< 135°)";
inline const std::string kTrap = "trap (aantrede > 0.17m)";
inline const std::string kOpentrap = "opentrap";
inline const std::string kVide = "vide (open verbinding)";
inline const std::string kHellingbaan = "hellingbaan (max 1:20)";
inline const std::string kTegenBestaand = "deur tegen vluchtri.(bestaand)";
inline const std::string kTegenNieuw = "deur tegen vluchtri.(nieuw)";
inline const std::string kTegen37 = "deur tegen vluchtri.(37/min)";

class ModelBuilder {
public:
    ModelBuilder() {
        m_.gebieden.assign(1, Tgebied{});
        m_.verbindingen.assign(1, TVerbinding{});
        m_.foutlijst.assign(1, Tfout{});
        m_.nrgebieden = 0;
        m_.nrverbindingen = 0;
        m_.nrfouten = 0;
        m_.brand_Gindex = 0;
        m_.tijdstap = 30;
    }

    Model& model() { return m_; }
    Tgebied& g(int i) { return m_.gebieden.at(static_cast<std::size_t>(i)); }
    TVerbinding& v(int j) { return m_.verbindingen.at(static_cast<std::size_t>(j)); }

    // An ordinary area on floor level nivo with 10 m² floor area.
    int area(const std::string& naam, double nivo = 0, int personen = 0) {
        Tgebied& a = new_area(naam, nivo);
        a.soort = "gebied";
        a.personen = personen;
        return m_.nrgebieden;
    }

    // A stairwell part (stair 1.2 m wide, 16 treads, landings 4 and 3.5 m²).
    int stair_part(const std::string& naam, double nivo) {
        Tgebied& a = new_area(naam, nivo);
        a.soort = "trappenhuis";
        a.Tbreed = 1.2;
        a.Tbreed_corr = 1.1;
        a.Treden = 16;
        a.ToppBovenbordes = 4.0;
        a.ToppTussenbordes = 3.5;
        return m_.nrgebieden;
    }

    // Places the area's centre; afstandO2 follows as the sync computes it.
    void place(int i, double x, double y) {
        g(i).lc_x = x;
        g(i).lc_y = y;
        g(i).afstandO2 = (x + 1000) * (x + 1000) + y * y;
    }

    // A connection from area van to area naar, the same type and width in both directions.
    int connect(int van, int naar, const std::string& type = kGang, double breed = 1.0,
                const std::string& brandwh = "geen") {
        TVerbinding& v = new_connection();
        v.van_index = van;
        v.naar_index = naar;
        v.typeheen = type;
        v.typeterug = type;
        v.breedheen = breed;
        v.breedterug = breed;
        v.brandwh = brandwh;
        return m_.nrverbindingen;
    }

    // An exit from area van to the outside.
    int exit(int van, const std::string& type = kEnkeleDeur, double breed = 1.0) {
        int j = connect(van, 0, type, breed);
        v(j).uitgang = true;
        return j;
    }

private:
    Tgebied& new_area(const std::string& naam, double nivo) {
        Tgebied& a = test::new_area(m_, naam, "");
        a.nivo = nivo;
        a.vultijd = 60;
        a.oppervlakte = 10;
        a.hellend = "";
        a.trapeinde = "NEE";
        a.ontruimingszone = "-1";
        a.bijeenkomstfunctie = "NEE";
        a.beschermdVR = "NEE";
        a.vvr = "NEE";
        a.Uopvangcapaciteit = 4;
        a.lctype = "rect";
        return a;
    }

    TVerbinding& new_connection() { return test::new_connection(m_); }

    Model m_;
};

// Berging (50 persons) -> Hal -> Zaal -> exit; Aula, a protected escape route beside the hall, is no
// fire scenario. The small building several tests compute.
struct SmallBuilding {
    int berging = 0, hal = 0, zaal = 0, aula = 0;
};

inline SmallBuilding build_small_building(ModelBuilder& b) {
    SmallBuilding s;
    s.zaal = b.area("Zaal");
    s.berging = b.area("Berging", 0, 50);
    s.hal = b.area("Hal");
    s.aula = b.area("Aula");
    for (int i : {s.zaal, s.berging, s.hal, s.aula})
        b.g(i).oppervlakte = 40;
    b.g(s.aula).beschermdVR = "JA";
    b.connect(s.berging, s.hal, kDubbeleDeur, 1.2);
    b.connect(s.hal, s.zaal, kDubbeleDeur, 1.2);
    b.connect(s.hal, s.aula, kEnkeleDeur, 1.0, "B30");
    b.exit(s.zaal, kDubbeleDeur, 1.6);
    return s;
}

} // namespace zob::test
