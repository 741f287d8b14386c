/*
 * Makes a copy of a floor-plan image with its near-grey pixels inverted, named after the original
 * and placed in the same folder. The target name is worked out first and returned at once if
 * Exist3 finds it; otherwise the image is decoded, flattened onto white, inverted in place and
 * handed to save_image. Failures to read or write leave as ImageError.
 */
#include "image_invert.h"

#include "util/files.h"
#include "util/image_save.h"
#include "util/text.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdlib>

namespace zob {

namespace {

// The name without the extension of its last part; the whole name when that part has none.
std::string withoutExtension(const std::string& fileName) {
    auto dot = fileName.rfind('.');
    auto separator = fileName.find_last_of("\\/");
    // A dot before the last separator belongs to a folder: "plans.v2/ground" stays whole.
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return fileName;
    return fileName.substr(0, dot);
}

} // namespace

std::string inverted_image_name(const std::string& fileName) {
    if (fileName.find("_invert") != std::string::npos)
        return withoutExtension(replace(fileName, "_invert", "")) + ".jpg";
    return withoutExtension(fileName) + "_invert.jpg";
}

std::string InvertBitmap(const std::string& fileName, int threshold) {
    const std::string target = inverted_image_name(fileName);
    if (Exist3(target))
        return target;

    // The image reader would wait forever on a FIFO.
    if (!Exist(fileName))
        throw ImageError("Cannot read image " + fileName + ": no regular file");
    QImageReader reader(QString::fromStdString(fileName));
    // Needed because a copy made here holds PNG data under a ".jpg" name, so the extension can
    // mislead.
    reader.setDecideFormatFromContent(true);
    QImage source = reader.read();
    if (source.isNull())
        throw ImageError("Cannot read image " + fileName + ": " + reader.errorString().toStdString());

    // Three bytes a pixel, in the order R, G, B, is what the loop below steps through. The white
    // fill shows through transparent parts of the source.
    QImage image(source.size(), QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.drawImage(0, 0, source);
    }
    for (int y = 0; y < image.height(); ++y) {
        // Rows may end in padding bytes, so the pointer is fetched anew for each row.
        uchar* pixel = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, pixel += 3) {
            const int r = pixel[0];
            const int g = pixel[1];
            const int b = pixel[2];
            // The sum is twice the gap between the largest and smallest channel. With threshold
            // 30, (100,105,98) gives 5+2+7 = 14 and becomes (155,150,157); (200,40,40) gives 320
            // and stays.
            if (std::abs(r - g) + std::abs(r - b) + std::abs(g - b) < threshold)
                for (int c = 0; c < 3; ++c)
                    pixel[c] = static_cast<uchar>(255 - pixel[c]);
        }
    }
    if (!save_image(image, target, "PNG"))
        throw ImageError("Cannot write image " + target);
    return target;
}

} // namespace zob
