#include "mission/recovery_file.h"

#include "mission/briefing_file.h"
#include "mission/edit_journal.h"
#include "mission/recovery_format.h"
#include "mission/xwi_file.h"
#include "platform/platform.h"
#include "platform/save_file.h"
#include "version/version_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace velnok {

namespace {

constexpr char kSuffix[] = ".recovery";
constexpr char kDamaged[] = "The file is damaged.";
constexpr int kMinGapMs = 1000;
constexpr char kBriefingTag[] = "briefing";

QString LockPathOf(const QString& recovery_path) {
    // sizeof counts the closing NUL, hence the 1. The path must end in kSuffix: "a.recovery"
    // becomes "a.lock".
    return recovery_path.chopped(int(sizeof(kSuffix) - 1)) + ".lock";
}

QString NewInstanceId() {
    return QString::number(QCoreApplication::applicationPid()) + "-" +
           QString::number(QRandomGenerator::global()->generate(), 16);
}

// Other users have no business in the folder: it holds the user's unsaved missions.
void MakePrivateFolder(const QString& folder) {
    const auto owner_only = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString clean = QDir::cleanPath(folder);
    QDir().mkpath(QFileInfo(clean).absolutePath());
    QDir().mkdir(clean, owner_only);
    // A folder left by an earlier version keeps what it holds but not its wider permissions.
    const QFileInfo made(clean);
    if (made.isDir() && !made.isSymLink())
        QFile::setPermissions(clean, owner_only);
}

// True when no running instance holds the lock; a lock left by an ended one is cleared.
bool NobodyHolds(const QString& lock_path) {
    QLockFile lock(lock_path);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    lock.unlock(); // unlock removes the file
    return true;
}

struct ReadResult {
    std::string damage; // empty when the file can be recovered
    RecoveryContent content;
    AppState mission; // with its briefing, when the copy holds one
};

QByteArray BytesOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

std::span<const std::uint8_t> SpanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// The briefing section, when there is one, as `mission`'s briefing; false when it is damaged.
// Copies from before briefings were kept have none, and recover without.
bool ReadBriefingSection(const RecoveryContent& content, AppState& mission) {
    for (const auto& [tag, bytes] : content.sections) {
        if (tag != kBriefingTag)
            continue;
        BriefingRead read = ReadBriefing(SpanOf(bytes));
        if (!read.briefing || BytesOf(WriteBriefing(*read.briefing)) != bytes)
            return false;
        mission.MissionBriefing = std::move(read.briefing);
    }
    return true;
}

// Reads a recovery file whole and checks that it holds a mission this program can open.
ReadResult Read(const QString& path) {
    ReadResult read;
    QString reason;
    QByteArray data;
    ReadAllOf(path, data, reason);
    if (!reason.isEmpty()) {
        read.damage = reason.toStdString();
        return read;
    }
    auto content = DecodeRecovery(data);
    const std::size_t size = content ? std::size_t(content->mission.size()) : 0;
    // A mission that reads but does not write back to the same bytes lost some of them.
    if (!content || content->title.empty() ||
        !ReadMission(read.mission, SpanOf(content->mission)) || !IsMissionFile(read.mission) ||
        WriteMission(read.mission).size() != size || !ReadBriefingSection(*content, read.mission)) {
        read.damage = kDamaged;
        return read;
    }
    read.content = std::move(*content);
    return read;
}

DiskChange DiskChangeOf(const RecoveryContent& content) {
    if (content.path.empty())
        return DiskChange::NoFile;
    const auto now = StampOf(content.path);
    if (!now)
        return DiskChange::Gone;
    return now == content.disk ? DiskChange::Same : DiskChange::Changed;
}

} // namespace

RecoveryStore::RecoveryStore(const QString& folder) : folder_(folder) {
    MakePrivateFolder(folder_);
    path_ = QDir(folder_).filePath(NewInstanceId() + kSuffix);
    lock_ = std::make_unique<QLockFile>(LockPathOf(path_));
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
}

RecoveryStore::~RecoveryStore() {
    // The file goes while the lock is still held; the other way round, another run could take it
    // for a leftover.
    Remove();
    lock_->unlock();
}

std::string RecoveryStore::Write(const AppState& st) {
    RecoveryContent content{
        st.MissionFileName,
        st.MissionPath,
        QDateTime::currentDateTimeUtc(),
        StampOf(st.MissionPath),
        BytesOf(WriteMission(st)),
        {},
    };
    if (st.MissionBriefing)
        content.sections.emplace_back(kBriefingTag, BytesOf(WriteBriefing(*st.MissionBriefing)));
    const QByteArray data = EncodeRecovery(content);
    return SaveOwnFile(
               path_,
               [&](QIODevice& device) { return WriteAll(device, data.constData(), data.size()); })
        .toStdString();
}

