/*
 * Opens, reads, copies and examines files by name. Reading starts at open_regular_file, which
 * hands back a FileDescriptor that owns the open file; an invalid one means failure, with the
 * reason in errno. Copying reads through such a descriptor and writes through an AtomicFile, so
 * the destination changes at the commit. Failures are reported in return values, with a text for
 * the user where the caller passes a why.
 */
#include "files.h"

#include "atomic_file.h"
#include "paths.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zob {

namespace {

std::string system_error_text(int error) {
    return std::generic_category().message(error);
}

void tell(std::string* why, std::string text) {
    if (why)
        *why = std::move(text);
}

int refusal(mode_t mode) {
    return S_ISDIR(mode) ? EISDIR : EINVAL;
}

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this check a move onto itself would close the descriptor and then lose it.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        // Ownership moves along: the source is left at -1, so its destructor does not close the
        // same descriptor again.
        other.fd_ = -1;
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileDescriptor::close() {
    const int fd = fd_;
    // Cleared before the close, even if that fails, so the destructor cannot close a number the
    // system may have given to another file by then. A second call returns false.
    fd_ = -1;
    return fd >= 0 && ::close(fd) == 0;
}

FileDescriptor open_regular_file(const std::string& fileName, int flags) {
    struct stat before {};
    if (::stat(fileName.c_str(), &before) != 0)
        return FileDescriptor();
    if (!S_ISREG(before.st_mode)) {
        // The stat succeeded and set no error, so the reason is filled in here for callers that
        // read errno.
        errno = refusal(before.st_mode);
        return FileDescriptor();
    }
    // The name may have been swapped for a special file since the stat: O_NONBLOCK keeps that open
    // from blocking, and the check on the opened file refuses it.
    FileDescriptor fd(::open(fileName.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return fd;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0)
        return FileDescriptor();
    if (!S_ISREG(opened.st_mode)) {
        errno = refusal(opened.st_mode);
        return FileDescriptor();
    }
    // O_NONBLOCK was there for the open alone; it is taken off again so that the caller gets
    // ordinary blocking reads and writes.
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0)
        return FileDescriptor();
    return fd;
}

std::optional<std::string> read_file_bytes(const std::string& path, std::size_t maxBytes, std::string* why) {
    FileDescriptor fd = open_regular_file(path, O_RDONLY);
    if (!fd.valid()) {
        // Saved first, because the stat below may overwrite errno. That second stat serves to give
        // folders and special files a clearer text than the system's.
        const int error = errno;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            tell(why, S_ISDIR(st.st_mode) ? "het is een map" : "het is geen gewoon bestand");
        else
            tell(why, system_error_text(error));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        tell(why, system_error_text(errno));
        return std::nullopt;
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        // The shift by 20 bits turns bytes into whole megabytes, rounded down: 10485760 becomes
        // 10.
        tell(why, "het bestand is groter dan " + std::to_string(maxBytes >> 20) + " MB");
        return std::nullopt;
    }
    // The size at this moment fixes how much is read: bytes appended later are left out, and a
    // file that shrinks is trimmed by the resize below.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            tell(why, system_error_text(errno));
            return std::nullopt;
        }
        if (n == 0)
            break; // the file shrank while we read it
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

bool may_write_file(const std::string& fileName) {
    struct stat st {};
    if (::stat(fileName.c_str(), &st) == 0)
        return S_ISREG(st.st_mode);
    // Failures other than a missing name, such as a folder that may not be searched, give false.
    return errno == ENOENT;
}

bool Exist(const std::string& fileName) {
    return open_regular_file(fileName, O_RDONLY).valid();
}

bool Exist2(const std::string& fileName) {
    // O_RDWR neither creates nor truncates, so the probe leaves the content alone.
    return open_regular_file(fileName, O_RDWR).valid();
}

bool Exist3(const std::string& nameOrPattern) {
    std::string name = strip_path(nameOrPattern);
    if (name.find_first_of("*?") == std::string::npos) {
        std::error_code error;
        // The link itself is examined and not its target, so a dangling symbolic link counts as
        // existing. Folders count too.
        return fs::exists(fs::symlink_status(nameOrPattern, error));
    }
    std::string folder = find_path(nameOrPattern);
    if (folder.empty())
        folder = path(nameOrPattern).empty() ? "." : "/";
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (::fnmatch(name.c_str(), it->path().filename().c_str(), 0) == 0)
            return true;
    return false;
}

bool JCopyFile(const std::string& source, const std::string& destination) {
    std::error_code error;
    fs::path target = destination;
    if (fs::is_directory(target, error))
        target /= fs::path(source).filename();
    // Compares the files themselves and not their names, so a link to the source is also
    // recognised. The result is then false, as nothing was copied.
    if (fs::exists(target, error) && fs::equivalent(source, target, error))
        return false;

    FileDescriptor from = open_regular_file(source, O_RDONLY);
    struct stat st {};
    if (!from.valid() || ::fstat(from.get(), &st) != 0)
        return false;
    AtomicFile to(target.string());
    char block[8192];
    for (;;) {
        const ssize_t got = ::read(from.get(), block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        // Recording the read error makes the commit refuse; otherwise a half-read source would
        // pass for a complete copy. Zero bytes is the normal end of the file.
        if (got < 0)
            to.fail(errno);
        if (got <= 0 || !to.write(std::string_view(block, static_cast<std::size_t>(got))))
            break;
    }
    // The times are set after the last write, which would change them again, and before the
    // commit, which closes the descriptor.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (to.ok() && ::futimens(to.descriptor(), times) != 0)
        to.fail(errno);
    return to.commit();
}

std::int64_t GetFileSize(const std::string& fileName) {
    std::error_code error;
    auto size = fs::file_size(fileName, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

std::optional<std::chrono::system_clock::time_point> FileDateTime(const std::string& fileName) {
    std::error_code error;
    auto modified = fs::last_write_time(fileName, error);
    if (error)
        return std::nullopt;
    // Converts to the system clock, so the result can stand in for a current time, as on the
    // report's title page.
    return std::chrono::file_clock::to_sys(modified);
}

bool HasAttr(const std::string& fileName, int attributes) {
    std::error_code error;
    auto status = fs::status(fileName, error);
    if (error || !fs::exists(status))
        return false;
    int actual = 0;
    // Looks at the owner's write bit, not at whether this process may write.
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
        actual |= faReadOnly;
    if (fs::path(fileName).filename().string().starts_with('.'))
        actual |= faHidden;
    if (fs::is_directory(status))
        actual |= faDirectory;
    if (fs::is_regular_file(status))
        actual |= faArchive;
    // Every requested bit must be present, and extra ones do no harm: a write-protected regular
    // file gives 0x21 and matches 0x01, 0x20 and 0x21. A request of 0 holds for anything that
    // exists.
    return (actual & attributes) == attributes;
}

} // namespace zob
