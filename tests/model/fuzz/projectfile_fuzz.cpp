// Feeds arbitrary bytes to the project-file reader. Besides no crash and no sanitizer report, it
// checks that whatever the reader accepts is saved as a file that reads back without a checksum
// message and saves again to the very same bytes.

#include "model/projectfile.h"
#include "model/projectfile_disk.h"
#include "support/recording_ui.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

struct Scratch {
    std::filesystem::path folder;
    zob::Model initial;

    Scratch() {
        // Memory-backed when possible: every save is flushed to the disk.
        const std::filesystem::path shm("/dev/shm");
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        folder = base / ("zbr_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        initial.init("/opt/zobrelin", (folder / "vorlekdata").string());
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string file(const char* name) const { return (folder / name).string(); }
};

void put(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const std::string input = scratch.file("input.zbr");
    const std::string first = scratch.file("first.zbr");
    const std::string second = scratch.file("second.zbr");
    put(input, data, size);

    zob::Model model = scratch.initial;
    zob::test::RecordingUi ui;
    zob::ProjectData project;
    if (!zob::read_inputfile(model, ui, input, project))
        return 0;
    if (!zob::write_inputfile(model, ui, first, false, project))
        std::abort();

    zob::Model again = scratch.initial;
    zob::test::RecordingUi againUi;
    zob::ProjectData againProject;
    if (!zob::read_inputfile(again, againUi, first, againProject) ||
        std::count(againUi.messages.begin(), againUi.messages.end(), zob::kChecksumMessage) != 0)
        std::abort();
    if (!zob::write_inputfile(again, againUi, second, false, againProject))
        std::abort();
    if (zob::read_file_bytes(first, zob::kMaxProjectFileBytes) !=
        zob::read_file_bytes(second, zob::kMaxProjectFileBytes))
        std::abort();
    return 0;
}
