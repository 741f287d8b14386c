#include "content_stream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zob::pdf {

namespace {

// The longest number written: past it the general form gives up and writes 0.
constexpr std::size_t kNumberRoom = 64;

// The general form: the exact decimal value rounded to four decimals.
char* put_rounded(char* p, double v) {
    char buf[kNumberRoom];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    if (ec != std::errc()) {
        *p = '0';
        return p + 1;
    }
    char* last = end;
    while (last > buf && last[-1] == '0')
        --last;
    if (last > buf && last[-1] == '.')
        --last;
    std::string_view text(buf, last - buf);
    if (text == "-0" || text.empty() || text == "-")
        text = "0";
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// The digits 00 to 99 in pairs.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// Writes the number at p (at most kNumberRoom characters) and returns its end.
char* put_number(char* p, double v) {
    if (!std::isfinite(v))
        v = 0;
    // Page descriptions are mostly numbers, and a number made from the value in ten-thousandths is
    // several times faster than the exact decimal form. Below 8e9 ten-thousandths the product is within
    // 2^-19 of the exact one, so it rounds the same way unless it lies close to a tie: those, and
    // larger values, take the exact form.
    const double scaled = v * 10000.0;
    if (!(std::fabs(scaled) < 8e9))
        return put_rounded(p, v);
    // The whole part toward zero and the exact remainder, which lies in (-1, 1).
    const long long whole = static_cast<long long>(scaled);
    const double frac = scaled - static_cast<double>(whole);
    if (std::fabs(std::fabs(frac) - 0.5) < 1e-4)
        return put_rounded(p, v);
    const long long n = frac > 0.5 ? whole + 1 : frac < -0.5 ? whole - 1 : whole;
    const unsigned long long a = n < 0 ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
    if (n < 0)
        *p++ = '-';
    p = std::to_chars(p, p + 24, a / 10000).ptr;
    const unsigned fraction = static_cast<unsigned>(a % 10000);
    if (fraction != 0) {
        *p = '.';
        std::memcpy(p + 1, kDigitPairs + 2 * (fraction / 100), 2);
        std::memcpy(p + 3, kDigitPairs + 2 * (fraction % 100), 2);
        p += 5;
        while (p[-1] == '0')
            --p;
    }
    return p;
}

// A line of operators built in place: numbers and names, then appended to the stream at once.
class Line {
public:
    // Provided, not defaulted: `Line()` would otherwise clear the whole buffer before each line.
    Line() {}
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    Line& number(double v) {
        p_ = put_number(p_, v);
        *p_++ = ' ';
        return *this;
    }
    Line& text(std::string_view t) {
        std::memcpy(p_, t.data(), t.size());
        p_ += t.size();
        return *this;
    }
    void appendTo(std::string& out) const { out.append(buf_, static_cast<std::size_t>(p_ - buf_)); }

private:
    // Room for the longest line: six numbers with their operator.
    char buf_[7 * (kNumberRoom + 1) + 16];
    char* p_ = buf_;
};

} // namespace

void append_number(std::string& out, double v) {
    char buf[kNumberRoom];
    out.append(buf, static_cast<std::size_t>(put_number(buf, v) - buf));
}

std::string literal_string(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    append_literal_string(out, bytes);
    return out;
}

void append_literal_string(std::string& out, std::string_view bytes) {
    out += '(';
    for (char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        out += c;
    }
    out += ')';
}

void ContentStream::setFillColour(const Rgb& c) {
    if (fill_ == c)
        return;
    fill_ = c;
    Line().number(c.r).number(c.g).number(c.b).text("rg\n").appendTo(ops_);
}

void ContentStream::setStrokeColour(const Rgb& c) {
    if (stroke_ == c)
        return;
    stroke_ = c;
    Line().number(c.r).number(c.g).number(c.b).text("RG\n").appendTo(ops_);
}

void ContentStream::setLineWidth(double pt) {
    if (lineWidth_ == pt)
        return;
    lineWidth_ = pt;
    Line().number(pt).text("w\n").appendTo(ops_);
}

void ContentStream::moveTo(double x, double y) {
    Line().number(x).number(y).text("m\n").appendTo(ops_);
}

void ContentStream::lineTo(double x, double y) {
    Line().number(x).number(y).text("l\n").appendTo(ops_);
}

void ContentStream::closePath() {
    ops_ += "h\n";
}

void ContentStream::paintPath(PathMode mode) {
    ops_ += mode == PathMode::Stroke ? "S\n" : mode == PathMode::Fill ? "f\n" : "B\n";
}

void ContentStream::showText(std::string_view font, double sizePt, double a, double b, double c, double d,
                             double e, double f, std::string_view winansi) {
    ops_ += "BT ";
    // The font and size are part of the graphics state and outlast the text object.
    if (font_ != font || fontSize_ != sizePt) {
        font_ = font;
        fontSize_ = sizePt;
        ops_ += '/';
        ops_ += font;
        Line().text(" ").number(sizePt).text("Tf ").appendTo(ops_);
    }
    const double matrix[6] = {a, b, c, d, e, f};
    ShownText& last = lastText_;
    if (last.valid && last.winansi == winansi && std::equal(matrix, matrix + 6, last.matrix)) {
        // Room first, so that the copy reads from where the bytes stay.
        ops_.reserve(ops_.size() + last.length + 16);
        ops_.append(ops_.data() + last.from, last.length);
    } else {
        const std::size_t from = ops_.size();
        Line().number(a).number(b).number(c).number(d).number(e).number(f).text("Tm ").appendTo(ops_);
        append_literal_string(ops_, winansi);
        last.valid = true;
        std::copy(matrix, matrix + 6, last.matrix);
        last.winansi.assign(winansi);
        last.from = from;
        last.length = ops_.size() - from;
    }
    ops_ += " Tj ET\n";
}

void ContentStream::paintImage(std::string_view name, double a, double b, double c, double d, double e,
                               double f) {
    Line().text("q ").number(a).number(b).number(c).number(d).number(e).number(f).text("cm /").appendTo(ops_);
    ops_ += name;
    ops_ += " Do Q\n";
}

} // namespace zob::pdf
