#include "content_stream.h"

#include <charconv>
#include <cmath>

namespace zob::pdf {

namespace {

// The general form: the exact decimal value rounded to four decimals.
void append_rounded(std::string& out, double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    if (ec != std::errc()) {
        out += '0';
        return;
    }
    char* last = end;
    while (last > buf && last[-1] == '0')
        --last;
    if (last > buf && last[-1] == '.')
        --last;
    std::string_view text(buf, last - buf);
    if (text == "-0" || text.empty() || text == "-")
        text = "0";
    out += text;
}

} // namespace

void append_number(std::string& out, double v) {
    if (!std::isfinite(v))
        v = 0;
    // Page descriptions are mostly numbers, and a number made from the value in ten-thousandths is
    // several times faster than the exact decimal form. Below 8e9 ten-thousandths the product is within
    // 2^-19 of the exact one, so it rounds the same way unless it lies close to a tie: those, and
    // larger values, take the exact form.
    const double scaled = v * 10000.0;
    if (!(std::fabs(scaled) < 8e9)) {
        append_rounded(out, v);
        return;
    }
    // The whole part toward zero and the exact remainder, which lies in (-1, 1).
    const long long whole = static_cast<long long>(scaled);
    const double frac = scaled - static_cast<double>(whole);
    if (std::fabs(std::fabs(frac) - 0.5) < 1e-4) {
        append_rounded(out, v);
        return;
    }
    const long long n = frac > 0.5 ? whole + 1 : frac < -0.5 ? whole - 1 : whole;
    unsigned long long a = n < 0 ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
    char buf[32];
    char* p = buf;
    if (n < 0)
        *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, a / 10000).ptr;
    unsigned fraction = static_cast<unsigned>(a % 10000);
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        *p++ = '.';
        for (int i = digits - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        p += digits;
    }
    out.append(buf, p);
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

void ContentStream::number(double v) {
    append_number(ops_, v);
    ops_ += ' ';
}

void ContentStream::op(std::string_view o) {
    ops_ += o;
    ops_ += '\n';
}

void ContentStream::setFillColour(const Rgb& c) {
    if (fill_ == c)
        return;
    fill_ = c;
    number(c.r);
    number(c.g);
    number(c.b);
    op("rg");
}

void ContentStream::setStrokeColour(const Rgb& c) {
    if (stroke_ == c)
        return;
    stroke_ = c;
    number(c.r);
    number(c.g);
    number(c.b);
    op("RG");
}

void ContentStream::setLineWidth(double pt) {
    if (lineWidth_ == pt)
        return;
    lineWidth_ = pt;
    number(pt);
    op("w");
}

void ContentStream::moveTo(double x, double y) {
    number(x);
    number(y);
    op("m");
}

void ContentStream::lineTo(double x, double y) {
    number(x);
    number(y);
    op("l");
}

void ContentStream::closePath() {
    op("h");
}

void ContentStream::paintPath(PathMode mode) {
    op(mode == PathMode::Stroke ? "S" : mode == PathMode::Fill ? "f" : "B");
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
        ops_ += ' ';
        number(sizePt);
        ops_ += "Tf ";
    }
    for (double v : {a, b, c, d, e, f})
        number(v);
    ops_ += "Tm ";
    append_literal_string(ops_, winansi);
    op(" Tj ET");
}

void ContentStream::paintImage(std::string_view name, double a, double b, double c, double d, double e,
                               double f) {
    ops_ += "q ";
    for (double v : {a, b, c, d, e, f})
        number(v);
    ops_ += "cm /";
    ops_ += name;
    op(" Do Q");
}

} // namespace zob::pdf
