#pragma once
#include <sys/resource.h>

#include <string>
#include <vector>

/// Storage failures that tests must be able to cause on demand, as root too (CI runs as root, and
/// root reads a file of mode 000 and writes into a read-only folder as if nothing were wrong).

/// While it lives, writes to regular files fail past maxBytes (EFBIG), as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

/// While it lives, every read through engine::ReadFile delivers its first few bytes and then fails
/// with an I/O error.
class FailingReads {
public:
    FailingReads();
    ~FailingReads();
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;
};

/// While it lives, file access of this thread is checked as for the unprivileged user "nobody", so
/// permission bits hold as they do for a player; the paths given are handed to that user first.
/// Without root there is nothing to drop and the test's own user already meets the bits.
class AsUnprivilegedUser {
public:
    explicit AsUnprivilegedUser(const std::vector<std::string>& ownedPaths);
    ~AsUnprivilegedUser();
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

    /// Whether access really is checked as another user now (false without root).
    bool dropped() const { return m_dropped; }

private:
    bool m_dropped = false;
};
