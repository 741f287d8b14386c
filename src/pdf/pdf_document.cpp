/*
 * Collects pages of drawing operators, notes, images and layers, turning millimetres into points
 * as each call comes in. Drawing goes to the stream that page_ and stream_ point at, and whatever
 * moves those two first calls packCurrentStream, which compresses the stream being left. The main
 * document hands that work to a StreamPacker, while a branch does it itself and is later merged by
 * adopt. The compression helpers keep their libdeflate objects per thread, so threads can pack at
 * the same time.
 */
#include "pdf_document.h"

#include "font_metrics.h"
#include "stream_packer.h"
#include "winansi.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace zob::pdf {

namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

// Group 3 gives "/OC /L3 BDC", "q", the operators, "Q" and "EMC". The q and Q keep colours and
// line widths from leaking into the page's next stream. Q is put straight after the operators, so
// these have to end in white space.
void wrap_stream(std::string& operators, int group) {
    const std::string head = (group > 0 ? "/OC /L" + std::to_string(group) + " BDC\n" : std::string()) + "q\n";
    operators.insert(0, head);
    operators += "Q\n";
    if (group > 0)
        operators += "EMC\n";
}

std::string wrapped_stream(const std::string& operators, int group) {
    std::string out;
    // The wrapping takes 19 bytes plus the digits of the group number, which fits in the 32 added
    // here.
    out.reserve(operators.size() + 32);
    out = operators;
    wrap_stream(out, group);
    return out;
}

namespace {

// One compressor per thread and level, kept: making one costs more than packing a small stream.
class Compressors {
public:
    Compressors() = default;
    // A copy would free the same compressors a second time.
    Compressors(const Compressors&) = delete;
    Compressors& operator=(const Compressors&) = delete;
    ~Compressors() {
        for (libdeflate_compressor* c : byLevel_)
            if (c)
                libdeflate_free_compressor(c);
    }
    libdeflate_compressor* at(int level) {
        // Levels 0 to 12 each have a slot, and others are clamped to the nearest. The reference
        // lets the new compressor land in the slot; after a failed allocation the slot stays null
        // and the next call tries again.
        libdeflate_compressor*& c = byLevel_.at(static_cast<std::size_t>(std::clamp(level, 0, 12)));
        if (!c)
            c = libdeflate_alloc_compressor(std::clamp(level, 0, 12));
        if (!c)
            throw std::runtime_error("Flate-compressie kan niet beginnen");
        return c;
    }

private:
    std::array<libdeflate_compressor*, 13> byLevel_{};
};

// The room a thread keeps for compressing into: page descriptions are compressed one after another,
// and a buffer of their size taken anew for each costs more than the copy of the result.
constexpr std::size_t kKeptRoom = std::size_t{16} << 20;

} // namespace

std::string deflated(std::string_view bytes, int level) {
    thread_local Compressors compressors;
    thread_local std::vector<char> room;
    libdeflate_compressor* c = compressors.at(level);
    // The bound is the largest size the result can have, so compression does not run out of room.
    const std::size_t bound = libdeflate_zlib_compress_bound(c, bytes.size());
    std::vector<char> once;
    // A bound above 16 MiB uses a buffer that is freed on return, so one huge stream does not
    // leave its memory with the thread.
    std::vector<char>& out = bound <= kKeptRoom ? room : once;
    // Only grown, never shrunk, because growing a vector again fills the new part with zeros each
    // time.
    if (out.size() < bound)
        out.resize(bound);
    const std::size_t n = libdeflate_zlib_compress(c, bytes.data(), bytes.size(), out.data(), out.size());
    if (n == 0)
        throw std::runtime_error("Flate-compressie mislukt");
    return std::string(out.data(), n);
}

std::string inflated(std::string_view zlib) {
    thread_local std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> d(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!d)
        throw std::runtime_error("Flate-decompressie kan niet beginnen");
    // Page descriptions shrink about tenfold; the room grows until the whole stream fits.
    std::string out(std::max<std::size_t>(16 * zlib.size(), 4096), '\0');
    // Every round starts from the beginning with twice the room: 1,000 bytes of input try 16,000,
    // then 32,000, then 64,000. The minimum of 4096 keeps the size above zero for empty input,
    // where doubling would get nowhere.
    for (;;) {
        std::size_t n = 0;
        const libdeflate_result r = libdeflate_zlib_decompress(d.get(), zlib.data(), zlib.size(), out.data(), out.size(), &n);
        if (r == LIBDEFLATE_SUCCESS) {
            out.resize(n);
            return out;
        }
        // More room only helps when room was lacking; any other result is final.
        if (r != LIBDEFLATE_INSUFFICIENT_SPACE)
            throw std::runtime_error("Flate-gegevens zijn beschadigd");
        out.resize(out.size() * 2);
    }
}

