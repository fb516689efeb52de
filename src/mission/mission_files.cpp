#include "mission/mission_files.h"

#include "mission/briefing_beside.h"
#include "mission/briefing_check.h"
#include "mission/briefing_file.h"
#include "mission/edit_journal.h"
#include "mission/mission_check.h"
#include "mission/xwi_file.h"
#include "version/version_info.h"

#include "platform/save_file.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <vector>

namespace velnok {

namespace {

constexpr const char* kNotAMission = "File is not an X-Wing *.XWI file!";

void ShowError(Platform& platform, const std::string& text) {
    platform.MessageBox({text, Buttons::Ok, Icon::Critical, 1, version::kProductName});
}

std::string Text(const QString& s) {
    return s.toStdString();
}

// The whole file, or nothing after reporting why it could not be read. Reading stops at the
// largest size a mission can have, so a huge file chosen by mistake costs nothing.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(Platform& platform,
                                                       const std::string& path) {
    QString reason;
    QByteArray data;
    bool ok = false;
    {
        Hourglass busy(platform);
        ok = ReadAllOf(QString::fromStdString(path), data, reason,
                       static_cast<qint64>(kMaxMissionFileSize));
    }
    if (!ok) {
        ShowError(platform, "Cannot read " + path + ": " + Text(reason));
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

SaveWriter Writing(const std::vector<std::uint8_t>& bytes) {
    return [&bytes](QIODevice& device) {
        return WriteAll(device, reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qint64>(bytes.size()));
    };
}

std::string SaveError(const std::string& path, const QString& reason) {
    return reason.isEmpty() ? std::string() : "Cannot save " + path + ": " + Text(reason);
}

// Replaces the file as a whole, or leaves what was there untouched and returns why not.
std::string WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return SaveError(path, SaveFile(QString::fromStdString(path), Writing(bytes)));
}

// Before the first save over an existing file in a run, its content is kept as `backup`. A
// backup that cannot be made is reported, and the save goes on.
void KeepBackup(MissionFiles& f, const std::string& path, const std::string& backup) {
    const QString target = QString::fromStdString(path);
    const QString canonical = QFileInfo(target).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(target).isFile() ||
        !f.saved_over.insert(canonical.toStdString()).second)
        return;
    QString reason;
    QByteArray content;
    ReadAllOf(target, content, reason);
    // The backup is a file of the program's own: a link planted at its name is replaced, not
    // written through, and it is no more readable than the file it keeps.
    if (reason.isEmpty())
        reason = SaveOwnFile(
            QString::fromStdString(backup),
            [&](QIODevice& device) {
                return WriteAll(device, content.constData(), content.size());
            },
            target);
    if (!reason.isEmpty())
        ShowError(f.platform,
                  "Cannot keep the old " + path + " as " + backup + ": " + Text(reason));
}

// Far more than any briefing needs: a file this large is not one, and is not read whole.
constexpr qint64 kMaxBriefingFileSize = qint64{64} << 20;

// The briefing beside the mission at `mission_path`; nothing when there is none. One that
// cannot be read or is damaged is reported in one message, and the mission goes without it.
std::optional<Briefing> ReadBriefingBeside(Platform& platform, const std::string& mission_path) {
    const std::string path = BriefingPath(mission_path);
    const QFileInfo info(QString::fromStdString(path));
    if (!info.isFile())
        return std::nullopt;
    QFile file(info.filePath());
    QString reason;
    BriefingRead read;
    {
        Hourglass busy(platform);
        QByteArray data;
        if (OpenForReading(file, reason)) {
            data = file.read(kMaxBriefingFileSize + 1);
            if (file.error() != QFileDevice::NoError)
                reason = file.errorString();
        }
        if (data.size() > kMaxBriefingFileSize)
            read.error = "the file is larger than 64 MiB, far more than any briefing needs";
        else if (reason.isEmpty())
            read = ReadBriefing({reinterpret_cast<const std::uint8_t*>(data.constData()),
                                 std::size_t(data.size())});
    }
    if (!reason.isEmpty())
        ShowError(platform, "Cannot read " + path + ": " + Text(reason));
    else if (!read.briefing)
        ShowError(platform, Text(info.fileName()) + ": " + read.error);
    return read.briefing;
}

// Writes the mission's briefing beside the mission at `mission_path`, keeping the old one on
// the run's first save over it. Empty on success, otherwise what to tell the user.
std::string SaveBriefingBeside(MissionFiles& f, const std::string& mission_path) {
    const Briefing& briefing = *f.st.MissionBriefing;
    const std::string path = BriefingPath(mission_path);
    // A briefing that would not read back as it is must not take the place of a good file.
    const std::string problem = BriefingWriteProblem(briefing);
    if (!problem.empty())
        return "Cannot save " + path + ": " + problem;
    KeepBackup(f, path, BriefingBackupPath(path));
    const auto bytes = WriteBriefing(briefing);
    const QString target = QString::fromStdString(path);
    // A briefing that is there is replaced as the mission is, with its permissions. A new one
    // takes the mission's, and a link left at its name is replaced, not followed.
    if (QFileInfo(target).isFile())
        return SaveError(path, SaveFile(target, Writing(bytes)));
    return SaveError(path,
                     SaveOwnFile(target, Writing(bytes), QString::fromStdString(mission_path)));
}

// Shows a file dialog in the folder of the file last chosen in either dialog, and moves there
// when a file is chosen.
FileDialogResult AskForFile(MissionFiles& f, FileDialogRequest request) {
    request.folder = f.folder;
    FileDialogResult chosen = f.platform.FileDialog(request);
    if (chosen.code == 0)
        f.folder = std::filesystem::path(chosen.path).parent_path().string();
    return chosen;
}

bool DialogFailed(Platform& platform, const FileDialogResult& result) {
    if (result.code == 0)
        return false;
    if (result.code != FileDialogResult::kCancelled)
        ShowError(platform, result.error_text);
    return true;
}

int PlayerGroupCount(const AppState& st) {
    int count = 0;
    for (int n = 1; n <= st.ShipCount; ++n)
        if (st.ShipGroups[n].player_craft > 0)
            ++count;
    return count;
}

// Errors of the check, the briefing's included, are what the game mishandles; the user may
// still save, but not without knowing. No shows the findings instead.
bool SaveDespiteErrors(MissionFiles& f) {
    const int errors = CountFindings(CheckMissionAndBriefing(f.st), Severity::Error);
    if (errors == 0)
        return true;
    const std::string found = errors == 1 ? "1 error" : std::to_string(errors) + " errors";
    const Answer answer =
        f.platform.MessageBox({"The mission check found " + found + ".\r\rSave anyway?",
                               Buttons::YesNo, Icon::Question, 2, version::kProductName});
    if (answer == Answer::Yes)
        return true;
    if (f.show_findings)
        f.show_findings();
    return false;
}

} // namespace

