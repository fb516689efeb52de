/*
 * Turns the copies found at start-up into at most one restored mission. The damaged ones are dealt
 * with together first, then a loop asks about the others one by one. A refusal deletes that copy
 * and moves on to the next, while a yes loads it into the state, writes it under this run's own
 * name and ends the loop.
 */
#include "mission/recovery_offer.h"

#include "mission/edit_journal.h"
#include "mission/recovery_file.h"
#include "platform/platform.h"
#include "version/version_info.h"

#include <QLocale>

#include <string>
#include <vector>

namespace velnok {

namespace {

void ShowError(Platform& platform, const std::string& text) {
    platform.MessageBox({text, Buttons::Ok, Icon::Critical, 1, version::kProductName});
}

std::string Unrecoverable(const LeftRecovery& left) {
    return left.path.toStdString() + ": " + left.damage;
}

// One message for every file that cannot be recovered, which are removed.
void ReportDamaged(const std::vector<LeftRecovery>& left, Platform& platform) {
    // Points into the caller's list, which must stay unchanged while these pointers are in use.
    std::vector<const LeftRecovery*> damaged;
    for (const LeftRecovery& entry : left)
        if (!entry.damage.empty())
            damaged.push_back(&entry);
    if (damaged.empty())
        return;
    std::string text = damaged.size() == 1
                           ? "The unsaved changes of an earlier run cannot be recovered:"
                           : "The unsaved changes of " + std::to_string(damaged.size()) +
                                 " earlier runs cannot be recovered:";
    for (const LeftRecovery* entry : damaged) {
        // Removal comes before the message, so the files are gone even while the box is still
        // open; the reason shown was already read into the entry.
        RecoveryStore::Discard(entry->path);
        text += '\r';
        text += Unrecoverable(*entry);
    }
    ShowError(platform, text);
}

std::string Question(const LeftRecovery& left) {
    const QString when = QLocale::system().toString(left.saved, QLocale::ShortFormat);
    const std::string& mission = left.mission_path.empty() ? left.file_name : left.mission_path;
    std::string text = "Velnok was not closed properly.\r\rRecover the unsaved changes to " +
                       mission + " from " + when.toStdString() + "?";
    // NoFile and Same add no sentence, as there is no difference on disk to warn about.
    if (left.disk == DiskChange::Changed)
        text += "\r\rThe file on disk has changed since then.";
    else if (left.disk == DiskChange::Gone)
        text += "\r\rThe file is no longer on disk.";
    return text;
}

} // namespace

bool OfferLeftRecovery(RecoveryStore& store, RecoveryWriter& writer, AppState& st,
                       Platform& platform) {
    const auto left = store.FindLeft();
    ReportDamaged(left, platform);
    // FindLeft lists oldest first, so walking backwards asks about the newest first: with copies
    // from 10:00 and 12:00, the 12:00 one is offered, and the 10:00 one only if that is refused or
    // fails to load.
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        if (!it->damage.empty())
            continue;
        if (platform.MessageBox({Question(*it), Buttons::YesNo, Icon::Question, 1,
                                 version::kProductName}) != Answer::Yes) {
            RecoveryStore::Discard(it->path);
            continue;
        }
        // Read again: the file may have gone while the question waited.
        const std::string error = RecoveryStore::Load(it->path, st);
        if (!error.empty()) {
            RecoveryStore::Discard(it->path);
            ShowError(platform, "The unsaved changes of an earlier run cannot be recovered:\r" +
                                    it->path.toStdString() + ": " + error);
            continue;
        }
        // The changes are this run's now: kept in its own file before the old one goes.
        st.Journal().Reset();
        writer.WriteNow();
        RecoveryStore::Discard(it->path);
        return true;
    }
    return false;
}

} // namespace velnok
