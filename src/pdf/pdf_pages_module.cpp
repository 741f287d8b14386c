// The entry point of the module zobrelin_pdfpages.so: the page reader on QtPdf.

#include "qt_pdf_pages.h"

extern "C" [[gnu::visibility("default")]] zob::PdfPages* zob_new_pdf_pages() {
    return new zob::QtPdfPages;
}
