#pragma once

#include "result_blocks.h"

#include <string>
#include <vector>

// The building model's records. Field names, order and meanings follow the project file and the
// calculation, which read and write them directly; a record created by raising a list's count starts
// from these defaults (empty texts, zero numbers, false flags, empty lists).

namespace zob {

struct Tvertex {
    double x = 0;
    double y = 0;

    bool operator==(const Tvertex&) const = default;
};

// One inflow neighbour of an area during a run: persons flow from area g_index into the owner.
struct Tbuur {
    int g_index = 0;
    int v_index = 0;
    int geleverd = 0;
    int personen_act = 0;
    int vraag_frac = 0;
    int dcap = 0;
    double dc = 0;
    double dc_actual = 0;
    double aanvraag = 0;
    bool heen = false;
    bool trappenhuis = false;
    bool leeg = false;
    bool echt = false;
    int dt_maxpass = 0;
    int maxpass = 0;

    bool operator==(const Tbuur&) const = default;
};

// An area (soort "gebied") or a stairwell part (soort "trappenhuis").
struct Tgebied {
    std::string naam;
    int hEnt = 0;
    int id = 0;
    int index = 0;
    int personen = 0;
    int personen_act = 0;
    int pers_60 = 0;
    int textid = 0;
    int blokid = 0;
    double lc_x = 0;
    double lc_y = 0;
    double lc_breed = 0;
    double lc_hoog = 0;
    double cx = 0;
    double cy = 0;
    int nr_vertex = 0;
    std::vector<Tvertex> vertices; // positions 1 to nr_vertex; padded beyond
    std::string soort;
    std::string hellend;
    int vultijd = 0;
    double oppervlakte = 0;
    double lc_textangle = 0;
    double nivo = 0;
    double afstandO2 = 0;
    bool deleted = false;
    bool moved = false;
    bool actief = false;
    bool uitgang = false;
    bool dummy = false;
    int nruitgangen = 0;
    std::vector<int> uitgangen;
    std::string trapeinde;
    std::string ontruimingszone;
    std::string bijeenkomstfunctie;
    std::string bijeenkomstbuur;
    std::string beschermdVR;
    std::string vvr;
    double ToppBovenbordes = 0;
    double ToppTussenbordes = 0;
    double Tbreed = 0;
    double Tbreed_corr = 0;
    double opvangcapaciteit = 0;
    double opvang_gebruikt = 0;
    int Uopvangcapaciteit = 0;
    int Treden = 0;
    std::vector<Tbuur> buren; // positions 1 to nrburen
    std::vector<int> zuigverbindingen;
    int nrburen = 0;
    int s_personen_act = 0;
    int s_quarantaine = 0;
    std::string lctype;
    int quarantaine = 0;
    bool pers_GE200 = false;
    int zuigzone = 0;
    int zuiggebied_index = 0;
    bool plekvrij = false;
    bool tijdfout = false;
    bool toselect = false;
    int Zrank = 0;
    int nrzuigverbindingen = 0;
    int trapnr = 0;
    int trapdeelnr = 0;
    double text_dx = 0;
    double text_dy = 0;
    bool B0zuiger = false;
    std::string pdfTekst;
    std::string lastTekst;
    std::string currTekst;
    bool selected = false;
    bool textselected = false;
    double FigOpp = 0;