std::string BackupPath(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    // A file that is itself a backup keeps its own backup under a longer name.
    const QString base = info.suffix().compare("BAK", Qt::CaseInsensitive) == 0
                             ? info.fileName()
                             : info.completeBaseName();
    return info.dir().filePath(base + ".BAK").toStdString();
}

std::string MissionCaption(const AppState& st) {
    return std::string(version::kProductName) + " - " + st.MissionFileName;
}

FileDialogRequest OpenDialogRequest(const AppState& st) {
    using namespace file_flags;
    return {FileDialogKind::Open, "Open X-WING Mission File",
            "XWI Files (*.XWI)|*.XWI|All Files (*.*)|*.*",
            kReadOnly | kHideReadOnly | kPathMustExist | kFileMustExist, st.MissionFileName};
}

FileDialogRequest SaveDialogRequest(const AppState& st) {
    using namespace file_flags;
    return {FileDialogKind::Save, "Save X-WING Mission File", "XWI Files (*.XWI)|*.XWI",
            kOverwritePrompt | kHideReadOnly | kCreatePrompt, st.MissionFileName};
}

void ResetMission(AppState& st) {
    st.MissionPresent = false;
    st.ModifiedFlag = false;
    st.SwapMode = false;
    st.MissionFileName.clear();
    st.MissionPath.clear();
    st.ShipCount = 0;
    st.ObjectCount = 0;
    st.ShipGroups.Recreate(1);
    st.ObjectGroups.Recreate(1);
    st.MissionBriefing.reset();
    st.Journal().Reset(); // nothing left to undo; Open and New start again once they are done
}

