#include "cad/current_engine.h"
#include "cad/drawing.h"
#include "cad/engine.h"
#include "cad/renderer.h"
#include "import_fixture.h"
#include "pdf/qt_pdf_pages.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

    // A PDF written by hand with pages of the given sizes in points: a writer would not make a page of
    // a hundredth of a point.
    std::string pagesOf(const std::string& naam, const std::vector<double>& points) {
        std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", ""};
        std::string kids;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string size = std::to_string(points[i]);
            objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + size + " " + size + "] >>");
            kids += std::to_string(i + 3) + " 0 R ";
        }
        objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(points.size()) + " >>";
        std::string pdf = "%PDF-1.4\n";
        std::vector<std::size_t> offsets;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            offsets.push_back(pdf.size());
            pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const std::size_t xref = pdf.size();
        pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (std::size_t offset : offsets) {
            char line[32];
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            pdf += line;
        }
        pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
               std::to_string(xref) + "\n%%EOF\n";
        const std::string path = (elders / naam).string();
        QFile out(QString::fromStdString(path));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(pdf.data(), static_cast<qint64>(pdf.size()));
        return path;
    }

    // A PDF of A4 pages, each with a black square in its middle.
    std::string a4Pages(const std::string& naam, int count) {
        const std::string pdf = (elders / naam).string();
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins({});
        QPainter painter(&writer);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                writer.newPage();
            painter.fillRect(QRect(262, 385, 72, 72), Qt::black);
        }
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

// A page of a hundredth of a point has no pixel to render at any resolution: it is left out with a
// message, and the page after it is imported.
TEST_F(PdfImportTest, APageTooSmallToRenderIsLeftOut) {
    importeer(pagesOf("klein.pdf", {0.01, 595}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Pagina 1 van klein.pdf kon niet worden omgezet naar een figuur"});
    ASSERT_EQ(model.nrfiguren, 1);
    EXPECT_EQ(plan(1).naam, (project / "klein_p2.jpg").string());
    EXPECT_NEAR(plan(1).w, 595 / 72.0 * 0.0254 * 100, 0.01);
    EXPECT_FALSE(fs::exists(project / "klein_p1.jpg"));
}

// Thirty A4 pages take 464 MB decoded whole at their 200 DPI. The import decodes none of them, and
// drawing each at its full resolution keeps no more than the drawing's budget, while every page
// still shows.
TEST_F(PdfImportTest, ManyPagesHoldNoMoreDecodedPixelsThanTheBudget) {
    constexpr int kPages = 30;
    importeer(a4Pages("veel.pdf", kPages));
    ASSERT_EQ(model.nrfiguren, kPages);
    cad::Drawing& drawing = *cad::CurrentEngine::get().drawing(state.hLcDrw);
    const cad::ImageCache& cache = drawing.imageCache();
    EXPECT_EQ(cache.bytesHeld(), 0u);

    const QSize page(1654, 2339);
    ASSERT_GT(kPages * 4.0 * page.width() * page.height(), 1.2 * static_cast<double>(cache.budget()));
    QImage shown(page, QImage::Format_RGB32);
    std::size_t most = 0;
    for (int i = 1; i <= kPages; ++i) {
        SCOPED_TRACE(i);
        cad::Viewport viewport;
        viewport.setSize(page);
        viewport.zoomRect(plan(i).x, plan(i).y, plan(i).x + plan(i).w, plan(i).y + plan(i).h);
        shown.fill(Qt::red);
        {
            QPainter painter(&shown);
            cad::Renderer::paintScene(painter, drawing, viewport);
        }
        EXPECT_LT(shown.pixelColor(page.width() / 2, page.height() / 2).lightness(), 20);
        EXPECT_GT(shown.pixelColor(20, 20).lightness(), 235);
        most = std::max(most, cache.bytesHeld());
        EXPECT_LE(cache.bytesHeld(), cache.budget());
    }
    // Pages were kept while there was room.
    EXPECT_GT(most, cache.budget() / 2);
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
