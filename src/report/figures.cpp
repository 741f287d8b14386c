/*
 * Draws the report's figure pages and the explanation page from the model, with the page geometry,
 * the drawn labels and the page count kept in the shared r.st. print_figuren copies the model's
 * drawing fields into r.st.figuur, has the pages drawn from that copy and writes it back at the
 * end. For one step, print_figuur first lets pdfFiguursize set page size, scale and pan, because
 * transp needs them for every point drawn afterwards. Floor plans appear only when
 * load_floor_plans has given them an image number in the same document.
 */
#include "figures.h"

#include "calculation/fire_zones.h"
#include "figure_pages.h"
#include "report_pages.h"
#include "report_writer.h"
#include "util/text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace zob {

namespace {

// Degrees in one radian: multiply by it to get degrees, divide by it to get radians.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// A scale for a model without extent (one point): a metre on the page is 10 mm.
constexpr double kPointModelScale = 10;

// Only blanks are cut, so tabs and line ends stay. The result points into the caller's text and
// must not outlive it; a text of blanks alone gives an empty view.
std::string_view trim_blanks(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void progress(Report& r, const std::string& text) {
    r.ui.statusLine(text);
    r.ui.processEvents();
}

// Index 0 passes the test, so gebieden needs a slot 0 before the areas 1 to nrgebieden. The status
// line of a scenario without fire reads its name there. A negative or too high index gives an
// empty name.
std::string area_name(const Model& m, int i) {
    return i >= 0 && i <= m.nrgebieden ? m.gebieden[i].naam : std::string();
}

// Plans are drawn in list order, so a later one covers an earlier one where they overlap. An image
// number of 0 marks a plan that could not be loaded.
void figuurprint_plattegronden(Report& r) {
    const Model& m = r.m;
    pdf::Document& d = r.st.pdfdoc;
    for (int k = 1; k <= m.nrfiguren; ++k) {
        const Tfiguur& f = m.figuren[k];
        if (f.deleted || f.pdfImageNr <= 0)
            continue;
        // Two opposite corners are converted and their distance gives the size on the page: at
        // scale 20 a plan 10 wide becomes 200 wide.
        const Tpunt p = transp(r.st.fig, f.x, f.y);
        const Tpunt q = transp(r.st.fig, f.x + f.w, f.y + f.h);
        d.drawImage(f.pdfImageNr, p.x, p.y, std::fabs(q.x - p.x), std::fabs(q.y - p.y));
        progress(r, "figuurprinten plattegrond : " + std::to_string(k));
    }
}

void figuurprint_teksten(Report& r) {
    const Model& m = r.m;
    pdf::Document& d = r.st.pdfdoc;
    for (int i = 1; i <= m.nrteksten; ++i) {
        const Ttekst& t = m.teksten[i];
        if (t.deleted)
            continue;
        // The same codes 3, 4 and 5 decide in pdfFiguursize to which side of its point a text
        // extends, so both places must change together.
        if (t.align == 3)
            d.setTextAlign(pdf::Align::Left);
        else if (t.align == 4)
            d.setTextAlign(pdf::Align::Centre);
        else if (t.align == 5)
            d.setTextAlign(pdf::Align::Right);
        d.setTextColour({0, 0, 0});
        // The letter height follows the scale, so texts keep their proportion to the drawing: t.h
        // 0.5 at scale 20 gives size 30.
        d.setTextSize(r.st.fig.pdfscale * t.h * 3);
        const Tpunt p = transp(r.st.fig, t.x, t.y);
        // The model keeps this angle in radians, while drawText takes degrees.
        d.drawText(p.x, p.y, t.tekst, t.angle * kDegrees);
    }
    // The labels drawn after this are centred on their point, which label_box_corner counts on for
    // the white box.
    d.setTextAlign(pdf::Align::Centre);
}

// Takes each pair of coordinates in either order, so a connection running from right to left
// counts as well. The extents only grow, hence the reset in pdfFiguursize before the first call.
void widen(FigureGeometry& f, double x0, double x1, double y0, double y1) {
    f.links = std::min({f.links, x0, x1});
    f.rechts = std::max({f.rechts, x0, x1});
    f.onder = std::min({f.onder, y0, y1});
    f.boven = std::max({f.boven, y0, y1});
}

// Keeps 25 points free on each side and takes the smaller ratio, so that both directions fit: 20
// by 30 on a page of 595 by 842 gives min(27.25, 26.4) = 26.4. An extent of zero is left out of
// the division. Reads Pwidth and Pheight, so set_page must come first.
void set_scale(FigureGeometry& f, double w, double h) {
    if (w > 0 && h > 0)
        f.pdfscale = std::min((f.Pwidth - 50) / w, (f.Pheight - 50) / h);
    else if (w > 0)
        f.pdfscale = (f.Pwidth - 50) / w;
    else if (h > 0)
        f.pdfscale = (f.Pheight - 50) / h;
    else
        f.pdfscale = kPointModelScale;
    // The pan moves the middle of the extents to zero, which transp puts in the middle of the
    // page: links 10 and rechts 30 give -20, so x = 20 lands on half the page width.
    f.pdfHpan = -(f.links + f.rechts) / 2;
    f.pdfVpan = -(f.onder + f.boven) / 2;
}

// Resizes the selected page and keeps its size in whole points for the scale. The name must be one
// that named_page_size knows.
void set_page(Report& r, const char* size) {
    pdf::Document& d = r.st.pdfdoc;
    d.setPageSize(*pdf::named_page_size(size));
    r.st.fig.Pwidth = static_cast<int>(d.pageWidth());
    r.st.fig.Pheight = static_cast<int>(d.pageHeight());
}

} // namespace

// With Pwidth 595, scale 20 and pdfHpan -20, x = 25 gives 297.5 + 20 * 5 = 397.5. The y direction
// is not turned over, so the page origin must be at the bottom left, as print_figuur sets it.
Tpunt transp(const FigureGeometry& f, double x, double y) {
    return {f.Pwidth / 2.0 + f.pdfscale * (f.pdfHpan + x), f.Pheight / 2.0 + f.pdfscale * (f.pdfVpan + y)};
}

// A step is 30 seconds: step 13 gives m = 6 and s = 390 - 360 = 30, so (6'30''). Seconds are not
// padded, so step 4 reads (2'0'').
std::string step_time_text(int step) {
    const int m = step / 2;
    const int s = step * 30 - m * 60;
    return "(" + std::to_string(m) + "'" + std::to_string(s) + "'')";
}

// Goes back half the width along the text direction and then 0.2 of the height below the baseline,
// so that the box also covers letters reaching under it. For w 40, h 10 at (100, 50) the corner is
// (80, 48) at 0 degrees and (102, 30) at 90 degrees.
Tpunt label_box_corner(double x, double y, double w, double h, double angleDegrees) {
    const double a = angleDegrees / kDegrees;
    return {x - (w / 2) * std::cos(a) + 0.2 * h * std::sin(a), y - (w / 2) * std::sin(a) - 0.2 * h * std::cos(a)};
}

// An area number above 0 goes before a connection number; with both 0, as for titles and footers,
// nothing is remembered. The number must be an index that figure_state_of has filled in
// r.st.figuur.
bool pdfDrawTekst(Report& r, bool box, const std::string& tekst, int gebied, double x, double y, double angle,
                  int verbinding) {
    try {
        pdf::Document& d = r.st.pdfdoc;
        const std::string_view trimmed = trim_blanks(tekst);
        std::string text;
        text.reserve(trimmed.size() + 2);
        text.append(1, ' ').append(trimmed).append(1, ' ');
        // The label replaces the previous one of its area or connection, whose width the box keeps.
        std::string* label = gebied > 0       ? &r.st.figuur.gebiedTekst[gebied]
                             : verbinding > 0 ? &r.st.figuur.verbindingTekst[verbinding]
                                              : nullptr;
        // The old width has to be measured before the label is overwritten. When " 125 " is
        // followed by " 8 ", the box keeps the width of " 125 " and no digit of it stays visible.
        const double previousWidth = box && label ? d.textWidth(*label) : 0;
        if (label)
            *label = text;
        if (box) {
            const double w = std::max(previousWidth, d.textWidth(text));
            const double h = d.textHeight();
            d.setFillColour({1, 1, 1});
            const Tpunt c = label_box_corner(x, y, w, h, angle);
            d.drawRotatedBox(c.x, c.y, w, h, angle, pdf::PathMode::Fill);
        }
        d.drawText(x, y, text, angle);
        return true;
    } catch (const std::exception&) {
        // The failure is reported by the result alone, so a caller that ignores it, as
        // print_figuur does for title and footer, goes on with the rest of the page.
        return false;
    }
}

// Collects the extents of everything not deleted, then picks the page and the scale from them. It
// works on the selected page, so that page must exist already.
void pdfFiguursize(Report& r) {
    const Model& m = r.m;
    FigureGeometry& f = r.st.fig;
    // The limits start the wrong way round, so that the first object replaces them. If links is
    // still above rechts after the loops, nothing was found.
    f.links = 9999999;
    f.rechts = -999999;
    f.onder = 99999999;
    f.boven = -99999999;
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = m.gebieden[i];
        if (!g.deleted)
            widen(f, g.lc_x - g.lc_breed / 2, g.lc_x + g.lc_breed / 2, g.lc_y - g.lc_hoog / 2, g.lc_y + g.lc_hoog / 2);
    }
    for (int i = 1; i <= m.nrverbindingen; ++i) {
        const TVerbinding& v = m.verbindingen[i];
        if (!v.deleted)
            widen(f, v.lc_X0, v.lc_X1, v.lc_Y0, v.lc_Y1);
    }
    for (int k = 1; k <= m.nrfiguren; ++k) {
        const Tfiguur& p = m.figuren[k];
        if (!p.deleted)
            widen(f, p.x, p.x + p.w, p.y, p.y + p.h);
    }
    for (int i = 1; i <= m.nrteksten; ++i) {
        const Ttekst& t = m.teksten[i];
        if (t.deleted)
            continue;
        // The real text width depends on the scale that is still to be found, so a quarter of the
        // letter height per character stands in for it: 20 characters of height 0.5 count as 2.5.
        const double len = static_cast<double>(character_count(t.tekst)) * 0.25 * t.h;
        const double dx = std::fabs(std::cos(t.angle) * len);
        const double dy = std::fabs(std::sin(t.angle) * len);
        const double x0 = t.align == 3 ? t.x : t.align == 4 ? t.x - dx / 2 : t.x - dx;
        const double x1 = t.align == 3 ? t.x + dx : t.align == 4 ? t.x + dx / 2 : t.x;
        // The text may slope up or down from its point, so dy is taken to both sides.
        widen(f, x0, x1, t.y - dy, t.y + dy);
    }
    // Nothing to draw: the figure of an empty model centres on the origin.
    if (f.links > f.rechts)
        f.links = f.rechts = f.onder = f.boven = 0;
    const double w = std::fabs(f.links - f.rechts);
    const double h = std::fabs(f.onder - f.boven);
    // A square model stays upright, since only a greater width turns the page.
    const bool landscape = w > h;
    set_page(r, landscape ? "A4 Landscape" : "A4");
    set_scale(f, w, h);
    // Area text under 4.5 points on A4 moves the figure to A0: fontsizeG 0.3 at scale 12 gives
    // 3.6. The sides of A0 are four times as long and the margin stays the same, so the scale
    // grows a little more than fourfold. The size is not tested again after that.
    if (m.Opties_3d.fontsizeG * f.pdfscale < 4.5) {
        set_page(r, landscape ? "A0 Landscape" : "A0");
        set_scale(f, w, h);
    }
}

