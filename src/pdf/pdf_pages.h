#pragma once

#include <string>

namespace zob {

// Width and height of a PDF page in millimetres.
struct PageSize {
    double width = 0;
    double height = 0;
};

// The pages of one PDF file as the floor-plan import reads them: their sizes, and each rendered to an
// image file. Plain C++, so that the import can be tested without a PDF library.
class PdfPages {
public:
    virtual ~PdfPages() = default;
    // Opens the file with an empty password, dropping any file opened before; false when the file
    // cannot be read or asks for a password.
    virtual bool load(const std::string& file) = 0;
    virtual int pageCount() const = 0;
    // Page 1 to pageCount.
    virtual PageSize pageSize(int page) const = 0;
    // Writes the page at dpi as a JPEG file that records its resolution; false when it could not be
    // rendered or written, and then no file of that name is left behind.
    virtual bool renderPageToFile(int page, int dpi, const std::string& file) = 0;
};

} // namespace zob
