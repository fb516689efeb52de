#include "platform/save_file.h"

#include "platform/file_system.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

namespace velnok {

namespace {

// The device's words for its last failure, or `earlier` when it has none of its own now.
QString ReasonOf(const QIODevice& device, const QString& earlier = {}) {
    static const QString unset = QBuffer().errorString(); // what a device says before any failure
    const QString now = device.errorString();
    if ((now.isEmpty() || now == unset) && !earlier.isEmpty() && earlier != unset)
        return earlier;
    return now.isEmpty() ? unset : now;
}

class SaveFileTarget final : public SaveTarget {
public:
    explicit SaveFileTarget(const QString& path) : file_(path) {}

    QIODevice& Device() override { return file_; }

    // QSaveFile commits a file that a full disk cut short, so this runs before the commit.
    bool Flush() override {
        if (file_.flush() && file_.error() == QFileDevice::NoError)
            return true;
        // A short write leaves no reason of its own; the next attempt fails with the system's.
        if (file_.bytesToWrite() > 0)
            file_.flush();
        return false;
    }

    bool Commit() override { return file_.commit(); }
    void Cancel() override { file_.cancelWriting(); }

private:
    QSaveFile file_;
};

} // namespace

bool OpenForReading(QFile& file, QString& reason) {
    std::string why;
    const int fd = OpenRegularFileForReading(QFile::encodeName(file.fileName()).toStdString(), why);
    if (fd < 0) {
        reason = QString::fromLocal8Bit(why);
        return false;
    }
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    reason = ReasonOf(file);
    CloseFileDescriptor(fd);
    return false;
}

QString SaveThrough(SaveTarget& target, const SaveWriter& write) {
    QIODevice& device = target.Device();
    if (!device.open(QIODevice::WriteOnly))
        return ReasonOf(device);
    if (!write(device) || !target.Flush()) {
        const QString reason = ReasonOf(device); // Cancel() puts its own words there
        target.Cancel();
        return reason;
    }
    const QString before = device.errorString(); // a failed commit may clear the reason
    if (target.Commit())
        return {};
    return ReasonOf(device, before);
}

QString SaveFile(const QString& path, const SaveWriter& write) {
    const std::string refusal = SaveTargetRefusal(QFile::encodeName(path).toStdString());
    if (!refusal.empty())
        return QString::fromLocal8Bit(refusal);
    SaveFileTarget target(path);
    return SaveThrough(target, write);
}

bool WriteAll(QIODevice& device, const char* data, qint64 size) {
    while (size > 0) {
        const qint64 written = device.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace velnok
