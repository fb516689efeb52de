#pragma once
// The bytes of a recovery file: a few text lines that say whose changes these are, then the
// mission as the game's own file holds it and whatever else belongs to it, each in a section
// of its own with a tag and a length, so that a later program can add sections (the briefing
// next) and still read every file written before.

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velnok {

// A file on disk as it stood at one moment, to tell later whether it has changed since.
struct DiskStamp {
    qint64 size = 0;
    qint64 modified_ms = 0; // since the epoch
    bool operator==(const DiskStamp&) const = default;
};

// The file at `path` now (a link followed); nothing when there is none.
std::optional<DiskStamp> StampOf(const std::string& path);

struct RecoveryContent {
    std::string title; // the mission's MissionFileName
    std::string path;  // its MissionPath: empty for a mission that has no file yet
    QDateTime saved;   // when the copy was written
    // The file at `path` when the copy was written; nothing when it was not there.
    std::optional<DiskStamp> disk;
    QByteArray mission; // the mission's bytes, as its file holds them
    // The sections after the mission, by tag, in file order. A reader keeps the tags it does
    // not know as read and leaves them alone.
    std::vector<std::pair<std::string, QByteArray>> sections;
};

QByteArray EncodeRecovery(const RecoveryContent& content);
// Nothing when the bytes are not a whole recovery file, of this program's format or the one
// before it (which kept the mission's file name only, and no sections).
std::optional<RecoveryContent> DecodeRecovery(const QByteArray& data);

} // namespace velnok