// For a packed stream this waits until its compression is done and rethrows an exception stored
// there. An unpacked stream is compressed on the spot and left as it was, so drawing on it can go
// on.
std::string packed_stream(const PageStream& s) {
    return s.isPacked() ? s.packed.get() : deflated(wrapped_stream(s.content.bytes(), s.group), kPageCompression);
}

// These are defined here because the header only declares StreamPacker, and destroying the
// unique_ptr to it needs the full type.
Document::Document() = default;
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

void Document::packCurrentStream() {
    if (page_ < 0)
        return;
    PageStream& s = pages_[page_].streams[stream_];
    if (s.isPacked())
        return;
    // Read before take() empties the stream; newContentStream sizes the next one by it.
    lastStreamSize_ = s.content.bytes().size();
    if (trunk_) {
        // A branch is drawn on a thread of its own, which packs the stream while it is in its cache,
        // and keeps its room for the next stream.
        std::string operators = s.content.take();
        wrap_stream(operators, s.group);
        // The future is ready at once, so a stream packed here looks the same to isPacked() and
        // packed_stream as one from the packer.
        std::promise<std::string> packed;
        packed.set_value(deflated(operators, kPageCompression));
        s.packed = packed.get_future().share();
        // Clearing a string keeps its memory, which newContentStream passes on through reuse().
        operators.clear();
        room_ = std::move(operators);
    } else {
        if (!packer_)
            packer_ = std::make_unique<StreamPacker>();
        s.packed = packer_->pack(s.content.take(), s.group);
    }
    // A fresh object also forgets the remembered colours, line width and font, which belonged to
    // the operators just taken.
    s.content = ContentStream{};
}

Document Document::branch() {
    Document b;
    // The branch keeps this address, so the document must neither move nor be destroyed while a
    // branch is in use.
    b.trunk_ = this;
    b.state_ = state_;
    return b;
}

// Pages are only ever appended, so branches have to be adopted in the order their pages should
// appear.
void Document::adopt(Document&& branch) {
    if (branch.trunk_ != this)
        throw std::logic_error("PDF document adopts a branch of another document");
    // A branch without pages changes nothing here, not even the drawing state.
    if (branch.pages_.empty())
        return;
    // This has to come before page_ and stream_ change, as they still point at the stream to be
    // packed.
    packCurrentStream();
    pages_.reserve(pages_.size() + branch.pages_.size());
    for (Page& p : branch.pages_)
        pages_.push_back(std::move(p));
    // With 2 pages here and 3 in the branch, page_ becomes 4, which callers see as page 5.
    page_ = static_cast<int>(pages_.size()) - 1;
    stream_ = static_cast<int>(pages_[page_].streams.size()) - 1;
    state_ = branch.state_;
    lastStreamSize_ = branch.lastStreamSize_;
    branch.pages_.clear();
    branch.page_ = -1;
}

void Document::newPage(PageSize size) {
    // Packing comes first, while the indices still mean the old page. Adding a page can move the
    // others in memory, so references to pages or streams do not outlive this call.
    packCurrentStream();
    pages_.push_back(Page{size, {}, {}});
    pages_.back().streams.emplace_back();
    page_ = static_cast<int>(pages_.size()) - 1;
    stream_ = 0;
}

void Document::newPage(std::string_view sizeName) {
    const auto size = named_page_size(sizeName);
    if (!size)
        throw std::invalid_argument("Onbekend paginaformaat: " + std::string(sizeName));
    newPage(*size);
}

void Document::selectPage(int page) {
    if (page < 1 || page > pageCount())
        throw std::out_of_range("Pagina bestaat niet: " + std::to_string(page));
    if (page - 1 == page_)
        return;
    // The stream being left is packed, so coming back to that page later opens a further stream on
    // it.
    packCurrentStream();
    page_ = page - 1;
    stream_ = static_cast<int>(pages_[page_].streams.size()) - 1;
    // Drawing goes on in a stream of its own on a page whose streams are packed.
    if (pages_[page_].streams[stream_].isPacked())
        newContentStream();
}

Page& Document::page() {
    if (page_ < 0)
        throw std::logic_error("PDF document has no page yet");
    return pages_[page_];
}

const Page& Document::page() const {
    if (page_ < 0)
        throw std::logic_error("PDF document has no page yet");
    return pages_[page_];
}

ContentStream& Document::stream() {
    return page().streams[stream_].content;
}


