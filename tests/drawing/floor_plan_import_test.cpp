#include "drawing/floor_plan_import.h"

#include "import_fixture.h"
#include "support/oversized_image.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zob::test {
namespace {

namespace fs = std::filesystem;

// Sheets up to 420 x 594 mm, a diagonal of about 727 mm, get the full 200 dpi. A diagonal of about
// 1030 mm gives 141 and one of about 1456 mm gives 70, so large sheets do not make ever larger
// images.
TEST(FloorPlanImport, RenderResolutionFollowsThePageDiagonal) {
    const std::pair<PageSize, int> cases[] = {
        {kA4, 200}, {{594, 841}, 141}, {{841, 1189}, 70}, {kA3Liggend, 200}, {{420, 594}, 200},
        // A hundredth of a point, and a page of no size at all.
        {{0.01 * 25.4 / 72, 0.01 * 25.4 / 72}, 200}, {{0, 0}, 200}};
    for (auto [page, dpi] : cases)
        EXPECT_EQ(render_dpi(page), dpi) << page.width << " x " << page.height;
}

TEST(FloorPlanImport, APdfIsKnownByItsOwnName) {
    const std::pair<const char*, bool> cases[] = {
        {"/p/plan.pdf", true},       {"/p/PLAN.Pdf", true},     {"plan.pdf", true},
        {"/p/plans.pdf/a.jpg", false}, {"/p/plan.pdf.png", false}, {"C:\\x.PDF\\plan.jpg", false},
    };
    for (auto [naam, pdf] : cases)
        EXPECT_EQ(is_pdf(naam), pdf) << naam;
    // Only the folder and the last extension are dropped, so the ".v2" stays part of the name.
    EXPECT_EQ(page_file("/p/", "/elders/plan.v2.pdf", 3), "/p/plan.v2_p3.jpg");
}

TEST_F(FloorPlanImportTest, PagesArePlacedAtTrueScaleBelowThePlansThere) {
    pages.pages = {kA3Liggend};
    importeer(file(elders, "a3.pdf"), {100, false});
    ASSERT_EQ(model.nrfiguren, 1);
    EXPECT_EQ(choices.scaleAsked, 1);
    EXPECT_DOUBLE_EQ(plan(1).w, 42.0);
    EXPECT_DOUBLE_EQ(plan(1).h, 29.7);
    EXPECT_DOUBLE_EQ(plan(1).x, -250);
    EXPECT_DOUBLE_EQ(plan(1).y, -100 - 1.05 * 29.7);
    // The page height in metres times the square root of 2, about 0.42002; close to the sheet's
    // width of 0.42 but not equal to it.
    EXPECT_NEAR(plan(1).PdfHoog, 0.297 * std::sqrt(2.0), 1e-12);
    EXPECT_GT(ent(plan(1).refid), 0);

    pages.pages = {kA4};
    // At 1:50 the 210 x 297 mm sheet becomes 10.5 x 14.85 m, and its y is -131.185 - 15.5925 =
    // -146.7775.
    importeer(file(elders, "a4.pdf"), {50, false});
    ASSERT_EQ(model.nrfiguren, 2);
    EXPECT_DOUBLE_EQ(plan(2).w, 10.5);
    EXPECT_DOUBLE_EQ(plan(2).h, 14.85);
    EXPECT_DOUBLE_EQ(plan(2).y, plan(1).y - 1.05 * 14.85);
    EXPECT_EQ(plan(2).naam, (project / "a4_p1.jpg").string());
    EXPECT_EQ(std::get<1>(pages.renders.back()), 200);

    // Each import is one edit and one undo step; the plans are shown.
    EXPECT_EQ(snapshots(), 3);
    EXPECT_TRUE(model.show_bitmaps);
    EXPECT_TRUE(model.tosave);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.statuses.back(), "");
}

