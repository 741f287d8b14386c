/*
 * Turns picture bytes into ImageData in one of two forms. Bytes that begin as a JPEG are kept
 * whole, and only their header segments are walked for size, components and an Adobe marker. Other
 * formats are decoded by QImage into RGB rows, plus one alpha byte per pixel when the picture has
 * an alpha channel. Loading by file name only reads the bytes and sends them down the same path.
 */
#include "pdf_images.h"

#include "util/files.h"

#include <QImage>

#include <limits>
#include <optional>
#include <stdexcept>

namespace zob::pdf {

namespace {

// Goes through unsigned char because plain char may be signed: 0xFF would come out as -1 and match
// no marker.
int byte_at(const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// The three codes left out lie in the same range but carry tables or are reserved, so their bytes
// must not be read as a size.
bool is_frame_marker(int m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Size and components from the JPEG's frame header; false when there is none before the scan.
bool read_jpeg_frame(ImageData& image) {
    const std::string& s = image.samples;
    std::size_t i = 2;
    while (i + 4 <= s.size()) {
        if (byte_at(s, i) != 0xFF)
            return false;
        const int marker = byte_at(s, i + 1);
        // A marker may be preceded by extra 0xFF fill bytes; stepping one byte keeps the last of
        // them as the marker's prefix.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        const std::size_t length = (byte_at(s, i + 2) << 8) | byte_at(s, i + 3);
        if (marker == 0xEE && i + 9 <= s.size() && s.compare(i + 4, 5, "Adobe") == 0)
            image.invertedCmyk = true;
        if (is_frame_marker(marker)) {
            if (i + 10 > s.size())
                return false;
            image.height = (byte_at(s, i + 5) << 8) | byte_at(s, i + 6);
            image.width = (byte_at(s, i + 7) << 8) | byte_at(s, i + 8);
            image.components = byte_at(s, i + 9);
            return image.width > 0 && image.height > 0 &&
                   (image.components == 1 || image.components == 3 || image.components == 4);
        }
        if (marker == 0xDA || length < 2)
            return false;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        i += 2 + length;
    }
    return false;
}

} // namespace

ImageData image_from_bytes(std::string bytes, const std::string& name) {
    ImageData image;
    if (bytes.size() > 3 && byte_at(bytes, 0) == 0xFF && byte_at(bytes, 1) == 0xD8) {
        image.dct = true;
        image.samples = std::move(bytes);
        if (!read_jpeg_frame(image))
            throw std::runtime_error("Afbeelding niet leesbaar: " + name);
        // Three-component JPEGs can carry the Adobe segment too, so the flag is kept for four inks
        // only.
        image.invertedCmyk = image.invertedCmyk && image.components == 4;
        return image;
    }
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())) ||
        picture.isNull())
        throw std::runtime_error("Afbeelding niet leesbaar: " + name);
    const bool transparent = picture.hasAlphaChannel();
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    image.width = rgb.width();
    image.height = rgb.height();
    image.samples.reserve(static_cast<std::size_t>(image.width) * image.height * 3);
    // QImage pads its lines to a multiple of four bytes, so rows are copied one by one without the
    // padding: 5 pixels take 15 bytes of a 16-byte line.
    for (int y = 0; y < rgb.height(); ++y)
        image.samples.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), image.width * 3);
    if (transparent) {
        const QImage a = picture.convertToFormat(QImage::Format_Alpha8);
        for (int y = 0; y < a.height(); ++y)
            image.alpha.append(reinterpret_cast<const char*>(a.constScanLine(y)), image.width);
    }
    return image;
}

ImageData load_image(const std::string& fileName) {
    // Read as a regular file only: a FIFO under the name would hold the report forever.
    std::string why;
    std::optional<std::string> bytes =
        read_file_bytes(fileName, std::numeric_limits<std::size_t>::max(), &why);
    if (!bytes)
        throw std::runtime_error("Afbeelding niet gevonden: " + fileName + "\n" + why);
    return image_from_bytes(std::move(*bytes), fileName);
}

} // namespace zob::pdf
