#include "import_fixture.h"
#include "pdf/qt_pdf_pages.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

// The import with PDF files read and rendered by QtPdf.

namespace zob::test {
namespace {

namespace fs = std::filesystem;

class PdfImportTest : public FloorPlanImportTest {
protected:
    void SetUp() override {
        FloorPlanImportTest::SetUp();
        reader = &qtPages;
    }

    // A PDF with a landscape A3 page and a portrait A4 page, each with a black square in its middle.
    std::string twoPages() {
        const std::string pdf = (elders / "twee.pdf").string();
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A3));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins({});
        QPainter painter(&writer);
        painter.fillRect(QRect(560, 380, 72, 72), Qt::black);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.newPage();
        painter.fillRect(QRect(260, 380, 72, 72), Qt::black);
        painter.end();
        return pdf;
    }

    QtPdfPages qtPages;
};

TEST_F(PdfImportTest, EveryPageBecomesAPlanAtTrueScale) {
    importeer(twoPages(), {100, false});
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(model.nrfiguren, 2);
    EXPECT_NEAR(plan(1).w, 42.0, 0.02);
    EXPECT_NEAR(plan(1).h, 29.7, 0.02);
    EXPECT_NEAR(plan(2).w, 21.0, 0.02);
    EXPECT_NEAR(plan(2).h, 29.7, 0.02);
    EXPECT_NEAR(plan(2).y, plan(1).y - 1.05 * plan(2).h, 1e-9);

    // The page is rendered onto white at its resolution, which the JPEG keeps.
    const QImage page(QString::fromStdString(plan(1).naam));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(plan(1).naam, (project / "twee_p1.jpg").string());
    EXPECT_NEAR(page.width(), 420 / 25.4 * 200, 2);
    EXPECT_NEAR(page.dotsPerMeterX() * 0.0254, 200, 0.5);
    EXPECT_GT(page.pixelColor(5, 5).lightness(), 245);
    EXPECT_LT(page.pixelColor(page.width() / 2, page.height() / 2).lightness(), 20);
}

TEST_F(PdfImportTest, ADamagedOrLockedPdfIsNotOpened) {
    const std::string kapot = file(elders, "kapot.pdf", 2000);
    const std::string slot = (elders / "slot.pdf").string();
    fs::copy_file(fs::path(ZOB_TEST_DATA) / "encrypted_plan.pdf", slot);
    for (const std::string& pdf : {kapot, slot}) {
        SCOPED_TRACE(pdf);
        ui.messages.clear();
        importeer(pdf);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Bestand kon niet worden geopend"});
        EXPECT_EQ(model.nrfiguren, 0);
        EXPECT_EQ(snapshots(), 1);
    }
    EXPECT_TRUE(fs::is_empty(project));
}

// QtPdf would open the name as it is and wait on a FIFO for a writer; the alarm turns that into a failure.
TEST_F(PdfImportTest, AFifoOrFolderChosenAsPdfIsRefusedAtOnce) {
    const std::string fifo = (elders / "fifo.pdf").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directories(elders / "map.pdf");
    ::alarm(20);
    for (const std::string& pdf : {fifo, (elders / "map.pdf").string()}) {
        SCOPED_TRACE(pdf);
        ui.messages.clear();
        importeer(pdf);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Bestand kon niet worden geopend"});
        EXPECT_EQ(model.nrfiguren, 0);
    }
    ::alarm(0);
    EXPECT_TRUE(fs::is_empty(project));
}

} // namespace
} // namespace zob::test
