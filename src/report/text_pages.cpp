/*
 * Draws the title page and the issues pages of the report into the PDF document of the report
 * state. Each page is begun with start_text_page in landscape A4 and ends up with the landscape
 * footer, and the code keeps its own y position while it moves down the page. The lists of areas,
 * connections and issues are read from index 1. An issue whose text holds "Opm:" counts as a
 * remark: issue_line gives it no time, and the verdict on the title page does not hold it against
 * the model.
 */
#include "text_pages.h"

#include "report_pages.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/paths.h"

#include <cstdio>
#include <ctime>

namespace zob {

namespace {

// Compared with the whole issue text, so an entry that merely contains these words still counts as
// a finding.
constexpr const char* kPlaceholderIssue = "Geen suggesties";

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Counts the issues with "Opm:" anywhere in their text. The loop is bounded by both nrfouten and
// the real list size, because index 0 is skipped and the counter may exceed the list: with
// nrfouten 5 and a list of 4 elements it reads entries 1 to 3.
int remark_count(const Model& m) {
    int n = 0;
    for (int j = 1; j <= m.nrfouten && j < static_cast<int>(m.foutlijst.size()); ++j)
        n += contains(m.foutlijst[j].foutstr, "Opm:") ? 1 : 0;
    return n;
}

// Entries that are no finding of their own: the placeholder of the suggestions.
int placeholder_count(const Model& m) {
    int n = 0;
    for (int j = 1; j <= m.nrfouten && j < static_cast<int>(m.foutlijst.size()); ++j)
        n += m.foutlijst[j].foutstr == kPlaceholderIssue ? 1 : 0;
    return n;
}

} // namespace

std::string method_title(int rekenmethode) {
    switch (rekenmethode) {
    case 0:
        return "Rapportage ontruimingsberekening conform MR 2012";
    case 1:
        return "Berekening conform \"Handreiking: Brandveiligheid in hoge gebouwen\", 2014, concept A ";
    case 2:
        return "Berekening conform \"Handreiking: Brandveiligheid in hoge gebouwen\", 2014, concept A met BMI";
    case 3:
        return "Berekening conform \"Handreiking: Brandveiligheid in hoge gebouwen\", 2014 \", concept B ";
    case 4:
        return "Berekening conform \"Handreiking: Brandveiligheid in hoge gebouwen\", 2014 \", concept B met BMI";
    case 5:
        return "Berekening freerun (conform Regeling Bouwbesluit 2012, maar check zelf de randvoorwaarden";
    default:
        return {};
    }
}

std::string report_date(std::chrono::system_clock::time_point t, bool milliseconds) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string result = text;
    if (milliseconds) {
        // For a time before 1970 the remainder is negative; adding 1000 turns -250 into 750, so
        // the field stays three digits without a sign.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
        std::snprintf(text, sizeof text, ":%03d", static_cast<int>(ms < 0 ? ms + 1000 : ms));
        result += text;
    }
    return result;
}

