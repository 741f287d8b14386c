#pragma once

#include "model.h"
#include "user_interface.h"

#include <cstddef>
#include <string>
#include <vector>

// Moving a model between the store and a project file (".zbr"): one value per line, Windows-1252 with
// CR LF, guarded by a checksum over everything up to the project description. Files of every earlier
// version are read; the current layout and the 2018 layout ("versie:X3.4") are written.

namespace zob {

// The project data of the side panel's page "project": name, variant and the description lines.
struct ProjectData {
    std::string project;
    std::string variant;
    std::vector<std::string> omschrijving;
};

// Loads the file into the model, which the caller has emptied first ("Nieuw"), and fills project.
// Binds the model to the file (savebestand, savepath, printbestand) and normalises the passage types
// of the connections. A checksum mismatch is shown and loading goes on. When the file cannot be read
// or does not hold a valid model, the failure is shown, the model is left empty and bound to no file,
// and project is not touched. Either way the model ends idle, unchanged (tosave false) and marked for
// a view update.
//
// What is left to the caller after the call: rebuild the drawing from the records, point the file
// dialogs at the file's folder (find_path), and prepare the loaded model for a new run
// (start_personen, which belongs to the calculation).
//
// Returns whether the file was loaded.
bool read_inputfile(Model& model, UserInterface& ui, const std::string& filenaam, ProjectData& project);

// Writes the model and the project data to the file, in the 2018 layout when versie2018 is set. The
// window is busy meanwhile and the gauge shows the progress. The file is replaced as a whole: on
// failure the earlier file stays as it was, the failure is shown and the model keeps its binding and
// its tosave; on success the model is bound to the file and tosave is cleared.
//
// Returns whether the file was written.
bool write_inputfile(Model& model, UserInterface& ui, const std::string& filenaam, bool versie2018,
                     const ProjectData& project);

// What the reader lets the records of a file take in memory, per byte of the file: what the densest
// file the writer writes asks for, an empty description line being a 32-byte text for 2 bytes of file.
inline constexpr std::size_t kMemoryPerFileByte = sizeof(std::string) / 2;
// What the reader lets the records of any file take on top: keeps every small file readable and pays for
// what a file of any size takes besides its records' lines.
inline constexpr std::size_t kReaderMemoryFloor = std::size_t(16) << 20;

// The memory the reader lets the records of a file of this size take; a file that asks for more is
// refused before anything is allocated for it.
constexpr std::size_t reader_memory_budget(std::size_t fileBytes) {
    return kReaderMemoryFloor + kMemoryPerFileByte * fileBytes;
}

// The file's first line; the version is the text after it.
inline constexpr const char* kVersionPrefix = "versie:";
// The version the 2018 layout writes.
inline constexpr const char* kVersion2018 = "X3.4";

inline constexpr const char* kReadFailedMessage =
    "openen van het bestand is mislukt; waarschijnlijk geen rechten of bestand in gebruik..";
inline constexpr const char* kWriteFailedMessage =
    "opslaan van het bestand is mislukt; waarschijnlijk geen rechten of bestand in gebruik..";
inline constexpr const char* kChecksumMessage = "foutje gevonden: CRC";

// The message of a failed load or save: the fixed text, and on a second line what actually went wrong
// (the line of a damaged file and what it should hold, or the system's error text), so that the user
// knows whether to mend permissions, free disk space or fetch a backup.
inline std::string failure_message(const char* text, const std::string& reason) {
    return std::string(text) + "\n" + reason;
}

// A save refused for what the model holds, or failing for anything but the disk, says so first: the
// reason, and on a second line that nothing was saved. Rights or a file in use have nothing to do with
// it.
inline constexpr const char* kNotSavedMessage = "het model is niet opgeslagen";
inline std::string refusal_message(const std::string& reason) {
    return reason + "\n" + kNotSavedMessage;
}

} // namespace zob
