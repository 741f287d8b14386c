#pragma once

#include "content_stream.h"
#include "page_sizes.h"
#include "pdf_images.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A PDF document built page by page in millimetres, in the terms the report is written in: named page
// sizes, an origin at the top-left or bottom-left corner, several content streams per page that can
// each belong to a layer (optional content group), text in the not-embedded font Arial, lines, paths,
// boxes, images and note annotations. Saving (pdf_save.h) hands the whole to libqpdf.

namespace zob::pdf {

enum class Origin { TopLeft, BottomLeft };
enum class Align { Left, Centre, Right };

// Millimetres to PDF points.
inline constexpr double kPointsPerMm = 72.0 / 25.4;

// A note annotation with its popup, in PDF points from the page's lower-left corner.
struct PdfRect {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};
struct NoteAnnotation {
    PdfRect rect;
    PdfRect popup;
    std::string title;
    std::string contents;
    Rgb colour;
    bool open = false;
    std::string icon;
};

// One content stream of a page; group 0 is none (always visible). A stream is packed (wrapped and
// Flate-compressed) as soon as the next one starts, on another thread while the drawing goes on, so
// that a report of many figure steps holds its page descriptions compressed.
struct PageStream {
    ContentStream content;
    int group = 0;
    // Valid once the stream is packed; ready when its compression has finished.
    std::shared_future<std::string> packed;
    bool isPacked() const { return packed.valid(); }
};

// The page description as it goes into the file: self-contained (q … Q) and, when bound to a layer,
// marked as that layer's content (/OC /L<group> BDC … EMC).
std::string wrapped_stream(const std::string& operators, int group);
void wrap_stream(std::string& operators, int group);
// Flate compression of bytes in the zlib format, by libdeflate: a whole buffer at once, as small as
// zlib makes it at the same level in less than half the time. Page descriptions are packed at level 1,
// in a third of the time level 5 takes and about a fifth larger; a page whose description comes to
// more than kPageBudget bytes that way is packed again at the tightest level when it is saved, which
// keeps the largest figure page of a 500-area building with the start-up view options (names and counts
// shown) below a megabyte; level 5 left it 1,771 bytes over. Only the few pages over the budget pay for it.
inline constexpr int kPageCompression = 1;
inline constexpr int kSmallPageCompression = 9;
inline constexpr std::size_t kPageBudget = 1'000'000;
inline constexpr int kDefaultCompression = 6;
std::string deflated(std::string_view bytes, int level = kDefaultCompression);
// The bytes of a zlib-format stream. Throws std::runtime_error when they are not one.
std::string inflated(std::string_view zlib);
// The stored bytes of a stream: its packed form, or the packing of the stream as it stands.
std::string packed_stream(const PageStream& s);

class StreamPacker;

struct Page {
    PageSize size;
    std::vector<PageStream> streams;
    std::vector<NoteAnnotation> notes;
};

// An optional content group: its name and whether it is visible when the document opens.
struct LayerGroup {
    std::string name;
    bool visible = true;
};

// What the drawing operations take from the document rather than from their arguments.
struct DrawingState {
    Origin origin = Origin::TopLeft;
    double textSize = 12;
    double lineWidth = 0.25;
    Rgb textColour;
    Rgb fillColour;
    Rgb lineColour;
    Align align = Align::Left;
    bool operator==(const DrawingState&) const = default;
};

// The font resources every page offers: the regular font is the one text is set in.
inline constexpr std::string_view kRegularFont = "F1";
inline constexpr std::string_view kBoldFont = "F2";

class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // Pages, numbered from 1. A new page becomes the current page with one empty content stream.
    void newPage(PageSize size);
    void newPage(std::string_view sizeName);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    void selectPage(int page);
    int currentPage() const { return page_ + 1; }
    void setPageSize(PageSize size);
    double pageWidth() const { return page().size.width; }
    double pageHeight() const { return page().size.height; }

    // Where (0, 0) lies for the positions given from now on; y runs down from a top-left origin.
    void setOrigin(Origin origin) { state_.origin = origin; }

    // An empty document that draws pages for this one, on another thread if need be: it knows this
    // document's layers and images and packs its streams itself, on the thread that draws it. This
    // document gains no layers or images while a branch lives; adopt() takes the branch's pages back.
    Document branch();
    // Appends the branch's pages as if they had been drawn here: its last page and stream become the
    // current ones and its drawing state becomes this document's.
    void adopt(Document&& branch);

