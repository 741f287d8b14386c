#pragma once

#include "drawing/floor_plan_import.h"
#include "tools_fixture.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace zob::test {

// A PDF file as a list of page sizes; a rendered page is a small JPEG whose colour tells the page.
class FakePages : public PdfPages {
public:
    std::vector<PageSize> pages;
    bool loads = true;
    std::vector<int> failing;
    // (page, dpi, file) of every render.
    std::vector<std::tuple<int, int, std::string>> renders;

    bool load(const std::string&) override { return loads; }
    int pageCount() const override { return loads ? static_cast<int>(pages.size()) : 0; }
    PageSize pageSize(int page) const override { return pages.at(static_cast<std::size_t>(page - 1)); }
    bool renderPageToFile(int page, int dpi, const std::string& file) override {
        renders.emplace_back(page, dpi, file);
        if (std::find(failing.begin(), failing.end(), page) != failing.end())
            return false;
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(QColor(page * 40, 0, 0));
        return image.save(QString::fromStdString(file), "jpg");
    }
};

class FixedChoices : public ImportDialogs {
public:
    std::optional<std::string> file;
    std::optional<PdfSchaal> schaal = PdfSchaal{};
    int scaleAsked = 0;

    std::optional<std::string> chooseFile() override { return file; }
    std::optional<PdfSchaal> askScale() override {
        ++scaleAsked;
        return schaal;
    }
};

// The Stop button, pressed by the user once the given number of pages is imported.
class PressedStop : public ImportStop {
public:
    std::optional<int> afterPages;
    std::vector<bool> shown;
    int asked = 0;

    void show(bool visible) override { shown.push_back(visible); }
    bool requested() override { return afterPages && ++asked > *afterPages; }
};

constexpr PageSize kA4{210, 297};
constexpr PageSize kA3Liggend{420, 297};

// A saved project in a folder of its own, and a folder elsewhere holding the files to import.
class FloorPlanImportTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        project = std::filesystem::path(dir.path().toStdString()) / "project";
        elders = std::filesystem::path(dir.path().toStdString()) / "elders";
        std::filesystem::create_directories(project);
        std::filesystem::create_directories(elders);
        model.savebestand = (project / "gebouw.zbr").string();
        model.savepath = (project / "").string();
    }

    std::string file(const std::filesystem::path& folder, const std::string& naam, std::uintmax_t bytes = 100) {
        const std::filesystem::path p = folder / naam;
        std::ofstream(p, std::ios::binary) << std::string(8, 'x');
        std::filesystem::resize_file(p, bytes);
        return p.string();
    }
    std::string image(const std::filesystem::path& folder, const std::string& naam, QColor colour, int w = 300,
                      int h = 200) {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(colour);
        const std::string p = (folder / naam).string();
        picture.save(QString::fromStdString(p));
        return p;
    }

    void importeer(const std::string& bestand, PdfSchaal schaal = {}) {
        choices.file = bestand;
        choices.schaal = schaal;
        importbitmapExecute(ctx, choices, *reader, stop);
    }

    const Tfiguur& plan(int i) const { return model.figuren.at(static_cast<std::size_t>(i)); }
    QColor pixel(const std::string& bestand) const {
        return QImage(QString::fromStdString(bestand)).pixelColor(5, 5);
    }

    QTemporaryDir dir;
    std::filesystem::path project, elders;
    FakePages pages;
    // The PDF reader of the imports; the fake unless a test sets another.
    PdfPages* reader = &pages;
    FixedChoices choices;
    PressedStop stop;
};

} // namespace zob::test
