/*
 * Builds the report in memory and writes it at the end: print_init replaces the state, the layers
 * are registered, the sections add their pages in order, and save_pdf writes m.printbestand. An
 * exception that leaves a section skips both saving and viewer and reaches the caller. The
 * scenario helpers check the ticked entries against the model, since an area may be deleted while
 * its entry is still listed.
 */
#include "report_writer.h"

#include "pdf/pdf_save.h"
#include "figures.h"
#include "report_pages.h"
#include "tables.h"
#include "text_pages.h"
#include "util/numbers.h"

#include <algorithm>

namespace zob {

namespace {

// Puts the model's report flags back however the report ends.
class FlagReset {
public:
    explicit FlagReset(Model& m) : m_(m) {}
    ~FlagReset() {
        m_.LT100 = false;
        m_.Annotaties = false;
    }
    FlagReset(const FlagReset&) = delete;
    FlagReset& operator=(const FlagReset&) = delete;

private:
    Model& m_;
};

bool scenario_exists(const Model& m, int scenario) {
    return scenario == 0 ||
           (scenario > 0 && scenario <= m.nrgebieden && !m.gebieden[scenario].deleted);
}

} // namespace

std::size_t character_count(const std::string& text) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters: "é" is C3 A9 and counts once.
    for (unsigned char ch : text)
        n += (ch & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

std::string first_characters(const std::string& text, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // count rises only at a byte that starts a character, so the cut never falls inside one.
        // For "één" and n = 1, the second é at byte 2 ends the text and the two bytes of the first
        // remain.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == n)
            return text.substr(0, i);
    }
    return text;
}

std::vector<ScenarioEntry> ticked_scenarios(Report& r) {
    std::vector<ScenarioEntry> result;
    for (const ScenarioEntry& e : r.dialog.ticked()) {
        if (scenario_exists(r.m, e.scenario))
            result.push_back(e);
        else
            r.ui.message("Scenario " + e.naam + " bestaat niet meer en wordt overgeslagen.");
    }
    return result;
}

int time_layer_last_step(const Report& r) {
    // Filters as ticked_scenarios does, but without its message. Last steps of 9 and 20 give 20; 9
    // alone gives 12.
    int n = 12;
    for (const ScenarioEntry& e : r.dialog.ticked())
        if (scenario_exists(r.m, e.scenario))
            n = std::max(n, r.m.resultaten[e.scenario].area_lastcalc(e.scenario));
    return n;
}

std::string time_layer_name(int step) {
    return "tijd: " + format_float(step / 2.0, "0.0") + " min";
}

pdf::Permissions report_permissions() {
    pdf::Permissions p;
    p.print = true;
    p.copy = true;
    p.modify = false;
    p.annotate = false;
    p.fillForms = false;
    p.accessibility = true;
    p.assemble = true;
    p.highQualityPrint = true;
    return p;
}

void print_init(Report& r) {
    ReportState& st = r.st;
    st = ReportState{};
    st.paginanr = 0;
    build_columns(st);
    st.regelafstand = 6;
    st.eersteregel = 50;
    ignoring_errors([&] {
        pdf::Document& d = st.pdfdoc;
        d.setOrigin(pdf::Origin::TopLeft);
        d.setTextSize(kBaseTextSize);
        for (const char* key : {"Author", "Title", "Producer", "Subject", "Creator", "Keywords"})
            d.setInformation(key, "");
        d.setOpenActionFitPage(1);
    });
}

void pdf_print(Report& r) {
    // Declared before the first step that can throw, so its destructor runs on every way out.
    FlagReset reset(r.m);
    Model& m = r.m;
    print_init(r);
    m.brand_Gindex = 0;
    pdf::Document& d = r.st.pdfdoc;
    if (r.flags.figprint) {
        r.st.PlattegrondenLaag = d.newOptionalContentGroup("Plattegrond");
        d.setOptionalContentGroupVisible(r.st.PlattegrondenLaag, false);
        r.st.notesLaag = d.newOptionalContentGroup("Labels");
    }
    const int last = time_layer_last_step(r);
    // The ids are added in step order, so the index in layers is the step itself; only step 0
    // starts visible.
    for (int j = 0; j <= last; ++j) {
        r.st.layers.push_back(d.newOptionalContentGroup(time_layer_name(j)));
        d.setOptionalContentGroupVisible(r.st.layers.back(), j == 0);
    }

    print_titel_pagina(r);
    if (m.nrfouten > 0)
        print_issues(r);
    if (r.dialog.cb_invoer) {
        print_gebieden(r);
        print_trappenhuizen(r);
        print_verbindingen(r);
    }
    if (r.flags.figprint) {
        if (r.flags.plattegrondPrint)
            load_floor_plans(r);
        print_legenda(r);
        print_figuren(r);
    }
    if (m.up_to_date && r.dialog.cb_scenarios)
        print_scenarios(r);

    r.ui.statusLine("rapport opslaan");
    pdf::Protection protection;
    protection.ownerPassword = r.input.ownerPassword;
    protection.permissions = report_permissions();
    pdf::save_pdf(d, m.printbestand, {protection});
    // Dropped only after saving; d refers to this same object and is an empty document from here
    // on.
    r.st.pdfdoc = pdf::Document{};
    if (r.input.openFile)
        r.input.openFile(m.printbestand);
}

} // namespace zob
