// The example building of examples/: a small office of three floors around one stairwell made as the
// quick stairwell generator makes it, with offices beside each floor's hall, a second way out on the
// ground floor, labels and a floor plan of its own. The test builds it with the program's own routines
// and writer and compares the result with the file in examples/, so that the example keeps opening and
// computing as the program changes. Run with ZOB_WRITE_EXAMPLE=1 to write the files into examples/.

#include "calculation/analysis.h"
#include "calculation/drivers.h"
#include "calculation/fire_zones.h"
#include "calculation/index_text.h"
#include "drawing/quick_stairwell.h"
#include "drawing/sync.h"
#include "model/model_operations.h"
#include "model/projectfile.h"
#include "tools_fixture.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zob::test {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ZOB_TEST_DATA).parent_path().parent_path() / "examples";
constexpr const char* kProject = "kantoorgebouw.zbr";
constexpr const char* kPlan = "kantoorgebouw_plattegrond.png";

// The plan covers x 0 to 75 and y 15 to 110 at 10 pixels a metre.
constexpr double kPlanX = 0, kPlanY = 15, kPlanW = 75, kPlanH = 95;

class ExampleBuilding : public ToolsTest {
protected:
    int room(const std::string& naam, double x0, double y0, double x1, double y1, double nivo, int personen,
             double oppervlakte) {
        const int i = ++model.nrgebieden;
        Tgebied& g = take_position(model.gebieden, i);
        g.index = i;
        g.naam = naam;
        g.soort = "gebied";
        g.lctype = "rect";
        g.lc_x = (x0 + x1) / 2;
        g.lc_y = (y0 + y1) / 2;
        g.lc_breed = x1 - x0;
        g.lc_hoog = y1 - y0;
        g.nivo = nivo;
        g.personen = g.personen_act = personen;
        g.oppervlakte = oppervlakte;
        g.Uopvangcapaciteit = 4;
        g.opvangcapaciteit = 4 * oppervlakte;
        g.beschermdVR = g.bijeenkomstfunctie = g.hellend = g.trapeinde = "NEE";
        g.ontruimingszone = "0";
        g.vultijd = 60;
        maak_gebied(model, block(), i, "");
        return i;
    }

    void door(double x0, double y0, double x1, double y1, const char* type, double breed, const char* brandwh,
              bool uitgang = false) {
        const int i = ++model.nrverbindingen;
        model.verbindingen.resize(static_cast<std::size_t>(i) + 2);
        TVerbinding& v = take_position(model.verbindingen, i);
        v.index = i;
        v.naam = (uitgang ? "Uitgang " : "D") + std::to_string(i);
        v.lc_X0 = x0;
        v.lc_Y0 = y0;
        v.lc_X1 = x1;
        v.lc_Y1 = y1;
        v.typeheen = type;
        v.typeterug = uitgang ? "" : type;
        v.breedheen = v.breedterug = breed;
        v.brandwh = brandwh;
        v.uitgang = uitgang;
        v.text_dy = 1.0;
        v.maxpersheen = v.maxpersterug = 9999;
        maak_verbinding(model, block(), i);
    }

    void label(const std::string& tekst, double x, double y) {
        Ttekst& t = take_position(model.teksten, ++model.nrteksten);
        t.tekst = tekst;
        t.x = x;
        t.y = y;
        t.h = 2;
        t.w = 30;
        t.align = 4;
        t.id = lcPropGetInt(lcBlockAddTextWin2(block(), tekst, x, y, 4, 2, 1, 0, 0), LC_PROP_ENT_ID);
    }

    // The stairwell block by the generator, then per floor two offices right of the hall.
    void build() {
        model.auto_bouwlagen = 3;
        model.auto_nrtrappzone = 1;
        model.auto_trap.ToppBovenbordes = model.auto_trap.ToppTussenbordes = 2.5;
        model.auto_trap.Tbreed = model.auto_trap.Tbreed_corr = 1.2;
        model.auto_trap.Treden = 18;
        model.auto_tverbinding.breedheen = model.auto_tverbinding.breedterug = 1.2;
        model.auto_tverbinding.brandwh = "B30";
        model.auto_gebied.oppervlakte = 250;
        model.auto_gebied.personen = 30;
        model.auto_sluisaanwezig = true;
        model.auto_sluis.oppervlakte = 8;
        model.auto_sverbinding.breedheen = model.auto_sverbinding.breedterug = 1.0;
        model.auto_sverbinding.brandwh = "B20";
        btQuickTrapClick(ctx, [] { return true; });

        // Records made here, not by a drawing tool: the entity-added event must not add its own.
        model.save_draw = true;
        const char* verdieping[] = {"BG", "1e", "2e"};
        for (int q = 1; q <= 3; ++q) {
            const double y = 30.0 * q + 2, nivo = 3.0 * (q - 1);
            const std::string v = verdieping[q - 1];
            room("Kantoor " + v + " noord", 50, y, 70, y + 12.5, nivo, 24, 250);
            room("Kantoor " + v + " zuid", 50, y - 12.5, 70, y, nivo, 18, 250);
            // The north office opens onto the hall with a plain door; the south one through a fire door.
            door(52, y + 6, 48, y + 6, "dubbele deur (< 135°)", 1.6, "geen");
            door(52, y - 6, 48, y - 6, "enkele deur (< 135°)", 0.9, "B60");
        }
        // The ground floor's second way out: the hall's front door.
        door(12, 25, 6, 25, "dubbele deur (< 135°)", 1.8, "geen", true);

        label("Begane grond", 30, 47.5);
        label("1e verdieping", 30, 77.5);
        label("2e verdieping", 30, 107.5);
        model.save_draw = false;

        Tfiguur& plan = take_position(model.figuren, ++model.nrfiguren);
        plan.naam = kPlan;
        plan.x = kPlanX;
        plan.y = kPlanY;
        plan.w = kPlanW;
        plan.h = kPlanH;
        model.show_bitmaps = true;
        vastleggen_coords(model, state);
    }