    // Appends a content stream to the current page and makes it current; a stream can be bound to a
    // layer, whose content it then shows only while the layer is on.
    void newContentStream();
    void setContentStreamOptional(int group);

    // Layers, numbered from 1 in the order made; the viewer lists them in that order.
    int newOptionalContentGroup(std::string name);
    void setOptionalContentGroupVisible(int group, bool visible);

    // Drawing state: text size in points, line width in millimetres, colours 0 to 1.
    void setTextSize(double pt) { state_.textSize = pt; }
    double textSize() const { return state_.textSize; }
    void setTextColour(const Rgb& c) { state_.textColour = c; }
    void setFillColour(const Rgb& c) { state_.fillColour = c; }
    void setLineColour(const Rgb& c) { state_.lineColour = c; }
    void setLineWidth(double mm) { state_.lineWidth = mm; }
    void setTextAlign(Align a) { state_.align = a; }
    Align textAlign() const { return state_.align; }
    const DrawingState& drawingState() const { return state_; }
    void setDrawingState(const DrawingState& s) { state_ = s; }

    // Width of a UTF-8 text at the current size, and the height of a line of text, in millimetres.
    double textWidth(std::string_view utf8) const;
    double textHeight() const;

    // Text whose baseline anchor (left end, middle or right end by the alignment) is at (x, y),
    // turned counter-clockwise by the angle in degrees.
    void drawText(double x, double y, std::string_view utf8, double angleDegrees = 0);
    void drawLine(double x0, double y0, double x1, double y1);
    void startPath(double x, double y);
    void addLineToPath(double x, double y);
    void closePath();
    void drawPath(PathMode mode);
    // A box with its lower-left corner at (x, y), turned about that corner.
    void drawRotatedBox(double x, double y, double width, double height, double angleDegrees, PathMode mode);

    // Images, numbered from 1; one image object serves every place it is drawn.
    int addImage(ImageData image);
    int addImageFromFile(const std::string& fileName) { return addImage(load_image(fileName)); }
    // The image stretched over the box with its lower-left corner at (x, y).
    void drawImage(int image, double x, double y, double width, double height);

    // A note whose icon has its top-left corner at (x, y), with a closed or open popup whose
    // top-left corner is at (popupX, popupY). Returns the note's number on the page, from 1.
    int addNoteAnnotation(double x, double y, std::string title, std::string contents, double popupX,
                          double popupY, double popupWidth, double popupHeight, const Rgb& colour,
                          bool open, std::string icon);
    int annotationCount() const { return static_cast<int>(page().notes.size()); }
    // The note's icon rectangle by its left and top edge and its size, in millimetres.
    void setAnnotRect(int note, double left, double top, double width, double height);
    // A new size for the note's icon that keeps its left and top edges.
    void setAnnotSize(int note, double width, double height);
    PdfRect annotRect(int note) const;

    // Document information entries (Author, Title, Subject, Keywords, Creator, Producer).
    void setInformation(const std::string& key, std::string value) { info_[key] = std::move(value); }
    // The page shown first, fitted whole in the window.
    void setOpenActionFitPage(int page) { openPage_ = page; }

    const std::vector<Page>& pages() const { return pages_; }
    const std::vector<LayerGroup>& groups() const { return groups_; }
    const std::vector<ImageData>& images() const { return images_; }
    const std::map<std::string, std::string>& information() const { return info_; }
    int openActionPage() const { return openPage_; }

private:
    Page& page();
    const Page& page() const;
    ContentStream& stream();
    double px(double x) const { return x * kPointsPerMm; }
    double py(double y) const;
    NoteAnnotation& note(int n);
    // Packs the current stream of the current page.
    void packCurrentStream();

    std::vector<Page> pages_;
    std::vector<LayerGroup> groups_;
    std::vector<ImageData> images_;
    std::map<std::string, std::string> info_;
    std::vector<std::pair<double, double>> path_;
    bool pathClosed_ = false;
    int page_ = -1;
    int stream_ = 0;
    int openPage_ = 0;
    DrawingState state_;
    // The size of the last packed stream: the next one is likely to be about as large.
    std::size_t lastStreamSize_ = 0;
    // The memory of a stream packed here, for the next one.
    std::string room_;
    // Made when the first stream is packed; its threads end with the document.
    std::unique_ptr<StreamPacker> packer_;
    // The document a branch draws for, whose images and layers it uses.
    const Document* trunk_ = nullptr;
};

} // namespace zob::pdf
