#include "atomic_file.h"

#include "files.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <optional>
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
std::optional<fs::path> end_of_links(fs::path path, std::string& why) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::error_code ec;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            why = ec.message();
            return std::nullopt;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    why = system_error_text(ELOOP);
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

AtomicFile::AtomicFile(const std::string& path) {
    const auto resolved = end_of_links(fs::path(path), why_);
    if (!resolved)
        return;
    target_ = *resolved;
    if (target_.filename().empty()) {
        failText(system_error_text(EISDIR));
        return;
    }
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    const bool throughLink = target_ != fs::path(path);

    struct stat old {};
    const bool replacing = ::stat(target_.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        failText(S_ISDIR(old.st_mode) ? "het is een map" : "het is geen gewoon bestand");
        return;
    }
    // The rename would replace the file whatever its permissions; its owner has marked it not to be
    // changed, or it is not ours to change.
    if (replacing && ((old.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0)) {
        failText("het bestand is alleen-lezen");
        return;
    }

    const std::string prefix = temporary_prefix(target_.filename().string());
    remove_leftovers(folder, prefix);

    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = folder / (prefix + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++) +
                               std::string(kTemporarySuffix));
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        struct stat st {};
        if (throughLink && ::stat(folder.c_str(), &st) != 0)
            failText("de map waar de koppeling naar wijst bestaat niet: " + folder.string());
        else
            failText(system_error_text(error));
        return;
    }
    // Held until the file is renamed or removed: it tells later saves that this temporary is in use.
    ::flock(fd_, LOCK_SH);
    if (replacing && ::fchmod(fd_, old.st_mode & 07777) != 0)
        fail(errno);
}

AtomicFile::~AtomicFile() {
    if (!committed_)
        discard();
}

void AtomicFile::failText(std::string text) {
    if (why_.empty())
        why_ = text.empty() ? system_error_text(EIO) : std::move(text);
}

void AtomicFile::fail(int error) {
    failText(system_error_text(error != 0 ? error : EIO));
}

void AtomicFile::discard() {
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool AtomicFile::write(std::string_view bytes) {
    if (!ok())
        return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFile::commit() {
    if (committed_)
        return true;
    if (ok() && ::fsync(fd_) != 0)
        fail(errno);
    if (ok() && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        fail(errno);
    if (!ok()) {
        discard();
        return false;
    }
    committed_ = true;
    temporary_.clear();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        fail(errno);
        return false;
    }
    // Make the rename itself durable; the new content is in place whether or not this succeeds.
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
    return true;
}

bool replace_file(const std::string& path, std::string_view bytes, std::string* why) {
    AtomicFile file(path);
    const bool written = file.write(bytes) && file.commit();
    if (!written && why)
        *why = file.why();
    return written;
}

} // namespace zob
