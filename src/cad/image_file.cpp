#include "cad/image_file.h"

#include "util/files.h"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

#include <cmath>

#include <fcntl.h>

namespace zob::cad {

namespace {

// A reader on the file opened through the program's own routine: the image reader would open a FIFO
// as it is and wait for a writer.
class OpenedImage {
public:
    explicit OpenedImage(const std::string& path) : fd_(open_regular_file(path, O_RDONLY)) {
        if (!fd_.valid() || !file_.open(fd_.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return;
        reader_.setDevice(&file_);
        reader_.setAutoTransform(true);
    }
    bool valid() const { return file_.isOpen(); }
    QImageReader& reader() { return reader_; }
    // The pixels are stored turned a quarter: the size as stored is the shown one transposed.
    bool turned() { return (reader_.transformation() & QImageIOHandler::TransformationRotate90) != 0; }

private:
    FileDescriptor fd_;
    QFile file_;
    QImageReader reader_;
};

} // namespace

int imageAllocationLimitMb() {
    return QImageReader::allocationLimit();
}

ImageFileInfo readImageFileInfo(const std::string& path) {
    ImageFileInfo info;
    OpenedImage image(path);
    if (!image.valid())
        return info;
    QImageReader& reader = image.reader();
    QSize size = reader.size();
    if (size.isEmpty())
        return info;
    // The reader's own test: the bytes of the whole image in the format it decodes to, against its limit.
    if (const int limit = imageAllocationLimitMb(); limit > 0) {
        const QImage::Format format = reader.imageFormat();
        const double depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
        const double line = std::ceil(size.width() * depth / 32) * 4;
        info.tooLarge = line * size.height() > static_cast<double>(limit) * (1 << 20);
    }
    if (image.turned())
        size.transpose();
    info.size = size;
    return info;
}

double readImageFileDpi(const std::string& path) {
    OpenedImage image(path);
    if (!image.valid())
        return 0;
    image.reader().setClipRect(QRect(0, 0, 1, 1));
    const QImage corner = image.reader().read();
    // A resolution equal to that of a new image is the reader's default, not the file's.
    const QImage blank(1, 1, QImage::Format_RGB32);
    if (corner.isNull() || corner.dotsPerMeterX() <= 0 || corner.dotsPerMeterX() == blank.dotsPerMeterX())
        return 0;
    return corner.dotsPerMeterX() * 0.0254;
}

QImage decodeImageFile(const std::string& path, QSize size) {
    OpenedImage image(path);
    if (!image.valid())
        return {};
    QImageReader& reader = image.reader();
    if (!size.isEmpty()) {
        if (image.turned())
            size.transpose();
        if (size != reader.size())
            reader.setScaledSize(size);
    }
    QImage pixels = reader.read();
    if (!pixels.isNull() && pixels.format() != QImage::Format_ARGB32_Premultiplied &&
        pixels.format() != QImage::Format_RGB32)
        pixels = pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
    return pixels;
}

} // namespace zob::cad
