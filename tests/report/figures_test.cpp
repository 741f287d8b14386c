// The explanation page and the figure pages: geometry, layers, labels, arrows, notes and a render.

#include "report/figures.h"
#include "report_fixture.h"

#include <QImage>

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zob {
namespace {

using test::page_content;
using test::ReportFixture;
using test::shows;

// The fixture's building laid out on the canvas: Berging | Hal | Zaal in a row, Aula above the hall,
// the exit at the right of the hall.
struct Figures : ReportFixture {
    Figures() {
        Tviewopties& o = m().Opties_3d;
        o.fontsizeG = 12;
        o.fontsizeV = 10;
        o.lijndikteG = 1;
        o.lijndikteV = 1;
        rect(berging, -10, 0, 8, 6);
        rect(hal, 0, 0, 8, 6);
        rect(zaal, 10, 0, 8, 6);
        rect(aula, 0, 7, 8, 4);
        line(1, -6, 0, -4, 0);
        line(2, 4, 0, 6, 0);
        line(3, 0, 3, 0, 5);
        line(4, 14, 0, 16, 0);
        options.cb_figuur = true;
        options.cbPlattegronden = false;
    }
    void rect(int i, double x, double y, double w, double h) {
        Tgebied& g = m().gebieden[i];
        g.lctype = "rect";
        g.lc_x = x;
        g.lc_y = y;
        g.lc_breed = w;
        g.lc_hoog = h;
    }
    void line(int j, double x0, double y0, double x1, double y1) {
        TVerbinding& v = m().verbindingen[j];
        v.lc_X0 = x0;
        v.lc_Y0 = y0;
        v.lc_X1 = x1;
        v.lc_Y1 = y1;
    }
    Report report() { return Report{m(), c, ui, options, options.Button1Click(), input(), {}}; }
};

TEST(ReportFigureGeometry, PageSizeScaleAndTransformation) {
    struct Case {
        double w, h;
        int fontsizeG;
        int pageW, pageH;
        double scale;
    };
    const Case cases[] = {
        {100, 40, 12, 297, 210, 2.47},               // twice as wide as high: landscape, the width decides
        {40, 40, 12, 210, 297, 4.0},                 // square: portrait
        {40, 100, 12, 210, 297, 2.47},               // taller: portrait, the height decides
        {1000, 400, 10, 1189, 841, (1189 - 50) / 1000.0},  // 10 x 0.247 < 4.5: A0 landscape
        {0, 0, 12, 210, 297, 10},                    // one point: a fixed scale
        {100, 0, 12, 297, 210, 2.47},                // a line: the other ratio
    };
    for (const Case& k : cases) {
        Figures t;
        Model& m = t.m();
        m.Opties_3d.fontsizeG = k.fontsizeG;
        for (int i = 1; i <= m.nrgebieden; ++i)
            t.rect(i, 5, 7, k.w, k.h);
        for (int j = 1; j <= m.nrverbindingen; ++j)
            t.line(j, 5, 7, 5, 7);
        Report r = t.report();
        r.st.pdfdoc.newPage("A4");
        pdfFiguursize(r);
        EXPECT_EQ(r.st.fig.Pwidth, k.pageW) << k.w << "x" << k.h;
        EXPECT_EQ(r.st.fig.Pheight, k.pageH) << k.w << "x" << k.h;
        EXPECT_NEAR(r.st.fig.pdfscale, k.scale, 1e-9) << k.w << "x" << k.h;
        // The centre of the extents lands on the centre of the page.
        const Tpunt c = transp(r.st.fig, 5, 7);
        EXPECT_NEAR(c.x, k.pageW / 2.0, 1e-9);
        EXPECT_NEAR(c.y, k.pageH / 2.0, 1e-9);
    }
}

TEST(ReportFigureGeometry, LabelBoxArrowsAndStepTimes) {
    const Tpunt flat = label_box_corner(100, 50, 20, 4, 0);
    EXPECT_NEAR(flat.x, 90, 1e-9);
    EXPECT_NEAR(flat.y, 49.2, 1e-9);
    const Tpunt up = label_box_corner(100, 50, 20, 4, 90);
    EXPECT_NEAR(up.x, 100.8, 1e-9);
    EXPECT_NEAR(up.y, 40, 1e-9);

    // Apex at the end point, base corners a third of the direction to either side.
    const Triangle t = arrow_triangle({10, 0}, {3, 0});
    EXPECT_NEAR(t.left.x, 7, 1e-9);
    EXPECT_NEAR(t.left.y, 1, 1e-9);
    EXPECT_NEAR(t.right.x, 7, 1e-9);
    EXPECT_NEAR(t.right.y, -1, 1e-9);

    EXPECT_EQ(step_time_text(0), "(0'0'')");
    EXPECT_EQ(step_time_text(3), "(1'30'')");
    EXPECT_EQ(step_time_text(13), "(6'30'')");
}

// The layers of every figure page, read back: per page the streams and the groups they are bound to.
struct BoundStream {
    std::string group;
    std::string content;
};
std::vector<BoundStream> page_streams(QPDF& q, int page) {
    QPDFObjectHandle p = q.getAllPages().at(static_cast<std::size_t>(page - 1));
    QPDFObjectHandle contents = p.getKey("/Contents");
    QPDFObjectHandle props = p.getKey("/Resources").getKey("/Properties");
    std::vector<BoundStream> result;
    for (int i = 0; i < contents.getArrayNItems(); ++i) {
        auto data = contents.getArrayItem(i).getStreamData();
        BoundStream s{"", std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize())};
        if (s.content.rfind("/OC /", 0) == 0) {
            const std::string key = s.content.substr(4, s.content.find(' ', 5) - 4);
            s.group = props.getKey(key).getKey("/Name").getUTF8Value();
        }
        result.push_back(s);
    }
    return result;
}

TEST(ReportFigures, EveryStepIsALayerOfItsPageAndFireFiguresStopAtThirteen) {
    Figures t;
    t.compute();
    Model& m = t.m();
    // A floor plan from the test data, and a fire scenario whose run lasted to step 20.
    m.nrfiguren = 1;
    Tfiguur& plan = take_position(m.figuren, 1);
    plan.naam = std::string(ZOB_TEST_DATA) + "/small_office_plan.png";
    plan.x = -14;
    plan.y = -3;
    plan.w = 34;
    plan.h = 14;
    t.options.cbPlattegronden = true;
    m.resultaten.write(t.hal).set_area_lastcalc(t.hal, 20);
    const int noFireLast = m.resultaten[0].area_lastcalc(0);
    const auto file = t.write("figuren.pdf", [&](ReportOptions& o) {
        o.cbPlattegronden = true;
        o.cb_invoer = false;
        o.cb_scenarios = false;
        for (ScenarioMark& s : o.keuzelijst)
            s.checked = s.entry.scenario == 0 || s.entry.scenario == t.hal;
    });
    EXPECT_TRUE(t.ui.messages.empty());
    // Title, issues, explanation, two scenario figures, the help figure and the notes figure.
    ASSERT_EQ(test::page_count(file), 7);
    auto q = pdf_test::read_back(file);

    const auto noFire = page_streams(*q, 4);
    ASSERT_EQ(noFire.size(), 4u + noFireLast + 1);
    EXPECT_EQ(noFire[0].group, "");
    EXPECT_TRUE(shows(noFire[0].content, " Figuur rekenmodel :  Scenario zonder brand "));
    EXPECT_EQ(noFire[1].group, "Plattegrond");
    EXPECT_NE(noFire[1].content.find("/Im1 Do"), std::string::npos);
    EXPECT_EQ(noFire[2].group, "");
    EXPECT_EQ(noFire[3].group, "Labels");
    for (int j = 0; j <= noFireLast; ++j)
        EXPECT_EQ(noFire[4 + j].group, time_layer_name(j));

    const auto fire = page_streams(*q, 5);
    ASSERT_EQ(fire.size(), 4u + 21);
    EXPECT_TRUE(shows(fire[0].content, " Figuur rekenmodel :  Scenario brand in gebied : Hal "));
    for (int j = 0; j <= 20; ++j) {
        EXPECT_EQ(fire[4 + j].group, time_layer_name(j));
        const bool empty = fire[4 + j].content.find(" Tj") == std::string::npos;
        EXPECT_EQ(empty, j > 13) << j;
    }
    // At step 13 the area labels carry no count: only blanks after the colon.
    EXPECT_NE(fire[4 + 13].content.find("( Berging: ) Tj"), std::string::npos) << fire[4 + 13].content;

    QPDFObjectHandle d = q->getRoot().getKey("/OCProperties").getKey("/D");
    EXPECT_EQ(d.getKey("/ON").getArrayNItems(), 2);  // "Labels" and step 0
    EXPECT_EQ(d.getKey("/OFF").getArrayItem(0).getKey("/Name").getUTF8Value(), "Plattegrond");
    EXPECT_FALSE(t.m().LT100);
    EXPECT_FALSE(t.m().Annotaties);
    EXPECT_EQ(pdf_test::run_tool("qpdf --check " + pdf_test::quoted(file)).status, 0);
}

TEST(ReportFigures, ExplanationPageWithItsOptionalLines) {
    for (bool optional : {true, false}) {
        Figures t;
        t.compute();
        const auto file = t.write("uitleg.pdf", [&](ReportOptions& o) {
            o.cb_invoer = false;
            o.cb_LT100 = optional;
            o.cbAnnotaties = optional;
        });
        const int page = 3;
        const std::string p = page_content(file, page);
        auto q = pdf_test::read_back(file);
        const double h = 297;
        EXPECT_EQ(test::shown_at(p, "TOELICHTING FIGUUR BIJLAGE: Visualiseren van het verloop van de ontruiming", h),
                  std::pair(10.0, 19.0));
        EXPECT_EQ(shows(p, "- op \xC3\xA9\xC3\xA9n bladzijde zijn alle verbindingern aangegeven waardoor in enig "
                           "scenario meer dan 100 personen passeren [hulpmiddel paniekbeslag] "),
                  optional);
        const double last = optional ? 10 + 9 * 27 : 10 + 9 * 25;
        EXPECT_EQ(test::shown_at(p, "--- de capaciteit van een uitgang in de betreffende tijdstap maximaal benut is", h),
                  std::pair(10.0, last));
        EXPECT_EQ(test::shown_at(p, "Middels het menu \"lagen\" in Acrobat Reader, kunnen de verschillende tijdstappen "
                                    "worden zichtbaar gemaakt, door de betreffende laag te activeren.",
                                 h)
                      ->second,
                  optional ? 100.0 : 82.0);
        EXPECT_TRUE(p.find("/F1 12 Tf") != std::string::npos);
        EXPECT_EQ(test::shown_at(p, "V2 3", h)->second, 280.0);
    }
}

// Labels of one connection at a step, from the stored passers.
TEST(ReportFigures, ConnectionLabelsArrowsAndTheHelpFigure) {
    Figures t;
    t.compute();
    Model& m = t.m();
    // Every scenario's last step: door 1 passed 150 forward and 80 back, door 2 95 and 60.
    for (const ScenarioEntry& e : t.ui.scenarios) {
        ScenarioBlock& b = m.resultaten.write(e.scenario);
        const int last = b.area_lastcalc(e.scenario);
        b.store_connection(1, last, 150, 80);
        b.store_connection(2, last, 95, 60);
    }
    // Step labels without fire: 0, 7 and 12 passers in steps 1, 2, 3.
    ScenarioBlock& r0 = m.resultaten.write(0);
    const int steps[] = {0, 0, 7, 19, 19};
    for (int k = 0; k < 5; ++k)
        r0.store_connection(3, k, steps[k], r0.passterug(3, k));
    m.verbindingen[3].tviddheen = 1000;
    m.verbindingen[3].dc_heen = 10;
    m.resultaten.write(0).set_area_lastcalc(0, std::max(m.resultaten[0].area_lastcalc(0), 4));
    const auto file = t.write("lt100.pdf", [&](ReportOptions& o) {
        o.cb_invoer = false;
        o.cb_scenarios = false;
        o.cbAnnotaties = false;
        for (ScenarioMark& s : o.keuzelijst)
            s.checked = s.entry.scenario == 0;
    });
    auto q = pdf_test::read_back(file);
    const auto noFire = page_streams(*q, 4);
    // No floor plans: the step streams follow the title, outline and label streams.
    const std::string name3 = m.verbindingen[3].naam;
    EXPECT_NE(noFire[3].content.find("( " + name3 + " ) Tj"), std::string::npos) << noFire[3].content;
    EXPECT_NE(noFire[3 + 1].content.find("( " + name3 + "[0 ] ) Tj"), std::string::npos);
    EXPECT_NE(noFire[3 + 2].content.find("( " + name3 + "\\(7\\)[7 ] ) Tj"), std::string::npos);
    EXPECT_NE(noFire[3 + 3].content.find("( " + name3 + "\\(19\\)[12] ) Tj"), std::string::npos);
    EXPECT_NE(noFire[3 + 4].content.find("( " + name3 + "\\(19\\)[0 ] ) Tj"), std::string::npos);
    // Forward arrows only (cyan), none backward (magenta), at step 2.
    EXPECT_NE(noFire[3 + 2].content.find("0 1 1 rg"), std::string::npos);
    EXPECT_EQ(noFire[3 + 2].content.find("1 0 1 rg"), std::string::npos);

    const auto help = page_streams(*q, 5);
    const std::string all = help[0].content;
    EXPECT_TRUE(shows(all, " Figuur rekenmodel : Maximaal aantal passanten per verbinding (hulpmiddel paniekbeslag deuren) "));
    const std::string step0 = help.back().content;
    EXPECT_NE(step0.find("( " + m.verbindingen[1].naam + "\\(h:150\\) ) Tj"), std::string::npos) << step0;
    EXPECT_NE(step0.find("( " + m.verbindingen[2].naam + "\\(95\\) ) Tj"), std::string::npos) << step0;
    EXPECT_TRUE(m.verbindingen[1].LT100heen);
    EXPECT_FALSE(m.verbindingen[1].LT100terug);
    EXPECT_FALSE(m.verbindingen[2].LT100heen);
}

TEST(ReportFigures, NotesOfTheAnnotationFigure) {
    Figures t;
    t.compute();
    const auto file = t.write("notities.pdf", [&](ReportOptions& o) {
        o.cb_invoer = false;
        o.cb_scenarios = false;
        o.cb_LT100 = false;
        for (ScenarioMark& s : o.keuzelijst)
            s.checked = false;
    });
    // Title, issues, explanation, the model without fire, the notes figure.
    ASSERT_EQ(test::page_count(file), 5);
    auto q = pdf_test::read_back(file);
    QPDFObjectHandle page = q->getAllPages().at(4);
    QPDFObjectHandle annots = page.getKey("/Annots");
    // Four areas and four connections, each a note and its popup.
    ASSERT_EQ(annots.getArrayNItems(), 16);
    int areas = 0;
    for (int i = 0; i < annots.getArrayNItems(); i += 2) {
        QPDFObjectHandle note = annots.getArrayItem(i);
        EXPECT_EQ(note.getKey("/Subtype").getName(), "/Text");
        EXPECT_EQ(note.getKey("/Name").getName(), "/Insert");
        EXPECT_EQ(note.getKey("/Popup").getKey("/Parent").getObjGen(), note.getObjGen());
        QPDFObjectHandle rect = note.getKey("/Rect");
        EXPECT_NEAR(rect.getArrayItem(2).getNumericValue() - rect.getArrayItem(0).getNumericValue(),
                    3 * pdf::kPointsPerMm, 0.01);
        EXPECT_NEAR(rect.getArrayItem(3).getNumericValue() - rect.getArrayItem(1).getNumericValue(),
                    3 * pdf::kPointsPerMm, 0.01);
        const std::string title = note.getKey("/T").getUTF8Value();
        if (title == "Gebied: Berging: 50 pers. (50) (0'0'')") {
            ++areas;
            EXPECT_EQ(note.getKey("/Contents").getUTF8Value(),
                      "Nivo: 0.00 m\rOpvangcapaciteit: 40.0 m2\rOntruimingszone: -1\rBeschermde VR: NEE\r"
                      "Bijeenkomstfunctie: NEE\rVultijd [s]: 60\rHellende vloer: \rType: Gebied ");
        }
        // The popups keep their size.
        QPDFObjectHandle popup = note.getKey("/Popup").getKey("/Rect");
        const double pw = popup.getArrayItem(2).getNumericValue() - popup.getArrayItem(0).getNumericValue();
        EXPECT_TRUE(std::abs(pw - 15 * pdf::kPointsPerMm) < 0.01 || std::abs(pw - 75 * pdf::kPointsPerMm) < 0.01);
    }
    EXPECT_EQ(areas, 1);
    // Both arrows of every connection but the exit, whose forward arrow alone is drawn.
    const std::string step0 = page_streams(*q, 5).back().content;
    EXPECT_NE(step0.find("1 0 1 rg"), std::string::npos);
    EXPECT_NE(step0.find("0 1 1 rg"), std::string::npos);
}

TEST(ReportFigures, UnreadableFloorPlansAreLeftOutWithOneMessage) {
    Figures t;
    t.compute();
    Model& m = t.m();
    m.nrfiguren = 2;
    take_position(m.figuren, 1).naam = (t.dir / "weg.png").string();
    take_position(m.figuren, 2).naam = std::string(ZOB_TEST_DATA) + "/small_office.zbr";
    const auto file = t.write("zonder-plattegrond.pdf", [&](ReportOptions& o) {
        o.cbPlattegronden = true;
        o.cb_invoer = false;
    });
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].find("weg.png"), std::string::npos);
    EXPECT_NE(t.ui.messages[0].find("small_office.zbr"), std::string::npos);
    EXPECT_EQ(t.opened, std::vector<std::string>{file.string()});
    EXPECT_EQ(page_content(file, 4).find(" Do"), std::string::npos);
}