// Steps of one scenario must come in order from 0, because a later step adds its layer to the last
// page of the document. No other page may be added in between.
void print_figuur(Report& r) {
    const Model& m = r.m;
    const FigureState& s = r.st.figuur;
    pdf::Document& d = r.st.pdfdoc;
    try {
        d.setOrigin(pdf::Origin::BottomLeft);
        if (s.viewtijdstap == 0) {
            // The A4 size is provisional; pdfFiguursize sets the final one below.
            d.newPage("A4");
            ++r.st.paginanr;
        }
        d.selectPage(d.pageCount());
        // Repeated for each step, so that r.st.fig belongs to this page before transp is used.
        pdfFiguursize(r);
        std::string titel = "Figuur rekenmodel :  " + (s.brand_Gindex < 1 ? std::string("Scenario zonder brand")
                                                                            : "Scenario brand in gebied : " +
                                                                                  area_name(m, s.brand_Gindex));
        if (m.LT100)
            titel = "Figuur rekenmodel : Maximaal aantal passanten per verbinding (hulpmiddel paniekbeslag deuren)";
        // Tested last, so this title wins when LT100 is set too.
        if (m.Annotaties)
            titel = "Figuur rekenmodel : Weergave extra invoergegevens (annotatie)";
        r.st.tijdtekst = step_time_text(s.viewtijdstap);
        const FigureGeometry& f = r.st.fig;
        // Title, footer, floor plans, areas and model texts are the same for all steps and are
        // drawn once, under the layers of the steps.
        if (s.viewtijdstap == 0) {
            // The title and footer start from the base text, whatever the page before left.
            d.setTextSize(kBaseTextSize);
            d.setTextColour({0, 0, 0});
            d.setTextAlign(pdf::Align::Left);
            pdfDrawTekst(r, false, titel, 0, 5, f.Pheight - 10, 0, 0);
            d.setTextAlign(pdf::Align::Right);
            pdfDrawTekst(r, false, page_label(r), 0, f.Pwidth - 10, 10, 0, 0);
            d.setTextAlign(pdf::Align::Left);
            pdfDrawTekst(r, false, product_line(r), 0, 5, 10, 0, 0);
            pdfDrawTekst(r, false, print_date_line(r), 0, 5, 4, 0, 0);
            const std::string status = "figuurprinten scenario : " + area_name(m, s.brand_Gindex);
            progress(r, status + "gebieden");
            if (r.flags.plattegrondPrint) {
                // Floor plans get a content stream of their own, so that their layer can be
                // switched off without hiding anything else. They come before the areas and
                // therefore lie beneath them.
                d.newContentStream();
                figuurprint_plattegronden(r);
                d.setContentStreamOptional(r.st.PlattegrondenLaag);
            }
            d.newContentStream();
            figuurprint_gebieden(r);
            d.newContentStream();
            figuurprint_teksten(r);
            d.setContentStreamOptional(r.st.notesLaag);
        }
        // Everything this step draws goes into one new stream, which is tied to the layer of the
        // step at the end.
        d.newContentStream();
        const std::string status = "figuurprinten scenario : " + area_name(m, s.brand_Gindex);
        progress(r, status + "verbindingen");
        figuurprint_verbindingen(r);
        progress(r, status + "teksten");
        figuurprint_gebiedTeksten(r);
    } catch (const std::exception&) {
        // The rest of this step is skipped; the report goes on.
    }
    if (m.Annotaties)
        for (int n = 1; n <= d.annotationCount(); ++n)
            d.setAnnotSize(n, 3, 3);
    // Done outside the try block, so a step that broke off halfway still gets its layer. Steps
    // without a layer in r.st.layers are left as they are.
    if (s.viewtijdstap >= 0 && s.viewtijdstap < static_cast<int>(r.st.layers.size()) && d.pageCount() > 0)
        d.setContentStreamOptional(r.st.layers[s.viewtijdstap]);
}

