/*
 * Turns a TrueType file into widths and descriptor values in thousandths of the text size.
 * FontFile holds the whole file in memory and finds its tables. read_truetype_metrics takes the em
 * size first, scales the descriptor values by it, and then leads each WinAnsi byte from 32 up
 * through its code point and glyph number to an advance width. The two Arial functions do this on
 * their first call and hand out the same object afterwards, and text_advance adds up widths from
 * it.
 */
#include "font_metrics.h"

#include "winansi.h"

#include "util/files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zob::pdf {

namespace {

constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/liberation2/",
    "/usr/share/fonts/truetype/liberation/",
};

// Every read passes through at(), so a truncated file or a bad offset ends in fail() instead of a
// read past data_. Numbers are big-endian, as TrueType stores them.
class FontFile {
public:
    FontFile(const std::string& fileName) : name_(fileName) {
        std::string why;
        const std::optional<std::string> bytes =
            read_file_bytes(fileName, std::numeric_limits<std::size_t>::max(), &why);
        if (!bytes)
            throw std::runtime_error("Lettertype niet gevonden: " + fileName + "\n" + why);
        data_.assign(bytes->begin(), bytes->end());
        const int tables = u16(4);
        for (int t = 0; t < tables; ++t) {
            // The directory starts at byte 12 with 16 bytes per table: the tag first, the offset 8
            // bytes in. For t = 2 the record is at 44 and its offset at 52.
            const std::size_t entry = 12 + 16 * static_cast<std::size_t>(t);
            tables_[std::string(data_.data() + at(entry, 4), 4)] = u32(entry + 8);
        }
    }

    std::size_t table(const char* tag) const {
        auto it = tables_.find(tag);
        if (it == tables_.end())
            fail();
        return it->second;
    }
    bool has(const char* tag) const { return tables_.count(tag) != 0; }

    int u16(std::size_t pos) const {
        const std::size_t p = at(pos, 2);
        return (static_cast<unsigned char>(data_[p]) << 8) | static_cast<unsigned char>(data_[p + 1]);
    }
    // The cast brings back the sign: 0xFF38 is read as 65336 and becomes -200.
    int s16(std::size_t pos) const { return static_cast<std::int16_t>(u16(pos)); }
    std::size_t u32(std::size_t pos) const { return (static_cast<std::size_t>(u16(pos)) << 16) | u16(pos + 2); }

    [[noreturn]] void fail() const { throw std::runtime_error("Onbruikbaar lettertype: " + name_); }

private:
    std::size_t at(std::size_t pos, std::size_t size) const {
        if (pos + size > data_.size())
            fail();
        return pos;
    }

    std::string name_;
    std::vector<char> data_;
    std::map<std::string, std::size_t> tables_;
};

// The glyph of a code point in the font's format-4 Unicode map; 0 (the missing glyph) when none.
int glyph_of(const FontFile& f, std::size_t map, char32_t cp) {
    // The field holds twice the segment count. Four parallel arrays follow, with one unused word
    // after the first, hence the extra 2 in starts.
    const int segments = f.u16(map + 6) / 2;
    const std::size_t ends = map + 14;
    const std::size_t starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t offsets = deltas + 2 * segments;
    for (int s = 0; s < segments; ++s) {
        // Segments are sorted by their end, so the first one that reaches cp is the only one that
        // can hold it; when it starts after cp, cp lies in a gap.
        if (static_cast<char32_t>(f.u16(ends + 2 * s)) < cp)
            continue;
        const int start = f.u16(starts + 2 * s);
        if (static_cast<char32_t>(start) > cp)
            return 0;
        const int delta = f.s16(deltas + 2 * s);
        const int offset = f.u16(offsets + 2 * s);
        // Without an offset the glyph is the code point plus delta, modulo 65536: 65 with delta
        // -29 gives 36.
        if (offset == 0)
            return (static_cast<int>(cp) + delta) & 0xFFFF;
        // The offset counts in bytes from its own entry in the array, which is why that entry's
        // position is part of the sum.
        const int glyph = f.u16(offsets + 2 * s + offset + 2 * (cp - start));
        return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
    }
    return 0;
}

std::size_t unicode_map(const FontFile& f) {
    const std::size_t cmap = f.table("cmap");
    const int count = f.u16(cmap + 2);
    for (int i = 0; i < count; ++i) {
        const std::size_t rec = cmap + 4 + 8 * static_cast<std::size_t>(i);
        // Platform 3 with encoding 1 is the Windows Unicode map. A record in another format is
        // passed over and the search goes on.
        if (f.u16(rec) == 3 && f.u16(rec + 2) == 1) {
            const std::size_t map = cmap + f.u32(rec + 4);
            if (f.u16(map) == 4)
                return map;
        }
    }
    f.fail();
}

// The first folder that has the file decides: if that file is unusable the exception leaves here,
// and the next folder is not tried.
FontMetrics installed(const char* file) {
    for (const char* folder : kFontFolders) {
        const std::string name = std::string(folder) + file;
        if (Exist(name))
            return read_truetype_metrics(name);
    }
    throw std::runtime_error(std::string("Lettertype niet gevonden: ") + file);
}

} // namespace

FontMetrics read_truetype_metrics(const std::string& fileName) {
    const FontFile f(fileName);
    const std::size_t head = f.table("head");
    const std::size_t hhea = f.table("hhea");
    const std::size_t hmtx = f.table("hmtx");
    const double em = f.u16(head + 18);
    if (em <= 0)
        f.fail();
    // With 2048 units to the em, 1139 units become 556.
    auto per_mille = [em](int units) { return static_cast<int>(std::lround(units * 1000.0 / em)); };

    FontMetrics m;
    m.bbox = {per_mille(f.s16(head + 36)), per_mille(f.s16(head + 38)), per_mille(f.s16(head + 40)),
              per_mille(f.s16(head + 42))};
    m.ascent = per_mille(f.s16(hhea + 4));
    m.descent = per_mille(f.s16(hhea + 6));
    // Only version 2 and later of the OS/2 table has a capital height, so the ascent stands in for
    // it otherwise.
    m.capHeight = m.ascent;
    if (f.has("OS/2") && f.u16(f.table("OS/2")) >= 2)
        m.capHeight = per_mille(f.s16(f.table("OS/2") + 88));
    if (f.has("post"))
        m.italicAngle = f.s16(f.table("post") + 4);

    const int longMetrics = f.u16(hhea + 34);
    if (longMetrics == 0)
        f.fail();
    const std::size_t map = unicode_map(f);
    for (int byte = 32; byte < 256; ++byte) {
        const char32_t cp = winansi_code_point(static_cast<unsigned char>(byte));
        // Glyphs past the last full record share its advance, so the index is capped there. A
        // count of zero would make it -1, hence the check above.
        const int glyph = std::min(glyph_of(f, map, cp), longMetrics - 1);
        m.widths[byte] = per_mille(f.u16(hmtx + 4 * static_cast<std::size_t>(glyph)));
    }
    return m;
}

const FontMetrics& arial_metrics() {
    // If reading throws, the static stays uninitialised and the next call tries again.
    static const FontMetrics metrics = installed("LiberationSans-Regular.ttf");
    return metrics;
}

const FontMetrics& arial_bold_metrics() {
    static const FontMetrics metrics = installed("LiberationSans-Bold.ttf");
    return metrics;
}

int text_advance(const FontMetrics& metrics, std::string_view winansi) {
    int sum = 0;
    // Unsigned, since a byte from 0x80 up would otherwise be a negative index where char is
    // signed.
    for (unsigned char c : winansi)
        sum += metrics.widths[c];
    return sum;
}

} // namespace zob::pdf
