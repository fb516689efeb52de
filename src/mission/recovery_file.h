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

// A recovery file left behind by an instance that ended without closing properly.
struct LeftRecovery {
    QString path;
    std::string file_name; // the mission's MissionFileName
    QDateTime saved;       // when it was written, in local time
};

class RecoveryStore {
public:
    // Takes the lock of this instance in `folder` (created when missing).
    explicit RecoveryStore(const QString& folder);
    // A normal end removes this instance's recovery file and lock.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Writes the mission as this instance's recovery file; returns the system's text on
    // failure, empty on success.
    std::string Write(const AppState& st);
    void Remove();
    bool HasFile() const;
    const QString& path() const { return path_; }

    // Recovery files of instances that are no longer running, oldest first. Files that
    // cannot be read as recovery files are listed too, so the caller can report and remove
    // them; their `file_name` is empty.
    std::vector<LeftRecovery> FindLeft() const;

    // Reads a left recovery file into `st` (as a present, modified mission under its file
    // name). Returns an empty text on success, or why the file is unusable.
    static std::string Load(const QString& path, AppState& st);
    // Removes a left recovery file and its stale lock.
    static void Discard(const QString& path);

private:
    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// Keeps the recovery file up to date with the edit history: at most one write a second, and
// at the latest one second after the last step. An emptied history removes the file.
class RecoveryWriter {
public:
    RecoveryWriter(const AppState& st, EditJournal& journal, RecoveryStore& store);
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Called after a successful save: nothing is left unsaved.
    void Saved();
    // Writes a pending change now.
    void Flush();
    bool Pending() const { return timer_.isActive(); }
    // The least time between two writes, and the most a change waits (a second unless set).
    void SetGap(int ms) { gap_ms_ = ms; }

private:
    void Changed();
    void WriteNow();

    const AppState& st_;
    EditJournal& journal_;
    RecoveryStore& store_;
    int listener_ = 0;
    QTimer timer_;
    int gap_ms_;
    std::optional<QDateTime> last_write_;
};

} // namespace velnok
