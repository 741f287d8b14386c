#pragma once

#include "pdf/pdf_pages.h"

#include <memory>

class QPdfDocument;

namespace zob {

// The pages of a PDF file through QtPdf. Pages are rendered onto white, since a JPEG has no
// transparency and plans are drawn as black lines on an empty page.
class QtPdfPages : public PdfPages {
public:
    QtPdfPages();
    ~QtPdfPages() override;

    bool load(const std::string& file) override;
    int pageCount() const override;
    PageSize pageSize(int page) const override;
    bool renderPageToFile(int page, int dpi, const std::string& file) override;

private:
    std::unique_ptr<QPdfDocument> document_;
};

} // namespace zob
