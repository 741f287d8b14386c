/*
 * Looks a page size up in a fixed table by its exact name, capitals and spaces included; each
 * landscape entry swaps the sides of its portrait size.
 */
#include "page_sizes.h"

#include <utility>

namespace zob::pdf {

std::optional<PageSize> named_page_size(std::string_view name) {
    constexpr std::pair<std::string_view, PageSize> kSizes[] = {
        {"A4", {210, 297}},  {"A4 Landscape", {297, 210}}, {"A3", {297, 420}},
        {"A3 Landscape", {420, 297}}, {"A0", {841, 1189}}, {"A0 Landscape", {1189, 841}},
    };
    for (const auto& [n, size] : kSizes)
        if (n == name)
            return size;
    return std::nullopt;
}

} // namespace zob::pdf
