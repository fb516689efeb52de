#include "platform/file_system.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velnok {

namespace {

// The system's words for a folder, the program's for pipes, devices and sockets.
std::string RefusalFor(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return std::strerror(EISDIR);
    return "Not a regular file";
}

} // namespace

int OpenRegularFileForReading(const std::string& path, std::string& reason) {
    struct stat info {};
    // Looked at first, so that a device is never opened at all...
    if (::stat(path.c_str(), &info) != 0) {
        reason = std::strerror(errno);
        return -1;
    }
    reason = RefusalFor(info.st_mode);
    if (!reason.empty())
        return -1;
    // ...and opened without waiting, in case the name has become a pipe in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0)
        reason = std::strerror(errno);
    else
        reason = RefusalFor(info.st_mode);
    if (!reason.empty()) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void CloseFileDescriptor(int descriptor) {
    ::close(descriptor);
}

std::string SaveTargetRefusal(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return RefusalFor(info.st_mode);
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace velnok
