#pragma once

#include "records.h"

#include <string>
#include <vector>

namespace zob {

// The whole building model with its shared flags, as one object that every subsystem reads and
// writes. Lists hold their valid records at positions 1 to their count and are allocated ahead of
// the count; position 0 holds nothing, except in gebieden, where it is the outside.
struct Model {
    std::vector<Tgebied> gebieden;
    int nrgebieden = 0;
    std::vector<TVerbinding> verbindingen;
    int nrverbindingen = 0;
    std::vector<Ttekst> teksten;
    int nrteksten = 0;
    std::vector<Tfiguur> figuren;
    int nrfiguren = 0;
    std::vector<Tfout> foutlijst;
    int nrfouten = 0;

    // The results of the scenarios computed, by record position.
    ResultStore resultaten;

    // Label and arrow pools of the result overlays.
    std::vector<Tid> tekst_ids;
    int nrtekst = 0;
    int glob_nrtekst = 0;
    std::vector<int> bol_ids;
    int nrbol = 0;
    int glob_nrbol = 0;

    std::vector<Tcopyitem> copylijst;
    int copyaantal = 0;

    // Undo ring.
    std::vector<Tsnapshot> snapshots;
    int maxsnap = 0;
    int cursnap = 0;
    int lastsnap = 0;
    int firstsnap = 0;

    // Passage types offered for a connection direction, positions 1 to 14; 15 stays empty.
    std::vector<std::string> verbindingstypes;
    int nrverbindingstypes = 0;

    Tviewopties Opties_3d;

    bool tosave = false;
    bool up_to_date = true;
    // A calculation runs.
    bool busycalc = false;
    // A floor-plan import places its pages.
    bool busyimport = false;
    bool need_update_view = false;
    bool save_draw = false;
    bool select_event_aan = true;
    bool show_bitmaps = false;
    bool GlobRegenerate = true;
    bool debuglog = false;
    bool via_fout = false;
    bool LT100 = false;
    bool Annotaties = false;

    int brand_Gindex = 0;
    int viewtijdstap = 0;
    int tijdstap = 30;
    int maxvultijd = 210;
    int glob_hEnt = 0;
    int glob_id = 0;
    double tekst_fontsize = 0;

    std::string versie;
    std::string savebestand;
    std::string savepath;
    std::string printbestand;
    std::string CRC_tekst;
    std::string UserAppData;
    std::string UserAppMRU;
    std::string programfiles_dir;
    std::string helpfile;

    int glob_select_id = 0;
    std::string glob_select_id_string;

    // Quick stairwell generator state, kept for the whole run: a new model or an opened file leaves it.
    // auto_nr numbers the generated blocks, xdelta and ydelta place the next one; the other fields are
    // the values of the generator's dialog, which the generator reads from the template records.
    int auto_nr = 0;
    int auto_nrtrappzone = 1;
    double xdelta = 0;
    double ydelta = 0;
    int auto_bouwlagen = 0;
    bool auto_fasering = false;
    bool auto_sluisaanwezig = false;
    // ToppBovenbordes, ToppTussenbordes, Tbreed, Tbreed_corr and Treden of every stairwell part.
    Tgebied auto_trap;
    // oppervlakte and personen of every floor area.
    Tgebied auto_gebied;
    // oppervlakte of every lock.
    Tgebied auto_sluis;
    // breedheen, breedterug and brandwh of the doors into a stairwell part and into a lock.
    TVerbinding auto_tverbinding;
    TVerbinding auto_sverbinding;
    std::string globvultijd;

    // A calculation or an import works on the records between repaints: no edit, tool, key or second
    // run may reach them meanwhile.
    bool busy() const { return busycalc || busyimport; }

    // The model's share of the start-up defaults; the window sets its own controls.
    // programDir is the executable's folder, userData the per-user data folder (created when absent).
    void init(const std::string& programDir, const std::string& userData);
};

// Makes position pos of a list valid for a new record: grows the list when needed and resets the
// position to defaults, so that nothing of an earlier model survives in a reused position.
template <class T> T& take_position(std::vector<T>& list, int pos) {
    if (static_cast<int>(list.size()) <= pos)
        list.resize(pos + 1);
    list[pos] = T{};
    return list[pos];
}

// The chunked growth rule of the lists: when length - margin < count, add chunk elements.
template <class T> void grow_ahead(std::vector<T>& list, int count, int margin, int chunk) {
    if (static_cast<int>(list.size()) - margin < count)
        list.resize(list.size() + chunk);
}

} // namespace zob
