#include "content_stream.h"

#include <charconv>
#include <cmath>

namespace zob::pdf {

void append_number(std::string& out, double v) {
    if (!std::isfinite(v))
        v = 0;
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

std::string literal_string(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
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
    return out;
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
    ops_ += "BT /";
    ops_ += font;
    ops_ += ' ';
    number(sizePt);
    ops_ += "Tf ";
    for (double v : {a, b, c, d, e, f})
        number(v);
    ops_ += "Tm ";
    ops_ += literal_string(winansi);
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
