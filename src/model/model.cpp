/*
 * Puts a Model in its start-up state: flags, counters, record lists, undo ring, paths and passage
 * type texts. The four building lists start with one blank record because position 0 is reserved,
 * so their size is one while their count is zero. Creating the user data folder is its one disk
 * access.
 */
#include "model.h"

#include <filesystem>
#include <system_error>

namespace zob {

void Model::init(const std::string& programDir, const std::string& userData) {
    maxvultijd = 210;
    busycalc = false;
    LT100 = false;
    Annotaties = false;
    tekst_fontsize = 0;
    versie = "X3.6a";
    glob_hEnt = 0;
    glob_id = 0;
    via_fout = false;

    cursnap = 1;
    lastsnap = 1;
    maxsnap = 50;
    // One slot more than maxsnap, so that positions 1 to 50 are valid; maxsnap must be set before
    // this.
    snapshots.assign(maxsnap + 1, Tsnapshot{});

    GlobRegenerate = true;
    debuglog = false;

    figuren.assign(1, Tfiguur{});
    gebieden.assign(1, Tgebied{});
    foutlijst.assign(1, Tfout{});
    verbindingen.assign(1, TVerbinding{});
    resultaten.clear();
    tekst_ids.assign(1, Tid{});
    copylijst.assign(50, Tcopyitem{});
    nrgebieden = 0;
    nrverbindingen = 0;
    nrfiguren = 0;
    nrtekst = 0;
    nrteksten = 0;
    nrfouten = 0;

    save_draw = false;
    tijdstap = 30;
    brand_Gindex = 0;
    select_event_aan = true;
    glob_nrtekst = 0;
    glob_nrbol = 0;

    up_to_date = true;
    tosave = false;

    programfiles_dir = programDir;
    UserAppData = userData;
    UserAppMRU = UserAppData;
    std::error_code ignored; // a folder that cannot be created reports itself at the first write
    std::filesystem::create_directories(UserAppData, ignored);
    helpfile = programfiles_dir + "/helpfileZobrelin.pdf";

    nrverbindingstypes = 15;
    // The order is fixed: keyword_type returns these positions as numbers and
    // update_verbindingteksten copies the text found there into the connections. A type holding
    // "dubbel", for example, becomes entry 5, so a moved entry needs the same change in kKeywords.
    verbindingstypes = {"",
                        "deur tegen vluchtri.(bestaand)",
                        "deur tegen vluchtri.(nieuw)",
                        "deur tegen vluchtri.(37/min)",
                        "ruimte / gang",
                        "dubbele deur (< 135°)",
                        "enkele deur (< 135°)",
                        "trap (aantrede > 0.17m)",
                        "hellingbaan (max 1:20)",
                        "vide (open verbinding)",
                        "doorgang (45 p/m.min)",
                        "doorgang (90 p/m.min)",
                        "andere doorgang",
                        "opentrap",
                        "-",
                        ""};

    auto_nr = 0;
    auto_nrtrappzone = 1;
    xdelta = 0;
    ydelta = 0;
    globvultijd.clear();
}

} // namespace zob
