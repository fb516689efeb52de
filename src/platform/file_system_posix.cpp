#include "platform/file_system.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

std::string EntryRefusal(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode) || S_ISDIR(info.st_mode))
        return {};
    return RefusalFor(info.st_mode);
}

int CreateFileBeside(const std::string& path, std::string& created, std::string& reason) {
    std::string name = path + ".XXXXXX";
    // mkostemp makes the file with O_EXCL and mode 0600, whatever the umask.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    created = name;
    return fd;
}

std::string SyncToDisk(int descriptor) {
    if (::fsync(descriptor) != 0)
        return std::strerror(errno);
    return {};
}

std::string CopyPermissions(int descriptor, const std::string& like) {
    struct stat info {};
    if (::stat(like.c_str(), &info) != 0)
        return {};
    // The access bits only: a copy is never made set-user-ID or set-group-ID.
    if (::fchmod(descriptor, info.st_mode & 0777) != 0)
        return std::strerror(errno);
    return {};
}

std::string ReplaceEntry(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return std::strerror(errno);
    return {};
}

void RemoveEntry(const std::string& path) {
    ::unlink(path.c_str());
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace velnok
