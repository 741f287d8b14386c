/*
 * Sorts lists in place by giving exchange_sort an index range and a strict "comes before" test.
 * Names are compared through utf16_less, which decodes both UTF-8 texts to UTF-16 anew at every
 * comparison. Distances and nivo are compared directly, the latter looked up in the model by area
 * position.
 */
#include "sorting.h"

#include <algorithm>
#include <string>

namespace zob {

namespace {

// UTF-8 to UTF-16 code units; a malformed sequence counts as U+FFFD.
std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // The least code each length may carry, which rejects overlong forms: C0 80 decodes to 0,
        // below 0x80. Length 0 is never looked up, since valid is already false.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            units += u'\uFFFD';
            // Only the lead byte is skipped, so a cut-off E2 82 at the end gives two U+FFFD.
            ++i;
            continue;
        }
        // Surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (code >> 10));
            units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        i += length;
    }
    return units;
}

// The cast comes before the subtraction, so an empty list gives -1 and exchange_sort does nothing.
int lastPosition(std::size_t size) {
    return static_cast<int>(size) - 1;
}

} // namespace

bool utf16_less(std::string_view a, std::string_view b) {
    return toUtf16(a) < toUtf16(b);
}

void sorteer(std::vector<tvondst>& list) {
    exchange_sort(list, 0, lastPosition(list.size()),
                  [](const tvondst& k, const tvondst& i) { return k.afstand < i.afstand; });
}

void sorteer(std::vector<Tnaam>& list) {
    exchange_sort(list, 1, lastPosition(list.size()),
                  [](const Tnaam& k, const Tnaam& i) { return utf16_less(k.tekst, i.tekst); });
}

void sorteer_trappenhuis(const Model& model, std::vector<int>& positions) {
    exchange_sort(positions, 1, lastPosition(positions.size()),
                  [&model](int k, int i) { return model.gebieden[k].nivo < model.gebieden[i].nivo; });
}

} // namespace zob