// Positions are converted when they are drawn, so with a top-left origin a new height only affects
// what is drawn afterwards.
void Document::setPageSize(PageSize size) {
    page().size = size;
}

double Document::py(double y) const {
    // PDF measures y upwards from the bottom. On a page 297 mm high, y = 10 from the top is 287 mm
    // from the bottom, or about 813.5 points.
    return (state_.origin == Origin::TopLeft ? page().size.height - y : y) * kPointsPerMm;
}

void Document::newContentStream() {
    // Goes first because it sets lastStreamSize_ and, in a branch, room_, both used below.
    packCurrentStream();
    page().streams.emplace_back();
    stream_ = static_cast<int>(page().streams.size()) - 1;
    stream().reuse(std::move(room_));
    // An eighth is added for growth: after a stream of 80,000 bytes, room for 90,000 is reserved.
    stream().reserve(lastStreamSize_ + lastStreamSize_ / 8);
}

void Document::setContentStreamOptional(int group) {
    // A branch checks against the layers of the document it draws for. Group 0 takes the stream
    // off its layer. The number is read when the stream is packed, so it holds for the whole
    // stream, including what was drawn before this call.
    const auto& groups = trunk_ ? trunk_->groups_ : groups_;
    if (group < 0 || group > static_cast<int>(groups.size()))
        throw std::out_of_range("Laag bestaat niet: " + std::to_string(group));
    // The current stream is never packed: packing happens when the next one starts.
    page().streams[stream_].group = group;
}

int Document::newOptionalContentGroup(std::string name) {
    groups_.push_back({std::move(name), true});
    // The number is the new count, so group n is at index n - 1.
    return static_cast<int>(groups_.size());
}

void Document::setOptionalContentGroupVisible(int group, bool visible) {
    if (group < 1 || group > static_cast<int>(groups_.size()))
        throw std::out_of_range("Laag bestaat niet: " + std::to_string(group));
    groups_[group - 1].visible = visible;
}