// The second setting of the scale dialog reverses the pages. The file number follows the order of
// the plans and not the page number in the PDF.
TEST_F(FloorPlanImportTest, PagesAreRenderedOnceAndReverseOrderPutsTheLastPageFirst) {
    pages.pages = {kA4, kA4, kA4};
    const std::string pdf = file(elders, "plan.pdf");
    importeer(pdf, {100, true});
    ASSERT_EQ(model.nrfiguren, 3);
    ASSERT_EQ(pages.renders.size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        const std::string verwacht = (project / ("plan_p" + std::to_string(i) + ".jpg")).string();
        EXPECT_EQ(std::get<0>(pages.renders[i - 1]), 4 - i); // plan_p1 holds page 3
        EXPECT_EQ(std::get<2>(pages.renders[i - 1]), verwacht);
        EXPECT_EQ(plan(i).naam, verwacht);
        EXPECT_TRUE(plan(i).rerender);
    }
    // The reference goes through a JPEG as well, because that format is lossy and a red of 120
    // need not come back as exactly 120.
    EXPECT_EQ(pixel(plan(1).naam).red(), pixel(image(elders, "ref.jpg", QColor(120, 0, 0))).red());
    // Searched for in the whole history, since the last status is the empty text that clears the
    // progress.
    EXPECT_NE(std::find(ui.statuses.begin(), ui.statuses.end(), "Renderen (3s per Mb) pag: 2"), ui.statuses.end());
    EXPECT_EQ(controls.statusLine, "Renderen (3s per Mb) pag: 3");

    // Again: nothing is rendered, three more plans share the images already loaded.
    const int images = lcDrwGetFirstObject(state.hLcDrw, LC_OBJ_IMAGE);
    // The page files are already in the project folder, so they are used as they are and the count
    // of renders stays at 3.
    importeer(pdf, {100, false});
    EXPECT_EQ(pages.renders.size(), 3u);
    ASSERT_EQ(model.nrfiguren, 6);
    EXPECT_EQ(plan(4).naam, plan(1).naam);
    EXPECT_FALSE(plan(4).rerender);
    EXPECT_EQ(lcDrwGetFirstObject(state.hLcDrw, LC_OBJ_IMAGE), images);
    EXPECT_LT(plan(4).y, plan(3).y);

    // A deleted page file is rendered again.
    fs::remove(project / "plan_p2.jpg");
    importeer(pdf, {100, false});
    // Only the missing page is rendered: three from the first import plus this one.
    ASSERT_EQ(pages.renders.size(), 4u);
    EXPECT_EQ(std::get<2>(pages.renders.back()), (project / "plan_p2.jpg").string());
}

// The limit itself is still accepted; one byte more is refused. The message counts a megabyte as a
// million bytes and rounds to one decimal, hence "50.0 Mb" for a file just over the limit.
TEST_F(FloorPlanImportTest, FilesOverFiftyMillionBytesAreRefused) {
    pages.pages = {kA4};
    importeer(file(elders, "groot.pdf", 50'000'000));
    EXPECT_EQ(model.nrfiguren, 1);
    EXPECT_TRUE(ui.messages.empty());

    importeer(file(elders, "te_groot.pdf", 50'000'001));
    EXPECT_EQ(model.nrfiguren, 1);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Bestand te groot om te openen (>50 Mb): 50.0 Mb"});
    // The snapshot from the start plus that of the accepted import; the refused one adds none.
    EXPECT_EQ(snapshots(), 2);
}

// Each case spoils one thing in a setup that would otherwise import. Cancelling a dialog is
// silent, while the other cases give exactly one message.
TEST_F(FloorPlanImportTest, RefusalsAndFailuresLeaveTheModelAsItWas) {
    pages.pages = {kA4, kA4};
    const std::string pdf = file(elders, "plan.pdf");
    struct Case {
        const char* naam;
        std::function<void()> prepare;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"unsaved project", [this] { model.savebestand.clear(); },
         {"Sla het model eerst op, voordat u een bitmap opent"}},
        {"file dialog cancelled", [this] { choices.file.reset(); }, {}},
        {"scale dialog cancelled", [this] { choices.schaal.reset(); }, {}},
        {"pdf not loaded", [this] { pages.loads = false; }, {"Bestand kon niet worden geopend"}},
        {"image not readable", [this] { choices.file = file(elders, "kapot.png"); },
         {"Bestand kon niet worden geopend"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.naam);
        // Kept before prepare runs, because the first case clears it and the later cases need a
        // saved project again.
        const std::string savebestand = model.savebestand;
        choices.file = pdf;
        choices.schaal = PdfSchaal{};
        pages.loads = true;
        ui.messages.clear();
        // Must come after the resets above, which would otherwise undo what the case has spoiled.
        c.prepare();
        importbitmapExecute(ctx, choices, pages, stop);
        model.savebestand = savebestand;
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_EQ(model.nrfiguren, 0);
        EXPECT_EQ(snapshots(), 1);
        EXPECT_FALSE(fs::exists(project / "plan_p1.jpg"));
        // An unreadable image must not leave a copy behind in the project folder.
        EXPECT_FALSE(fs::exists(project / "kapot.png"));
    }
}

