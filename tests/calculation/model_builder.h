#pragma once

#include "model/model.h"

#include <string>

// Builds small models for calculation tests in a fresh Model: areas, stairwell parts, connections and
// exits with the defaults an area or connection gets when it is drawn.

namespace zob::test {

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
        m_.nrgebieden += 1;
        Tgebied& a = take_position(m_.gebieden, m_.nrgebieden);
        a.naam = naam;
        a.index = m_.nrgebieden;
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

    TVerbinding& new_connection() {
        m_.nrverbindingen += 1;
        TVerbinding& v = take_position(m_.verbindingen, m_.nrverbindingen);
        v.index = m_.nrverbindingen;
        v.naam = "V" + std::to_string(m_.nrverbindingen);
        v.soort = "verbinding";
        v.maxpersheen = 9999;
        v.maxpersterug = 9999;
        return v;
    }

    Model m_;
};

} // namespace zob::test
