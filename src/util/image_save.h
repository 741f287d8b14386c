#pragma once

#include <QImage>

#include <string>

namespace zob {

// Encodes the image in the format ("jpg", "PNG" …) and saves it through the one save routine, so that
// a file of that name always holds a whole image. False when it cannot be encoded or written.
bool save_image(const QImage& image, const std::string& path, const char* format);

} // namespace zob
