#include "StorageFaults.h"

#include <sys/fsuid.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "engine/platform/Files.h"

namespace {

constexpr uid_t kNobody = 65534;
constexpr size_t kBytesBeforeTheFault = 5;

/// The first call hands over a few bytes; every later one fails.
ssize_t ReadThatFailsPartWay(int fd, void* buffer, size_t bytes) {
    static int lastFd = -1;
    if (fd != lastFd) {
        lastFd = fd;
        return ::read(fd, buffer, std::min(bytes, kBytesBeforeTheFault));
    }
    lastFd = -1;
    errno = EIO;
    return -1;
}

}  // namespace

FileSizeLimit::FileSizeLimit(rlim_t maxBytes) {
    // Past the limit the kernel sends SIGXFSZ, which would end the test; ignored, the write fails.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    limit.rlim_cur = maxBytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

FailingReads::FailingReads() { engine::SetReadCallForTests(ReadThatFailsPartWay); }

FailingReads::~FailingReads() { engine::SetReadCallForTests(nullptr); }

AsUnprivilegedUser::AsUnprivilegedUser(const std::vector<std::string>& ownedPaths) {
    if (::geteuid() != 0) return;
    for (const std::string& path : ownedPaths) {
        if (::lchown(path.c_str(), kNobody, kNobody) != 0) return;
    }
    // The file-system ids alone: the rest of the process stays root, and they come back at once.
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
    m_dropped = ::setfsuid(kNobody) == int(kNobody);
}

AsUnprivilegedUser::~AsUnprivilegedUser() {
    if (::geteuid() != 0) return;
    ::setfsuid(0);
    ::setfsgid(0);
}