void RecoveryStore::Remove() {
    QFile::remove(path_);
}

bool RecoveryStore::HasFile() const {
    return QFileInfo::exists(path_);
}

// A run that ended before its first edit leaves only its lock, and one killed while it wrote
// its copy leaves the new file it was writing (NAME.recovery and six characters): both go.
void RecoveryStore::RemoveStrays() const {
    const QDir dir(folder_);
    const QString own_lock = LockPathOf(path_);
    for (const QString& name : dir.entryList({"*.lock"}, QDir::Files)) {
        const QString lock_path = dir.filePath(name);
        if (lock_path != own_lock && !QFileInfo::exists(lock_path.chopped(5) + kSuffix))
            NobodyHolds(lock_path);
    }
    const QString stray = QString("*") + kSuffix + ".??????";
    for (const QString& name : dir.entryList({stray}, QDir::Files | QDir::System)) {
        const QString path = dir.filePath(name);
        const QString recovery_path = path.chopped(7);
        if (recovery_path != path_ && NobodyHolds(LockPathOf(recovery_path)))
            QFile::remove(path);
    }
}

std::vector<LeftRecovery> RecoveryStore::FindLeft() const {
    RemoveStrays();
    std::vector<LeftRecovery> left;
    const QDir dir(folder_);
    const auto names =
        dir.entryList({QString("*") + kSuffix}, QDir::Files | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        // A lock that can be taken belongs to nobody running: Qt clears a dead owner's lock.
        if (path == path_ || !NobodyHolds(LockPathOf(path)))
            continue;
        const ReadResult read = Read(path);
        LeftRecovery entry{path, read.damage, {}, {}, QFileInfo(path).lastModified()};
        if (read.damage.empty()) {
            entry.file_name = read.content.title;
            entry.mission_path = read.content.path;
            entry.saved = read.content.saved.toLocalTime();
            entry.disk = DiskChangeOf(read.content);
        }
        left.push_back(std::move(entry));
    }
    std::stable_sort(left.begin(), left.end(),
                     [](const auto& a, const auto& b) { return a.saved < b.saved; });
    return left;
}

std::string RecoveryStore::Load(const QString& path, AppState& st) {
    ReadResult read = Read(path);
    if (!read.damage.empty())
        return read.damage;
    // Only the mission is taken over: the list state and the clipboards stay the run's own.
    st.format_id = read.mission.format_id;
    st.time_limit = read.mission.time_limit;
    st.eject_outcome = read.mission.eject_outcome;
    st.deathstar_objective = read.mission.deathstar_objective;
    st.word_06 = read.mission.word_06;
    st.deathstar_surface = read.mission.deathstar_surface;
    st.completion_text = read.mission.completion_text;
    st.ShipCount = read.mission.ShipCount;
    st.ObjectCount = read.mission.ObjectCount;
    st.ShipGroups = std::move(read.mission.ShipGroups);
    st.ObjectGroups = std::move(read.mission.ObjectGroups);
    st.MissionBriefing = std::move(read.mission.MissionBriefing);
    st.MissionFileName = read.content.title;
    st.MissionPath = read.content.path;
    st.MissionPresent = true;
    st.ModifiedFlag = true;
    return {};
}

void RecoveryStore::Discard(const QString& path) {
    // The lock goes last: if only it remains, the next FindLeft clears it.
    QFile::remove(path);
    QFile::remove(LockPathOf(path));
}

RecoveryWriter::RecoveryWriter(const AppState& st, EditJournal& journal, RecoveryStore& store,
                               Platform& platform)
    : st_(st), journal_(journal), store_(store), platform_(platform), gap_ms_(kMinGapMs) {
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
    // A write still pending would bring the file back after its removal.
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
    if (!st_.MissionPresent)
        return;
    const std::string reason = store_.Write(st_);
    if (!reason.empty())
        Report(reason);
}

// Once is enough: the user cannot mend a full disk between two keystrokes, and a box on every
// change would make editing impossible. Later changes are still tried.
void RecoveryWriter::Report(const std::string& reason) {
    if (told_)
        return;
    told_ = true; // before the box, whose loop may run the next write
    platform_.MessageBox({"Velnok cannot keep a recovery copy of the unsaved changes: " +
                              store_.path().toStdString() + ": " + reason +
                              ". Save your work to keep it.",
                          Buttons::Ok, Icon::Critical, 1, version::kProductName});
}

} // namespace velnok
