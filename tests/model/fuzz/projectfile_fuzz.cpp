// Feeds arbitrary bytes to the project-file reader. Besides no crash and no sanitizer report, it
// checks that whatever the reader accepts is saved as a file that reads back without a checksum
// message and saves again to the very same bytes. Inputs are a few kilobytes, far below the size at
// which the reader's memory budget starts to bind; so for a small share of the inputs a dense model is
// also scaled up, its records repeated until they take more memory than the budget's floor, and that
// larger file must open too.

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
#include <utility>
#include <vector>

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

// Saves the model, reads it back and saves it again; aborts unless the file opens without a checksum
// message and the second save gives the same bytes.
void round_trip(const Scratch& scratch, zob::Model& model, const zob::ProjectData& project) {
    const std::string first = scratch.file("first.zbr");
    const std::string second = scratch.file("second.zbr");
    zob::test::RecordingUi ui;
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
}

// Inputs whose model is also scaled up: one in kScaleEvery of those the reader accepts, picked by the
// input's bytes so that a failure reproduces from its input alone. A scaled model goes through files of
// megabytes, some thousand times the work of a plain input: scaling every accepted input would leave the
// run a few hundred inputs.
constexpr std::uint64_t kScaleEvery = 16384;

bool picked_for_scaling(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037u; // FNV-1a
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211u;
    return hash % kScaleEvery == 0;
}

// The run over the dense seeds sets ZOB_FUZZ_DENSE_SEEDS: every input is then scaled up, and one that
// cannot be is a seed that has lost its purpose.
bool dense_seeds_run() {
    static const bool set = std::getenv("ZOB_FUZZ_DENSE_SEEDS") != nullptr;
    return set;
}

[[noreturn]] void lost_purpose(const char* why) {
    std::fprintf(stderr, "dense seed: %s\n", why);
    std::abort();
}

// The size of the file that holds the project's name and variant and no records: what scaling does not
// repeat.
std::size_t bare_file_bytes(const Scratch& scratch, const zob::ProjectData& project) {
    zob::Model bare = scratch.initial;
    zob::test::RecordingUi ui;
    const std::string path = scratch.file("bare.zbr");
    if (!zob::write_inputfile(bare, ui, path, false, zob::ProjectData{project.project, project.variant, {}}))
        std::abort();
    return std::filesystem::file_size(path);
}

template <class T> void repeat(std::vector<T>& list, int& count, std::size_t times) {
    list.resize(static_cast<std::size_t>(count) + 1);
    list.reserve(static_cast<std::size_t>(count) * times + 1);
    for (std::size_t k = 1; k < times; ++k)
        for (int i = 1; i <= count; ++i)
            list.push_back(list[static_cast<std::size_t>(i)]);
    count = static_cast<int>(list.size()) - 1;
}

// Scales a model read from the program's own file of fileBytes up past the reader's floor, when it is
// dense enough that the larger file stays small: a sparse model could not reach the budget anyway.
bool scale_up(zob::Model& model, zob::ProjectData& project, std::size_t fileBytes, std::size_t bareBytes) {
    constexpr std::size_t kTargetMemory = zob::kReaderMemoryFloor + zob::kReaderMemoryFloor / 4;
    constexpr std::size_t kLargestFile = std::size_t(8) << 20;
    const std::size_t memory =
        static_cast<std::size_t>(model.nrgebieden) * (sizeof(zob::Tgebied) + 4 * sizeof(zob::Tvertex)) +
        static_cast<std::size_t>(model.nrverbindingen) * sizeof(zob::TVerbinding) +
        static_cast<std::size_t>(model.nrteksten) * sizeof(zob::Ttekst) +
        static_cast<std::size_t>(model.nrfiguren) * sizeof(zob::Tfiguur) +
        project.omschrijving.size() * sizeof(std::string);
    if (memory == 0)
        return false;
    const std::size_t times = kTargetMemory / memory + 1;
    if (fileBytes + (fileBytes - bareBytes) * (times - 1) > kLargestFile)
        return false;
    repeat(model.gebieden, model.nrgebieden, times);
    repeat(model.verbindingen, model.nrverbindingen, times);
    repeat(model.teksten, model.nrteksten, times);
    repeat(model.figuren, model.nrfiguren, times);
    std::vector<std::string> lines;
    lines.reserve(project.omschrijving.size() * times);
    for (std::size_t k = 0; k < times; ++k)
        lines.insert(lines.end(), project.omschrijving.begin(), project.omschrijving.end());
    project.omschrijving = std::move(lines);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const std::string input = scratch.file("input.zbr");
    put(input, data, size);

    zob::Model model = scratch.initial;
    zob::test::RecordingUi ui;
    zob::ProjectData project;
    if (!zob::read_inputfile(model, ui, input, project)) {
        if (dense_seeds_run())
            lost_purpose("the reader refuses it");
        return 0;
    }
    round_trip(scratch, model, project);
    if (!dense_seeds_run() && !picked_for_scaling(data, size))
        return 0;

    // The model as the program's own file holds it, without the records the save left out.
    zob::Model saved = scratch.initial;
    zob::ProjectData savedProject;
    const std::string first = scratch.file("first.zbr");
    if (!zob::read_inputfile(saved, ui, first, savedProject))
        std::abort();
    const std::size_t fileBytes = std::filesystem::file_size(first);
    if (scale_up(saved, savedProject, fileBytes, bare_file_bytes(scratch, savedProject)))
        round_trip(scratch, saved, savedProject);
    else if (dense_seeds_run())
        lost_purpose("too sparse to be scaled past the reader's floor");
    return 0;
}
