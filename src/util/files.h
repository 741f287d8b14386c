#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zob {

// Attribute bits of HasAttr.
inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;

// A descriptor that is closed on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports whether the close succeeded (a failed close can mean lost data).
    bool close();

private:
    int fd_;
};

// Opens a regular file (a symbolic link is followed) with the given open(2) flags. Anything else -- a
// folder, a FIFO, a device, a socket -- is refused without being opened, so that no open can block or
// act on a device; errno is then EISDIR for a folder and EINVAL for the rest. Every file the program
// reads goes through here.
FileDescriptor open_regular_file(const std::string& fileName, int flags);

// The whole content of a regular file of at most maxBytes, or nothing when it cannot be read; why
// then gets the reason in words (the system's error text, or that the name is no regular file or too
// large). The name is opened through open_regular_file.
std::optional<std::string> read_file_bytes(const std::string& path, std::size_t maxBytes,
                                           std::string* why = nullptr);

// True when a file may be created or written under the name: nothing of that name exists, or a
// regular file does. A stream opened for writing on a FIFO would wait for a reader forever.
bool may_write_file(const std::string& fileName);

// True when the name is a regular file that can be opened for reading.
bool Exist(const std::string& fileName);
// True when the name is a regular file that can be opened for reading and writing.
bool Exist2(const std::string& fileName);
// True when at least one directory entry matches the name, which may hold the wildcards * and ?
// in its last part.
bool Exist3(const std::string& nameOrPattern);
// Copies source to destination (into it under the source's name when destination is a folder),
// keeping the modification time. The copy is written through AtomicFile (atomic_file.h), so a failed
// copy leaves an existing destination as it was; copying a file onto itself does nothing.
// Returns whether the destination now holds the copy.
bool JCopyFile(const std::string& source, const std::string& destination);
// The file's size in bytes; -1 when it does not exist.
std::int64_t GetFileSize(const std::string& fileName);
// The file's modification time; nothing when the file does not exist.
std::optional<std::chrono::system_clock::time_point> FileDateTime(const std::string& fileName);
// True when all the given attribute bits hold for the file: read-only (no write permission),
// hidden (name starts with "."), directory, archive (a regular file).
bool HasAttr(const std::string& fileName, int attributes);

} // namespace zob
