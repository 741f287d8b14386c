#include "drawing/floor_plan_import.h"

#include "cad/image_file.h"
#include "cad/lc_api.h"
#include "drawing/rebuild.h"
#include "drawing/sync.h"
#include "model/model_operations.h"
#include "model/undo_ring.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/paths.h"

#include <QString>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace zob {

namespace {

constexpr const char* kNietGeopend = "Bestand kon niet worden geopend";

// One image file to place, with the page size in metres for a PDF page (none for an image file).
struct Plattegrond {
    std::string bestand;
    bool rerender = false;
    std::optional<PageSize> pagina;
    double PdfHoog = 0;
};

bool zelfde_bestand(const std::string& a, const std::string& b) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(a, ignored) == std::filesystem::weakly_canonical(b, ignored);
}

void progress(DrawingContext& ctx, int stap, int stappen) {
    ctx.ui.progress(stappen > 0 ? stap * 100 / stappen : 0);
}

// The image file in the project folder, copied there when it came from elsewhere.
std::optional<Plattegrond> neem_figuur(DrawingContext& ctx, const std::string& file) {
    if (const std::optional<std::string> waarom = onbruikbare_plattegrond(file)) {
        ctx.ui.message(*waarom);
        return std::nullopt;
    }
    Plattegrond p;
    p.bestand = ctx.model.savepath + strip_path(file);
    if (!zelfde_bestand(p.bestand, file)) {
        if (!JCopyFile(file, p.bestand)) {
            ctx.ui.message("Bestand kon niet worden gekopieerd naar " + ctx.model.savepath);
            return std::nullopt;
        }
        p.rerender = true;
    }
    return p;
}

void kies_laag(const DrawState& state, const char* naam) {
    const int layer = lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_LAYER, naam);
    if (layer > 0)
        lcPropPutHandle(state.hLcDrw, LC_PROP_DRW_LAYER, layer);
}

// New plans go on the locked layer while plans are locked against selection; what is drawn after the
// import goes on "tekenen" again, however the import ends.
class PlattegrondLaag {
public:
    explicit PlattegrondLaag(DrawingContext& ctx) : state_(ctx.state) {
        kies_laag(state_, ctx.model.Opties_3d.LockPlattegronden ? "plattegronden" : "tekenen");
    }
    ~PlattegrondLaag() { kies_laag(state_, "tekenen"); }
    PlattegrondLaag(const PlattegrondLaag&) = delete;
    PlattegrondLaag& operator=(const PlattegrondLaag&) = delete;

private:
    const DrawState& state_;
};

// The Stop of the import shows while the pages are imported and goes on every way out, a failure
// included: the window is busy while it shows.
class StopGetoond {
public:
    explicit StopGetoond(ImportStop& stop) : stop_(stop) { stop_.show(true); }
    ~StopGetoond() { stop_.show(false); }
    StopGetoond(const StopGetoond&) = delete;
    StopGetoond& operator=(const StopGetoond&) = delete;

private:
    ImportStop& stop_;
};

// A new floor-plan record and its image reference below the lowest plan, with a gap of 5 % of its own
// height. A PDF page gets its true size at the scale; an image file the size the engine gives it.
void plaats(DrawingContext& ctx, const Plattegrond& plan, int schaal) {
    Model& m = ctx.model;
    const double laagste = laagste_figuur(m);
    const int i = m.nrfiguren + 1;
    if (static_cast<int>(m.figuren.size()) <= i)
        m.figuren.resize(static_cast<std::size_t>(i) + 10);
    Tfiguur& f = take_position(m.figuren, i);
    m.nrfiguren = i;
    f.naam = std::filesystem::absolute(plan.bestand).lexically_normal().string();
    f.rerender = plan.rerender;
    f.PdfHoog = plan.PdfHoog;

    const std::string sleutel = plattegrond_sleutel(f.naam);
    int image = lcDrwGetObjectByName(ctx.state.hLcDrw, LC_OBJ_IMAGE, sleutel);
    if (image <= 0 || f.rerender)
        image = lcDrwAddImage(ctx.state.hLcDrw, sleutel, f.naam);
    const double w = plan.pagina ? schaal * plan.pagina->width : 0;
    const double h = plan.pagina ? schaal * plan.pagina->height : 0;
    const int ref = lcBlockAddImageRef(model_space(ctx.state), image, -250, laagste - 1.05 * h, w, h, 0);
    const double y = laagste - 1.05 * lcPropGetFloat(ref, LC_PROP_IMGREF_H);
    lcPropPutFloat(ref, LC_PROP_IMGREF_Y, y);
    f.refid = lcPropGetInt(ref, LC_PROP_ENT_ID);
    f.hImage = ref;
    f.deleted = false;
    f.x = -250;
    f.y = y;
    lcEntToBottom(ref);
}

