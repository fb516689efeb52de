#pragma once
// Unsaved edits kept on disk, so that a crash or a killed program loses nothing. Every
// running instance owns one recovery file in the folder it is given, guarded by a lock file
// that lives as long as the instance; a recovery file whose lock nobody holds was left by an
// instance that is no longer running.

#include "mission/app_state.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velnok {

class EditJournal;
class Platform;

// How the mission's own file stands beside the recovery copy of its changes.
enum class DiskChange {
    NoFile,  // the mission had no file yet
    Same,    // as it was when the copy was written
    Changed, // written since
    Gone,    // no longer there
};

// A recovery file left behind by an instance that ended without closing properly.
struct LeftRecovery {
    QString path;
    std::string damage;       // why it cannot be recovered; empty when it can
    std::string file_name;    // the mission's MissionFileName
    std::string mission_path; // its MissionPath, the whole path; empty when it had no file
    QDateTime saved;          // when it was written, in local time
    DiskChange disk = DiskChange::NoFile;
};

class RecoveryStore {
public:
    // Takes the lock of this instance in `folder`, which is made readable by its owner only
    // (and created when missing).
    explicit RecoveryStore(const QString& folder);
    // A normal end removes this instance's recovery file and lock.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Writes the mission as this instance's recovery file, readable by its owner only, through
    // a new file that takes the place of the old one; returns the system's text on failure,
    // empty on success, and the file that was there stays as it was.
    std::string Write(const AppState& st);
    void Remove();
    bool HasFile() const;
    const QString& path() const { return path_; }

    // Recovery files of instances that are no longer running, each read whole, oldest first.
    // Files that cannot be recovered are listed too, with their `damage`, so the caller can
    // report and remove them. What such instances left besides (a lock without a file, a
    // copy cut short by the end of its instance) is removed first.
    std::vector<LeftRecovery> FindLeft() const;

    // Reads a left recovery file into `st` (as a present, modified mission under its file
    // name and path). Returns an empty text on success, or why the file is unusable.
    static std::string Load(const QString& path, AppState& st);
    // Removes a left recovery file and its stale lock.
    static void Discard(const QString& path);

private:
    void RemoveStrays() const;

    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// Keeps the recovery file up to date with the edit history: at most one write a second, and
// at the latest one second after the last step. An emptied history removes the file. A write
// that fails is told to the user once in a run; the next change tries again.
class RecoveryWriter {
public:
    RecoveryWriter(const AppState& st, EditJournal& journal, RecoveryStore& store,
                   Platform& platform);
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Called after a successful save: nothing is left unsaved.
    void Saved();
    // Writes a pending change now.
    void Flush();
    bool Pending() const { return timer_.isActive(); }
    // Writes the mission now, pending change or not.
    void WriteNow();
    // The least time between two writes, and the most a change waits (a second unless set).
    void SetGap(int ms) { gap_ms_ = ms; }

private:
    void Changed();
    void Report(const std::string& reason);

    const AppState& st_;
    EditJournal& journal_;
    RecoveryStore& store_;
    Platform& platform_;
    bool told_ = false; // the user knows that the copy cannot be kept
    int listener_ = 0;
    QTimer timer_;
    int gap_ms_;
    std::optional<QDateTime> last_write_;
};

} // namespace velnok
