#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The one way the program writes a file: whole or not at all.

namespace zob {

// Replaces (or creates) the file at a path so that the path holds either its old content or the new
// one, never a partial file: the bytes go to a new file in the same folder, are flushed to the disk,
// and that file is renamed over the old one, which keeps its permissions. A symbolic link is written
// through to the file it points at, also when that file does not exist yet. A read-only file is
// refused and left as it is. The temporary file has a short name of its own, so that any name the
// folder takes can be saved, and a temporary left by an earlier save of the same file that was killed
// is removed by the next save of that file.
//
// The bytes are handed over in pieces (write, or straight to descriptor() by a writer of its own), so
// that nothing needs the whole file in memory; commit() puts the file in place. A replacement that is
// not committed leaves the old file untouched and its temporary removed.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // False once anything has failed; why() then gives the reason in words.
    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }

    // Appends the bytes; false when the file could not take them.
    bool write(std::string_view bytes);
    // The temporary's descriptor, for writers that write to it themselves; -1 when it could not be made.
    int descriptor() const { return fd_; }
    // Records a failure of such a writer (an errno value), so that the commit refuses.
    void fail(int error);

    // Flushes the new content and renames it over the path. False when anything failed; the old file
    // is then untouched.
    bool commit();

private:
    void failText(std::string text);
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool committed_ = false;
    std::string why_;
};

// The whole file in one piece, through AtomicFile. False when anything fails; why then gets the reason.
bool replace_file(const std::string& path, std::string_view bytes, std::string* why = nullptr);

// How the names of the temporary files of saves of a file (its name without folder) begin: short,
// whatever the length of the name, and the same for every save of that file. The rest of such a name
// is unique to the save, and it ends in ".tmp".
std::string temporary_prefix(const std::string& fileName);

} // namespace zob