// The lists are filled from the whole model lists, slot 0 included, so an area or connection has
// the same index here as in the model.
FigureState figure_state_of(const Model& m) {
    FigureState s;
    s.brand_Gindex = m.brand_Gindex;
    s.viewtijdstap = m.viewtijdstap;
    for (const Tgebied& g : m.gebieden)
        s.gebiedTekst.push_back(g.pdfTekst);
    for (const TVerbinding& v : m.verbindingen) {
        s.verbindingTekst.push_back(v.pdfTekst);
        s.passheen.push_back(v.passheen);
        s.passterug.push_back(v.passterug);
        s.gevuld.push_back(v.gevuld);
    }
    return s;
}

// Stops at the shorter list, so an empty state changes no labels. The length of verbindingTekst
// stands for passheen, passterug and gevuld as well, because figure_state_of fills the four
// together.
void store_figure_state(Model& m, const FigureState& s) {
    m.brand_Gindex = s.brand_Gindex;
    m.viewtijdstap = s.viewtijdstap;
    for (std::size_t i = 0; i < m.gebieden.size() && i < s.gebiedTekst.size(); ++i)
        m.gebieden[i].pdfTekst = s.gebiedTekst[i];
    for (std::size_t i = 0; i < m.verbindingen.size() && i < s.verbindingTekst.size(); ++i) {
        TVerbinding& v = m.verbindingen[i];
        v.pdfTekst = s.verbindingTekst[i];
        v.passheen = s.passheen[i];
        v.passterug = s.passterug[i];
        v.gevuld = s.gevuld[i] != 0;
    }
}

