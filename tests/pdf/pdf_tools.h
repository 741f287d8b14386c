#pragma once

// Running the command-line PDF tools on a written file and reading a file back with libqpdf, so that
// the tests judge the output as viewers and checkers see it.

#include <qpdf/QPDF.hh>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace zob::pdf_test {

struct ToolResult {
    int status = 0;
    std::string output;
};

// Runs a command of fixed words and a file name in single quotes; the names are the tests' own.
inline ToolResult run_tool(const std::string& command) {
    ToolResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {-1, {}};
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.output.append(buffer.data(), n);
    r.status = pclose(pipe);
    return r;
}

inline std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

inline std::unique_ptr<QPDF> read_back(const std::filesystem::path& p) {
    auto q = std::make_unique<QPDF>();
    q->processFile(p.c_str(), "");
    return q;
}

// A fresh folder under the build's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("zob-pdf-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

} // namespace zob::pdf_test
