#include "cad/string_advances.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QList>
#include <QRawFont>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

namespace zob::cad {

namespace {

// A font table read big-endian; every read is checked against its size, and a table that reads out of
// bounds or in a form not known here makes the font count as one whose strings must be shaped.
class TableReader {
public:
    explicit TableReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    bool empty() const { return bytes_.isEmpty(); }
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }

    unsigned u16(qsizetype at) {
        if (at < 0 || at + 2 > bytes_.size()) {
            ok_ = false;
            return 0;
        }
        return (byte(at) << 8) | byte(at + 1);
    }
    unsigned u32(qsizetype at) { return (u16(at) << 16) | u16(at + 2); }

private:
    unsigned byte(qsizetype at) const { return static_cast<unsigned char>(bytes_[at]); }

    QByteArray bytes_;
    bool ok_ = true;
};

// The characters whose glyph the coverage table at `at` lists.
template <std::size_t N>
std::bitset<N> covered(TableReader& t, qsizetype at, const std::vector<quint32>& glyphs) {
    std::bitset<N> hits;
    const unsigned format = t.u16(at);
    if (format == 1) {
        const unsigned count = t.u16(at + 2);
        for (unsigned k = 0; k < count && t.ok(); ++k) {
            const quint32 g = t.u16(at + 4 + 2 * k);
            for (std::size_t c = 0; c < N; ++c)
                if (glyphs[c] == g)
                    hits.set(c);
        }
    } else if (format == 2) {
        const unsigned count = t.u16(at + 2);
        for (unsigned k = 0; k < count && t.ok(); ++k) {
            const quint32 first = t.u16(at + 4 + 6 * k), last = t.u16(at + 6 + 6 * k);
            for (std::size_t c = 0; c < N; ++c)
                if (glyphs[c] >= first && glyphs[c] <= last)
                    hits.set(c);
        }
    } else {
        t.fail();
    }
    return hits;
}

// The offset, within a subtable of a lookup of the given kind, of the coverage of the glyphs a lookup
// can start at: every form begins with it but the third form of the contextual lookups, which lists one
// coverage per input glyph.
qsizetype first_coverage(TableReader& t, qsizetype subtable, bool context, bool chained) {
    const unsigned format = t.u16(subtable);
    if (format == 3 && context)
        return t.u16(subtable + 2) == 0 ? (t.fail(), 0) : subtable + t.u16(subtable + 6);
    if (format == 3 && chained) {
        const qsizetype input = subtable + 4 + 2 * static_cast<qsizetype>(t.u16(subtable + 2));
        return t.u16(input) == 0 ? (t.fail(), 0) : subtable + t.u16(input + 2);
    }
    if (format < 1 || format > 2)
        t.fail();
    return subtable + t.u16(subtable + 2);
}

// Features a text is shaped with only when asked for, which the text measurement never does: the
// typographic choices (superiors, small capitals, figure styles, stylistic sets, ...), and the fractions,
// which the shaper applies only around a fraction slash (U+2044).
bool discretionary(const char tag[4]) {
    static const char* const kTags[] = {"aalt", "afrc", "c2pc", "c2sc", "case", "cpct", "cpsp", "cswh", "dlig",
                                        "dnom", "expt", "frac", "fwid", "halt", "hist", "hlig", "hwid", "ital",
                                        "jalt", "lnum", "nalt", "numr", "onum", "ordn", "ornm", "palt", "pcap",
                                        "pnum", "pwid", "qwid", "ruby", "salt", "sinf", "smcp", "subs", "sups",
                                        "swsh", "titl", "tnum", "twid", "unic", "zero"};
    for (const char* known : kTags)
        if (std::equal(known, known + 4, tag))
            return true;
    const bool set = tag[0] == 's' && tag[1] == 's' && std::isdigit(static_cast<unsigned char>(tag[2])) &&
                     std::isdigit(static_cast<unsigned char>(tag[3]));
    const bool variant = tag[0] == 'c' && tag[1] == 'v' && std::isdigit(static_cast<unsigned char>(tag[2])) &&
                         std::isdigit(static_cast<unsigned char>(tag[3]));
    return set || variant;
}

// Which lookups of a GSUB or GPOS table shaping may apply to a text nobody asked features for: those of
// every feature but the discretionary ones, and of every feature a script or language requires. A
// lookup no feature names runs only inside a contextual lookup, which is judged itself. Feature
// variations can name other lookups: then every lookup counts.
std::vector<bool> applied_lookups(TableReader& t, unsigned lookups) {
    const bool variations = t.u16(2) >= 1 && t.u32(10) != 0;
    std::vector<bool> applied(lookups, variations);
    const qsizetype features = t.u16(6);
    const unsigned featureCount = t.u16(features);
    std::vector<bool> required(featureCount, false);
    const qsizetype scripts = t.u16(4);
    const unsigned scriptCount = t.u16(scripts);
    auto require = [&](qsizetype langSys) {
        const unsigned index = t.u16(langSys + 2);
        if (index != 0xFFFF && index < featureCount)
            required[index] = true;
    };
    for (unsigned k = 0; k < scriptCount && t.ok(); ++k) {
        const qsizetype script = scripts + t.u16(scripts + 6 + 6 * k);
        if (const unsigned defaultLangSys = t.u16(script); defaultLangSys != 0)
            require(script + defaultLangSys);
        const unsigned langSysCount = t.u16(script + 2);
        for (unsigned j = 0; j < langSysCount && t.ok(); ++j)
            require(script + t.u16(script + 8 + 6 * j));
    }
    for (unsigned f = 0; f < featureCount && t.ok(); ++f) {
        const qsizetype record = features + 2 + 6 * f;
        const char tag[4] = {static_cast<char>(t.u16(record) >> 8), static_cast<char>(t.u16(record) & 0xFF),
                             static_cast<char>(t.u16(record + 2) >> 8), static_cast<char>(t.u16(record + 2) & 0xFF)};
        if (discretionary(tag) && !required[f])
            continue;
        const qsizetype feature = features + t.u16(record + 4);
        const unsigned count = t.u16(feature + 2);
        for (unsigned k = 0; k < count && t.ok(); ++k)
            if (const unsigned lookup = t.u16(feature + 4 + 2 * k); lookup < lookups)
                applied[lookup] = true;
            else
                t.fail();
    }
    return applied;
}

// Walks the lookups of a GSUB or GPOS table that shaping may apply, and clears the characters a lookup
// may change in another way than a pair's kerning.
template <std::size_t N>
void check_lookups(TableReader& t, bool positioning, const std::vector<quint32>& glyphs, std::bitset<N>& derivable) {
    if (t.empty())
        return;
    const qsizetype list = t.u16(8);
    const unsigned lookups = t.u16(list);
    const std::vector<bool> applied = applied_lookups(t, lookups);
    const unsigned extension = positioning ? 9 : 7;
    const unsigned context = positioning ? 7 : 5;
    const unsigned chained = positioning ? 8 : 6;
    for (unsigned l = 0; l < lookups && t.ok(); ++l) {
        if (!applied[l])
            continue;
        const qsizetype lookup = list + t.u16(list + 2 + 2 * l);
        const unsigned lookupType = t.u16(lookup);
        const unsigned flags = t.u16(lookup + 2);
        const unsigned subtables = t.u16(lookup + 4);
        for (unsigned s = 0; s < subtables && t.ok(); ++s) {
            qsizetype subtable = lookup + t.u16(lookup + 6 + 2 * s);
            unsigned type = lookupType;
            if (type == extension) {
                type = t.u16(subtable + 2);
                subtable += t.u32(subtable + 4);
                if (type == extension)
                    t.fail();
            }
            const std::bitset<N> hits =
                covered<N>(t, first_coverage(t, subtable, type == context, type == chained), glyphs);
            if (hits.none())
                continue;
            // A pair adjustment that skips no glyph of these and moves nothing of the second glyph's
            // advance keeps every advance a matter of one glyph and its right neighbour.
            const bool pairwise = positioning && type == 2 && (flags & 0x2) == 0 && t.u16(subtable + 6) == 0;
            if (!pairwise)
                derivable &= ~hits;
        }
    }
}

} // namespace