// The model's LT100 and Annotaties steer print_figuur, so they are off for the scenario pages and
// on only around their own extra page. What the user asked for stays in r.flags.
void print_figuren(Report& r) {
    Model& m = r.m;
    const bool lt100 = r.flags.LT100;
    const bool annotaties = r.flags.Annotaties;
    m.LT100 = false;
    m.Annotaties = false;
    FigureState& s = r.st.figuur;
    s = figure_state_of(m);
    // The records get what the figures drew last, however the section ends.
    struct Store {
        // The destructor also runs when an exception leaves the function, so the model is never
        // left with the values from before the drawing.
        Report& r;
        ~Store() { store_figure_state(r.m, r.st.figuur); }
    } store{r};
    // Draws a page with step 0 only. The fire zones depend on brand_Gindex and are worked out
    // before B0str is copied, otherwise the page would show those of the page before.
    auto figure_of = [&](int scenario) {
        m.brand_Gindex = scenario;
        bepaal_brandgrenzen(m, r.c);
        s.brand_Gindex = scenario;
        s.viewtijdstap = 0;
        s.B0str = r.c.B0str;
        print_figuur(r);
    };
    std::vector<FigurePage> pages;
    // A page ends at the last calculated step, within maxstappen: 42 calculated steps with a
    // maximum of 60 give lastStep 42.
    for (const ScenarioEntry& e : ticked_scenarios(r))
        pages.push_back({e.scenario, std::min(r.c.maxstappen, m.resultaten[e.scenario].area_lastcalc(e.scenario))});
    print_scenario_figures(r, pages);
    // Without a ticked scenario the report still gets one figure, of the model without fire.
    if (r.dialog.ticked().empty())
        figure_of(0);
    if (lt100) {
        m.LT100 = true;
        figure_of(0);
        m.LT100 = false;
    }
    // Comes last, since the explanation page calls the figure with notes the last one.
    if (annotaties) {
        m.Annotaties = true;
        figure_of(0);
        m.Annotaties = false;
    }
}

