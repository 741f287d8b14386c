#include "projectfile_disk.h"

#include "util/files.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zob {

namespace {

namespace fs = std::filesystem;

std::string system_error_text(int error) {
    return std::generic_category().message(error);
}

void tell(std::string* why, std::string text) {
    if (why)
        *why = std::move(text);
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::atomic<unsigned> tempCounter{0};

constexpr std::string_view kTemporarySuffix = ".tmp";

// Removes the temporaries of earlier saves of the file that nobody writes any more. A save holds a
// lock on its temporary while it exists, so a free lock means its save was killed.
void remove_leftovers(const fs::path& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || !name.ends_with(kTemporarySuffix))
            continue;
        const fs::path leftover = folder / std::string(name);
        struct stat st {};
        if (::lstat(leftover.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        FileDescriptor fd = open_regular_file(leftover.string(), O_RDONLY);
        if (fd.valid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(leftover.c_str());
    }
    ::closedir(dir);
}

// The file a save to path writes: path itself, or at the end of its chain of symbolic links, so that
// the links stay links. Nothing when the chain does not end.
std::optional<fs::path> end_of_links(fs::path path, std::string* why) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::error_code ec;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            tell(why, ec.message());
            return std::nullopt;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    tell(why, system_error_text(ELOOP));
    return std::nullopt;
}

} // namespace

std::string temporary_prefix(const std::string& fileName) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char c : fileName)
        hash = (hash ^ c) * 16777619u;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string prefix = ".zobrelin-00000000-";
    for (int i = 17; i >= 10; --i, hash >>= 4)
        prefix[i] = kHex[hash & 0xF];
    return prefix;
}

bool replace_file(const std::string& path, std::string_view bytes, std::string* why) {
    const auto resolved = end_of_links(fs::path(path), why);
    if (!resolved)
        return false;
    const fs::path target = *resolved;
    if (target.filename().empty()) {
        tell(why, system_error_text(EISDIR));
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const bool throughLink = target != fs::path(path);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        tell(why, S_ISDIR(old.st_mode) ? "het is een map" : "het is geen gewoon bestand");
        return false;
    }
    // The rename would replace the file whatever its permissions; its owner has marked it not to be
    // changed, or it is not ours to change.
    if (replacing && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        tell(why, "het bestand is alleen-lezen");
        return false;
    }

    const std::string prefix = temporary_prefix(target.filename().string());
    remove_leftovers(folder, prefix);

    fs::path temp;
    int rawFd = -1;
    for (int attempt = 0; attempt < 100 && rawFd < 0; ++attempt) {
        temp = folder / (prefix + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++) +
                         std::string(kTemporarySuffix));
        rawFd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (rawFd < 0 && errno != EEXIST)
            break;
    }
    if (rawFd < 0) {
        const int error = errno;
        struct stat st {};
        if (throughLink && ::stat(folder.c_str(), &st) != 0)
            tell(why, "de map waar de koppeling naar wijst bestaat niet: " + folder.string());
        else
            tell(why, system_error_text(error));
        return false;
    }
    FileDescriptor fd(rawFd);
    // Held until the file is renamed or removed: it tells later saves that this temporary is in use.
    ::flock(fd.get(), LOCK_SH);

    int error = 0;
    if (replacing && ::fchmod(fd.get(), old.st_mode & 07777) != 0)
        error = errno;
    if (!error && !write_all(fd.get(), bytes))
        error = errno;
    if (!error && ::fsync(fd.get()) != 0)
        error = errno;
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.c_str());
        tell(why, system_error_text(error));
        return false;
    }
    if (!fd.close()) {
        tell(why, system_error_text(errno));
        return false;
    }
    // Make the rename itself durable; the new content is in place whether or not this succeeds.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
    return true;
}

std::string change_file_ext(const std::string& path, const std::string& ext) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ext;
    return path.substr(0, dot) + ext;
}

} // namespace zob
