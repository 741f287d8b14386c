#include "pdf/qt_pdf_pages.h"

#include "util/files.h"
#include "util/image_save.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>

#include <cmath>

namespace zob {

namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72;
constexpr double kMetresPerInch = 0.0254;
// Wider or higher than this a page cannot be painted on one image.
constexpr double kMaxPixels = 32767;

} // namespace

QtPdfPages::QtPdfPages() : document_(std::make_unique<QPdfDocument>()) {}

QtPdfPages::~QtPdfPages() = default;

bool QtPdfPages::load(const std::string& file) {
    document_ = std::make_unique<QPdfDocument>();
    // QtPdf opens the name as it is: a FIFO would hold the import until something writes to it.
    if (!Exist(file))
        return false;
    return document_->load(QString::fromStdString(file)) == QPdfDocument::Error::None &&
           document_->status() == QPdfDocument::Status::Ready;
}

int QtPdfPages::pageCount() const {
    return document_->status() == QPdfDocument::Status::Ready ? document_->pageCount() : 0;
}

PageSize QtPdfPages::pageSize(int page) const {
    const QSizeF points = document_->pagePointSize(page - 1);
    return {points.width() * kMillimetresPerPoint, points.height() * kMillimetresPerPoint};
}

bool QtPdfPages::renderPageToFile(int page, int dpi, const std::string& file) {
    const PageSize size = pageSize(page);
    const double width = std::round(size.width / 25.4 * dpi);
    const double height = std::round(size.height / 25.4 * dpi);
    // Checked before they become integers: a page of a hundredth of a point is no pixel at all.
    if (!(width >= 1 && height >= 1 && width <= kMaxPixels && height <= kMaxPixels))
        return false;
    const QSize pixels(static_cast<int>(width), static_cast<int>(height));
    const QImage rendered = document_->render(page - 1, pixels);
    if (rendered.isNull())
        return false;
    QImage flat(pixels, QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, rendered);
    }
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMetresPerInch));
    flat.setDotsPerMeterX(dotsPerMetre);
    flat.setDotsPerMeterY(dotsPerMetre);

    // Written beside the target and renamed into place: a later import takes an existing page file as
    // rendered, so a half-written one must never carry its name.
    return save_image(flat, file, "jpg");
}

} // namespace zob
