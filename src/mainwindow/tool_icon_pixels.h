#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zob {

// One tool bar picture as the build drew it (tool_icon_pictures.h): premultiplied ARGB, row by row,
// kToolIconSize × scale pixels square.
struct ToolIconPixels {
    std::string_view command;
    int scale = 1;
    const std::uint32_t* pixels = nullptr;
};

// Written by make_tool_icons into the build folder.
const std::vector<ToolIconPixels>& tool_icon_pixels();

} // namespace zob
