#pragma once

#include "drawing/drawing_context.h"
#include "pdf/pdf_pages.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zob {

// Files larger than this are neither imported nor loaded as floor plans.
inline constexpr std::int64_t kMaxPlattegrondBytes = 50'000'000;

// An image file can serve as a floor plan: it exists, is not larger than kMaxPlattegrondBytes and holds
// an image the program can read.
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

// A file is taken as a PDF by its own name, whatever its folders are called.
bool is_pdf(const std::string& file);

// The resolution a page is rendered at: 150 dots over the square of its diagonal in metres, at most 200.
int render_dpi(PageSize page);

// The file a rendered page is kept in: <project folder><PDF name without extension>_p<i>.jpg.
std::string page_file(const std::string& savepath, const std::string& pdf, int i);

// "Import pdf/bitmap" (importbitmap): an image file, copied into the project folder, or every page of a
// PDF file, rendered once into the project folder, becomes a floor plan below the plans already there,
// left of the model. PDF pages are placed at their true size at the chosen scale. Refusals and failures
// leave every record as it was; a page that cannot be rendered is left out with a message. Ends with
// the sync, a zoom to everything and one undo snapshot.
void importbitmapExecute(DrawingContext& ctx, ImportDialogs& dialogs, PdfPages& pdf);

} // namespace zob
