/*
 * Encodes an image wholly in memory and only then hands the bytes to replace_file, so a failed
 * encoding never reaches the target path.
 */
#include "image_save.h"

#include "util/atomic_file.h"

#include <QBuffer>
#include <QByteArray>

#include <string_view>

namespace zob {

bool save_image(const QImage& image, const std::string& path, const char* format) {
    QByteArray bytes;
    QBuffer encoded(&bytes);
    encoded.open(QIODevice::WriteOnly);
    return image.save(&encoded, format) &&
           replace_file(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace zob
