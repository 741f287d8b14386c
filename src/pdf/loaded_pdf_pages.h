#pragma once

#include "pdf/pdf_pages.h"

#include <functional>
#include <memory>
#include <string>

namespace zob {

// The page reader as the program uses it: QtPdf in the module zobrelin_pdfpages.so beside the
// program, loaded when the first PDF file is opened, so that starting the program does not load QtPdf.
// When the module cannot be loaded, failed hears why and every file fails to open.
class LoadedPdfPages : public PdfPages {
public:
    explicit LoadedPdfPages(std::function<void(const std::string&)> failed);
    ~LoadedPdfPages() override;

    bool load(const std::string& file) override;
    int pageCount() const override;
    PageSize pageSize(int page) const override;
    bool renderPageToFile(int page, int dpi, const std::string& file) override;

private:
    std::function<void(const std::string&)> failed_;
    std::unique_ptr<PdfPages> pages_;
};

} // namespace zob
