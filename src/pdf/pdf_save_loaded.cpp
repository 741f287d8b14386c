// The saves of pdf_save.h as the program makes them: through the module zobrelin_pdfwriter.so beside
// the program, loaded at the first save, so that starting the program does not load libqpdf.

#include "pdf_save.h"
#include "pdf_writer_entry.h"
#include "util/program_module.h"

namespace zob::pdf {

namespace {

template <class Entry>
Entry writer_entry(const char* name) {
    const ModuleEntry entry = program_module_entry(kWriterModule, name);
    if (!entry.address)
        throw SaveError(entry.error);
    return reinterpret_cast<Entry>(entry.address);
}

void rethrow(int result, const std::string& error) {
    if (result == kWriterSaveError)
        throw SaveError(error);
    if (result != kWriterDone)
        throw std::runtime_error(error);
}

} // namespace

std::string pdf_bytes(const Document& document, const SaveOptions& options) {
    std::string bytes, error;
    rethrow(writer_entry<SaveBytesEntry>("zob_pdf_save_bytes")(&document, &options, &bytes, &error), error);
    return bytes;
}

void save_pdf(const Document& document, const std::string& fileName, const SaveOptions& options) {
    std::string error;
    rethrow(writer_entry<SaveFileEntry>("zob_pdf_save_file")(&document, &fileName, &options, &error), error);
}

} // namespace zob::pdf