    // The architect's drawing under the model: walls of every floor in black on white.
    static QImage floorPlan() {
        constexpr int kScale = 10;
        QImage image(static_cast<int>(kPlanW) * kScale, static_cast<int>(kPlanH) * kScale, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        auto px = [](double x) { return (x - kPlanX) * kScale; };
        auto py = [](double y) { return (kPlanY + kPlanH - y) * kScale; };
        auto wall = [&](double x0, double y0, double x1, double y1) {
            p.drawLine(QPointF(px(x0), py(y0)), QPointF(px(x1), py(y1)));
        };
        p.setFont(QFont("Liberation Sans", 14));
        for (int q = 1; q <= 3; ++q) {
            const double y = 30.0 * q + 2;
            p.setPen(QPen(Qt::black, 4));
            p.drawRect(QRectF(QPointF(px(10), py(y + 12.5)), QPointF(px(70), py(y - 12.5))));
            p.setPen(QPen(QColor(60, 60, 60), 2));
            wall(50, y - 12.5, 50, y + 12.5);
            wall(50, y, 70, y);
            p.drawRect(QRectF(QPointF(px(20), py(y + 10)), QPointF(px(40), py(y))));
            wall(30, y, 30, y + 10);
            for (double t = 21; t < 30; t += 1)
                wall(t, y + 1, t, y + 9); // stair treads
            p.drawText(QPointF(px(54), py(y + 3)), "kantoor");
            p.drawText(QPointF(px(54), py(y - 9)), "kantoor");
        }
        return image;
    }

    static std::string bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ProjectData project{"Kantoorgebouw", "voorbeeld",
                        {"Voorbeeld: kantoor van drie bouwlagen rond een trappenhuis met voorsluis,",
                         "met een tweede uitgang op de begane grond."}};
};

// The example is the built model as the program saves it after opening it once: reading turns the
// rectangles into polygons, so the file is the second save. Saving it again after opening it changes
// nothing.
TEST_F(ExampleBuilding, TheExampleIsTheProgramsOwnSave) {
    build();
    QTemporaryDir dir;
    const fs::path eerste = fs::path(dir.path().toStdString()) / "eerste.zbr";
    ASSERT_TRUE(write_inputfile(model, ui, eerste.string(), false, project));
    auto herschrijf = [&](const fs::path& bron, const fs::path& doel) {
        Model gelezen;
        gelezen.init(dir.path().toStdString(), dir.filePath("user").toStdString());
        ProjectData data;
        ASSERT_TRUE(read_inputfile(gelezen, ui, bron.string(), data));
        ASSERT_TRUE(write_inputfile(gelezen, ui, doel.string(), false, data));
    };
    const fs::path tweede = fs::path(dir.path().toStdString()) / kProject;
    herschrijf(eerste, tweede);
    if (std::getenv("ZOB_WRITE_EXAMPLE") != nullptr) {
        fs::create_directories(kExamples);
        ASSERT_TRUE(floorPlan().save(QString::fromStdString((kExamples / kPlan).string())));
        fs::copy_file(tweede, kExamples / kProject, fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(bytes(tweede), bytes(kExamples / kProject));
    EXPECT_TRUE(fs::exists(kExamples / kPlan));

    const fs::path derde = fs::path(dir.path().toStdString()) / "derde.zbr";
    herschrijf(kExamples / kProject, derde);
    EXPECT_EQ(bytes(derde), bytes(kExamples / kProject));
}

TEST_F(ExampleBuilding, EveryScenarioComputesAndAFireZoneCloses) {
    build();
    EXPECT_EQ(model.nrgebieden, 15);
    initRekenmodel(model, calc);
    test::RecordingObserver observer;
    const CalculationEnd end = compute_scenarios(model, calc, -1, observer);
    for (int i = 1; i <= model.nrfouten; ++i)
        ADD_FAILURE() << model.foutlijst[i].foutstr;
    ASSERT_EQ(end, CalculationEnd::Completed);
    const ScenarioBlock& zonderBrand = model.resultaten[0];
    EXPECT_EQ(zonderBrand.personen(0, zonderBrand.area_lastcalc(0)), 3 * (30 + 24 + 18));

    // A fire in a north office spreads its zone through the plain door to the hall of its floor.
    int noord = 0, hal = 0;
    for (int i = 1; i <= model.nrgebieden; ++i) {
        if (model.gebieden[i].naam == "Kantoor 1e noord")
            noord = i;
        if (model.gebieden[i].naam == "V1_1 ")
            hal = i;
    }
    ASSERT_TRUE(model.resultaten[noord].has_area(0));
    calc.B0str.clear();
    model.brand_Gindex = noord;
    bepaal_B0buren(model, calc, noord, 0);
    EXPECT_TRUE(holds(calc.B0str, hal)) << calc.B0str;
}

} // namespace
} // namespace zob::test