void print_titel_pagina(Report& r) {
    Model& m = r.m;
    const Calculation& c = r.c;
    pdf::Document& d = r.st.pdfdoc;
    r.st.printdatumstr = report_date(r.input.now, true);
    // A project file that is gone since it was opened dates the report by the print time.
    const auto fileDate = m.savebestand.empty() ? std::nullopt : FileDateTime(m.savebestand);
    // A project without a save name takes the same fallback, as no file date is looked up for it.
    r.st.bestanddatumstr = report_date(fileDate.value_or(r.input.now), false);
    start_text_page(r, "A4 Landscape");

    ignoring_errors([&] {
        d.drawText(10, 25, method_title(c.rekenmethode));
        d.drawText(10, 35, "Project :    " + r.input.project);
        d.drawText(10, 41, "Variant :    " + r.input.variant);
        d.drawText(200, 35, "Bestand: " + strip_path(m.savebestand));
        d.drawText(200, 41, "Bestandsdatum: " + r.st.bestanddatumstr);

        d.drawText(10, 50, "Omschrijving");
        // y runs down the left column, and everything below the description is placed relative to
        // it. The model data at x 200 have their own dataY, so a long description does not shift
        // them.
        double y = 50;
        bool memo = false;
        for (const std::string& line : r.input.omschrijving)
            memo = memo || !line.empty();
        // One non-empty line is enough to print the description, blank lines included, up to
        // eleven lines at y 55 to 105. Without text y is set to 65, so the status block starts at
        // 75, where it would also start after three lines.
        if (memo) {
            for (std::size_t i = 0; i < r.input.omschrijving.size() && i <= 10; ++i) {
                const std::string& line = r.input.omschrijving[i];
                y += 5;
                // A line of exactly 80 characters is printed whole; from 81 on the first 80 are
                // kept and four dots show the cut.
                d.drawText(13, y, character_count(line) > 80 ? first_characters(line, 80) + "...." : line);
            }
        } else {
            y = 65;
        }

        long long personen = 0;
        int gebieden = 0;
        for (int i = 1; i <= m.nrgebieden; ++i) {
            const Tgebied& g = m.gebieden[i];
            if (g.deleted)
                continue;
            // Persons in a stairwell area count towards those present, though the area itself is
            // left out of the number of areas, since stairwells have their own line. Deleted areas
            // count for neither.
            personen += g.personen;
            gebieden += g.soort != "trappenhuis" ? 1 : 0;
        }
        int uitgangen = 0;
        for (int i = 1; i <= m.nrverbindingen; ++i)
            uitgangen += !m.verbindingen[i].deleted && m.verbindingen[i].uitgang ? 1 : 0;
        d.drawText(200, 50, "MODELGEGEVENS:");
        // The number of stairwells comes from the calculation and not from the model, so it is
        // given as unknown while the results are out of date.
        const std::pair<const char*, std::string> data[] = {
            {"Aantal aanwezigen: ", std::to_string(personen)},
            {"Aantal gebieden: ", std::to_string(gebieden)},
            {"Aantal uitgangen: ", std::to_string(uitgangen)},
            {"Aantal trappenhuizen: ", m.up_to_date ? std::to_string(c.nrtrappenhuizen) : "onbekend"},
        };
        double dataY = 55;
        for (const auto& [label, value] : data) {
            d.drawText(200, dataY, label);
            d.drawText(250, dataY, value);
            dataY += 5;
        }

        const int nrOpmerkingen = remark_count(m);
        y += 10;
        d.drawText(10, y, "Status berekeningen:");
        // At most one of these notes is printed, the first that applies: phased evacuation goes
        // before the fill time calculation, and that before the remarks.
        std::string solution;
        if (c.faseringactief)
            solution = "=Gelijkwaardige oplossing: Ontruimingsfasering actief in rekenmodel! (faseringsvertraging = 2,5 min)";
        else if (!m.globvultijd.empty())
            solution = "=Gelijkwaardige oplossing: Vultijdberekening nodig ter onderbouwing van gebieden: " + m.globvultijd;
        else if (nrOpmerkingen > 0)
            solution = "=Gelijkwaardige oplossing hoge trappen (> 4 m) toegepast (reductie doorstroomcapaciteit)";
        if (!solution.empty()) {
            y += 5;
            d.drawText(10, y, solution);
        }
        if (!m.up_to_date) {
            y += 5;
            d.drawText(10, y, "=Resultaten zijn niet up-to-date!!");
        }
        y += 5;
        d.drawText(10, y, c.nr_scenarios > 1 ? "=Complete berekening van het model uitgevoerd (" +
                                                   std::to_string(c.nr_scenarios) + " scenarios)"
                                             : "=Aantal berekende scenarios:   " + std::to_string(c.nr_scenarios));

        y += 10;
        // What remains after remarks and placeholders are taken off are real findings. With 5
        // entries, 2 remarks and 1 placeholder, 2 remain and the verdict is negative; with 3
        // entries of the same make-up nothing remains and the number of scenarios picks the text.
        // No entry is subtracted twice, because the placeholder text does not contain "Opm:".
        if (m.nrfouten - nrOpmerkingen - placeholder_count(m) > 0) {
            d.drawText(10, y, "Er kan NIET worden geconcludeerd dat wordt voldaan aan de eisen in de toegepaste rekenmethode ");
            y += 10;
            // This is the full length of the list, remarks and placeholders included, so the
            // example above prints 5 and not 2.
            d.drawText(10, y, "=Aantal geconstateerde issues/opmerkingen: " + std::to_string(m.nrfouten));
        } else if (c.nr_scenarios == 0) {
            d.drawText(10, y, "Geen berekende scenarios");
        } else if (c.nr_scenarios == 1) {
            d.drawText(10, y, "Berekende scenario voldoet aan de eisen aan opvang- en doorstroomcapaciteit in de toegepaste rekenmethode");
        } else {
            d.drawText(10, y, "Gehele model voldoet aan de eisen aan opvang- en doorstroomcapaciteit in de toegepaste rekenmethode");
        }
        draw_footer(r, Footer::Landscape);
    });
}

// The index j is used unchecked, so the caller must keep it inside the issues list, as the loop of
// print_issues does.
std::string issue_line(const Model& m, int j) {
    const Tfout& f = m.foutlijst[j];
    std::string line = std::to_string(j) + ": " + f.foutstr;
    // A remark carries no time, and neither does an entry made outside a run (time below zero).
    if (!contains(f.foutstr, "Opm:") && f.tijd >= 0) {
        line += " (tijd: " + format_tijd(f.tijd);
        // An index outside 1 to nrgebieden names no fire area; the bracket is then closed right
        // after the time, and gebieden is not read.
        if (f.brandindex < 1 || f.brandindex > m.nrgebieden)
            line += ")";
        else
            line += " brandgebied: " + m.gebieden[f.brandindex].naam + ")";
    }
    // The cut comes after the time and area are added, so an overlong issue loses those first.
    return first_characters(line, 145);
}

void print_header_issues(Report& r) {
    ignoring_errors([&] {
        r.st.pdfdoc.drawText(10, 35, "Fouten/Opmerkingen");
        draw_footer(r, Footer::Landscape);
    });
}

// The first page is started before the loop, so an empty list still yields one page with its
// header.
void print_issues(Report& r) {
    pdf::Document& d = r.st.pdfdoc;
    start_text_page(r, "A4 Landscape");
    print_header_issues(r);
    double y = r.st.eersteregel;
    int onPage = 0;
    for (int j = 1; j <= r.m.nrfouten && j < static_cast<int>(r.m.foutlijst.size()); ++j) {
        // Testing before drawing means the 21st entry opens the second page, while a list of
        // exactly 20 leaves no empty page behind.
        if (onPage == 20) {
            start_text_page(r, "A4 Landscape");
            print_header_issues(r);
            y = r.st.eersteregel;
            onPage = 0;
        }
        d.drawText(13, y, issue_line(r.m, j));
        ++onPage;
        y += r.st.regelafstand;
        // Entry 6 therefore stands six line heights below the first line instead of five. The
        // count restarts with the page, so the groups do too.
        if (onPage % 5 == 0)
            y += r.st.regelafstand;
    }
}

} // namespace zob