void NewMission(MissionFiles& f) {
    Hourglass busy(f.platform);
    f.window.ClearMissionHeader();
    f.st.MissionFileName = "Untitled.XWI";
    f.st.MissionPath.clear();
    f.st.format_id = 2;
    f.st.time_limit = 20;
    f.st.eject_outcome = 0;
    f.st.word_06 = 0;
    f.st.deathstar_surface = 0;
    f.st.deathstar_objective = 0;
    for (auto& line : f.st.completion_text)
        line.fill('\0');
    f.st.ShipCount = 1;
    f.st.ShipGroups.Recreate(1);
    InitShipGroup(f.st, 1);
    f.st.ObjectCount = 0;
    f.st.ObjectGroups.Recreate(1);
    f.st.MissionBriefing.reset();
    f.window.ShowMissionHeader();
    f.window.SetMissionMenus(true);
    f.st.MissionPresent = true;
    f.st.Journal().Reset();
}

namespace {

// Open's work once it knows the file: `title` is the name the mission takes.
OpenResult OpenChosenFile(MissionFiles& f, const std::string& path, const std::string& title) {
    // A file that cannot be read is reported before anything is discarded.
    const auto bytes = ReadWholeFile(f.platform, path);
    if (!bytes)
        return OpenResult::Unreadable;
    bool accepted = false;
    {
        Hourglass busy(f.platform);
        // The menus stay as they are until the file is known: an accepted one enables them.
        f.window.CloseGroupForm();
        ResetMission(f.st);
        accepted = ReadMission(f.st, *bytes) && IsMissionFile(f.st);
    }
    if (accepted) {
        f.st.MissionFileName = title;
        f.st.MissionPath = path;
        f.window.ShowMissionHeader();
        f.st.MissionPresent = true;
        f.window.SetMissionMenus(true);
        f.st.MissionBriefing = ReadBriefingBeside(f.platform, path);
        if (f.file_used)
            f.file_used(path);
        f.st.Journal().Reset();
        return OpenResult::Opened;
    }
    ShowError(f.platform, kNotAMission);
    Hourglass busy(f.platform);
    f.window.SetMissionMenus(false);
    f.window.ClearMissionHeader();
    ResetMission(f.st);
    return OpenResult::Refused;
}

} // namespace

void OpenMission(MissionFiles& f) {
    const FileDialogResult chosen = AskForFile(f, OpenDialogRequest(f.st));
    if (!DialogFailed(f.platform, chosen))
        OpenChosenFile(f, chosen.path, chosen.title);
}

OpenResult OpenMissionFile(MissionFiles& f, const std::string& path) {
    const std::filesystem::path file(path);
    const OpenResult result = OpenChosenFile(f, path, file.filename().string());
    if (result == OpenResult::Opened)
        f.folder = file.parent_path().string();
    return result;
}

bool SaveMission(MissionFiles& f) {
    f.st.Journal().CommitPending();
    const int players = PlayerGroupCount(f.st);
    if (players != 1) {
        ShowError(f.platform, players == 0 ? "No ship group selected for player !"
                                           : "More than one ship group selected for player !");
        return false;
    }
    if (!SaveDespiteErrors(f))
        return false;
    const FileDialogResult chosen = AskForFile(f, SaveDialogRequest(f.st));
    if (DialogFailed(f.platform, chosen))
        return false;

    std::string error, briefing_error;
    {
        Hourglass busy(f.platform);
        KeepBackup(f, chosen.path, BackupPath(chosen.path));
        error = WriteWholeFile(chosen.path, WriteMission(f.st));
        if (error.empty() && f.st.MissionBriefing)
            briefing_error = SaveBriefingBeside(f, chosen.path);
    }
    if (!error.empty()) {
        ShowError(f.platform, error);
        return false;
    }
    f.st.MissionFileName = chosen.title;
    f.st.MissionPath = chosen.path;
    if (f.file_used)
        f.file_used(chosen.path);
    // The mission is saved all the same. Its briefing is not: the recovery copy stays, and
    // the command that asked for the save first (Open, New, the end) does not go on to lose it.
    if (!briefing_error.empty()) {
        ShowError(f.platform, briefing_error);
        f.window.ShowMissionHeader(); // the caption names the file it was saved as
        return false;
    }
    f.st.Journal().Saved(); // the window's caption follows
    return true;
}

bool SaveChangesPrompt(MissionFiles& f) {
    const Answer answer =
        f.platform.MessageBox({"Save changes to '" + f.st.MissionFileName + "' ?",
                               Buttons::YesNoCancel, Icon::Question, 1, version::kProductName});
    switch (answer) {
    case Answer::Yes:
        return SaveMission(f);
    case Answer::No:
        return true;
    default:
        return false;
    }
}

} // namespace velnok
