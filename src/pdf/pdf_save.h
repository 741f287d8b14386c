#pragma once

#include "pdf_document.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace zob::pdf {

// What a reader may do with a protected document without the owner password.
struct Permissions {
    bool print = true;
    bool copy = true;
    bool modify = true;
    bool annotate = true;
    bool fillForms = true;
    bool accessibility = true;
    bool assemble = true;
    bool highQualityPrint = true;
};

// RC4 with a 128-bit key, revision 3 of the standard security handler. An empty user password lets
// every viewer open the document; the owner password guards the permissions.
struct Protection {
    std::string ownerPassword;
    std::string userPassword;
    Permissions permissions;
};

// Page contents and decoded images are always Flate-compressed; JPEG images keep their own coding.
struct SaveOptions {
    std::optional<Protection> protection;
};

// A failed save; the message says why in the user's terms.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The document as PDF file bytes. Throws std::runtime_error when it cannot be assembled.
std::string pdf_bytes(const Document& document, const SaveOptions& options);

// Streams the document into fileName through AtomicFile (util/atomic_file.h), so a failed save leaves
// an earlier file of that name untouched, a read-only one is refused and a link is written through.
// Throws SaveError.
void save_pdf(const Document& document, const std::string& fileName, const SaveOptions& options);

} // namespace zob::pdf
