/*
 * Builds a complete stairwell block out of the model's generator values and draws it record by
 * record. The click handler settles the block's offsets and number first, then maak_sneltrap
 * appends all areas, followed by doors, stair flights and exits. Its helpers claim the next
 * position in the model's lists and fill in defaults, which the caller overrides before drawing
 * the record. Areas and connections are tied together only by coordinates: each connection end is
 * computed to land inside the box it belongs to, so box positions and line ends must be changed
 * together.
 */
#include "drawing/quick_stairwell.h"

#include "cad/lc_api.h"
#include "drawing/full_redraw.h"
#include "drawing/zoom.h"
#include "model/model_operations.h"
#include "model/undo_ring.h"

namespace zob {

namespace {

constexpr const char* kEnkeleDeur = "enkele deur (< 135°)";
constexpr const char* kDeurTegenVluchtrichting = "deur tegen vluchtri.(nieuw)";
constexpr const char* kTrap = "trap (aantrede > 0.17m)";

// A new area record at the end of the list, its box centred at (cx, cy).
Tgebied& nieuw_gebied(Model& model, const std::string& naam, const char* soort, const char* lctype, double cx,
                      double cy, double breed, double hoog) {
    // Records are numbered from 1, so the raised count is also the new record's position. The
    // returned reference points into the list, so finish with it before adding another area, as
    // growth can move the records.
    const int i = ++model.nrgebieden;
    Tgebied& g = take_position(model.gebieden, i);
    model.resultaten.forget_area(i);
    g.index = i;
    g.naam = naam;
    g.soort = soort;
    g.lctype = lctype;
    g.lc_x = cx;
    g.lc_y = cy;
    g.lc_breed = breed;
    g.lc_hoog = hoog;
    g.Uopvangcapaciteit = 4;
    g.bijeenkomstfunctie = "NEE";
    g.hellend = "NEE";
    g.trapeinde = "NEE";
    g.vultijd = 60;
    return g;
}

// The floor area's outline, starting at its top-left corner and running anticlockwise.
void rechthoek_hoekpunten(Tgebied& g) {
    // Needs the box centre and size to be set already. A 40 by 25 box centred at (-20, 32) gives
    // the corners (-40, 44.5), (-40, 19.5), (0, 19.5) and (0, 44.5).
    const double hb = g.lc_breed / 2, hh = g.lc_hoog / 2;
    g.nr_vertex = 4;
    // Five entries for four corners: they are numbered from 1 and entry 0 stays unused.
    g.vertices.assign(5, Tvertex{});
    g.vertices[1] = {g.lc_x - hb, g.lc_y + hh};
    g.vertices[2] = {g.lc_x - hb, g.lc_y - hh};
    g.vertices[3] = {g.lc_x + hb, g.lc_y - hh};
    g.vertices[4] = {g.lc_x + hb, g.lc_y + hh};
}

// A new connection record at the end of the list, named by its position after prefix.
TVerbinding& nieuwe_verbinding(Model& model, const char* prefix, double x0, double y0, double x1, double y1) {
    const int i = ++model.nrverbindingen;
    // Makes position i + 1 exist as well as i before the record is taken.
    if (static_cast<int>(model.verbindingen.size()) < i + 2)
        model.verbindingen.resize(static_cast<std::size_t>(i) + 2);
    TVerbinding& v = take_position(model.verbindingen, i);
    model.resultaten.forget_connection(i);
    v.index = i;
    v.naam = prefix + std::to_string(i);
    v.lc_X0 = x0;
    v.lc_Y0 = y0;
    v.lc_X1 = x1;
    v.lc_Y1 = y1;
    v.text_dx = 0;
    v.text_dy = 2.0;
    v.maxpersheen = 9999;
    v.maxpersterug = 9999;
    return v;
}

// Takes only the widths and brandwh from the template; both door types are fixed, whatever types
// the template holds.
void deur(TVerbinding& v, const TVerbinding& sjabloon) {
    v.typeheen = kEnkeleDeur;
    v.typeterug = kDeurTegenVluchtrichting;
    v.breedheen = sjabloon.breedheen;
    v.breedterug = sjabloon.breedterug;
    v.brandwh = sjabloon.brandwh;
}

} // namespace

void maak_sneltrap(Model& model, int block, const std::string& B0str) {
    const std::string k = std::to_string(model.auto_nr);
    const int N = model.auto_bouwlagen;
    const int n = model.auto_nrtrappzone;
    const double X = model.xdelta;
    const double D = model.ydelta;
    const bool sluizen = model.auto_sluisaanwezig;
    // Without phasing every floor gets zone 0. With phasing floors 1, 2 and 3 get -1, 1 and 2, so
    // no floor area or lock shares the 0 that the stairwell parts always carry.
    auto zone = [&model](int q) {
        if (!model.auto_fasering)
            return std::string("0");
        return q == 1 ? std::string("-1") : std::to_string(q - 1);
    };
    // Call this last for each area, once its fields are filled, because it creates the entity from
    // the record.
    auto maak = [&](Tgebied& g) { maak_gebied(model, block, g.index, B0str); };

    for (int q = 1; q <= N; ++q) {
        const double nivo = 3.0 * (q - 1);
        const std::string verdieping = std::to_string(q - 1);
        // For block 3 the ground floor becomes "BG3" and the floor above it "V3_1 ", with a
        // trailing space.
        const std::string naam = q == 1 ? "BG" + k : "V" + k + "_" + verdieping + " ";
        // The outline runs from X - 40 over 40 units per stairwell, so stairwell r has its own
        // strip starting at X - 40 + 40r.
        Tgebied& vloer = nieuw_gebied(model, naam, "gebied", "poly", X - 40 + 20.0 * n, D * q + 2, 40.0 * n, 25);
        rechthoek_hoekpunten(vloer);
        vloer.nivo = nivo;
        vloer.text_dx = -15;
        vloer.text_dy = -11;
        vloer.personen = model.auto_gebied.personen;
        vloer.personen_act = model.auto_gebied.personen;
        vloer.oppervlakte = model.auto_gebied.oppervlakte;
        vloer.opvangcapaciteit = 4 * vloer.oppervlakte;
        vloer.beschermdVR = "NEE";
        vloer.ontruimingszone = zone(q);
        maak(vloer);

        for (int r = 0; r < n; ++r) {
            const std::string plek = verdieping + std::to_string(r + 1);
            if (sluizen) {
                // The lock spans X - 20 to X - 10 in the first strip and shares its left edge with
                // the stairwell part, which spans X - 30 to X - 20.
                Tgebied& sluis = nieuw_gebied(model, "S" + k + plek, "gebied", "rect", X - 15 + 40.0 * r,
                                              D * q + 7, 10, 10);
                sluis.nivo = nivo;
                sluis.oppervlakte = model.auto_sluis.oppervlakte;
                sluis.opvangcapaciteit = 4 * sluis.oppervlakte;
                sluis.beschermdVR = "JA";
                sluis.ontruimingszone = zone(q);
                maak(sluis);
            }
            Tgebied& trap = nieuw_gebied(model, "T" + k + plek, "trappenhuis", "rect", X - 25 + 40.0 * r,
                                         D * q + 7, 10, 10);
            trap.nivo = nivo;
            trap.oppervlakte = 5.0;
            trap.opvangcapaciteit = 100.0;
            trap.beschermdVR = "NEE";
            trap.ontruimingszone = "0";
            trap.vvr = "NEE";
            trap.ToppBovenbordes = model.auto_trap.ToppBovenbordes;
            trap.ToppTussenbordes = model.auto_trap.ToppTussenbordes;
            trap.Tbreed = model.auto_trap.Tbreed;
            trap.Tbreed_corr = model.auto_trap.Tbreed_corr;
            trap.Treden = model.auto_trap.Treden;
            maak(trap);
        }
    }

    for (int q = 1; q <= N; ++q)
        for (int r = 0; r < n; ++r) {
            const double x = X + 40.0 * r;
            // Ends at x - 23, inside the stairwell part. The start at x - 13 lies inside the lock
            // when there is one and otherwise in the floor area, so the same line serves both
            // layouts.
            TVerbinding& naarTrap = nieuwe_verbinding(model, "V", x - 13, D * q + 11, x - 23, D * q + 11);
            deur(naarTrap, model.auto_tverbinding);
            naarTrap.text_dy = 1.8;
            maak_verbinding(model, block, naarTrap.index);
            if (sluizen) {
                // Runs from the floor area at x - 2 into the lock at x - 12, completing the route
                // from floor through lock to stairwell.
                TVerbinding& naarSluis = nieuwe_verbinding(model, "V", x - 2, D * q + 3, x - 12, D * q + 3);
                deur(naarSluis, model.auto_sverbinding);
                maak_verbinding(model, block, naarSluis.index);
            }
        }

    // Each flight runs from floor q + 1 down to floor q, so three floors give two flights per
    // stairwell and a single floor gives none.
    for (int q = 1; q < N; ++q)
        for (int r = 0; r < n; ++r) {
            const double x = X - 25 + 40.0 * r;
            TVerbinding& trap = nieuwe_verbinding(model, "Vt", x, D * (q + 1) + 3, x, D * q + 11);
            trap.typeheen = kTrap;
            trap.typeterug = kTrap;
            trap.breedheen = model.auto_trap.Tbreed;
            trap.breedterug = model.auto_trap.Tbreed;
            trap.brandwh = "geen";
            maak_verbinding(model, block, trap.index);
        }

    for (int r = 0; r < n; ++r) {
        const double x = X - 25 + 40.0 * r;
        // Starts in the ground-floor stairwell part and ends at the fixed height 15. With D at 30
        // the floor outline's lower edge is 19.5, so the end falls outside the building; another D
        // needs this checked again.
        TVerbinding& uitgang = nieuwe_verbinding(model, "Vt", x, D + 3, x, 15);
        uitgang.uitgang = true;
        uitgang.typeheen = kEnkeleDeur;
        uitgang.breedheen = model.auto_trap.Tbreed;
        uitgang.breedterug = model.auto_trap.Tbreed;
        uitgang.brandwh = "geen";
        maak_verbinding(model, block, uitgang.index);
    }
}

void btQuickTrapClick(DrawingContext& ctx, const std::function<bool()>& askDialog) {
    Model& model = ctx.model;
    model.brand_Gindex = 0;
    ctx.calc.B0str.clear();
    ctx.controls.show_toolbuttons(false);

    // The block goes right of the previous one by that block's width, known before the dialog changes
    // the stairwell count.
    const int vorigeTrappen = model.auto_nrtrappzone;
    // The dialog must run first, as it stores the floor count tested after it. Zero floors counts
    // as a cancel, leaving the offsets and block number untouched.
    if (!askDialog() || model.auto_bouwlagen == 0) {
        ctx.controls.show_toolbuttons(true);
        return;
    }
    // A block is 40 units wide per stairwell, so 50 leaves a gap: after a block with two
    // stairwells the shift is 100 against a width of 80.
    model.xdelta += 50.0 * vorigeTrappen;
    model.ydelta = 30;

    ctx.controls.setUpToDateLabelVisible(true);
    model.up_to_date = false;
    model.tosave = true;
    model.need_update_view = true;
    // Raised before generating, since the area names contain this number.
    ++model.auto_nr;
    model.save_draw = true;
    maak_sneltrap(model, model_space(ctx.state), ctx.calc.B0str);
    model.save_draw = false;

    take_scenario_items(ctx);
    toolbutton17Execute(model, ctx.calc, ctx.state);
    // Comes after the whole block is built, so the snapshot holds all of its records together.
    take_snapshot(model, ctx.ui);
    ctx.controls.show_toolbuttons(true);
    lcDrwRegenViews(ctx.state.hLcDrw, 0);
    lcWndRedraw(ctx.state.hLcWnd);
    lcWndSetFocus(ctx.state.hLcWnd);
    model.need_update_view = false;
}

} // namespace zob