// Every page becomes a floor plan as soon as it is a JPEG file in the project folder, so that Stop
// leaves whole plans only; pages rendered by an earlier import are used as they are. False when the
// PDF cannot be opened.
bool importeer_paginas(DrawingContext& ctx, PdfPages& pdf, ImportStop& stop, const std::string& file,
                       PdfSchaal schaal) {
    if (!pdf.load(file)) {
        ctx.ui.message(kNietGeopend);
        return false;
    }
    const int p = pdf.pageCount();
    const PlattegrondLaag laag(ctx);
    const StopGetoond getoond(stop);
    for (int i = 1; i <= p; ++i) {
        const int pagina = schaal.omkerenpaginas ? p - i + 1 : i;
        const PageSize mm = pdf.pageSize(pagina);
        Plattegrond plan;
        plan.bestand = page_file(ctx.model.savepath, file, i);
        plan.pagina = PageSize{mm.width / 1000, mm.height / 1000};
        plan.PdfHoog = mm.height * std::sqrt(2.0) / 1000;

        const std::string tekst = "Renderen (3s per Mb) pag: " + std::to_string(i);
        ctx.ui.status(tekst);
        ctx.controls.setStatusLine(tekst);
        progress(ctx, i, p);
        ctx.ui.processEvents();
        if (stop.requested())
            break;
        if (!Exist(plan.bestand)) {
            if (!pdf.renderPageToFile(pagina, render_dpi(mm), plan.bestand)) {
                ctx.ui.message("Pagina " + std::to_string(pagina) + " van " + strip_path(file) +
                               " kon niet worden omgezet naar een figuur");
                continue;
            }
            plan.rerender = true;
        }
        plaats(ctx, plan, schaal.pdfschaal);
    }
    return true;
}

} // namespace

std::optional<std::string> onbruikbare_plattegrond(const std::string& file) {
    if (!Exist(file) || GetFileSize(file) > kMaxPlattegrondBytes)
        return kNietGeopend;
    const cad::ImageFileInfo figuur = cad::readImageFileInfo(file);
    if (figuur.tooLarge)
        return "Figuur te groot om te openen (" + std::to_string(figuur.size.width()) + " x " +
               std::to_string(figuur.size.height()) + " beeldpunten, >" +
               std::to_string(cad::imageAllocationLimitMb()) + " Mb): " + strip_path(file);
    if (!figuur.readable())
        return kNietGeopend;
    return std::nullopt;
}

bool bruikbare_plattegrond(const std::string& file) {
    return !onbruikbare_plattegrond(file);
}

bool is_pdf(const std::string& file) {
    return QString::fromStdString(strip_path(file)).endsWith(".pdf", Qt::CaseInsensitive);
}

int render_dpi(PageSize page) {
    const double diagonaal = std::sqrt(page.width * page.width + page.height * page.height) / 1000;
    const double dpi = 150 / (diagonaal * diagonaal);
    // Limited before it becomes an integer: a page of a hundredth of a point gives more than any int.
    return dpi < 200 ? static_cast<int>(std::trunc(dpi)) : 200;
}

std::string page_file(const std::string& savepath, const std::string& pdf, int i) {
    return savepath + strip_extensie(strip_path(pdf)) + "_p" + std::to_string(i) + ".jpg";
}

void importbitmapExecute(DrawingContext& ctx, ImportDialogs& dialogs, PdfPages& pdf, ImportStop& stop) {
    Model& m = ctx.model;
    if (m.savebestand.empty()) {
        ctx.ui.message("Sla het model eerst op, voordat u een bitmap opent");
        return;
    }
    m.tosave = true;
    const std::optional<std::string> file = dialogs.chooseFile();
    if (!file)
        return;
    ctx.ui.status("Bestand " + *file + " openen");
    auto gestopt = [&ctx] { ctx.ui.status(""); };

    const bool pdfBestand = is_pdf(*file);
    PdfSchaal schaal;
    if (pdfBestand) {
        const std::optional<PdfSchaal> gekozen = dialogs.askScale();
        if (!gekozen)
            return gestopt();
        schaal = *gekozen;
    }
    ctx.ui.processEvents();
    // The questions are answered: what the import reports from here on, a message for every page of a
    // PDF that cannot be rendered among them, is shown together at its end.
    const MessageGroup samen(ctx.ui);
    const std::int64_t grootte = GetFileSize(*file);
    if (grootte > kMaxPlattegrondBytes) {
        ctx.ui.message("Bestand te groot om te openen (>50 Mb): " +
                       format_float(static_cast<double>(grootte) / 1e6, "0.0") + " Mb");
        return gestopt();
    }

    if (pdfBestand) {
        if (!importeer_paginas(ctx, pdf, stop, *file, schaal))
            return gestopt();
    } else {
        const std::optional<Plattegrond> figuur = neem_figuur(ctx, *file);
        if (!figuur)
            return gestopt();
        const PlattegrondLaag laag(ctx);
        plaats(ctx, *figuur, schaal.pdfschaal);
    }

    vastleggen_coords(m, ctx.state);
    m.show_bitmaps = true;
    ctx.ui.status("");
    ctx.ui.progress(0);
    ctx.ui.processEvents();

    lcDrwRegenViews(ctx.state.hLcDrw, 0);
    lcWndExeCommand(ctx.state.hLcWnd, LC_CMD_ZOOM_EXTENTS, 0);
    lcWndRedraw(ctx.state.hLcWnd);
    m.need_update_view = false;
    take_snapshot(m, ctx.ui);
}

} // namespace zob