StringAdvances::StringAdvances(const QFont& font) : font_(font) {
    for (auto& script : pairs_)
        for (auto& row : script)
            row.fill(std::numeric_limits<double>::quiet_NaN());

    // A right-to-left application could give a string without a strong character another direction.
    if (QGuiApplication::layoutDirection() != Qt::LeftToRight)
        return;
    const QRawFont raw = QRawFont::fromFont(font_);
    if (!raw.isValid())
        return;
    for (const char* tag : {"morx", "mort", "kerx", "trak"})
        if (!raw.fontTable(tag).isEmpty())
            return;

    std::vector<quint32> glyphs(kCount, 0);
    for (int c = 0; c < kCount; ++c) {
        const QChar ch(static_cast<char16_t>(kFirst + c));
        const QList<quint32> found = raw.glyphIndexesForString(QString(ch));
        if (raw.supportsCharacter(ch) && found.size() == 1 && found[0] != 0) {
            glyphs[static_cast<std::size_t>(c)] = found[0];
            derivable_.set(static_cast<std::size_t>(c));
        }
    }

    // Glyph classes: only base glyphs and unclassified ones are never skipped by a lookup's flags.
    TableReader gdef(raw.fontTable("GDEF"));
    if (!gdef.empty()) {
        const qsizetype classes = gdef.u16(4);
        if (classes != 0) {
            for (int c = 0; c < kCount; ++c) {
                const quint32 g = glyphs[static_cast<std::size_t>(c)];
                unsigned glyphClass = 0;
                if (gdef.u16(classes) == 1) {
                    const quint32 start = gdef.u16(classes + 2), count = gdef.u16(classes + 4);
                    if (g >= start && g < start + count)
                        glyphClass = gdef.u16(classes + 6 + 2 * static_cast<qsizetype>(g - start));
                } else if (gdef.u16(classes) == 2) {
                    const unsigned ranges = gdef.u16(classes + 2);
                    for (unsigned k = 0; k < ranges && gdef.ok(); ++k)
                        if (g >= gdef.u16(classes + 4 + 6 * k) && g <= gdef.u16(classes + 6 + 6 * k))
                            glyphClass = gdef.u16(classes + 8 + 6 * k);
                } else {
                    gdef.fail();
                }
                if (glyphClass > 1)
                    derivable_.reset(static_cast<std::size_t>(c));
            }
        }
    }

    TableReader gsub(raw.fontTable("GSUB"));
    check_lookups<kCount>(gsub, false, glyphs, derivable_);
    TableReader gpos(raw.fontTable("GPOS"));
    check_lookups<kCount>(gpos, true, glyphs, derivable_);

    // The old kerning table: only plain horizontal pair lists.
    TableReader kern(raw.fontTable("kern"));
    if (!kern.empty()) {
        if (kern.u16(0) != 0)
            kern.fail();
        const unsigned tables = kern.u16(2);
        qsizetype at = 4;
        for (unsigned k = 0; k < tables && kern.ok(); ++k) {
            const unsigned coverage = kern.u16(at + 4);
            if ((coverage >> 8) != 0 || (coverage & 0x7) != 0x1)
                kern.fail();
            at += kern.u16(at + 2);
        }
    }

    if (!gdef.ok() || !gsub.ok() || !gpos.ok() || !kern.ok()) {
        derivable_.reset();
        return;
    }
    for (const char letter : {'x', 'n', 'o', 'e', 'a'})
        if (derivable(letter)) {
            anchor_ = letter;
            break;
        }
    if (anchor_ == 0)
        for (char c = 'a'; c <= 'z' && anchor_ == 0; ++c)
            if (derivable(c))
                anchor_ = c;
}

