/*
 * Passes each call on to a reader made by a separately loaded module, and answers with zero pages,
 * an empty size or false until that reader exists.
 */
#include "pdf/loaded_pdf_pages.h"

#include "util/program_module.h"

namespace zob {

LoadedPdfPages::LoadedPdfPages(std::function<void(const std::string&)> failed) : failed_(std::move(failed)) {}

LoadedPdfPages::~LoadedPdfPages() = default;

bool LoadedPdfPages::load(const std::string& file) {
    // After a failed attempt pages_ is still null, so the next file asks for the module again.
    if (!pages_) {
        const ModuleEntry entry = program_module_entry("zobrelin_pdfpages.so", "zob_new_pdf_pages");
        if (!entry.address) {
            if (failed_)
                failed_(entry.error);
            return false;
        }
        pages_.reset(reinterpret_cast<PdfPages* (*)()>(entry.address)());
    }
    return pages_->load(file);
}

int LoadedPdfPages::pageCount() const {
    return pages_ ? pages_->pageCount() : 0;
}

PageSize LoadedPdfPages::pageSize(int page) const {
    return pages_ ? pages_->pageSize(page) : PageSize{};
}

bool LoadedPdfPages::renderPageToFile(int page, int dpi, const std::string& file) {
    return pages_ && pages_->renderPageToFile(page, dpi, file);
}

} // namespace zob