// A failed page costs only itself: page 2 still becomes a plan, the first in the model, but keeps
// the number 2 in its file name. Its width of 42 m shows that it has the size of its own page and
// not that of the failed one.
TEST_F(FloorPlanImportTest, APageThatCannotBeRenderedIsLeftOut) {
    pages.pages = {kA4, kA3Liggend};
    pages.failing = {1};
    importeer(file(elders, "plan.pdf"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Pagina 1 van plan.pdf kon niet worden omgezet naar een figuur"});
    ASSERT_EQ(model.nrfiguren, 1);
    EXPECT_EQ(plan(1).naam, (project / "plan_p2.jpg").string());
    EXPECT_DOUBLE_EQ(plan(1).w, 42.0);
    EXPECT_FALSE(fs::exists(project / "plan_p1.jpg"));
}

// Stop is asked before each page: the pages imported before it are whole plans with their files, and
// nothing is left of the others.
class StopImport : public FloorPlanImportTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopImport, KeepsThePagesImportedSoFar) {
    const int k = GetParam();
    pages.pages = {kA4, kA4, kA4, kA4, kA4};
    stop.afterPages = k;
    importeer(file(elders, "plan.pdf"));
    ASSERT_EQ(model.nrfiguren, k);
    EXPECT_EQ(static_cast<int>(pages.renders.size()), k);
    // Runs over all five pages, so that it also proves that no file exists for the pages after the
    // stop.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(fs::exists(project / ("plan_p" + std::to_string(i) + ".jpg")), i <= k) << i;
    for (int i = 1; i <= k; ++i) {
        EXPECT_EQ(plan(i).naam, (project / ("plan_p" + std::to_string(i) + ".jpg")).string());
        EXPECT_GT(ent(plan(i).refid), 0);
        EXPECT_DOUBLE_EQ(plan(i).h, 29.7);
    }
    // The list may have room beyond the count; what matters is that the position after the last
    // plan holds no half-made one.
    EXPECT_TRUE(model.figuren.size() <= static_cast<std::size_t>(k + 1) ||
                model.figuren.at(static_cast<std::size_t>(k + 1)).naam.empty());
    // The stop control is shown once and hidden once, also when the run ends before its first
    // page.
    EXPECT_EQ(stop.shown, (std::vector<bool>{true, false}));
    // The import ends as any other: one undo step, the progress texts cleared.
    EXPECT_EQ(snapshots(), 2);
    EXPECT_EQ(ui.statuses.back(), "");
    EXPECT_TRUE(ui.messages.empty());
}

// Stopped before the first page, stopped halfway, and a run that gets through all five pages.
INSTANTIATE_TEST_SUITE_P(Pages, StopImport, ::testing::Values(0, 2, 5));

// The limit in the message is read from Qt, so the test holds for whatever limit is in force. The
// refusal comes without a plan and without a copy in the project folder.
TEST_F(FloorPlanImportTest, AnImageTooLargeToDecodeIsRefusedWithItsNameAndWhy) {
    const std::string groot = (elders / "scan.jpg").string();
    ASSERT_TRUE(write_oversized_jpeg(groot, 60000, 50000));
    importeer(groot);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Figuur te groot om te openen (60000 x 50000 beeldpunten, >" +
                                                    std::to_string(QImageReader::allocationLimit()) +
                                                    " Mb): scan.jpg"});
    EXPECT_EQ(model.nrfiguren, 0);
    EXPECT_FALSE(fs::exists(project / "scan.jpg"));
    EXPECT_FALSE(bruikbare_plattegrond(groot));
}

