// Build tool: draws the tool bar pictures at both scales and writes them as the C++ tables of
// tool_icon_pixels.h. Usage: make_tool_icons <tool_icon_pixels.cpp>

#include "tool_icon_pictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <fstream>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tool_icons <tool_icon_pixels.cpp>\n");
        return 2;
    }
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by make_tool_icons from tool_icon_pictures.cpp; not to be edited.\n\n"
        << "#include \"mainwindow/tool_icon_pixels.h\"\n\nnamespace zob {\n\nnamespace {\n\n";
    // Numbers the arrays across all commands and scales. The second pass below must use the same
    // loops in the same order: the first command gets p0 and p1, the fourth p6 and p7.
    int count = 0;
    for (const std::string& command : zob::tool_icon_commands()) {
        for (int scale : {1, 2}) {
            const QImage image = zob::draw_tool_icon(command, scale);
            out << "const std::uint32_t p" << count++ << "[] = {";
            for (int y = 0; y < image.height(); ++y) {
                // Reading a row as QRgb requires an image of 32 bits per pixel. The pixels go out
                // row by row from the top, with a new text line at x = 0, 8, 16 and so on.
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    out << ((x % 8) == 0 ? "\n    " : " ") << "0x" << std::hex << line[x] << std::dec << "u,";
            }
            out << "\n};\n";
        }
    }
    out << "\n} // namespace\n\nconst std::vector<ToolIconPixels>& tool_icon_pixels() {\n"
        << "    static const std::vector<ToolIconPixels> all = {\n";
    count = 0;
    for (const std::string& command : zob::tool_icon_commands())
        for (int scale : {1, 2})
            out << "        {\"" << command << "\", " << scale << ", p" << count++ << "},\n";
    out << "    };\n    return all;\n}\n\n} // namespace zob\n";
    // Closing first writes out what is still buffered, so the test catches a failed last write as
    // well as a file that could not be opened.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_tool_icons: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
