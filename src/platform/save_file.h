#pragma once
// Reading and writing whole files. A save goes through QSaveFile, so that a failure leaves the
// file that was there as it was; every failure comes back as one reason the user can read.

#include <QString>
#include <QtGlobal>

#include <functional>

class QFile;
class QIODevice;

namespace velnok {

// Opens `file` (its name set) read-only when it names a regular file or a link to one. A pipe,
// a device or a folder is refused before it is opened. False with why not in `reason`.
bool OpenForReading(QFile& file, QString& reason);
// The bytes of the file at `path`, opened as above, at most `most` of them when that is not
// negative. False with why not in `reason`; `data` then holds nothing to rely on.
bool ReadAllOf(const QString& path, QByteArray& data, QString& reason, qint64 most = -1);

// Where a save puts its bytes, and the steps that make them the file or drop them. QSaveFile
// in the program; a test puts a device here that fails where it wants.
class SaveTarget {
public:
    virtual ~SaveTarget() = default;
    virtual QIODevice& Device() = 0;
    // Pushes out what is buffered; false when any byte written so far did not arrive.
    virtual bool Flush() = 0;
    // Makes what was written the file; false leaves the old file as it was.
    virtual bool Commit() = 0;
    // Drops what was written.
    virtual void Cancel() = 0;
};

// Writes the content into the open device; false when it could not be written or made.
using SaveWriter = std::function<bool(QIODevice& device)>;

// Opens the target's device for writing, runs `write`, checks that every byte arrived and
// commits. Empty on success; otherwise the reason, never empty, and nothing was committed.
QString SaveThrough(SaveTarget& target, const SaveWriter& write);

// SaveThrough on the file at `path` (a link is followed), after refusing a folder, a device or
// a pipe there.
QString SaveFile(const QString& path, const SaveWriter& write);

// For the program's own files beside the user's (a backup, a recovery copy): the content goes
// into a new file in the same folder, which then takes the place of the entry at `path`. A
// link there is replaced, never followed, and no file that was there is ever written into; a
// folder, a device or a pipe there is left as it is. The new file has the permissions of the
// file at `permissions_of` (a link followed), or its owner's only when that is empty or not
// there. Empty on success; otherwise the reason, and `path` is as it was.
QString SaveOwnFile(const QString& path, const SaveWriter& write,
                    const QString& permissions_of = {});

// Writes all `size` bytes. After a short write the rest is tried again, so that a failure is
// the call that carries the device's reason.
bool WriteAll(QIODevice& device, const char* data, qint64 size);

} // namespace velnok
