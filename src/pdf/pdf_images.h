#pragma once

#include <string>

namespace zob::pdf {

// An image as the PDF takes it: JPEG files pass through unchanged (DCT); every other picture format is
// decoded into 8-bit RGB samples, with its transparency as a separate grey mask, both compressed with
// Flate as soon as they are decoded.
struct ImageData {
    int width = 0;
    int height = 0;
    bool dct = false;
    int components = 3;
    // An Adobe CMYK JPEG stores its inks inverted.
    bool invertedCmyk = false;
    std::string samples;
    std::string alpha;
};

// The image in the file, recognised by its content rather than its name. Throws std::runtime_error
// with a message naming the file when it is missing or no picture the writer can read.
ImageData load_image(const std::string& fileName);

// The same from bytes already in memory; `name` only labels the error.
ImageData image_from_bytes(std::string bytes, const std::string& name);

} // namespace zob::pdf