TEST_F(FloorPlanImportTest, AnImageIsCopiedIntoTheProjectAndStackedByItsOwnHeight) {
    const std::string bron = image(elders, "begane grond.png", Qt::blue);
    // Set two days back, so that a copy stamped with the present time would be noticed.
    const auto tijd = fs::last_write_time(bron) - std::chrono::hours(48);
    fs::last_write_time(bron, tijd);
    importeer(bron);
    // The scale is asked for PDF pages only; an image is placed without that question.
    EXPECT_EQ(choices.scaleAsked, 0);
    const fs::path kopie = project / "begane grond.png";
    ASSERT_TRUE(fs::exists(kopie));
    EXPECT_EQ(fs::last_write_time(kopie), tijd);
    ASSERT_EQ(model.nrfiguren, 1);
    EXPECT_EQ(plan(1).naam, kopie.string());
    EXPECT_GT(plan(1).h, 0);
    EXPECT_DOUBLE_EQ(plan(1).y, -100 - 1.05 * plan(1).h);

    // The same name from elsewhere is copied over the one in the project and loaded again; one picked
    // from the project folder itself is used where it is.
    image(elders, "begane grond.png", Qt::red);
    importeer(bron);
    // PNG is lossless, so the colour can be compared exactly; still blue would mean that the old
    // copy was kept.
    EXPECT_EQ(pixel(kopie.string()), QColor(Qt::red));
    EXPECT_TRUE(plan(2).rerender);
    importeer(kopie.string());
    EXPECT_FALSE(plan(3).rerender);
    EXPECT_DOUBLE_EQ(plan(3).y, plan(2).y - 1.05 * plan(3).h);
    // Three imports leave one file: the copy was replaced under its own name and nothing temporary
    // stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(project), fs::directory_iterator()), 1);
}

TEST_F(FloorPlanImportTest, PlansGoOnTheLockedLayerWhenPlansAreLocked) {
    pages.pages = {kA4};
    const auto layerOf = [this](int i) {
        return lcPropGetStr(ent(plan(i).refid), LC_PROP_ENT_LAYER);
    };
    importeer(file(elders, "a.pdf"));
    // Switched on between the two imports: the second plan goes to the other layer and the first
    // stays where it was put.
    model.Opties_3d.LockPlattegronden = true;
    importeer(file(elders, "b.pdf"));
    EXPECT_EQ(layerOf(1), "tekenen");
    EXPECT_EQ(layerOf(2), "plattegronden");
    // Drawing goes on in "tekenen".
    EXPECT_EQ(lcPropGetHandle(state.hLcDrw, LC_PROP_DRW_LAYER),
              lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_LAYER, "tekenen"));
}

// Opening a project applies the import's limits to every plan it loads: a file too large or holding no
// readable image is listed with the missing ones and gets no reference.
TEST_F(FloorPlanImportTest, OpeningAProjectRefusesPlansTooLargeOrUnreadable) {
    const std::string goed = image(project, "goed.png", Qt::white);
    const std::string groot = image(project, "groot.png", Qt::white);
    fs::resize_file(groot, 50'000'001); // a valid PNG header in front of the bytes
    // Small enough, but not an image, so it fails on its content where groot.png fails on its size
    // alone.
    const std::string kapot = file(project, "kapot.jpg");
    for (const std::string& naam : {goed, groot, kapot}) {
        // The records are put straight into the model, since the import would have refused two of
        // these files.
        Tfiguur& f = take_position(model.figuren, ++model.nrfiguren);
        f.naam = naam;
        f.w = 10;
        f.h = 10;
    }
    // Answering No keeps the references, which is why plans 2 and 3 can still be looked at below,
    // marked as not found and without an entity in the drawing.
    ui.answers.push_back(Answer::No);
    rebuild();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "De volgende bestanden konden niet worden gevonden: \r" + groot + "\r" + kapot +
                                   "\r\r\rVerwijzigingen verwijderen?");
    EXPECT_TRUE(plan(1).found);
    EXPECT_GT(ent(plan(1).refid), 0);
    for (int i : {2, 3}) {
        EXPECT_FALSE(plan(i).found);
        EXPECT_EQ(plan(i).refid, 0);
    }
}

} // namespace
} // namespace zob::test
