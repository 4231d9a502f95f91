/*
 * Reads files whole and replaces them atomically on top of POSIX calls, and keeps numbered older
 * copies by renaming. Reading goes through g_read, so tests can make it fail; writing goes to a
 * temporary that takes the target's name only once its bytes are synced. The copy functions first
 * shift the existing copies, then put the new one at the freed name. Failures come back as a
 * status, a bool or an error text, mostly built from errno, which must be read before another call
 * changes it.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string_view>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/PageStorage.h"
#endif

namespace engine {
namespace {

ReadCall g_read = ::read;

std::string Cause() { return std::strerror(errno); }

FileRead Unreadable(std::string why) { return {ReadStatus::Unreadable, {}, std::move(why)}; }

// Owns one file descriptor and closes it on every way out of a function. It can't be copied, since
// two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    /// Closes now, for the callers that must know whether closing worked.
    bool Close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    // -1 means there is nothing to close: either open failed or Close has already run.
    int m_fd;
};

/// Reads until size bytes are in or the file ends; -1 (errno set) when a read fails.
ssize_t ReadUpTo(int fd, char* data, size_t size) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = g_read(fd, data + got, size - got);
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so the same read is tried
            // again.
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    return ssize_t(got);
}

// write may take only part of the data: if 6 of 10 bytes go out, data moves on by 6 and the loop
// runs again for the remaining 4.
bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= size_t(n);
    }
    return true;
}

// A rename survives a power cut only once its folder is synced too. Failure is ignored because the
// new file is already in place by then. A bare file name has no parent path, so "." is opened
// instead.
void SyncDirectoryOf(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// The permissions the replacement gets: the old file's, or private for a new one.
mode_t ModeFor(const std::string& path) {
    struct stat old;
    // The mask keeps the permission, set-id and sticky bits and drops the file type that st_mode
    // also carries.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    return 0600;
}

constexpr std::string_view kTemporaryMark = ".tmp.";
/// The random part mkostemp puts at the end of a temporary's name.
constexpr std::size_t kTemporarySuffixLength = 6;

std::string Numbered(const std::string& base, int n) { return n == 0 ? base : base + "." + std::to_string(n); }

/// Frees base for a new copy: base.(keep-2) → base.(keep-1), …, base → base.1.
bool ShiftCopies(const std::string& base, int keep, std::string* error) {
    // Goes from the oldest down, so no copy is overwritten before it has moved. With keep = 3,
    // base.1 replaces base.2, then base becomes base.1. With keep = 1 the loop doesn't run, and
    // the caller's rename replaces base itself. ENOENT is accepted because the series may have
    // gaps or not exist yet.
    for (int n = keep - 2; n >= 0; --n) {
        const std::string from = Numbered(base, n);
        if (::rename(from.c_str(), Numbered(base, n + 1).c_str()) != 0 && errno != ENOENT) {
            if (error) *error = "cannot move " + from + " along: " + Cause();
            return false;
        }
    }
    return true;
}

}  // namespace

FileRead ReadFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of hanging.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        // A default FileRead has the status Missing; ENOTDIR counts as well, since a path that
        // runs through a plain file can't exist.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Unreadable(Cause());
    }
    struct stat info;
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) return Unreadable(Cause());
    if (!S_ISREG(info.st_mode)) return Unreadable("not a regular file");
    const auto size = std::size_t(info.st_size);
    // Checked before the buffer is sized, so a huge file never causes a huge allocation.
    if (size > maxBytes) return Unreadable("larger than " + std::to_string(maxBytes) + " bytes");
    FileRead result{ReadStatus::Read, {}, {}};
    try {
        result.content.resize(size);
    } catch (const std::bad_alloc&) {
        return Unreadable("not enough memory to read it");
    }
    const ssize_t got = ReadUpTo(fd.get(), result.content.data(), size);
    if (got < 0) return Unreadable(Cause());
    if (size_t(got) < size) return Unreadable("it ended after " + std::to_string(got) + " of " + std::to_string(size) + " bytes");
    char extra;
    // Probes for one byte past the expected end. 0 confirms the end; 1 means the file holds more
    // than fstat reported, and -1 that the read failed.
    if (ReadUpTo(fd.get(), &extra, 1) != 0) return Unreadable("it changed while it was read");
    return result;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    FileRead file = ReadFile(path);
    if (file.status != ReadStatus::Read) return std::nullopt;
    return std::move(file.content);
}

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error) {
    // A name of its own for every write: two writers never share one temporary.
    std::string temp = path + std::string(kTemporaryMark) + std::string(kTemporarySuffixLength, 'X');
    // mkostemp overwrites the X's in place, so from here on temp holds the real name, which the
    // rename and unlink need.
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        if (error) *error = Cause();
        return false;
    }
    // The order matters: the data must be on disk before the rename, or a crash could leave the
    // final name on an incomplete file. The && chain stops at the first failure, keeping its
    // errno.
    const bool written = ::fchmod(fd.get(), ModeFor(path)) == 0 && WriteAll(fd.get(), content) && ::fsync(fd.get()) == 0;
    const int writeErrno = errno;
    // Closing is checked because it can still report a write error. When an earlier step failed,
    // Close is skipped and the destructor closes the descriptor.
    if (!written || !fd.Close() || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) *error = std::strerror(written ? errno : writeErrno);
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectoryOf(path);
#ifdef __EMSCRIPTEN__
    PageStorage::Persist();
#endif
    return true;
}

void RemoveLeftOverTemporaries(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::size_t mark = name.rfind(kTemporaryMark);
        // Matches the exact shape of the temporaries: in "save.json.tmp.a1B2c3" the mark is at 9,
        // and 9 + 5 + 6 = 20 is the whole length. A name that starts with the mark has no target
        // name before it and is left alone.
        const bool temporary = mark != std::string::npos && mark > 0 && name.size() == mark + kTemporaryMark.size() + kTemporarySuffixLength;
        if (temporary && entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
    }
}

bool KeepNumberedCopy(const std::string& base, const std::string& content, int keep, std::string* error) {
    // If shifting fails, nothing is written, so the copy still at base isn't overwritten. If the
    // write fails, the older copies have already moved along.
    return ShiftCopies(base, keep, error) && WriteFileAtomically(base, content, error);
}

bool MoveToNumberedCopy(const std::string& from, const std::string& base, int keep, std::string* error) {
    if (!ShiftCopies(base, keep, error)) return false;
    // rename can't cross file systems, so from and base must be on the same one.
    if (::rename(from.c_str(), base.c_str()) != 0) {
        if (error) *error = Cause();
        return false;
    }
    return true;
}

bool EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Asks for the end state, because create_directories also returns false when the folder was
    // already there.
    return std::filesystem::is_directory(path, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // An error while checking, such as a parent folder that can't be searched, counts as false.
    return std::filesystem::exists(path, ec);
}

void SetReadCallForTests(ReadCall call) { g_read = call ? call : ::read; }

}  // namespace engine