    bool operator==(const Tgebied&) const = default;
};

// A connection between two areas, or from an area to the outside (uitgang). "heen" runs from van_index
// to naar_index, "terug" the other way.
struct TVerbinding {
    int viewid = 0;
    int index = 0;
    int textid = 0;
    int textid2 = 0;
    int blokId = 0;
    std::string naam;
    std::string soort;
    double lc_X0 = 0;
    double lc_X1 = 0;
    double lc_Y0 = 0;
    double lc_Y1 = 0;
    bool naarHouden = false;
    bool vanHouden = false;
    double houdenX = 0;
    double houdenY = 0;
    double text_dx = 0;
    double text_dy = 0;
    double lc_textangle = 0;
    int lcPijlIndexheen = 0;
    int lcPijlindexterug = 0;
    std::string brandwh;
    double nivo = 0;
    double breedheen = 0;
    double breedterug = 0;
    std::string typeheen;
    std::string typeterug;
    int passheen60 = 0;
    int passterug60 = 0;
    int maxpassheen = 0;
    int maxpassterug = 0;
    int s_maxpassheen = 0;
    int s_maxpassterug = 0;
    int maxpersheen = 0;
    int maxpersterug = 0;
    int tviddheen = 0;
    int tviddterug = 0;
    int dt_maxpassheen = 0;
    int dt_maxpassterug = 0;
    int rest_dtheen = 0;
    int rest_dtterug = 0;
    int s_dt_maxpassheen = 0;
    int s_dt_maxpassterug = 0;
    int dt_vraag = 0;
    int passheen = 0;
    int passterug = 0;
    bool heenleeg = false;
    bool terugleeg = false;
    bool dtheenleeg = false;
    bool dtterugleeg = false;
    bool fout37pmin = false;
    std::string uitvoering;
    double dc_heen = 0;
    double dc_terug = 0;
    int van_index = 0;
    int naar_index = 0;
    int zuig_V_index = 0;
    bool deleted = false;
    bool moved = false;
    bool uitgang = false;
    bool actief = false;
    bool LT100heen = false;
    bool LT100terug = false;
    int LT100passheen = 0;
    int LT100passterug = 0;
    int faseertijd = 0;
    int s_passheen = 0;
    int s_passterug = 0;
    int mem_passheen = 0;
    int mem_passterug = 0;
    bool s_heenleeg = false;
    bool s_terugleeg = false;
    bool doodeinde = false;
    bool gevuld = false;
    bool opentrap = false;
    bool toselect = false;
    std::string pdfTekst;
    std::string lastTekst;
    std::string currTekst;
    double hoogteVerschil = 0;
    bool selected = false;
    bool textselected = false;
    double dx0 = 0;
    double dx1 = 0;
    double dy0 = 0;
    double dy1 = 0;

    bool operator==(const TVerbinding&) const = default;
};

// A free text label.
struct Ttekst {
    bool deleted = false;
    bool toselect = false;
    bool selected = false;
    int rectid = 0;
    int id = 0;
    std::string tekst;
    std::string kleur;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double angle = 0;
    int fontsize = 0;
    int align = 0;
};

// A floor-plan image placed in the drawing.
struct Tfiguur {
    int pdfImageNr = 0;
    bool deleted = false;
    bool rerender = false;
    bool found = false;
    int refid = 0;
    int hImage = 0;
    std::string naam;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double angle = 0;
    double PdfHoog = 0;
};

// One entry of the issues list: a connection (o1), up to two areas (o2, o3), the message, the time in
// seconds (-1 for none) and the scenario.
struct Tfout {
    int o1 = 0;
    int o2 = 0;
    int o3 = 0;
    std::string foutstr;
    int tijd = 0;
    int brandindex = 0;

    bool operator==(const Tfout&) const = default;
};

// One slot of the undo ring: copies of the records at positions 1 to the counts.
struct Tsnapshot {
    std::vector<TVerbinding> verbindingen;
    std::vector<Tgebied> gebieden;
    std::vector<Ttekst> teksten;
    std::vector<Tfiguur> figuren;
    int nrverbindingen = 0;
    int nrgebieden = 0;
    int nrfiguren = 0;
    int nrteksten = 0;
};

struct Tviewopties {
    bool Gnamen = false;
    bool Vnamen = false;
    bool Tnamen = false;
    bool Gaantal = false;
    bool VRnamen = false;
    bool Vaantal = false;
    bool Stappass = false;
    bool LockPlattegronden = false;
    bool TekstAchtergrond = false;
    bool VerbindingHandhaven = false;
    int fontsizeV = 0;
    int fontsizeG = 0;
    double lijndikteV = 0;
    double lijndikteG = 0;
};

// One item of the copy list; soort 1 connection, 2 area or stairwell part, 4 label.
struct Tcopyitem {
    int index = 0;
    int hEnt = 0;
    int soort = 0;
};

// One pooled pair of entity ids of the result overlays: a text and its background polyline.
struct Tid {
    int Tid = 0;
    int Lid = 0;
};

// An item of a list sorted by name.
struct Tnaam {
    int index = 0;
    std::string tekst;
};

// A candidate area found at a connection end.
struct tvondst {
    int gindex = 0;
    double afstand = 0;
};

} // namespace zob
