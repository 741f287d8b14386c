/*
 * Shared helpers for the project file tests: they find sample files under ZOB_TEST_DATA, read and
 * write raw bytes, build an initialised model and give each test a folder of its own.
 */
#pragma once

#include "model/model.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zob::test {

inline std::string data_file(const std::string& name) {
    return std::string(ZOB_TEST_DATA) + "/" + name;
}

inline std::string file_bytes(const std::string& path) {
    // Binary mode keeps the \r\n line ends as they are on disk; a file that cannot be opened
    // yields an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void put_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A test-name form of a file name: its letters and digits.
inline std::string test_name(const std::string& file) {
    std::string name;
    for (char c : file)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

inline Model fresh_model() {
    Model m;
    m.init("/opt/zobrelin", testing::TempDir() + "/vorlekdata");
    return m;
}

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zbr_") + info->test_suite_name() + "_" + info->name();
        // Parameterised tests have a slash in their name, as in
        // IsRefusedBeforeAnythingIsWritten/NegativePersons, which would otherwise make a nested
        // folder.
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::path(testing::TempDir()) / name;
        // Clears what an interrupted run left behind, since tests count the entries in this
        // folder.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace zob::test
