#pragma once

#include <stdexcept>
#include <string>

namespace zob {

// A floor-plan image that cannot be read or its inverted copy that cannot be written.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name of the inverted copy of a floor-plan image: for a name holding "_invert" the name without
// it, else the name + "_invert"; in both cases without the extension and followed by ".jpg".
std::string inverted_image_name(const std::string& fileName);

// Writes a copy of the image with light and dark swapped for its grey pixels (those whose
// |R-G| + |R-B| + |G-B| is below threshold) and returns the copy's name. The copy holds PNG data under
// its ".jpg" name, which stored projects rely on; readers recognise the format from the content.
// An existing copy is left as it is. Throws ImageError when the image cannot be read or written.
std::string InvertBitmap(const std::string& fileName, int threshold);

} // namespace zob
