// The entry points of the module zobrelin_pdfwriter.so. Nothing is thrown across the module's
// boundary: a failure comes back as its kind and message and is thrown again on the program's side.

#include "pdf_save.h"
#include "pdf_writer_entry.h"

namespace {

template <class Write>
int guarded(std::string& error, Write write) {
    try {
        write();
        return zob::pdf::kWriterDone;
    } catch (const zob::pdf::SaveError& e) {
        error = e.what();
        return zob::pdf::kWriterSaveError;
    } catch (const std::exception& e) {
        error = e.what();
        return zob::pdf::kWriterOtherError;
    }
}

} // namespace

extern "C" [[gnu::visibility("default")]] int zob_pdf_save_file(const zob::pdf::Document* document,
                                                                  const std::string* fileName,
                                                                  const zob::pdf::SaveOptions* options,
                                                                  std::string* error) {
    return guarded(*error, [&] { zob::pdf::save_pdf(*document, *fileName, *options); });
}

extern "C" [[gnu::visibility("default")]] int zob_pdf_save_bytes(const zob::pdf::Document* document,
                                                                   const zob::pdf::SaveOptions* options,
                                                                   std::string* bytes, std::string* error) {
    return guarded(*error, [&] { *bytes = zob::pdf::pdf_bytes(*document, *options); });
}