TEST(ReportFigures, AZeroLengthConnectionHasNoArrowsAndTheStepGoesOn) {
    Figures t;
    t.compute();
    t.line(1, -5, 0, -5, 0);
    const auto file = t.write("nul.pdf", [&](ReportOptions& o) {
        o.cb_invoer = false;
        o.cb_scenarios = false;
        o.cb_LT100 = false;
        for (ScenarioMark& s : o.keuzelijst)
            s.checked = false;
    });
    auto q = pdf_test::read_back(file);
    const std::string step0 = page_streams(*q, 5).back().content;
    // The labels of the areas come after the connections: the step was drawn to its end.
    EXPECT_NE(step0.find("( Zaal:0 ) Tj"), std::string::npos) << step0;
}

TEST(ReportFigures, RenderOfTheFirstStep) {
    Figures t;
    t.compute();
    // Zaal full at step 0: its receiving capacity is below the persons present.
    t.m().gebieden[t.berging].opvangcapaciteit = 50;
    const auto file = t.write("render.pdf", [&](ReportOptions& o) {
        o.cb_invoer = false;
        o.cb_scenarios = false;
        o.cb_LT100 = false;
        o.cbAnnotaties = false;
        for (ScenarioMark& s : o.keuzelijst)
            s.checked = s.entry.scenario == 0;
    });
    const auto png = t.dir / "figuur";
    const auto tool = pdf_test::run_tool("pdftoppm -png -r 60 -f 4 -l 4 -singlefile " + pdf_test::quoted(file) + " " +
                                         pdf_test::quoted(png));
    ASSERT_EQ(tool.status, 0) << tool.output;
    QImage image(QString::fromStdString(png.string() + ".png"));
    ASSERT_FALSE(image.isNull());
    if (const char* keep = std::getenv("ZOB_KEEP_RENDER"))
        image.save(keep);
    // A4 landscape at 60 dpi; the model 34 m wide centred: 1 m is (297 - 50) / 34 mm.
    const double scale = (297 - 50) / 34.0;
    auto pixel = [&](double mx, double my) {
        const Tpunt p{297 / 2.0 + scale * (mx - 3), 210 / 2.0 + scale * (my - 2.5)};
        return image.pixelColor(static_cast<int>(p.x / 25.4 * 60), static_cast<int>((210 - p.y) / 25.4 * 60));
    };
    auto count = [&](double x0, double y0, double x1, double y1, auto test) {
        int n = 0;
        for (double x = x0; x <= x1; x += 0.1)
            for (double y = y0; y <= y1; y += 0.1)
                n += test(pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    auto black = [](const QColor& c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; };
    auto green = [](const QColor& c) { return c.green() > 200 && c.red() < 120 && c.blue() < 120; };
    // Berging's label "Berging:50" in red at its centre, the hall's in black, the outlines green.
    EXPECT_GT(count(-13, -1, -7, 1, red), 5);
    EXPECT_EQ(count(-13, -1, -7, 1, black), 0);
    EXPECT_GT(count(-3, -1, 3, 1, black), 5);
    EXPECT_GT(count(-4.1, -3.1, 4.1, -2.9, green), 5);
    // No arrows at step 0 of a scenario figure.
    auto cyan = [](const QColor& c) { return c.red() < 80 && c.green() > 200 && c.blue() > 200; };
    EXPECT_EQ(count(-16, -5, 20, 10, cyan), 0);
}

} // namespace
} // namespace zob

