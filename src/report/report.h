#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"
#include "model/user_interface.h"
#include "pdf/pdf_document.h"
#include "report_options.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The report writer's context: the model, the calculation's state, what the window knows beyond the
// records, the choices of the options dialog, and the writer's own state, which print_init builds
// anew for every report.

namespace zob {

// What the window holds that the report prints.
struct ReportInput {
    std::string project;
    std::string variant;
    std::vector<std::string> omschrijving;
    // The variant field's text, which labels the pages.
    std::string ed_variant;
    // The results' scenario list in its order; the first nr_scenarios entries belong to the last run.
    std::vector<ScenarioEntry> combo_brand;
    // The owner password of the encryption (a setting); never printed, logged or shown.
    std::string ownerPassword;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    // Opens the written report in the desktop's viewer.
    std::function<void(const std::string&)> openFile;
};

// One column of a table: its x position in mm and its header.
struct Column {
    double x = 0;
    std::string header;
};

// A point on a figure page, in mm from the bottom-left corner.
struct Tpunt {
    double x = 0;
    double y = 0;
};

// The figure geometry: the model's extents in metres, the scale in page mm per metre, the shift that
// centres the extents, and the page size in whole mm.
struct FigureGeometry {
    double links = 0;
    double rechts = 0;
    double onder = 0;
    double boven = 0;
    double pdfscale = 0;
    double pdfHpan = 0;
    double pdfVpan = 0;
    int Pwidth = 0;
    int Pheight = 0;
};

// What the figures draw from beyond the records, and what they leave in the records for the next
// figure, the next report and the window. A figure page drawn on another thread works on a copy of
// its own; the copy of the last page goes back into the model.
struct FigureState {
    // The scenario and step drawn: the model's brand_Gindex and viewtijdstap.
    int brand_Gindex = 0;
    int viewtijdstap = 0;
    // The fire zone B0 of the scenario drawn.
    std::string B0str;
    // pdfTekst of the areas and of the connections, by position.
    std::vector<std::string> gebiedTekst;
    std::vector<std::string> verbindingTekst;
    // passheen, passterug and gevuld of the connections, by position.
    std::vector<int> passheen;
    std::vector<int> passterug;
    std::vector<char> gevuld;
};

struct ReportState {
    pdf::Document pdfdoc;
    int paginanr = 0;
    int regelafstand = 6;
    int eersteregel = 50;
    std::vector<Column> kolommenGebieden;
    std::vector<Column> kolommenTrappenhuizen;
    std::vector<Column> kolommenVerbindingen;
    std::vector<Column> kolommenScenarios;
    // Layer ids of the time steps, by step.
    std::vector<int> layers;
    int PlattegrondenLaag = 0;
    int notesLaag = 0;
    std::string printdatumstr;
    std::string bestanddatumstr;
    FigureGeometry fig;
    // The step time text of the figure step being drawn.
    std::string tijdtekst;
    FigureState figuur;
    // Figure pages drawn ahead on another thread that had to be drawn again in order.
    int figurePagesRedrawn = 0;
};

struct Report {
    Model& m;
    Calculation& c;
    UserInterface& ui;
    const ReportOptions& dialog;
    ReportFlags flags;
    ReportInput input;
    ReportState st;
    // How many threads draw the scenario figure pages; 0 is one per core.
    int figureThreads = 0;
};

// The base text size of the text pages, in points.
inline constexpr double kBaseTextSize = 8;

// The first n characters of a UTF-8 text.
std::string first_characters(const std::string& text, std::size_t n);
std::size_t character_count(const std::string& text);

} // namespace zob