namespace {

// The advance of a UTF-8 text in the regular font; plain ASCII, as most labels are, needs no encoding.
int advance_of(std::string_view utf8) {
    const FontMetrics& m = arial_metrics();
    int sum = 0;
    for (unsigned char c : utf8) {
        // The sum so far is dropped and the whole text is encoded, since the bytes of one UTF-8
        // character would otherwise each be counted as a letter.
        if (c >= 0x80)
            return text_advance(m, winansi_bytes(utf8));
        sum += m.widths[c];
    }
    return sum;
}

bool is_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

double Document::textWidth(std::string_view utf8) const {
    // An advance of 5000 at 12 points is 60 points, or about 21.2 mm.
    return advance_of(utf8) / 1000.0 * state_.textSize / kPointsPerMm;
}

double Document::textHeight() const {
    return state_.textSize / kPointsPerMm;
}

void Document::drawText(double x, double y, std::string_view utf8, double angleDegrees) {
    // Declared at this level because bytes may point into it until showText has run.
    std::string encoded;
    if (!is_ascii(utf8))
        encoded = winansi_bytes(utf8);
    const std::string_view bytes = encoded.empty() ? utf8 : encoded;
    const double width = text_advance(arial_metrics(), bytes) / 1000.0 * state_.textSize;
    // The shift runs along the baseline, so it is turned with the text. Right-aligned text 60
    // points wide at 90 degrees starts 60 points below the anchor.
    const double shift = state_.align == Align::Left ? 0 : state_.align == Align::Centre ? -width / 2 : -width;
    const double c = std::cos(radians(angleDegrees));
    const double s = std::sin(radians(angleDegrees));
    ContentStream& out = stream();
    out.setFillColour(state_.textColour);
    out.showText(kRegularFont, state_.textSize, c, s, -s, c, px(x) + shift * c, py(y) + shift * s, bytes);
}

void Document::drawLine(double x0, double y0, double x1, double y1) {
    ContentStream& out = stream();
    out.setStrokeColour(state_.lineColour);
    out.setLineWidth(px(state_.lineWidth));
    out.moveTo(px(x0), py(y0));
    out.lineTo(px(x1), py(y1));
    out.paintPath(PathMode::Stroke);
}

void Document::startPath(double x, double y) {
    // Points are converted here, so the origin in force now counts, not the one at drawPath. A
    // path that was not painted yet is dropped.
    path_.assign(1, {px(x), py(y)});
    pathClosed_ = false;
}

void Document::addLineToPath(double x, double y) {
    path_.emplace_back(px(x), py(y));
}

void Document::closePath() {
    // Only noted: the closing operator is written after all points, including those added after
    // this call.
    pathClosed_ = true;
}

void Document::drawPath(PathMode mode) {
    if (path_.empty())
        return;
    // Colours may not be set inside a path, so the points wait here until the path is painted.
    ContentStream& out = stream();
    // Only the colours the mode uses are written, and the line width only when there is a stroke.
    if (mode != PathMode::Stroke)
        out.setFillColour(state_.fillColour);
    if (mode != PathMode::Fill) {
        out.setStrokeColour(state_.lineColour);
        out.setLineWidth(px(state_.lineWidth));
    }
    out.moveTo(path_[0].first, path_[0].second);
    for (std::size_t i = 1; i < path_.size(); ++i)
        out.lineTo(path_[i].first, path_[i].second);
    if (pathClosed_)
        out.closePath();
    out.paintPath(mode);
    // Painting uses the path up; a second drawPath without new points does nothing.
    path_.clear();
}

void Document::drawRotatedBox(double x, double y, double width, double height, double angleDegrees,
                              PathMode mode) {
    const double c = std::cos(radians(angleDegrees));
    const double s = std::sin(radians(angleDegrees));
    const double X = px(x);
    const double Y = py(y);
    const double w = px(width);
    const double h = px(height);
    // The width runs along (c, s) and the height along (-s, c). For a box of 20 by 10 points at 90
    // degrees the corners are (X, Y), (X, Y + 20), (X - 10, Y + 20) and (X - 10, Y). Any path
    // still being built is replaced.
    path_ = {{X, Y}, {X + w * c, Y + w * s}, {X + w * c - h * s, Y + w * s + h * c}, {X - h * s, Y + h * c}};
    pathClosed_ = true;
    drawPath(mode);
}

int Document::addImage(ImageData image) {
    // Images with dct set keep their bytes as given. An empty alpha is left empty, because
    // compressing nothing still yields a few bytes and would look like a mask.
    if (!image.dct) {
        image.samples = deflated(image.samples);
        if (!image.alpha.empty())
            image.alpha = deflated(image.alpha);
    }
    images_.push_back(std::move(image));
    return static_cast<int>(images_.size());
}

void Document::drawImage(int image, double x, double y, double width, double height) {
    // A branch draws the images of its main document under the same numbers; image 3 is the
    // resource Im3.
    const auto& images = trunk_ ? trunk_->images_ : images_;
    if (image < 1 || image > static_cast<int>(images.size()))
        throw std::out_of_range("Afbeelding bestaat niet: " + std::to_string(image));
    stream().paintImage("Im" + std::to_string(image), px(width), 0, 0, px(height), px(x), py(y));
}

int Document::addNoteAnnotation(double x, double y, std::string title, std::string contents, double popupX,
                                double popupY, double popupWidth, double popupHeight, const Rgb& colour,
                                bool open, std::string icon) {
    // The icon starts as a square of the size viewers draw note icons at.
    constexpr double kIconPt = 20;
    NoteAnnotation n;
    // The given y is the top edge, and points run upwards, so the bottom edge is found by
    // subtracting the height, here and for the popup.
    n.rect = {px(x), py(y) - kIconPt, px(x) + kIconPt, py(y)};
    n.popup = {px(popupX), py(popupY) - px(popupHeight), px(popupX) + px(popupWidth), py(popupY)};
    n.title = std::move(title);
    n.contents = std::move(contents);
    n.colour = colour;
    n.open = open;
    n.icon = std::move(icon);
    page().notes.push_back(std::move(n));
    return annotationCount();
}

// Note numbers belong to the current page, so selecting another page changes which note n means.
// The reference holds until a note is added to the page.
NoteAnnotation& Document::note(int n) {
    if (n < 1 || n > annotationCount())
        throw std::out_of_range("Notitie bestaat niet: " + std::to_string(n));
    return page().notes[n - 1];
}

void Document::setAnnotRect(int n, double left, double top, double width, double height) {
    NoteAnnotation& a = note(n);
    // The top edge follows the current origin, but the height is a plain length and is scaled
    // without it.
    a.rect = {px(left), py(top) - px(height), px(left) + px(width), py(top)};
}

void Document::setAnnotSize(int n, double width, double height) {
    NoteAnnotation& a = note(n);
    a.rect.right = a.rect.left + px(width);
    a.rect.bottom = a.rect.top - px(height);
}

// The result is in points from the lower-left corner, unlike the millimetres the setters take.
PdfRect Document::annotRect(int n) const {
    if (n < 1 || n > annotationCount())
        throw std::out_of_range("Notitie bestaat niet: " + std::to_string(n));
    return page().notes[n - 1].rect;
}

} // namespace zob::pdf
