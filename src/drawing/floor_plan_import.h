#pragma once

#include "drawing/drawing_context.h"
#include "pdf/pdf_pages.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zob {

// Files larger than this are neither imported nor loaded as floor plans.
inline constexpr std::int64_t kMaxPlattegrondBytes = 50'000'000;

// Why an image file cannot serve as a floor plan, as the user is told; none when it can: it exists, is
// not larger than kMaxPlattegrondBytes and holds an image the program can read and decode.
std::optional<std::string> onbruikbare_plattegrond(const std::string& file);
bool bruikbare_plattegrond(const std::string& file);

// The scale dialog's answer for a PDF: the scale denominator (100 for 1:100) and whether the pages are
// taken last page first.
struct PdfSchaal {
    int pdfschaal = 100;
    bool omkerenpaginas = false;
};

// What the import asks the user; the window answers with its dialogs, tests with fixed choices.
class ImportDialogs {
public:
    virtual ~ImportDialogs() = default;
    // The open-file dialog for images and PDF files; none when cancelled.
    virtual std::optional<std::string> chooseFile() = 0;
    // The scale dialog; none when it was not closed with a valid scale.
    virtual std::optional<PdfSchaal> askScale() = 0;
};

// The Stop button of an import: shown while the pages of a PDF file are imported, and asked before
// each page.
class ImportStop {
public:
    virtual ~ImportStop() = default;
    virtual void show(bool shown) = 0;
    virtual bool requested() = 0;
};

// A file is taken as a PDF by its own name, whatever its folders are called.
bool is_pdf(const std::string& file);

// The resolution a page is rendered at: 150 dots over the square of its diagonal in metres, at most 200
// (also for a page too small to have a diagonal).
int render_dpi(PageSize page);

// The file a rendered page is kept in: <project folder><PDF name without extension>_p<i>.jpg.
std::string page_file(const std::string& savepath, const std::string& pdf, int i);

// "Import pdf/bitmap" (importbitmap): an image file, copied into the project folder, or every page of a
// PDF file, rendered once into the project folder, becomes a floor plan below the plans already there,
// left of the model. PDF pages are placed at their true size at the chosen scale, each as soon as it is
// rendered; Stop ends the import before the next page, and the pages placed so far stay. Refusals and
// failures leave every record as it was; a page that cannot be rendered is left out with a message.
// The messages after the questions are shown together at the end. Ends with the sync, a zoom to
// everything and one undo snapshot. An error thrown half-way reaches the caller with Stop hidden again
// and new entities going on "tekenen"; the plans placed before it stay.
void importbitmapExecute(DrawingContext& ctx, ImportDialogs& dialogs, PdfPages& pdf, ImportStop& stop);

} // namespace zob
