#pragma once
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// What reading a file found: no file, the whole of it, or a file that exists and could not be
/// taken in. A player's file that cannot be read must never be taken for a damaged one: saving over
/// it would throw away progress that is still there.
enum class ReadStatus { Missing, Read, Unreadable };

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    /// The whole file when Read.
    std::string content;
    /// Why, when Unreadable: "Permission denied", "not a regular file", "larger than 8388608 bytes", ...
    std::string error;
};

/// Largest file the program reads by default, in bytes: far above any file it writes or ships, far
/// below what would hurt to hold in memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t(8) << 20;

/// Reads a regular file whole. A FIFO or a device is refused before a byte is read (it could block
/// or never end), as is a file larger than maxBytes; a read that fails or ends early is Unreadable.
FileRead ReadFile(const std::string& path, std::size_t maxBytes = kMaxReadBytes);
/// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// Replaces the file at path with content so that a crash at any moment leaves either the old file or
/// the new one, never a mix: write a uniquely named temporary beside it, fsync, rename over, fsync the
/// folder. The new file keeps the old one's permissions; a file that did not exist is made 0600,
/// since every file written this way is the player's. On failure the old file is untouched, the
/// temporary is removed, and error says why ("No space left on device").
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error = nullptr);

/// Removes the temporaries of WriteFileAtomically that a writer killed mid-write left in folder. Only
/// for a folder no other live writer uses (the program calls it holding the folder's instance lock).
void RemoveLeftOverTemporaries(const std::string& folder);

/// Keeps content as base, first shifting the copies kept before it along (base → base.1 → … →
/// base.(keep-1), the oldest beyond that dropped), so a new copy never replaces an earlier one.
bool KeepNumberedCopy(const std::string& base, const std::string& content, int keep, std::string* error = nullptr);
/// KeepNumberedCopy, moving the file at from instead of copying bytes.
bool MoveToNumberedCopy(const std::string& from, const std::string& base, int keep, std::string* error = nullptr);

/// Makes the folder and its parents; true if it exists afterwards.
bool EnsureDirectory(const std::string& path);
bool FileExists(const std::string& path);

/// The read(2) that ReadFile uses. Tests swap in one that fails part-way, which no file can be made
/// to do on demand; nullptr puts read(2) back.
using ReadCall = ssize_t (*)(int fd, void* buffer, size_t bytes);
void SetReadCallForTests(ReadCall call);

}  // namespace engine
