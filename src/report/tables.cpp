/*
 * Lays out the report's tables: areas, stairwells and connections as input, then the head counts
 * per time step of the ticked scenarios. build_columns fixes the column positions, and each table
 * pairs them by index with a vector of cells, so cells and columns must keep the same order. The
 * input tables share input_rows for sorting, filtering and page breaks. print_scenarios does its
 * own paging and determines the fire zones anew for each scenario, while FireZoneState puts the
 * shared state back at the end.
 */
#include "tables.h"

#include "calculation/fire_zones.h"
#include "model/sorting.h"
#include "report_pages.h"
#include "report_writer.h"
#include "util/numbers.h"

namespace zob {

namespace {

std::vector<Column> columns(std::initializer_list<std::pair<double, const char*>> list) {
    std::vector<Column> result;
    for (const auto& [x, header] : list)
        result.push_back({x, header});
    return result;
}

// Positions 1.. of the records sorted by name with the program's exchange sort.
template <class Record> std::vector<Tnaam> sorted_by_name(const std::vector<Record>& records, int count) {
    // Entry 0 is a filler, so the loops over the result start at k = 1. Each entry keeps its
    // record's position, by which the rows find the record again after sorting.
    std::vector<Tnaam> list(1);
    for (int i = 1; i <= count && i < static_cast<int>(records.size()); ++i)
        list.push_back({i, records[i].naam});
    sorteer(list);
    return list;
}

void draw_headers(Report& r, const std::vector<Column>& cols, std::size_t count, double y) {
    for (std::size_t k = 0; k < count && k < cols.size(); ++k)
        r.st.pdfdoc.drawText(cols[k].x, y, cols[k].header);
}

void draw_row(Report& r, const std::vector<Column>& cols, const std::vector<std::string>& cells, double y) {
    // An empty cell draws nothing but still takes its index, so the cells after it stay in their
    // own columns.
    for (std::size_t k = 0; k < cells.size() && k < cols.size(); ++k)
        if (!cells[k].empty())
            r.st.pdfdoc.drawText(cols[k].x, y, cells[k]);
}

std::string area_name(const Model& m, int index) {
    // Index 0 is accepted, because the header of the scenario without fire prints that record's
    // name. A caller for whom 0 means no area has to test for it first, as print_verbindingen
    // does.
    return index >= 0 && index <= m.nrgebieden && index < static_cast<int>(m.gebieden.size())
               ? m.gebieden[index].naam
               : std::string();
}

// Rows of an input table: 20 a page, a blank line after every fifth row of a page.
template <class Record, class Take, class Cells, class Header>
void input_rows(Report& r, const std::vector<Record>& records, int count, Take take, Cells cells,
                const std::vector<Column>& cols, Header header) {
    // The page is opened before any record is looked at, so a table without rows still gets its
    // title and headers.
    start_text_page(r, "A4 Landscape");
    header(r);
    double y = r.st.eersteregel;
    int onPage = 0;
    const std::vector<Tnaam> list = sorted_by_name(records, count);
    for (std::size_t k = 1; k < list.size(); ++k) {
        const Record& rec = records[list[k].index];
        if (!take(rec))
            continue;
        // The page turns only when a further row needs it, so exactly 20 rows leave no empty page
        // behind.
        if (onPage == 20) {
            start_text_page(r, "A4 Landscape");
            header(r);
            y = r.st.eersteregel;
            onPage = 0;
        }
        draw_row(r, cols, cells(rec), y);
        ++onPage;
        y += r.st.regelafstand;
        // With eersteregel 50 and regelafstand 6, rows 1 to 5 stand at 50 to 74, row 6 at 86 and
        // row 20 at 182, above the footer at 200.
        if (onPage % 5 == 0)
            y += r.st.regelafstand;
    }
}

void input_header(Report& r, const char* title, const std::vector<Column>& cols) {
    ignoring_errors([&] {
        r.st.pdfdoc.drawText(10, 35, title);
        draw_headers(r, cols, cols.size(), 40);
        draw_footer(r, Footer::Landscape);
    });
}

// What the result tables change of the calculation's state, put back when they are done: a report
// leaves the scenario and the fire zones as its figures left them.
class FireZoneState {
public:
    FireZoneState(Model& m, Calculation& c)
        : m_(m), c_(c), brand_(m.brand_Gindex), B0buren_(c.B0buren), B20buren_(c.B20buren), B60buren_(c.B60buren),
          nrB0_(c.nrB0buren), nrB20_(c.nrB20buren), nrB60_(c.nrB60buren), B0str_(c.B0str), B20str_(c.B20str),
          B60str_(c.B60str) {
        // The loop starts at area 1, so zuiger_[0] belongs to area 1; the destructor adds the 1
        // back.
        for (int i = 1; i <= m.nrgebieden; ++i)
            zuiger_.push_back(m.gebieden[i].B0zuiger);
    }
    // Also runs when an exception ends the tables early, so the window does not keep the scenario
    // and zones of a half-written table.
    ~FireZoneState() {
        m_.brand_Gindex = brand_;
        c_.B0buren = B0buren_;
        c_.B20buren = B20buren_;
        c_.B60buren = B60buren_;
        c_.nrB0buren = nrB0_;
        c_.nrB20buren = nrB20_;
        c_.nrB60buren = nrB60_;
        c_.B0str = B0str_;
        c_.B20str = B20str_;
        c_.B60str = B60str_;
        for (std::size_t i = 0; i < zuiger_.size() && static_cast<int>(i + 1) < static_cast<int>(m_.gebieden.size()); ++i)
            m_.gebieden[i + 1].B0zuiger = zuiger_[i];
    }
    FireZoneState(const FireZoneState&) = delete;
    FireZoneState& operator=(const FireZoneState&) = delete;

private:
    Model& m_;
    Calculation& c_;
    int brand_;
    std::vector<Tbrandbuur> B0buren_, B20buren_, B60buren_;
    int nrB0_, nrB20_, nrB60_;
    std::string B0str_, B20str_, B60str_;
    std::vector<bool> zuiger_;
};

} // namespace

void build_columns(ReportState& st) {
    st.kolommenGebieden = columns({{10, "Naam"}, {60, "Nivo[m]"}, {80, "Opvangcap.[m2]"}, {115, "Personen[-]"},
                                   {143, "Bijeenkomstfunctie"}, {185, "Beschermde VR"}, {220, "Ontruimzone"},
                                   {250, "Vultijd"}, {265, "Hellend"}});
    st.kolommenTrappenhuizen = columns({{10, "Naam"}, {60, "Nivo[m]"}, {80, "Breedte[m]"},
                                        {103, "Gecorr. breedte[m]"}, {140, "Hoofdbordes[m2]"},
                                        {175, "Tussenbordes[m2]"}, {217, "Aantal treden"}, {252, "Veiligh. VR"}});
    // Cells find their column by index, not by x: the unnamed seventh column at 199 takes the
    // empty seventh cell of print_verbindingen, which keeps the return type at 225. Removing one
    // without the other shifts the cells after it. The tenth column gets no cell.
    st.kolommenVerbindingen = columns({{10, "Naam"}, {50, "Van"}, {95, "Naar"}, {140, "Bxx"}, {152, "Type heen"},
                                       {210, "Breed"}, {199, ""}, {225, "Type terug"}, {282, "Breed"}, {283, ""}});
    // One name column and twelve times; the tables of a fire scenario stop after the tenth column,
    // "6".
    st.kolommenScenarios = columns({{10, "Gebied (bedreigd)             Tijd[min]:"}, {81, "0"}, {91, "0.5"},
                                    {101, "1"}, {111, "1.5"}, {121, "2"}, {131, "2.5"}, {141, "3"}, {151, "3.5"},
                                    {161, "6"}, {171, "15"}, {181, "20"}, {191, "30"}});
}

void print_header_gebieden(Report& r) {
    input_header(r, "GEBIEDEN", r.st.kolommenGebieden);
}

void print_header_trappenhuizen(Report& r) {
    input_header(r, "TRAPPENHUIZEN", r.st.kolommenTrappenhuizen);
}

void print_header_verbindingen(Report& r) {
    input_header(r, "VERBINDINGEN", r.st.kolommenVerbindingen);
}

void print_gebieden(Report& r) {
    // Stairwells are left out here and are the only areas print_trappenhuizen takes, so a live
    // area appears in exactly one of the two tables.
    input_rows(
        r, r.m.gebieden, r.m.nrgebieden, [](const Tgebied& g) { return !g.deleted && g.soort != "trappenhuis"; },
        [](const Tgebied& g) {
            return std::vector<std::string>{g.naam,
                                            format_float(g.nivo, "0.0##"),
                                            format_float(g.oppervlakte, "0.0"),
                                            std::to_string(g.personen),
                                            g.bijeenkomstfunctie,
                                            g.beschermdVR,
                                            g.ontruimingszone,
                                            std::to_string(g.vultijd),
                                            g.hellend};
        },
        r.st.kolommenGebieden, print_header_gebieden);
}

void print_trappenhuizen(Report& r) {
    input_rows(
        r, r.m.gebieden, r.m.nrgebieden, [](const Tgebied& g) { return !g.deleted && g.soort == "trappenhuis"; },
        [](const Tgebied& g) {
            return std::vector<std::string>{g.naam,
                                            format_float(g.nivo, "0.0##"),
                                            format_float(g.Tbreed, "0.0##"),
                                            format_float(g.Tbreed_corr, "0.0##"),
                                            format_float(g.ToppBovenbordes, "0.0"),
                                            format_float(g.ToppTussenbordes, "0.0"),
                                            std::to_string(g.Treden),
                                            g.vvr};
        },
        r.st.kolommenTrappenhuizen, print_header_trappenhuizen);
}

void print_verbindingen(Report& r) {
    const Model& m = r.m;
    input_rows(
        r, m.verbindingen, m.nrverbindingen, [](const TVerbinding& v) { return !v.deleted; },
        [&m](const TVerbinding& v) {
            const std::string van = v.van_index > 0 ? area_name(m, v.van_index) : "-";
            // A target area wins over the exit flag; without one, an exit reads "buiten" and the
            // rest "-". An exit also leaves both return cells empty.
            const std::string naar = v.naar_index > 0 ? area_name(m, v.naar_index) : v.uitgang ? "buiten" : "-";
            return std::vector<std::string>{v.naam,
                                            van,
                                            naar,
                                            v.brandwh,
                                            v.typeheen,
                                            format_float(v.breedheen, "0.0##"),
                                            "",
                                            v.uitgang ? "" : v.typeterug,
                                            v.uitgang ? "" : format_float(v.breedterug, "0.0##")};
        },
        r.st.kolommenVerbindingen, print_header_verbindingen);
}

std::vector<std::string> result_cells(const Model& m, int i, int scenario, int lastcalc, int columns) {
    std::vector<std::string> cells{m.gebieden[i].naam};
    const ScenarioBlock& res = m.resultaten[scenario];
    // columns includes the name, so 10 gives nine counts. With lastcalc 7, step 7 still prints its
    // count and step 8 prints "-", so results past the last computed step are not read.
    for (int k = 0; k + 1 < columns; ++k) {
        const int step = kTableSteps[k];
        cells.push_back(step > lastcalc ? "-" : Jinttostr(res.personen(i, step)));
    }
    return cells;
}

void print_header_scenarios(Report& r, int a) {
    ignoring_errors([&] {
        pdf::Document& d = r.st.pdfdoc;
        const Model& m = r.m;
        d.drawText(10, 25, a > 0 ? "Overzicht personen aantallen per gebied in de bedreigde zone"
                                 : "Overzicht personen aantallen per gebied in alle gebieden");
        if (a > 0) {
            d.drawText(10, 35, "SCENARIO: Brand in gebied " + area_name(m, a));
        } else {
            d.drawText(10, 35, "SCENARIO: Ontruiming zonder brand " + area_name(m, 0));
            const int lastcalc = m.resultaten[0].area_lastcalc(0);
            d.drawText(100, 35, "Ontruimingstijd: " + format_float(lastcalc / 2.0, "0.0") + " min");
        }
        // The 10 and 13 must agree with cols in print_scenarios, or headers and cells no longer
        // cover the same columns.
        draw_headers(r, r.st.kolommenScenarios, a > 0 ? 10 : 13, 45);
        draw_footer(r, Footer::Portrait);
    });
}

void print_scenarios(Report& r) {
    Model& m = r.m;
    FireZoneState keep(m, r.c);
    // The names do not change while the report is written: one sort serves every scenario.
    const std::vector<Tnaam> list = sorted_by_name(m.gebieden, m.nrgebieden);
    for (const ScenarioEntry& e : ticked_scenarios(r)) {
        const int a = e.scenario;
        start_text_page(r, "A4");
        // The call below is handed no scenario of its own, only the model and the calculation, so
        // brand_Gindex has to be set first; the row filter then reads B60str.
        m.brand_Gindex = a;
        bepaal_brandgrenzen(m, r.c);
        print_header_scenarios(r, a);
        const int lastcalc = m.resultaten[a].area_lastcalc(a);
        const int cols = a > 0 ? 10 : 13;
        const double first = r.st.eersteregel + r.st.regelafstand;
        double y = first;
        int rows = 0;
        // rowsAfter is what the new page already counts: 1 when the row that forced the turn is
        // drawn next, 0 when that row was already drawn on the old page.
        auto next_page = [&](int rowsAfter) {
            start_text_page(r, "A4");
            print_header_scenarios(r, a);
            y = first;
            rows = rowsAfter;
        };
        for (std::size_t k = 1; k < list.size(); ++k) {
            const int i = list[k].index;
            const Tgebied& g = m.gebieden[i];
            if (g.deleted || g.soort == "trappenhuis")
                continue;
            // The spaces keep area 1 from matching inside 12; the test relies on B60str holding
            // each number between spaces.
            if (a > 0 && r.c.B60str.find(" " + std::to_string(i) + " ") == std::string::npos)
                continue;
            ++rows;
            // The turn comes before drawing, so a page takes 29 of these rows and the 30th opens
            // the next. rows therefore leaves this loop at 29 or less, which the equality test of
            // the stairwell loop needs.
            if (rows == 30)
                next_page(1);
            draw_row(r, r.st.kolommenScenarios, result_cells(m, i, a, lastcalc, cols), y);
            y += r.st.regelafstand;
            if (rows % 5 == 0)
                y += r.st.regelafstand;
        }
        // Stairwells follow only in the scenario without fire. They come in record order, not
        // sorted by name, and carry on the row count and y of the areas above.
        if (a > 0)
            continue;
        for (int i = 1; i <= m.nrgebieden; ++i) {
            const Tgebied& g = m.gebieden[i];
            if (g.deleted || g.soort != "trappenhuis")
                continue;
            ++rows;
            draw_row(r, r.st.kolommenScenarios, result_cells(m, i, a, lastcalc, cols), y);
            y += r.st.regelafstand;
            if (rows % 5 == 0)
                y += r.st.regelafstand;
            // Here the 30th row is already drawn when the page turns; it stands at 56 + 29 * 6 + 5
            // * 6 = 260, above the footer at 280.
            if (rows == 30)
                next_page(0);
        }
    }
}

} // namespace zob