bool StringAdvances::derivable(char c) const {
    const int i = static_cast<unsigned char>(c) - kFirst;
    return i >= 0 && i < kCount && derivable_.test(static_cast<std::size_t>(i));
}

double StringAdvances::measure(const QString& text) const {
    return QFontMetricsF(font_).horizontalAdvance(text);
}

double StringAdvances::pair(bool latin, int a, int b) {
    double& known = pairs_[latin ? 1 : 0][static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    if (!std::isnan(known))
        return known;
    const QChar ca(static_cast<char16_t>(kFirst + a));
    const QChar cb(static_cast<char16_t>(kFirst + b));
    if (!latin) {
        known = b == kEnd ? measure(QString(ca)) : measure(QString(ca) + cb) - measure(QString(cb));
    } else {
        // Each string measured holds the letter x, so it is a Latin item as the string derived is; in the
        // sums of pairs the other pairs cancel.
        const QChar x(static_cast<char16_t>(anchor_));
        if (b == kEnd)
            known = measure(QString(x) + ca) - measure(QString(x) + ca + x) + measure(QString(ca) + x);
        else
            known = measure(QString(ca) + cb + x) - measure(QString(cb) + x);
    }
    return known;
}

std::optional<double> StringAdvances::advance(std::string_view text) {
    if (text.empty() || derivable_.none())
        return std::nullopt;
    bool latin = false;
    for (const char c : text) {
        if (!derivable(c))
            return std::nullopt;
        latin = latin || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    double sum = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int a = static_cast<unsigned char>(text[i]) - kFirst;
        const int b = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) - kFirst : kEnd;
        sum += pair(latin, a, b);
    }
    return sum;
}

} // namespace zob::cad
