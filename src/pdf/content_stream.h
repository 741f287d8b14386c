#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zob::pdf {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class PathMode { Stroke = 0, Fill = 1, FillAndStroke = 2 };

// The page-description operators of one content stream, in PDF points. Colours, the line width and
// the font and text size are only written when they change, which keeps the streams of large figures
// small; every stream starts from the default graphics state, as each is wrapped on its own.
class ContentStream {
public:
    void setFillColour(const Rgb& c);
    void setStrokeColour(const Rgb& c);
    void setLineWidth(double pt);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void closePath();
    void paintPath(PathMode mode);

    // WinAnsi bytes in font resource `font` at the given size, placed by the text matrix
    // [a b c d e f], painted in the current fill colour.
    void showText(std::string_view font, double sizePt, double a, double b, double c, double d, double e,
                  double f, std::string_view winansi);
    // The image XObject `name` painted into the unit square mapped by [a b c d e f].
    void paintImage(std::string_view name, double a, double b, double c, double d, double e, double f);

    const std::string& bytes() const { return ops_; }
    // Room for the operators to come, so that a large stream is not copied as it grows.
    void reserve(std::size_t bytes) { ops_.reserve(bytes); }
    // Takes over the memory of an emptied string, when the stream has no operators yet.
    void reuse(std::string room) {
        if (ops_.empty()) {
            room.clear();
            ops_ = std::move(room);
        }
    }
    // The operators, moved out; the stream is left empty.
    std::string take() {
        lastText_.valid = false;
        return std::move(ops_);
    }
    bool empty() const { return ops_.empty(); }

private:
    std::string ops_;
    std::optional<Rgb> fill_;
    std::optional<Rgb> stroke_;
    std::optional<double> lineWidth_;
    std::string font_;
    std::optional<double> fontSize_;
    // The last text shown, and where its matrix and string stand in the operators: a label shown again
    // at once at the same place (over its white box, then over the line) is copied, not formatted.
    struct ShownText {
        bool valid = false;
        double matrix[6] = {};
        std::string winansi;
        std::size_t from = 0;
        std::size_t length = 0;
    };
    ShownText lastText_;
};

// A PDF literal string: the bytes in parentheses with "(", ")" and "\" escaped.
std::string literal_string(std::string_view bytes);
void append_literal_string(std::string& out, std::string_view bytes);

// A number as the page description writes it: at most four decimals, no trailing zeros, no "-0".
void append_number(std::string& out, double v);

} // namespace zob::pdf
