#pragma once

#include "pdf_save.h"

#include <string>

// What the program and the module zobrelin_pdfwriter.so agree on: the module's file, its entry points
// and how they report.
namespace zob::pdf {

inline constexpr const char* kWriterModule = "zobrelin_pdfwriter.so";
inline constexpr int kWriterDone = 0;
inline constexpr int kWriterSaveError = 1;
inline constexpr int kWriterOtherError = 2;

using SaveFileEntry = int (*)(const Document*, const std::string*, const SaveOptions*, std::string*);
using SaveBytesEntry = int (*)(const Document*, const SaveOptions*, std::string*, std::string*);

} // namespace zob::pdf
