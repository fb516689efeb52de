#include "mission/recovery_file.h"

#include "mission/edit_journal.h"
#include "mission/xwi_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>

namespace velnok {

namespace {

// The first line of every recovery file; a file without it is not one of ours.
constexpr char kMagic[] = "VELNOK RECOVERY 1\n";
constexpr char kSuffix[] = ".recovery";
constexpr int kMinGapMs = 1000;

QString LockPathOf(const QString& recovery_path) {
    return recovery_path.chopped(int(sizeof(kSuffix) - 1)) + ".lock";
}

QString NewInstanceId() {
    return QString::number(QCoreApplication::applicationPid()) + "-" +
           QString::number(QRandomGenerator::global()->generate(), 16);
}

// The header lines: magic, the file name (percent-encoded, so any name fits on one line),
// the time written, then the mission's bytes as the game's own file holds them.
QByteArray Encode(const AppState& st) {
    QByteArray out(kMagic);
    out += QByteArray::fromStdString(st.MissionFileName).toPercentEncoding() + "\n";
    out += QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + "\n";
    const auto bytes = WriteMission(st);
    out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return out;
}

struct Parsed {
    std::string file_name;
    QDateTime saved;
    QByteArray mission;
};

std::optional<Parsed> Parse(const QByteArray& data) {
    if (!data.startsWith(kMagic))
        return std::nullopt;
    qsizetype at = qsizetype(sizeof(kMagic) - 1);
    const qsizetype name_end = data.indexOf('\n', at);
    if (name_end < 0)
        return std::nullopt;
    const qsizetype time_end = data.indexOf('\n', name_end + 1);
    if (time_end < 0)
        return std::nullopt;
    Parsed p;
    p.file_name = QByteArray::fromPercentEncoding(data.mid(at, name_end - at)).toStdString();
    p.saved = QDateTime::fromString(
        QString::fromLatin1(data.mid(name_end + 1, time_end - name_end - 1)), Qt::ISODateWithMs);
    if (!p.saved.isValid())
        return std::nullopt;
    p.mission = data.mid(time_end + 1);
    return p;
}

} // namespace

RecoveryStore::RecoveryStore(const QString& folder) : folder_(folder) {
    QDir().mkpath(folder_);
    path_ = QDir(folder_).filePath(NewInstanceId() + kSuffix);
    lock_ = std::make_unique<QLockFile>(LockPathOf(path_));
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
}

RecoveryStore::~RecoveryStore() {
    Remove();
    lock_->unlock();
}

std::string RecoveryStore::Write(const AppState& st) {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString().toStdString();
    const QByteArray data = Encode(st);
    if (file.write(data) != data.size()) {
        const std::string error = file.errorString().toStdString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString().toStdString();
    return {};
}

void RecoveryStore::Remove() {
    QFile::remove(path_);
}

bool RecoveryStore::HasFile() const {
    return QFileInfo::exists(path_);
}

std::vector<LeftRecovery> RecoveryStore::FindLeft() const {
    std::vector<LeftRecovery> left;
    const QDir dir(folder_);
    // A run that ended before its first edit leaves only its lock: nothing to offer, cleared.
    for (const QString& name : dir.entryList({"*.lock"}, QDir::Files)) {
        const QString lock_path = dir.filePath(name);
        if (lock_path == LockPathOf(path_) ||
            QFileInfo::exists(lock_path.chopped(5) + kSuffix))
            continue;
        QLockFile stale(lock_path);
        stale.setStaleLockTime(0);
        if (stale.tryLock(0))
            stale.unlock(); // unlock removes the file
    }
    const auto names = dir.entryList({QString("*") + kSuffix}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        if (path == path_)
            continue;
        // A lock that can be taken belongs to nobody running: Qt clears a dead owner's lock.
        QLockFile lock(LockPathOf(path));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        QFile file(path);
        LeftRecovery entry{path, {}, QFileInfo(path).lastModified()};
        if (file.open(QIODevice::ReadOnly)) {
            if (const auto parsed = Parse(file.read(qsizetype(sizeof(kMagic)) + 4096))) {
                entry.file_name = parsed->file_name;
                entry.saved = parsed->saved.toLocalTime();
            }
        }
        left.push_back(std::move(entry));
    }
    std::sort(left.begin(), left.end(),
              [](const auto& a, const auto& b) { return a.saved < b.saved; });
    return left;
}

std::string RecoveryStore::Load(const QString& path, AppState& st) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString().toStdString();
    const auto parsed = Parse(file.readAll());
    if (!parsed || parsed->file_name.empty())
        return "The file is damaged.";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(parsed->mission.constData());
    AppState read;
    if (!ReadMission(read, {bytes, std::size_t(parsed->mission.size())}) || !IsMissionFile(read) ||
        WriteMission(read).size() != std::size_t(parsed->mission.size()))
        return "The file is damaged.";
    // Only the mission is taken over: the list state and the clipboards stay the run's own.
    st.format_id = read.format_id;
    st.time_limit = read.time_limit;
    st.eject_outcome = read.eject_outcome;
    st.deathstar_objective = read.deathstar_objective;
    st.word_06 = read.word_06;
    st.deathstar_surface = read.deathstar_surface;
    st.completion_text = read.completion_text;
    st.ShipCount = read.ShipCount;
    st.ObjectCount = read.ObjectCount;
    st.ShipGroups = std::move(read.ShipGroups);
    st.ObjectGroups = std::move(read.ObjectGroups);
    st.MissionFileName = parsed->file_name;
    st.MissionPresent = true;
    st.ModifiedFlag = true;
    return {};
}

void RecoveryStore::Discard(const QString& path) {
    QFile::remove(path);
    QFile::remove(LockPathOf(path));
}

RecoveryWriter::RecoveryWriter(const AppState& st, EditJournal& journal, RecoveryStore& store)
    : st_(st), journal_(journal), store_(store), gap_ms_(kMinGapMs) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { WriteNow(); });
    listener_ = journal_.AddListener([this](JournalChange change) {
        if (change == JournalChange::Reset || change == JournalChange::Saved)
            Saved();
        else
            Changed();
    });
}

RecoveryWriter::~RecoveryWriter() {
    journal_.RemoveListener(listener_);
}

void RecoveryWriter::Saved() {
    timer_.stop();
    store_.Remove();
}

void RecoveryWriter::Flush() {
    if (timer_.isActive())
        WriteNow();
}

// The write waits until a second has passed since the last one, and never longer.
void RecoveryWriter::Changed() {
    if (timer_.isActive())
        return;
    qint64 wait = 0;
    if (last_write_)
        wait = std::max<qint64>(0, gap_ms_ - last_write_->msecsTo(QDateTime::currentDateTimeUtc()));
    timer_.start(int(std::min<qint64>(wait, gap_ms_)));
}

void RecoveryWriter::WriteNow() {
    timer_.stop();
    last_write_ = QDateTime::currentDateTimeUtc();
    if (st_.MissionPresent)
        store_.Write(st_);
}

} // namespace velnok