// Each number is cleared first, so that one from an earlier document cannot point to a wrong
// image. Failures are gathered, so a missing file does not stop the others from loading.
void load_floor_plans(Report& r) {
    Model& m = r.m;
    std::string missing;
    for (int k = 1; k <= m.nrfiguren; ++k) {
        Tfiguur& f = m.figuren[k];
        f.pdfImageNr = 0;
        if (f.deleted)
            continue;
        try {
            f.pdfImageNr = r.st.pdfdoc.addImageFromFile(f.naam);
        } catch (const std::exception&) {
            missing += "\n" + f.naam;
        }
    }
    if (!missing.empty())
        r.ui.message("Deze plattegronden zijn niet gevonden of niet leesbaar en ontbreken in de figuren:" + missing);
}

// Counts its own page, as print_figuur does. The origin moves to the top left so that lines run
// downwards; print_figuur puts it back at the bottom left.
void print_legenda(Report& r) {
    pdf::Document& d = r.st.pdfdoc;
    ++r.st.paginanr;
    d.setOrigin(pdf::Origin::TopLeft);
    d.newPage("A3 Landscape");
    d.setTextColour({0, 0, 0});
    d.setTextAlign(pdf::Align::Left);
    // The page comes before the first figure, whose scale would set its size: a fixed size at which
    // the longest line fits the page.
    d.setTextSize(12);
    // A line with print false belongs to an optional figure that was not asked for.
    struct Line {
        const char* text;
        bool print;
    };
    const Line lines[] = {
        {"TOELICHTING FIGUUR BIJLAGE: Visualiseren van het verloop van de ontruiming", true},
        {"", true},
        {"Voor elk geselecteerde scenario is een aparte bladzijde aanwezig met het gehele rekenmodel.", true},
        {" De figuur is opgebouwd uit lagen waarin de gegevens van een berekening/model geplot zijn.", true},
        {"-de eerste 2 lagen kunnen evt. plattegronden en teksten bevatten (ondergrond) die aan/uitgezet kunnen worden", true},
        {"-verdere lagen geven per laag voor de betreffende tijdstap aan hoeveel personen nog in de gebieden aanwezig zijn, en hoeveel personen in die tijdstap door alle verbindingen zijn gepasseerd", true},
        {"- de laatste figuurbladzijde bevat extra gegevens van gebieden/verbindingern [deurbreedte, aantal treden etc] als kleine driehoekjes bij objecten, die openvouwen na aanwijzen met de muis ", r.flags.Annotaties},
        {"- op \xC3\xA9\xC3\xA9n bladzijde zijn alle verbindingern aangegeven waardoor in enig scenario meer dan 100 personen passeren [hulpmiddel paniekbeslag] ", r.flags.LT100},
        {"", true},
        {"Middels het menu \"lagen\" in Acrobat Reader, kunnen de verschillende tijdstappen worden zichtbaar gemaakt, door de betreffende laag te activeren.", true},
        {"Het menu \"lagen\" kan in Acrobat Reader worden geactiveerd via het menu: Beeld | Tonen,verbergen | navigatievensters | lagen ", true},
        {"Er verschijnt dan een formulier aan de zijkant van het scherm met alle lagen, die aan en uitgezet kunnen worden.", true},
        {"Het handigst werkt het om eerst in te zoomen op het gewenste gebied in de pdf, en daarna met de muis de eerste tijdstap in het lagenformulier te selecteren", true},
        {"--Vervolgens kan met de spatiebalk de geselecteerde laag worden (de-)geactiveerd.", true},
        {"--Met de cursorpijlen op het toetsenbord kunnen andere lagen worden geselecteerd die met een druk op de spatiebalk worden geactiveerd", true},
        {"", true},
        {"De resultaten van elke tijdstap (dus de personenaantallen) worden in de plattegrond over de vorige tijdstap heengetekend, ", true},
        {"zodat de hele berekening voor het betreffende scenario kan worden beoordeeld, door de opeenvolgende tijdstappen (lagen) te activeren.", true},
        {"", true},
        {"--In de plattegronden zijn voor elk scenario met brand, de gebieden met brand rood gekleurd; de overige gebieden groen en de trappenhuizen blauw gekleurd", true},
        {"--In de gebieden is aangegeven hoeveel personen aan het einde van elke tijdstap nog aanwezig zijn in dat gebied", true},
        {"--Bij de verbindingen is tussen rechte haken [xx] aangegeven hoeveel hoeveel personen in de beschouwde tijdstap de verbinding (deur,uitgang) zijn gepasseerd", true},
        {"--Bij de verbindingen is tussen ronde haken (xx) aangegeven hoeveel hoeveel personen totaal (t/m de beschouwde tijdstap) de verbinding (deur,uitgang) zijn gepasseerd", true},
        {"", true},
        {"De personenaantallen worden in standaard in het zwart afgedrukt. De aantallen worden echter in rood afgedrukt als: ", true},
        {"--- van een gebied in de betreffende tijdstap de gehele opvangcapaciteit benut is, of", true},
        {"--- de capaciteit van een uitgang in de betreffende tijdstap maximaal benut is", true},
    };
    // Counts printed lines only, so a line left out makes no gap, while an empty text still takes
    // up a row. The first line stands at 19, the second at 28.
    int n = 0;
    for (const Line& line : lines) {
        if (!line.print)
            continue;
        ++n;
        if (*line.text)
            d.drawText(10, 10 + 9 * n, line.text);
    }
    // Set back before the footer, which is thus drawn in the base text size.
    d.setTextSize(kBaseTextSize);
    draw_footer(r, Footer::A3);
}

} // namespace zob
