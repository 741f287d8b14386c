#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <string>

namespace zob::cad {

// What an image file's header tells, without decoding its pixels.
struct ImageFileInfo {
    // Pixels wide and high as the image is shown (turned as the file asks); empty when the file holds
    // no image the reader knows.
    QSize size;
    // The image reader refuses to decode the whole image: it would take more than its allocation limit.
    bool tooLarge = false;

    bool readable() const { return !size.isEmpty() && !tooLarge; }
};

// Reads the header of a regular file; anything else (a folder, a FIFO) is an unreadable image.
ImageFileInfo readImageFileInfo(const std::string& path);

// The resolution stored in the file, 0 when it holds none or cannot be read. It comes with the pixels:
// a JPEG decodes one line of blocks for it, other formats decode whole.
double readImageFileDpi(const std::string& path);

// The image decoded to the given size (pixels, as shown), in a format that is quick to draw; null when
// the file cannot be read.
QImage decodeImageFile(const std::string& path, QSize size);

// The most megabytes the image reader lets one decoded image take; 0 when it sets no limit.
int imageAllocationLimitMb();

} // namespace zob::cad