namespace zob {
namespace {

// What the figures leave for the window and the next report: the scenario and step drawn, the
// records' labels, passers and saturation, and the calculation's fire zones.
struct LeftByFigures {
    int brand = 0;
    int step = 0;
    std::vector<std::string> labels;
    std::vector<int> counts;
    std::string zones;
    bool operator==(const LeftByFigures&) const = default;
};

LeftByFigures left_by_figures(const Model& m, const Calculation& c) {
    LeftByFigures l{m.brand_Gindex, m.viewtijdstap, {}, {}, c.B0str + "|" + c.B20str + "|" + c.B60str};
    for (const Tgebied& g : m.gebieden) {
        l.labels.push_back(g.pdfTekst);
        l.counts.push_back(g.B0zuiger);
    }
    for (const TVerbinding& v : m.verbindingen) {
        l.labels.push_back(v.pdfTekst);
        l.counts.insert(l.counts.end(), {v.passheen, v.passterug, v.gevuld, v.LT100passheen, v.LT100passterug});
    }
    return l;
}

std::vector<std::string> every_page(const std::filesystem::path& file) {
    std::vector<std::string> pages;
    for (int p = 1; p <= test::page_count(file); ++p)
        pages.push_back(page_content(file, p));
    return pages;
}

// The report with every scenario ticked, written twice from the same model and calculation: with the
// figure pages on one thread and on four. Returns the pages drawn again in order in the second.
int same_report_on_one_and_four_threads(Figures& t) {
    const Model model = t.m();
    const Calculation calculation = t.c;
    ReportInput in = t.input();
    in.now = std::chrono::system_clock::time_point{std::chrono::hours(24 * 20000)};
    struct Written {
        std::vector<std::string> pages;
        LeftByFigures left;
        std::vector<std::string> statusLines;
    };
    auto write = [&](const std::string& name, int threads) {
        t.m() = model;
        t.c = calculation;
        t.figureThreads = threads;
        t.ui.statusLines.clear();
        const auto file = t.write(name, [](ReportOptions& o) {
            for (ScenarioMark& s : o.keuzelijst)
                s.checked = true;
        }, in);
        return Written{every_page(file), left_by_figures(t.m(), t.c), t.ui.statusLines};
    };
    const Written one = write("een.pdf", 1);
    const Written four = write("vier.pdf", 4);
    EXPECT_EQ(one.pages.size(), four.pages.size());
    for (std::size_t p = 0; p < one.pages.size() && p < four.pages.size(); ++p)
        EXPECT_EQ(one.pages[p], four.pages[p]) << "page " << p + 1;
    EXPECT_TRUE(one.left == four.left);
    EXPECT_EQ(one.statusLines, four.statusLines);
    return t.figurePagesRedrawn;
}

TEST(ReportFigurePages, OnSeveralThreadsTheReportAndTheRecordsAreThoseOfOneThread) {
    Figures t;
    t.compute();
    // Each page's first boxes are widened by the labels the page before left at its last step.
    ASSERT_GE(t.ui.scenarios.size(), 3u);
    // Pages drawn ahead started from what the page before really left.
    EXPECT_EQ(same_report_on_one_and_four_threads(t), 0);
}

TEST(ReportFigurePages, APageDrawnAheadFromAnotherStateIsDrawnAgainInOrder) {
    Figures t;
    t.compute();
    // Without connections the steps leave the line colour of the outlines of their page, which the
    // last step of the page before does not show.
    for (int j = 1; j <= t.m().nrverbindingen; ++j)
        t.m().verbindingen[j].deleted = true;
    EXPECT_GT(same_report_on_one_and_four_threads(t), 0);
}

// The progress texts of every scenario page: its areas once, then its connections and its labels for
// every step, whichever thread drew the page.
TEST(ReportFigurePages, EveryStepShowsItsProgressTextsInOrder) {
    for (int threads : {1, 4}) {
        Figures t;
        t.compute();
        ASSERT_GE(t.ui.scenarios.size(), 3u);
        t.figureThreads = threads;
        t.ui.statusLines.clear();
        t.write("voortgang.pdf", [](ReportOptions& o) {
            o.cb_LT100 = false;
            o.cbAnnotaties = false;
            for (ScenarioMark& s : o.keuzelijst)
                s.checked = true;
        });
        const Model& m = t.m();
        std::vector<std::string> expected;
        for (const ScenarioEntry& e : t.ui.scenarios) {
            const std::string status =
                "figuurprinten scenario : " + (e.scenario > 0 ? m.gebieden[e.scenario].naam : std::string());
            expected.push_back(status + "gebieden");
            const int last = std::min(t.c.maxstappen, m.resultaten[e.scenario].area_lastcalc(e.scenario));
            for (int j = 0; j <= last; ++j) {
                expected.push_back(status + "verbindingen");
                expected.push_back(status + "teksten");
            }
        }
        std::vector<std::string> shown;
        for (const std::string& text : t.ui.statusLines)
            if (text.starts_with("figuurprinten"))
                shown.push_back(text);
        EXPECT_EQ(shown, expected) << threads << " threads";
    }
}

} // namespace
} // namespace zob
