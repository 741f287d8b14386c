#pragma once

#include <optional>
#include <string_view>

namespace zob::pdf {

// A page size in millimetres.
struct PageSize {
    double width = 0;
    double height = 0;
};

// The ISO sizes by their names ("A4", "A4 Landscape", "A3", "A3 Landscape", "A0", "A0 Landscape") in
// whole millimetres; nothing for an unknown name.
std::optional<PageSize> named_page_size(std::string_view name);

} // namespace zob::pdf
