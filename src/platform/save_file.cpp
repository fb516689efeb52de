#include "platform/save_file.h"

#include "platform/file_system.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <string>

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

// False when any byte written so far did not reach the file.
bool FlushFile(QFileDevice& file) {
    if (file.flush() && file.error() == QFileDevice::NoError)
        return true;
    // A short write leaves no reason of its own; the next attempt fails with the system's.
    if (file.bytesToWrite() > 0)
        file.flush();
    return false;
}

std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

class SaveFileTarget final : public SaveTarget {
public:
    explicit SaveFileTarget(const QString& path) : file_(path) {}

    QIODevice& Device() override { return file_; }

    // QSaveFile commits a file that a full disk cut short, so this runs before the commit.
    bool Flush() override { return FlushFile(file_); }

    bool Commit() override { return file_.commit(); }
    void Cancel() override { file_.cancelWriting(); }

private:
    QSaveFile file_;
};

// A new file beside the entry it is to replace, created when the device is opened.
class NewFileBeside final : public QFile {
public:
    explicit NewFileBeside(const QString& entry) : entry_(entry) {}
    ~NewFileBeside() override { Drop(); }

    bool open(OpenMode mode) override {
        std::string why;
        const int fd = CreateFileBeside(Native(entry_), created_, why);
        if (fd < 0)
            return Fail(why);
        if (QFile::open(fd, mode, QFileDevice::AutoCloseHandle))
            return true;
        CloseFileDescriptor(fd);
        const QString reason = errorString();
        Drop();
        setErrorString(reason);
        return false;
    }

    // Synced, given its permissions and renamed over the entry; dropped when any step fails.
    bool Commit(const QString& permissions_of) {
        std::string why = SyncToDisk(handle());
        if (why.empty() && !permissions_of.isEmpty())
            why = CopyPermissions(handle(), Native(permissions_of));
        close();
        if (why.empty())
            why = ReplaceEntry(created_, Native(entry_));
        if (!why.empty()) {
            Drop();
            return Fail(why);
        }
        created_.clear();
        return true;
    }

    void Cancel() {
        Drop();
        setErrorString(QStringLiteral("Writing canceled by the application"));
    }

    void Drop() {
        if (isOpen())
            close();
        if (!created_.empty())
            RemoveEntry(created_);
        created_.clear();
    }

private:
    bool Fail(const std::string& why) {
        setErrorString(QString::fromLocal8Bit(why));
        return false;
    }

    QString entry_;
    std::string created_;
};

class OwnFileTarget final : public SaveTarget {
public:
    OwnFileTarget(const QString& path, const QString& permissions_of)
        : file_(path), permissions_of_(permissions_of) {}

    QIODevice& Device() override { return file_; }
    bool Flush() override { return FlushFile(file_); }
    bool Commit() override { return file_.Commit(permissions_of_); }
    void Cancel() override { file_.Cancel(); }

private:
    NewFileBeside file_;
    QString permissions_of_;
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

bool ReadAllOf(const QString& path, QByteArray& data, QString& reason, qint64 most) {
    QFile file(path);
    if (!OpenForReading(file, reason))
        return false;
    data = most < 0 ? file.readAll() : file.read(most);
    if (file.error() == QFileDevice::NoError)
        return true;
    reason = file.errorString();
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
    const std::string refusal = SaveTargetRefusal(Native(path));
    if (!refusal.empty())
        return QString::fromLocal8Bit(refusal);
    SaveFileTarget target(path);
    return SaveThrough(target, write);
}

QString SaveOwnFile(const QString& path, const SaveWriter& write, const QString& permissions_of) {
    const std::string refusal = EntryRefusal(Native(path));
    if (!refusal.empty())
        return QString::fromLocal8Bit(refusal);
    OwnFileTarget target(path, permissions_of);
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
