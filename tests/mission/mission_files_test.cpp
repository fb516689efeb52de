/*
 * Tests creating, opening, saving and resetting missions, and the briefing file kept beside each
 * mission, using real files in a temporary folder while dialogs, message boxes and the main window
 * are scripted. A test first queues the file choice and the answers on the platform, then calls an
 * operation on a MissionFiles, then checks the AppState, the recorded messages and window calls,
 * and the bytes on disk. Messages and calls pile up through a test, so cases that share a fixture
 * clear them before each operation they judge. One MissionFiles plays the part of one run of the
 * program: it remembers the last folder and which files already have a backup, so a test that
 * needs a new run builds another one over the same state.
 */
#include "mission/mission_files.h"

#include "mission/briefing_beside.h"
#include "mission/briefing_file.h"
#include "mission/edit_journal.h"
#include "mission/new_briefing_step.h"
#include "mission/numbers.h"
#include "mission/xwi_file.h"
#include "platform/file_system.h"
#include "support/briefing_fixtures.h"
#include "support/briefing_samples.h"
#include "support/mission_fixtures.h"
#include "support/scripted_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace velnok {
namespace {

using testing::Bytes;
using testing::GetWord;
using testing::MissionImage;
using testing::MissionImageWithoutErrors;
using testing::PutWord;
using testing::ScriptedPlatform;

// The main window as the File operations see it: it records what they asked of it, and the
// files they told the program of.
class RecordingWindow : public MainWindowOps {
public:
    // Holds the calls in the order they came, so a test can compare the whole sequence and catch a
    // missing, extra or misplaced one.
    std::vector<std::string> calls;
    // The last menu state asked for. Clearing calls does not reset it, so a test that made a
    // mission first can still tell whether a later operation turned the menus off.
    bool menus = false;
    // Filled through the file_used callback that Recorded installs, not through an override of
    // this class.
    std::vector<std::string> remembered;

    void SetMissionMenus(bool enabled) override {
        menus = enabled;
        calls.push_back(enabled ? "menus on" : "menus off");
    }
    void ClearMissionHeader() override { calls.push_back("clear header"); }
    void ShowMissionHeader() override { calls.push_back("show header"); }
    void CloseGroupForm() override { calls.push_back("close groups"); }
};

// Builds the MissionFiles that reports to the given window. The callbacks keep a reference to the
// window, and the result works on the caller's state and platform, so all three must outlive what
// is returned.
MissionFiles Recorded(AppState& st, Platform& platform, RecordingWindow& window) {
    MissionFiles files{st, platform, window};
    files.file_used = [&window](const std::string& path) { window.remembered.push_back(path); };
    // Goes into the same list as the window's own calls, so a check shown unexpectedly breaks any
    // exact comparison of that list.
    files.show_findings = [&window] { window.calls.push_back("show check"); };
    return files;
}

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. A file
// that does not open fails the test and yields empty bytes, so the caller's own comparison still
// runs.
Bytes ReadFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray data = f.readAll();
    return Bytes(data.begin(), data.end());
}

// Creates the file or empties an existing one before writing. The QFile closes when the helper
// returns, so the content is on disk before the operation under test looks at it. A failed ASSERT
// leaves just this helper, not the calling test.
void WriteFile(const QString& path, const Bytes& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Gives each test a new state, platform, window and folder. Nothing carries over between tests,
// but everything carries over between the cases looped through inside one test.
class MissionFilesTest : public ::testing::Test {
protected:
    AppState st;
    ScriptedPlatform platform;
    RecordingWindow window;
    // Declared after the state, platform and window it is built from, because members are
    // initialised in the order of their declaration. Moving it above them would hand Recorded
    // objects that do not exist yet.
    MissionFiles files = Recorded(st, platform, window);
    // The folder and its contents are deleted with the fixture, so tests can leave pipes, links
    // and odd permissions behind.
    QTemporaryDir dir;

    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
    QString QPath(const char* name) const { return dir.filePath(name); }

    // Writes the image to disk and opens it through the dialog route. The name may contain a
    // subfolder, which must exist already, and a test that expects a message must queue its answer
    // before calling this.
    void OpenImage(const Bytes& image, const char* name = "in.XWI") {
        WriteFile(QPath(name), image);
        platform.ChooseFile(Path(name));
        OpenMission(files);
    }
    // Demands exactly one message since the list was last cleared. The size check is fatal so that
    // messages[0] is not touched when the list is empty.
    void ExpectOnlyMessage(const std::string& text, Icon icon = Icon::Critical) {
        ASSERT_EQ(platform.messages.size(), 1u);
        const MessageRequest& m = platform.messages[0];
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.buttons, Buttons::Ok);
        EXPECT_EQ(m.icon, icon);
        EXPECT_EQ(m.title, "VELNOK");
    }
    // A save over `path`, which is no regular file: refused, and `path` left as it was.
    void ExpectSaveRefused(const std::string& path, mode_t type) {
        SCOPED_TRACE(path);
        // The helper runs several times in one test, so messages of the previous path must go
        // before the count is checked.
        platform.messages.clear();
        platform.answers.push_back(Answer::Ok);
        platform.ChooseFile(path);
        EXPECT_FALSE(SaveMission(files));
        ExpectOnlyMessage("Cannot save " + path + ": Not a regular file");
        EXPECT_EQ(st.MissionFileName, "mine.XWI");
        // stat follows links, so for a link to a pipe this looks at the pipe itself. If the save
        // had replaced the target with an ordinary file, the type bits would read S_IFREG instead
        // of the expected type.
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, type) << "replaced by a plain file";
    }
};

// Covers the whole path of a new mission: the state NewMission sets, the Save dialog's request,
// and the written image field by field. The expected numbers are spelled out here instead of being
// taken from WriteMission, so a change in the written layout shows up.
TEST_F(MissionFilesTest, NewThenSaveWritesTheNewMissionImage) {
    NewMission(files);
    EXPECT_TRUE(st.MissionPresent);
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_EQ(st.MissionFileName, "Untitled.XWI");
    EXPECT_EQ(window.calls, (std::vector<std::string>{"clear header", "show header", "menus on"}));
    EXPECT_EQ(st.eject_outcome, 0);
    EXPECT_EQ(st.deathstar_surface, 0);
    EXPECT_EQ(platform.hourglass_depth, 0);

    platform.ChooseFile(Path("new.XWI"));
    ASSERT_TRUE(SaveMission(files));
    const FileDialogRequest& dialog = platform.dialogs.at(0);
    EXPECT_EQ(dialog.kind, FileDialogKind::Save);
    EXPECT_EQ(dialog.title, "Save X-WING Mission File");
    EXPECT_EQ(dialog.filter, "XWI Files (*.XWI)|*.XWI");
    EXPECT_EQ(dialog.flags, 0x2006);
    EXPECT_EQ(dialog.initial_name, "Untitled.XWI");

    const Bytes b = ReadFile(QPath("new.XWI"));
    // The size is 206 bytes before the first group plus one group of 148 bytes: 206 + 148 = 354.
    // There are no objects to add to it.
    ASSERT_EQ(b.size(), 354u);
    // The first five 16-bit words. The second is the mission time, which a new mission sets to 20.
    const std::int16_t header[] = {2, 20, 0, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetWord(b, 2 * i), header[i]);
    EXPECT_TRUE(std::all_of(b.begin() + 10, b.begin() + 202, [](auto c) { return c == 0; }));
    // Byte 202 holds the number of ship groups and byte 204 the number of objects. The groups
    // follow directly at 206.
    EXPECT_EQ(GetWord(b, 202), 1);
    EXPECT_EQ(GetWord(b, 204), 0);
    // Offsets below are relative to the start of the group's record. Its last word is at 0x92,
    // which makes the record 0x94, or 148, bytes long.
    const std::size_t g = 206;
    EXPECT_EQ(std::string(b.begin() + g, b.begin() + g + 16),
              std::string("NoName") + std::string(10, '\0'));
    EXPECT_EQ(GetWord(b, g + 0x32), 1); // X-W
    EXPECT_EQ(GetWord(b, g + 0x38), 1); // one craft
    EXPECT_EQ(GetWord(b, g + 0x82), 1); // flown by the player
    // These four words must be -1 in a new group; a record that was merely zeroed would fail here.
    for (std::size_t ref : {0x40, 0x42, 0x90, 0x92})
        EXPECT_EQ(GetWord(b, g + ref), -1) << ref;
    // Seven consecutive words from 0x72 to 0x7E, of which the first and the last are set.
    const std::int16_t used[] = {1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetWord(b, g + 0x72 + 2 * i), used[i]);

    // Saving renames the mission but it still counts as changed.
    EXPECT_EQ(st.MissionFileName, "new.XWI");
    EXPECT_EQ(MissionCaption(st), "VELNOK - new.XWI");
    EXPECT_TRUE(st.ModifiedFlag);
}

// Save writes the mission as it holds it, after a window has committed what its boxes hold.
TEST_F(MissionFilesTest, SaveWritesTheMissionTimeOnceTheWindowHasCommittedIt) {
    // The values take in zero, a negative number and the largest 16-bit value. All of them differ
    // from a new mission's 20, so each pass makes the committer record a step.
    for (const std::int16_t time : {45, 0, 7, 32767, -5}) {
        SCOPED_TRACE(time);
        NewMission(files);
        // Plays an edit box whose value has not reached the mission yet. SaveMission must run the
        // committers before it writes, or the file would still hold 20. Comparing first keeps an
        // unchanged box from adding an empty step to the history.
        const int box = st.Journal().AddCommitter([this, time] {
            if (st.time_limit != time) {
                st.time_limit = time;
                st.Journal().Record("Mission Time");
            }
        });
        platform.ChooseFile(Path("time.XWI"));
        ASSERT_TRUE(SaveMission(files));
        // The committer is removed before the next pass, where it would otherwise still be called
        // and put its old time into the next mission.
        st.Journal().RemoveCommitter(box);
        // The mission time is the second word of the file, at byte offset 2. Reading it as a
        // signed word lets -5 come back as -5.
        EXPECT_EQ(GetWord(ReadFile(QPath("time.XWI")), 2), time);
        EXPECT_EQ(st.Journal().UndoLabel(), time == 20 ? "" : "Mission Time");
    }
}

// Parsing skips leading white space, takes an optional sign and then digits up to the first other
// character. No digit right after the sign gives 0, as for a lone minus or a minus followed by a
// space. Results are clamped to the 16-bit range instead of wrapping, so -40000 becomes -32768 and
// 32768 becomes 32767.
TEST(LeadingNumber16, ValuesWhatTheTextBeginsWith) {
    EXPECT_EQ(LeadingNumber16("12"), 12);
    EXPECT_EQ(LeadingNumber16("  3 4"), 3);
    EXPECT_EQ(LeadingNumber16("+8"), 8);
    EXPECT_EQ(LeadingNumber16("-"), 0);
    EXPECT_EQ(LeadingNumber16("-40000"), -32768);
    // Thirty digits exceed any built-in integer type, so the clamping has to work even where the
    // number itself cannot be held.
    EXPECT_EQ(LeadingNumber16("123456789012345678901234567890"), 32767);
    // The same start as every box's number, the decimals left out.
    EXPECT_EQ(LeadingNumber16("\t7"), 7);
    EXPECT_EQ(LeadingNumber16("- 3"), 0);
    // Reading stops at the decimal point, so fractions are cut off and not rounded: 12.7 gives 12
    // and -5.9 gives -5.
    EXPECT_EQ(LeadingNumber16("12.7"), 12);
    EXPECT_EQ(LeadingNumber16("-5.9"), -5);
    EXPECT_EQ(LeadingNumber16("32768"), 32767);
}

// Opening discards unsaved changes without asking: the flag is set beforehand and yet no message
// appears. The question to the user belongs to SaveChangesPrompt, which a caller has to run first.
TEST_F(MissionFilesTest, OpenReadsAMissionAndShowsIt) {
    st.ModifiedFlag = true;
    // Three ship groups and two objects, different counts so that swapping them would be noticed.
    // The lower-case extension must survive in MissionFileName.
    OpenImage(MissionImage(3, 2), "battle.xwi");
    const FileDialogRequest& dialog = platform.dialogs.at(0);
    EXPECT_EQ(dialog.kind, FileDialogKind::Open);
    EXPECT_EQ(dialog.title, "Open X-WING Mission File");
    EXPECT_EQ(dialog.filter, "XWI Files (*.XWI)|*.XWI|All Files (*.*)|*.*");
    EXPECT_EQ(dialog.flags, 0x1805);

    EXPECT_TRUE(st.MissionPresent);
    EXPECT_FALSE(st.ModifiedFlag);
    EXPECT_EQ(st.MissionFileName, "battle.xwi");
    EXPECT_EQ(st.ShipCount, 3);
    EXPECT_EQ(st.ObjectCount, 2);
    // The group form closes before the new mission's header is shown, and the menus come on last.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"close groups", "show header", "menus on"}));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.hourglass_depth, 0);
}

// A file that can be read but is no mission costs the user the mission that was open: state, name,
// counts and menus all end up empty. This differs from a file that cannot be read, which leaves
// the old mission in place.
TEST_F(MissionFilesTest, OpenRefusesWhatIsNotAMission) {
    struct Case {
        const char* what;
        Bytes image;
    };
    // The 17-group image really contains 17 groups, so it is refused for its count and not because
    // the data runs out. The format1 and none images are whole ones with a single word changed
    // afterwards.
    Bytes format1 = MissionImage(2, 0), none = MissionImage(1, 0), many = MissionImage(17, 1);
    PutWord(format1, 0, 1);
    PutWord(none, 202, 0);
    const Bytes whole = MissionImage(2, 2);
    // The early end is one byte short of a whole image, the smallest cut there can be, so a reader
    // that checks the length only roughly would let it through.
    const Case cases[] = {{"first word 1", format1},
                          {"no ShipGroups", none},
                          {"17 ShipGroups", many},
                          {"ends early", Bytes(whole.begin(), whole.end() - 1)},
                          {"empty file", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an open mission with the menus on. Otherwise the checks for an
        // emptied state would pass without the refusal having done anything.
        NewMission(files);
        platform.messages.clear();
        window.calls.clear();
        platform.answers.push_back(Answer::Ok);
        OpenImage(c.image);
        ExpectOnlyMessage("File is not an X-Wing *.XWI file!");
        EXPECT_FALSE(st.MissionPresent);
        EXPECT_FALSE(st.ModifiedFlag);
        EXPECT_EQ(st.MissionFileName, "");
        EXPECT_EQ(st.ShipCount, 0);
        EXPECT_EQ(st.ObjectCount, 0);
        EXPECT_FALSE(window.menus);
        EXPECT_EQ(window.calls.back(), "clear header");
        EXPECT_EQ(platform.hourglass_depth, 0);
    }
}

// Nothing may be discarded until the new file's bytes are in hand. The window's call list is
// cleared once and checked at the very end, so it covers the cancelled dialog, the failed dialog
// and both unreadable paths together.
TEST_F(MissionFilesTest, CancelledOrFailedOpenKeepsTheMission) {
    NewMission(files);
    window.calls.clear();
    platform.CancelFileDialog();
    OpenMission(files);
    EXPECT_TRUE(platform.messages.empty());

    // The dialog itself fails here, with a text of its own. That text must reach the user
    // unchanged, while a plain cancel stays silent.
    platform.files.push_back({1234, {}, {}, "The dialog failed."});
    platform.answers.push_back(Answer::Ok);
    OpenMission(files);
    ExpectOnlyMessage("The dialog failed.");

    // A file that cannot be read is reported before anything is discarded.
    for (const char* name : {"missing.XWI", "."}) {
        platform.messages.clear();
        platform.answers.push_back(Answer::Ok);
        platform.ChooseFile(Path(name));
        OpenMission(files);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
        EXPECT_EQ(platform.messages[0].title, "VELNOK");
        EXPECT_NE(platform.messages[0].text.find(name), std::string::npos);
    }
    EXPECT_TRUE(window.calls.empty());
    EXPECT_TRUE(st.MissionPresent);
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_EQ(st.MissionFileName, "Untitled.XWI");
    EXPECT_EQ(st.ShipCount, 1);
}

// A file named without the dialog (on the command line, dropped, from the recent list) is
// opened just as the dialog's choice is: the same messages, window calls and mission.
TEST(OpenMissionFile, OpensAFileAsOpenDoesWithTheDialogsChoice) {
    QTemporaryDir dir;
    Bytes refused = MissionImage(2, 0);
    PutWord(refused, 0, 1);
    WriteFile(dir.filePath("good.xwi"), MissionImage(3, 1));
    WriteFile(dir.filePath("bad.XWI"), refused);
    const std::pair<const char*, OpenResult> cases[] = {{"good.xwi", OpenResult::Opened},
                                                        {"bad.XWI", OpenResult::Refused},
                                                        {"gone.XWI", OpenResult::Unreadable}};
    for (const auto& [name, result] : cases) {
        SCOPED_TRACE(name);
        const std::string path = dir.filePath(name).toStdString();
        // Bundles everything one run needs, declared inside the loop so that each file starts with
        // two untouched runs. The window stands before files because the callbacks refer to it.
        struct Run {
            AppState st;
            ScriptedPlatform platform;
            RecordingWindow window;
            MissionFiles files = Recorded(st, platform, window);
        } by_dialog, by_path;
        // Both runs begin with a new mission and a queued answer, so whatever differs afterwards
        // comes from the route taken. For good.xwi the answer is simply not needed.
        for (Run* run : {&by_dialog, &by_path}) {
            NewMission(run->files);
            run->window.calls.clear();
            run->platform.answers.push_back(Answer::Ok);
        }
        by_dialog.platform.ChooseFile(path);
        OpenMission(by_dialog.files);
        EXPECT_EQ(OpenMissionFile(by_path.files, path), result);

        ASSERT_EQ(by_path.platform.messages.size(), by_dialog.platform.messages.size());
        for (std::size_t n = 0; n < by_path.platform.messages.size(); ++n)
            EXPECT_EQ(by_path.platform.messages[n].text, by_dialog.platform.messages[n].text);
        EXPECT_EQ(by_path.window.calls, by_dialog.window.calls);
        EXPECT_EQ(by_path.st.MissionPresent, by_dialog.st.MissionPresent);
        EXPECT_EQ(by_path.st.ModifiedFlag, by_dialog.st.ModifiedFlag);
        EXPECT_EQ(by_path.st.MissionFileName, by_dialog.st.MissionFileName);
        // Compares the two missions as the bytes they would be saved as, which covers fields this
        // test does not name. After a refusal both sides are the emptied mission.
        EXPECT_EQ(WriteMission(by_path.st), WriteMission(by_dialog.st));
        EXPECT_EQ(by_path.platform.hourglass_depth, 0);
        const bool opened = result == OpenResult::Opened;
        // A path is remembered, and its folder taken over, for an opened mission alone. A refused
        // or missing file leaves the remembered list and the folder empty.
        EXPECT_EQ(by_path.window.remembered,
                  opened ? std::vector{path} : std::vector<std::string>{});
        // The next dialog starts beside the mission that was opened.
        EXPECT_EQ(by_path.files.folder, opened ? dir.path().toStdString() : "");
    }
}

// The window hears of every file a mission was opened from or saved to, and of no other.
TEST_F(MissionFilesTest, OpenAndSaveTellTheWindowTheFileTheyUsed) {
    OpenImage(testing::MissionImageWithoutErrors(1, 0), "a.XWI");
    platform.ChooseFile(Path("b.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_EQ(window.remembered, (std::vector{Path("a.XWI"), Path("b.XWI")}));

    // Four attempts that use no file follow: a save into a missing folder, a cancelled save, a
    // cancelled open and an open of ten bytes that are no mission. The list must stay at the two
    // entries checked above.
    platform.answers.push_back(Answer::Ok);
    platform.ChooseFile(Path("no-such-folder/c.XWI"));
    EXPECT_FALSE(SaveMission(files));
    platform.CancelFileDialog();
    EXPECT_FALSE(SaveMission(files));
    platform.CancelFileDialog();
    OpenMission(files);
    platform.answers.push_back(Answer::Ok);
    OpenImage(Bytes(10, 0), "junk.XWI");
    EXPECT_EQ(window.remembered.size(), 2u);
}

// The player check runs before the Save dialog appears, so a mission that cannot be saved never
// gets as far as asking for a name. A group counts as the player's when player_craft is above
// zero: {1, 0, 3} has two such groups, {0, -1, 0} has none.
TEST_F(MissionFilesTest, SaveNeedsExactlyOnePlayerGroup) {
    OpenImage(MissionImage(3, 0, /*player=*/2));
    struct Case {
        std::int16_t players[3];
        const char* message;
    } cases[] = {
        {{0, 0, 0}, "No ship group selected for player !"},
        {{0, -1, 0}, "No ship group selected for player !"}, // a negative mark is no player
        {{1, 0, 3}, "More than one ship group selected for player !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        platform.messages.clear();
        // ShipGroups is indexed from 1, the case's array from 0, hence the n - 1.
        for (int n = 1; n <= 3; ++n)
            st.ShipGroups[n].player_craft = c.players[n - 1];
        platform.answers.push_back(Answer::Ok);
        EXPECT_FALSE(SaveMission(files));
        ExpectOnlyMessage(c.message);
    }
    EXPECT_EQ(platform.dialogs.size(), 1u); // only the Open dialog was ever shown
}

// The old file has 1000 bytes and the new mission 354. A save that wrote over the start of the old
// file without cutting it off would leave 646 stale bytes at the end.
TEST_F(MissionFilesTest, SaveReplacesALongerFileWhole) {
    WriteFile(QPath("old.XWI"), Bytes(1000, 0x55));
    NewMission(files);
    platform.ChooseFile(Path("old.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_EQ(ReadFile(QPath("old.XWI")).size(), 354u);
}

// A path in a missing folder and a path that is itself a folder make the save fail in different
// ways. Both must leave the mission's name alone and put the hourglass back, since failing paths
// easily skip such clean-up.
TEST_F(MissionFilesTest, FailedSaveReportsAndChangesNothing) {
    OpenImage(MissionImageWithoutErrors(1, 0), "mine.XWI");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    for (const char* name : {"no/such/folder/a.XWI", "folder"}) {
        SCOPED_TRACE(name);
        platform.messages.clear();
        platform.answers.push_back(Answer::Ok);
        platform.ChooseFile(Path(name));
        EXPECT_FALSE(SaveMission(files));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
        EXPECT_EQ(platform.messages[0].title, "VELNOK");
        EXPECT_NE(platform.messages[0].text.find("Cannot save"), std::string::npos);
        EXPECT_EQ(st.MissionFileName, "mine.XWI");
        EXPECT_EQ(platform.hourglass_depth, 0);
    }
}

// A disk that fills up while the file is written, for root too: the file size limit, in a
// child process so that the tests themselves are not limited.
TEST_F(MissionFilesTest, SaveOverTheFileSizeLimitIsReportedAndLeavesTheOldFile) {
    // Both writes exceed the limit of 100 bytes set below: the backup needs 1000 bytes and the
    // mission 354. That is why two messages are expected, and why two answers are queued.
    const Bytes old(1000, 0x55);
    WriteFile(QPath("full.XWI"), old);
    NewMission(files);
    // The statement runs in a child process, so changes to the platform and the state there are
    // invisible to the parent. The child therefore prints its results to stderr, where the pattern
    // checks them. Only the soft limit is lowered, so the old one can be set again before
    // printing, which might itself go to a file.
    EXPECT_EXIT(
        {
            IgnoreFileSizeSignal(); // as the program does at start-up
            rlimit saved{};
            getrlimit(RLIMIT_FSIZE, &saved);
            rlimit tight = saved;
            tight.rlim_cur = 100;
            setrlimit(RLIMIT_FSIZE, &tight);
            platform.answers.push_back(Answer::Ok);
            platform.answers.push_back(Answer::Ok);
            platform.ChooseFile(Path("full.XWI"));
            const bool saved_ok = SaveMission(files);
            setrlimit(RLIMIT_FSIZE, &saved);
            // The backup of the old file fails first, then the save itself.
            std::fprintf(stderr, "saved %d, %zu messages: %s\n", saved_ok, platform.messages.size(),
                         platform.messages.empty() ? "" : platform.messages.back().text.c_str());
            std::fprintf(stderr, "named %s\n", st.MissionFileName.c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "saved 0, 2 messages: Cannot save [^\n]*/full\\.XWI: File too large\nnamed Untitled\\.XWI");
    // The files on disk are shared with the child, so the parent can judge them. The old content
    // must be whole, and the folder must hold neither a half-written new file nor a partial
    // backup.
    EXPECT_EQ(ReadFile(QPath("full.XWI")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"full.XWI"});
}

// Lets a program that waits in open() for a writer of `pipe` go after a few seconds, so that a
// test of it fails instead of hanging; says whether it had to.
class PipeRelease {
public:
    // The thread sleeps for up to three seconds and ends at once if Stop comes first. After that
    // it tries every 50 ms to open the pipe for writing. With O_NONBLOCK that open fails while
    // nobody has the pipe open for reading, and it succeeds once a reader waits in open(), which
    // also wakes that reader.
    explicit PipeRelease(const std::string& pipe)
        : thread_([this, pipe] {
              std::unique_lock lock(mutex_);
              // The wait takes the predicate so that a Stop made before the thread got this far is
              // not missed, and a stray wake-up does not count as one.
              if (done_changed_.wait_for(lock, std::chrono::seconds(3), [&] { return done_; }))
                  return;
              // Keeps trying after the first success, because the program may block on the same
              // pipe more than once, for example through a link to it.
              while (!done_) {
                  const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      released_ = true;
                      ::close(fd);
                  }
                  // Waiting on the condition gives up the mutex, which Stop needs in order to set
                  // done_. A plain sleep with the lock held would delay Stop. An early wake-up
                  // merely means one more try.
                  done_changed_.wait_for(lock, std::chrono::milliseconds(50));
              }
          }) {}
    // Joins the thread when a test leaves early through a failed ASSERT. Destroying a std::thread
    // that is still joinable would end the whole test program.
    ~PipeRelease() { Stop(); }
    // True when the program had to be let go.
    bool Stop() {
        {
            // The flag is set under the mutex so the thread cannot check it, find it false and
            // then sleep through the notification. The lock is released before the join, because
            // the thread must take it again to finish.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
        // Read after the join, so the answer is final. Calling Stop a second time, as the
        // destructor does, skips the join and returns the same answer.
        return released_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_changed_;
    bool done_ = false;
    std::atomic<bool> released_ = false;
    // Declared last so that the mutex, the condition and both flags exist before the thread starts
    // using them.
    std::thread thread_;
};

// Opening a pipe for reading normally waits until someone opens it for writing, which would freeze
// the program. The test reaches the pipe both directly and through a link, and adds a character
// device and a folder; the folder gets a reason of its own.
TEST_F(MissionFilesTest, OpenRefusesWhatIsNotARegularFileWithoutWaiting) {
    const std::string pipe = Path("pipe.XWI");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(pipe.c_str(), Path("to-pipe.XWI").c_str()), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.XWI"));
    const std::pair<std::string, std::string> cases[] = {
        {pipe, "Not a regular file"},
        {Path("to-pipe.XWI"), "Not a regular file"},
        {"/dev/null", "Not a regular file"},
        {Path("folder.XWI"), "Is a directory"},
    };
    NewMission(files);
    window.calls.clear();
    // One helper serves all the cases, since the link leads to the same pipe. It is started just
    // before the loop because its three seconds run from here.
    PipeRelease release(pipe);
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        platform.messages.clear();
        platform.answers.push_back(Answer::Ok);
        platform.ChooseFile(path);
        OpenMission(files);
        ExpectOnlyMessage("Cannot read " + path + ": " + reason);
    }
    // False means the helper never found a reader waiting. If an open had blocked, the helper
    // would have freed it and the test would fail here instead of hanging.
    EXPECT_FALSE(release.Stop()) << "the program waited in open() for a writer of the pipe";
    EXPECT_TRUE(window.calls.empty());
    EXPECT_TRUE(st.MissionPresent);
    EXPECT_EQ(st.MissionFileName, "Untitled.XWI");
    struct stat info {};
    // The pipe must still be a pipe, so the refused open has not replaced it.
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// The check for a regular file applies to what a link leads to, not to the link itself. The
// mission goes by the link's name, which is the one the user chose.
TEST_F(MissionFilesTest, OpenFollowsALinkToAMission) {
    WriteFile(QPath("real.XWI"), MissionImage(2, 1));
    ASSERT_EQ(::symlink(Path("real.XWI").c_str(), Path("link.XWI").c_str()), 0);
    platform.ChooseFile(Path("link.XWI"));
    OpenMission(files);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(st.MissionPresent);
    EXPECT_EQ(st.MissionFileName, "link.XWI");
    EXPECT_EQ(st.ShipCount, 2);
}

// Saving must refuse a pipe under its own name and through a link. ExpectSaveRefused then confirms
// that the pipe is still in place, as a save that renames a new file over the old would otherwise
// remove it.
TEST_F(MissionFilesTest, SaveRefusesAPipe) {
    OpenImage(MissionImageWithoutErrors(1, 0), "mine.XWI");
    const std::string pipe = Path("pipe.XWI");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(pipe.c_str(), Path("to-pipe.XWI").c_str()), 0);
    ExpectSaveRefused(pipe, S_IFIFO);
    ExpectSaveRefused(Path("to-pipe.XWI"), S_IFIFO);
}

TEST_F(MissionFilesTest, SaveRefusesADevice) {
    OpenImage(MissionImageWithoutErrors(1, 0), "mine.XWI");
    // A device of its own, so that a save that does replace it harms nothing of the machine's.
    const std::string device = Path("null.XWI");
    // Making a device node normally takes special rights, so an ordinary user's run skips this
    // test instead of failing it.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "this machine lets no one here make a device node";
    ExpectSaveRefused(device, S_IFCHR);
}

// The link must stay a link while the file behind it gets the new content. A rename onto the
// link's own name would instead turn the link into a file and leave real.XWI with its old 1000
// bytes.
TEST_F(MissionFilesTest, SaveThroughALinkReplacesTheFileItNames) {
    WriteFile(QPath("real.XWI"), Bytes(1000, 0x55));
    // The target is relative and therefore counts from the folder the link is in, not from the
    // folder the tests run in.
    ASSERT_EQ(::symlink("real.XWI", Path("link.XWI").c_str()), 0);
    NewMission(files);
    platform.ChooseFile(Path("link.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_EQ(ReadFile(QPath("real.XWI")), WriteMission(st));
    EXPECT_TRUE(QFileInfo(QPath("link.XWI")).isSymLink());
    EXPECT_EQ(st.MissionFileName, "link.XWI");
}

// The dialogs are numbered in the order shown: 0 is the open of T1, 1 the save as T2, 2 and 3 the
// cancelled ones. Each request reflects the file used before it, so the first save is offered T1
// in A, and both later dialogs T2 in B.
TEST_F(MissionFilesTest, DialogsStartInTheFolderOfTheFileLastChosen) {
    QDir(dir.path()).mkpath("A");
    QDir(dir.path()).mkpath("B");
    OpenImage(MissionImageWithoutErrors(1, 0), "A/T1.XWI");
    EXPECT_EQ(platform.dialogs.at(0).folder, "") << "before any file was chosen";

    platform.ChooseFile(Path("B/T2.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_EQ(platform.dialogs.at(1).folder, Path("A"));
    EXPECT_EQ(platform.dialogs.at(1).initial_name, "T1.XWI");

    platform.CancelFileDialog();
    OpenMission(files);
    platform.CancelFileDialog();
    EXPECT_FALSE(SaveMission(files));
    // The second of the cancelled dialogs gets the same folder and name as the first, so a cancel
    // does not clear what was remembered.
    for (std::size_t n : {2u, 3u}) {
        EXPECT_EQ(platform.dialogs.at(n).folder, Path("B")) << n;
        EXPECT_EQ(platform.dialogs.at(n).initial_name, "T2.XWI") << n;
    }
}

TEST(BackupPath, IsTheNameWithBAK) {
    EXPECT_EQ(BackupPath("/m/T1.XWI"), "/m/T1.BAK");
    EXPECT_EQ(BackupPath("/m/t1.xwi"), "/m/t1.BAK");
    EXPECT_EQ(BackupPath("/m/a.b.XWI"), "/m/a.b.BAK");
    EXPECT_EQ(BackupPath("/m/NOEXT"), "/m/NOEXT.BAK");
    EXPECT_EQ(BackupPath("/m/OLD.BAK"), "/m/OLD.BAK.BAK");
}

// The first save over a file in a run keeps its old content beside it; later saves in the same
// run leave that backup alone, and the next run keeps a new one.
TEST_F(MissionFilesTest, TheFirstSaveOverAFileKeepsItsOldContentAsBackup) {
    const Bytes original = testing::MissionImageWithoutErrors(1, 0);
    WriteFile(QPath("T1.XWI"), original);
    platform.ChooseFile(Path("T1.XWI"));
    OpenMission(files);
    ASSERT_TRUE(st.MissionPresent);
    // Each save changes the craft count first, so the original, the first save and the second save
    // all differ. A backup made at the wrong moment would then not equal the original.
    st.ShipGroups[1].craft_count = 3;
    platform.ChooseFile(Path("T1.XWI"));
    ASSERT_TRUE(SaveMission(files));
    const Bytes first_save = ReadFile(QPath("T1.XWI"));
    EXPECT_EQ(ReadFile(QPath("T1.BAK")), original);
    st.ShipGroups[1].craft_count = 4;
    platform.ChooseFile(Path("T1.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_EQ(ReadFile(QPath("T1.BAK")), original);

    // A second MissionFiles has no memory of earlier backups, just as after a restart. Its save
    // finds the file as the previous save left it, with a craft count of 4, and that replaces the
    // original in T1.BAK.
    MissionFiles next_run{st, platform, window};
    platform.ChooseFile(Path("T1.XWI"));
    ASSERT_TRUE(SaveMission(next_run));
    EXPECT_NE(ReadFile(QPath("T1.BAK")), original);
    EXPECT_TRUE(platform.messages.empty());

    platform.ChooseFile(Path("NEW.XWI")); // a new file has nothing to keep
    ASSERT_TRUE(SaveMission(files));
    EXPECT_FALSE(QFile::exists(QPath("NEW.BAK")));
    (void)first_save;
}

// A missing backup does not stop the save, and SaveMission still returns true. A briefing that
// cannot be written is treated more strictly and makes it return false.
TEST_F(MissionFilesTest, ABackupThatCannotBeWrittenIsReportedAndTheSaveGoesOn) {
    WriteFile(QPath("T2.XWI"), testing::MissionImage(1, 0));
    ASSERT_TRUE(QDir(dir.path()).mkdir("T2.BAK")); // a folder where the backup would go
    NewMission(files);
    platform.answers.push_back(Answer::Ok);
    platform.ChooseFile(Path("T2.XWI"));
    EXPECT_TRUE(SaveMission(files));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
    // rfind with position 0 tests whether the text begins with this prefix. The reason after it is
    // left open here.
    EXPECT_EQ(platform.messages[0].text.rfind(
                  "Cannot keep the old " + Path("T2.XWI") + " as " + Path("T2.BAK") + ": ", 0),
              0u);
    EXPECT_EQ(ReadFile(QPath("T2.XWI")), WriteMission(st));
}

// The backup takes the place of whatever entry stands at NAME.BAK, or leaves it and says so;
// it never writes through a link or into a file that other names share, and the save of the
// mission goes on either way.
TEST_F(MissionFilesTest, TheBackupReplacesTheEntryAtItsNameAndNeverWritesThroughIt) {
    const Bytes original = MissionImageWithoutErrors(1, 0);
    const Bytes outside(7, 0x77);
    struct Case {
        const char* what;
        // Puts an entry at the backup's name. The other path lies beside it and serves as the
        // target that must stay untouched; the pipe and folder cases do not use it.
        std::function<void(const std::string& bak, const std::string& other)> plant;
        const char* reason; // empty: the backup is made
        mode_t left;        // what stands at NAME.BAK when the backup is refused
    } cases[] = {
        {"a link to a file elsewhere",
         [&](const std::string& bak, const std::string& other) {
             WriteFile(QString::fromStdString(other), outside);
             ASSERT_EQ(::symlink(other.c_str(), bak.c_str()), 0);
         },
         "", 0},
        {"a link to nothing yet",
         [](const std::string& bak, const std::string& other) {
             ASSERT_EQ(::symlink(other.c_str(), bak.c_str()), 0);
         },
         "", 0},
        {"a link to a folder",
         [](const std::string& bak, const std::string& other) {
             ASSERT_TRUE(QDir().mkdir(QString::fromStdString(other)));
             ASSERT_EQ(::symlink(other.c_str(), bak.c_str()), 0);
         },
         "", 0},
        {"a file with a second name",
         [&](const std::string& bak, const std::string& other) {
             WriteFile(QString::fromStdString(other), outside);
             ASSERT_EQ(::link(other.c_str(), bak.c_str()), 0);
         },
         "", 0},
        {"a pipe",
         [](const std::string& bak, const std::string&) {
             ASSERT_EQ(::mkfifo(bak.c_str(), 0600), 0);
         },
         "Not a regular file", S_IFIFO},
        {"a folder, which the rename of the new file refuses",
         [](const std::string& bak, const std::string&) {
             ASSERT_TRUE(QDir().mkdir(QString::fromStdString(bak)));
         },
         "Is a directory", S_IFDIR},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sub = QString::number(++n);
        ASSERT_TRUE(QDir(dir.path()).mkdir(sub));
        // The temporary string behind qPrintable lives until the end of the statement. That is
        // long enough, because Path returns a string of its own.
        const std::string mission = Path(qPrintable(sub + "/T.XWI"));
        const std::string bak = Path(qPrintable(sub + "/T.BAK"));
        const std::string other = Path(qPrintable(sub + "/elsewhere"));
        WriteFile(QString::fromStdString(mission), original);
        c.plant(bak, other);
        platform.messages.clear();
        // A new run for each case, so that its save is the first over this file and has to make a
        // backup.
        MissionFiles run{st, platform, window};
        platform.ChooseFile(mission);
        OpenMission(run);
        // Makes the saved mission differ from the file's old content. Without a change, a backup
        // holding the new bytes would look the same as one holding the old.
        st.ShipGroups[1].craft_count = 3;
        if (*c.reason)
            platform.answers.push_back(Answer::Ok);
        platform.ChooseFile(mission);
        EXPECT_TRUE(SaveMission(run));
        EXPECT_EQ(ReadFile(QString::fromStdString(mission)), WriteMission(st));
        struct stat info {};
        // lstat looks at the entry itself. With stat, a link left standing to an ordinary file
        // would pass as the regular file expected below.
        ASSERT_EQ(::lstat(bak.c_str(), &info), 0);
        if (*c.reason) {
            ExpectOnlyMessage("Cannot keep the old " + mission + " as " + bak + ": " + c.reason);
            EXPECT_EQ(info.st_mode & S_IFMT, c.left);
        } else {
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_TRUE(S_ISREG(info.st_mode)) << "the link is still there";
            EXPECT_EQ(ReadFile(QString::fromStdString(bak)), original);
        }
        // What was planted at the other path decides the check: a file must keep its seven bytes,
        // a folder must stay empty, and a path that did not exist must still not exist. A backup
        // written through the link or the second name would break one of these.
        const QFileInfo elsewhere(QString::fromStdString(other));
        if (elsewhere.isFile())
            EXPECT_EQ(ReadFile(elsewhere.filePath()), outside);
        else if (elsewhere.isDir())
            EXPECT_TRUE(QDir(elsewhere.filePath()).isEmpty());
        else
            EXPECT_FALSE(elsewhere.exists()) << "the link's target was made";
        // Only the mission and the backup: no new file is left behind.
        EXPECT_LE(QDir(QPath(qPrintable(sub)))
                      .entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::System)
                      .size(),
                  3);
    }
}

// A backup is no more readable than its mission, whatever stood at its name before.
TEST_F(MissionFilesTest, TheBackupTakesItsMissionsPermissions) {
    // The last two cases have an older backup with other permissions. For 0600 over 0644 the old,
    // wider mode must not survive, or others could read the content of a private mission. For 0644
    // over 0600 the mission's mode applies just the same.
    const struct {
        mode_t mission;
        mode_t old_backup; // 0: none
    } cases[] = {{0600, 0}, {0640, 0}, {0644, 0}, {0600, 0644}, {0644, 0600}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::oct << c.mission << " over " << c.old_backup);
        const std::string mission = Path(qPrintable(QString("P%1.XWI").arg(++n)));
        const std::string bak = BackupPath(mission);
        WriteFile(QString::fromStdString(mission), MissionImageWithoutErrors(1, 0));
        // The mode given to a new file depends on the process's umask, so it is set explicitly
        // here.
        ASSERT_EQ(::chmod(mission.c_str(), c.mission), 0);
        if (c.old_backup) {
            WriteFile(QString::fromStdString(bak), Bytes(3, 1));
            ASSERT_EQ(::chmod(bak.c_str(), c.old_backup), 0);
        }
        MissionFiles run{st, platform, window};
        platform.ChooseFile(mission);
        OpenMission(run);
        platform.ChooseFile(mission);
        ASSERT_TRUE(SaveMission(run));
        struct stat info {};
        ASSERT_EQ(::stat(bak.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.mission);
    }
    EXPECT_TRUE(platform.messages.empty());
}

// Open and New start a new history; a save tells the listeners.
TEST_F(MissionFilesTest, OpenNewAndSaveTellTheEditHistory) {
    std::vector<JournalChange> told;
    // Collects the announcements in order. The end of the test needs Undone to be the latest one,
    // while Saved may stand anywhere in the list.
    st.Journal().AddListener([&](JournalChange c) { told.push_back(c); });
    NewMission(files);
    st.time_limit = 5;
    st.Journal().Record("Mission Time");
    platform.ChooseFile(Path("A.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_TRUE(st.Journal().CanUndo()); // the history stays after a save
    WriteFile(QPath("B.XWI"), testing::MissionImage(2, 1));
    platform.ChooseFile(Path("B.XWI"));
    OpenMission(files);
    EXPECT_FALSE(st.Journal().CanUndo());
    // The one change made after opening, so a single Undo must lead back to the exact bytes of
    // B.XWI.
    st.ShipGroups[2].craft_count = 5;
    st.Journal().Record("Edit ShipGroup 2");
    st.Journal().Undo();
    EXPECT_EQ(WriteMission(st), testing::MissionImage(2, 1)); // undo goes back to the file
    EXPECT_EQ(told.back(), JournalChange::Undone);
    EXPECT_NE(std::find(told.begin(), told.end(), JournalChange::Saved), told.end());
}

// The result tells the caller whether it may go on and discard the mission. Yes goes on only if
// the save succeeds, No goes on without saving, and Cancel stops.
TEST_F(MissionFilesTest, SaveChangesPromptAsksAndFollowsTheAnswer) {
    NewMission(files);
    struct Case {
        Answer answer;
        bool choose_file;
        bool result;
        bool written;
    } cases[] = {
        {Answer::Yes, true, true, true},    // Yes saves first
        {Answer::Yes, false, false, false}, // ...and a cancelled Save dialog stops
        {Answer::No, false, true, false},
        {Answer::Cancel, false, false, false}, // also what Esc gives
    };
    for (const auto& c : cases) {
        // Removes what an earlier case wrote, so the file's existence afterwards speaks for this
        // case alone.
        QFile::remove(QPath("prompt.XWI"));
        platform.messages.clear();
        platform.answers.push_back(c.answer);
        if (c.choose_file)
            platform.ChooseFile(Path("prompt.XWI"));
        else if (c.answer == Answer::Yes)
            platform.CancelFileDialog();
        EXPECT_EQ(SaveChangesPrompt(files), c.result);
        EXPECT_EQ(QFile::exists(QPath("prompt.XWI")), c.written);
        ASSERT_EQ(platform.messages.size(), 1u);
        const MessageRequest& m = platform.messages[0];
        EXPECT_EQ(m.buttons, Buttons::YesNoCancel);
        EXPECT_EQ(m.icon, Icon::Question);
        EXPECT_EQ(m.default_button, 1);
        EXPECT_EQ(m.title, "VELNOK");
        // The Yes case has saved the mission as prompt.XWI and thereby renamed it. Putting the
        // name back lets the next case expect the same question again. The message was recorded
        // before this line, so it is not affected.
        st.MissionFileName = "Untitled.XWI";
        EXPECT_EQ(m.text, "Save changes to 'Untitled.XWI' ?");
    }
}

// Separates what belongs to the mission from what outlives it. Groups, objects, briefing, name and
// flags go, while the mission time, the completion texts and the ship clipboard keep their values.
// NewMission has to set such header fields itself, as its time of 20 shows.
TEST(ResetMission, EmptiesTheMissionButKeepsHeaderAndClipboards) {
    AppState st;
    st.MissionPresent = st.ModifiedFlag = st.SwapMode = true;
    st.MissionFileName = "x.XWI";
    st.ShipCount = 4;
    st.ShipGroups.Recreate(4);
    st.ShipGroups[1].side = 2;
    st.ObjectCount = 2;
    st.time_limit = 33;
    SetFieldText(st.completion_text[1], "kept");
    st.ShipClipboardFull = true;
    st.ShipClipboard.side = 3;
    st.MissionBriefing = testing::CrowdedBriefing();
    ResetMission(st);
    EXPECT_FALSE(st.MissionPresent || st.ModifiedFlag || st.SwapMode);
    EXPECT_FALSE(st.MissionBriefing); // Clear leaves no briefing behind
    EXPECT_EQ(st.MissionFileName, "");
    EXPECT_EQ(st.ShipCount, 0);
    EXPECT_EQ(st.ObjectCount, 0);
    // The array shrinks from four groups to one blank group, although ShipCount is 0. Code that
    // walks the groups has to go by ShipCount and not by the size of the array.
    EXPECT_EQ(st.ShipGroups.upper(), 1);
    EXPECT_EQ(st.ShipGroups[1], ShipGroup{});
    EXPECT_EQ(st.time_limit, 33);
    EXPECT_EQ(FieldText(st.completion_text[1]), "kept");
    EXPECT_TRUE(st.ShipClipboardFull);
    EXPECT_EQ(st.ShipClipboard.side, 3);
}

// ---- The briefing beside the mission ----

Bytes GoodBriefing() {
    // The fixture's unchanged default, a briefing that ReadBriefing accepts without error. Tests
    // compare files against these bytes.
    return testing::BriefingBytes(testing::BrfSpec{});
}

// Its first page's events reach far beyond the end of the file.
Bytes DamagedBriefing() {
    testing::BrfSpec s;
    s.pages[0].events_length = 20000;
    return testing::BriefingBytes(s);
}

// Reads bytes that are expected to be good. Should the read fail, the EXPECT reports it and an
// empty briefing is returned, so the caller does not reach into a missing value.
Briefing BriefingOf(const Bytes& bytes) {
    auto read = ReadBriefing(bytes);
    EXPECT_EQ(read.error, "");
    return read.briefing.value_or(Briefing{});
}

// Gives the permission bits alone, without the file type. It follows links, so tests that care
// whether the entry is a link check that separately.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Which file is a mission's briefing: the one the folder holds under the mission's name with
// the extension in any case, else the name a new one takes. A name ending in "/" is a folder.
TEST(BriefingPath, IsTheFileBesideTheMissionOrTheNameANewOneTakes) {
    // The extension is matched letter by letter to the mission's case, so Xwi gives Brf. That
    // exact spelling wins if the folder holds it; otherwise a file with another case of the
    // extension is taken. The part before the extension must match exactly, so t.BRF is not the
    // briefing of T.XWI. A mission that itself ends in BRF gets .BRF added, which keeps it from
    // being overwritten by its own briefing.
    const struct {
        const char* mission;
        std::vector<const char*> present;
        const char* briefing;
    } cases[] = {
        {"T.XWI", {}, "T.BRF"},
        {"t.xwi", {}, "t.brf"},
        {"t.Xwi", {}, "t.Brf"},
        {"a.b.XWI", {}, "a.b.BRF"},
        {"NOEXT", {}, "NOEXT.BRF"},
        {"T.BRF", {}, "T.BRF.BRF"},        // never the mission's own file
        {"T.BRF", {"T.brf"}, "T.BRF.BRF"}, // nor one of its other spellings
        {"T.BRF", {"T.BRF.brf"}, "T.BRF.brf"},
        {"t.xwi", {"t.BRF"}, "t.BRF"},
        {"T.XWI", {"T.brf"}, "T.brf"},
        {"T.XWI", {"T.brf", "T.BRF"}, "T.BRF"},
        {"t.xwi", {"t.BRF", "t.brf"}, "t.brf"},
        {"T.XWI", {"t.BRF", "T.BRF.BAK", "TT.BRF"}, "T.BRF"}, // other missions' files
        {"T.XWI", {"T.BRF/", "T.brf"}, "T.brf"},
        {"T.XWI", {"T.BRF/"}, "T.BRF"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission + ::testing::PrintToString(c.present));
        QTemporaryDir dir;
        const QDir folder(dir.path());
        for (const char* name : c.present) {
            // A trailing slash in the table asks for a folder. It is cut off before the folder is
            // made.
            const QString entry(name);
            if (entry.endsWith('/'))
                ASSERT_TRUE(folder.mkdir(entry.chopped(1)));
            else
                WriteFile(folder.filePath(entry), Bytes(3, 1));
        }
        const std::string mission = folder.filePath(c.mission).toStdString();
        EXPECT_EQ(BriefingPath(mission), folder.filePath(c.briefing).toStdString()) << ++n;
    }
    // The ending is added and not exchanged, because T.BAK is already the backup of the mission
    // T.XWI. With the same name, one backup would overwrite the other.
    EXPECT_EQ(BriefingBackupPath("/m/T.BRF"), "/m/T.BRF.BAK");
    EXPECT_EQ(BriefingBackupPath("/m/t.brf"), "/m/t.brf.BAK");
}

// Open reads the briefing beside the mission; a damaged one is refused in one message and
// the mission opens without it; whatever briefing was there before is gone.
TEST_F(MissionFilesTest, OpenReadsTheBriefingBesideTheMission) {
    const struct {
        const char* what;
        const char* mission;
        const char* briefing; // nullptr: none; a name ending in "/": a folder
        Bytes bytes;
        bool read;
        const char* message; // empty: none
    } cases[] = {
        {"capitals", "T.XWI", "T.BRF", GoodBriefing(), true, ""},
        {"mixed case", "t.xwi", "t.BRF", GoodBriefing(), true, ""},
        {"lower case", "t.xwi", "t.brf", GoodBriefing(), true, ""},
        {"none", "T.XWI", nullptr, {}, false, ""},
        {"another mission's", "T.XWI", "U.BRF", GoodBriefing(), false, ""},
        {"a folder", "T.XWI", "T.BRF/", {}, false, ""},
        {"damaged", "T.XWI", "T.BRF", DamagedBriefing(), false,
         "T.BRF: page 1 runs past the end of the file"},
        {"not a briefing at all",
         "T.XWI",
         "T.BRF",
         {},
         false,
         "T.BRF: the header runs past the end of the file"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sub = QString::number(++n);
        ASSERT_TRUE(QDir(dir.path()).mkdir(sub));
        const QDir folder(dir.filePath(sub));
        if (c.briefing && QString(c.briefing).endsWith('/'))
            ASSERT_TRUE(folder.mkdir(QString(c.briefing).chopped(1)));
        else if (c.briefing)
            WriteFile(folder.filePath(c.briefing), c.bytes);
        // A briefing is already in place before every case. Those that expect none therefore prove
        // that the open removed it, and not just that nothing was loaded.
        st.MissionBriefing = testing::CrowdedBriefing(); // the mission open before
        platform.messages.clear();
        if (*c.message)
            platform.answers.push_back(Answer::Ok);
        OpenImage(MissionImage(3, 2), qPrintable(sub + "/" + c.mission));
        EXPECT_TRUE(st.MissionPresent);
        EXPECT_EQ(st.ShipCount, 3);
        EXPECT_FALSE(st.ModifiedFlag);
        EXPECT_FALSE(st.Journal().CanUndo()); // the briefing is where the history starts
        // A damaged briefing counts as none: no half-read pages are kept, although the mission
        // itself opens with its three groups.
        EXPECT_EQ(st.MissionBriefing.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(*st.MissionBriefing, BriefingOf(c.bytes));
        }
        if (*c.message)
            ExpectOnlyMessage(c.message);
        else
            EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(platform.hourglass_depth, 0);
    }
}

// A file far larger than any briefing is refused without being read whole.
TEST_F(MissionFilesTest, OpenRefusesAHugeBriefing) {
    QFile huge(QPath("H.BRF"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 64 shifted left by 20 is 67,108,864 bytes, so the file is one byte above the limit named in
    // the message.
    ASSERT_TRUE(huge.resize((qint64{64} << 20) + 1)); // sparse: nothing is written
    huge.close();
    platform.answers.push_back(Answer::Ok);
    OpenImage(MissionImage(1, 0), "H.XWI");
    ExpectOnlyMessage("H.BRF: the file is larger than 64 MiB, far more than any briefing needs");
    EXPECT_TRUE(st.MissionPresent);
    EXPECT_FALSE(st.MissionBriefing);
}

// Save writes the briefing beside the mission under the mission's name: an unchanged one with
// the bytes it was read from. The first save over each file in a run keeps its old content,
// the briefing's under a name of its own. Save As carries the briefing along.
TEST_F(MissionFilesTest, SaveWritesTheBriefingBesideTheMissionAndKeepsTheOldOneOnce) {
    const Bytes mission = MissionImageWithoutErrors(1, 0);
    WriteFile(QPath("T.XWI"), mission);
    WriteFile(QPath("T.BRF"), GoodBriefing());
    platform.ChooseFile(Path("T.XWI"));
    OpenMission(files);
    ASSERT_TRUE(st.MissionBriefing);
    // This first save changes nothing, so T.BRF must come out with the same bytes it was read
    // from, and both backups must hold the original content.
    platform.ChooseFile(Path("T.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_EQ(ReadFile(QPath("T.BRF")), GoodBriefing());
    EXPECT_EQ(ReadFile(QPath("T.BRF.BAK")), GoodBriefing());
    EXPECT_EQ(ReadFile(QPath("T.BAK")), mission);

    // Changes the briefing directly, without a step in the history. The save writes what the state
    // holds and does not depend on a recorded edit.
    st.MissionBriefing->tags[0] = "CONVOY";
    platform.ChooseFile(Path("T.XWI"));
    ASSERT_TRUE(SaveMission(files));
    const Bytes edited = WriteBriefing(*st.MissionBriefing);
    EXPECT_NE(edited, GoodBriefing());
    EXPECT_EQ(ReadFile(QPath("T.BRF")), edited);
    EXPECT_EQ(ReadFile(QPath("T.BRF.BAK")), GoodBriefing()) << "kept once a run";

    // U.XWI is a new file, so neither it nor U.BRF gets a backup. T.BRF stays as it was: saving
    // under a new name copies the briefing and does not move it.
    platform.ChooseFile(Path("U.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_EQ(ReadFile(QPath("U.BRF")), edited);
    EXPECT_EQ(ReadFile(QPath("T.BRF")), edited);
    EXPECT_TRUE(platform.messages.empty());
    // The exact list also proves that no temporary file stays behind after four files were written
    // and two backups made.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"T.BAK", "T.BRF", "T.BRF.BAK", "T.XWI", "U.BRF", "U.XWI"}));
}

// The briefing's name follows the case of the mission's extension, or the file the folder
// already holds under another spelling; a file of another mission is left alone.
TEST_F(MissionFilesTest, SaveNamesTheBriefingAsTheMissionIsNamed) {
    const struct {
        const char* save_as;
        std::vector<const char*> present;
        const char* written;
    } cases[] = {
        {"T.XWI", {}, "T.BRF"},
        {"t.xwi", {}, "t.brf"},
        {"t.xwi", {"t.BRF"}, "t.BRF"},
        {"T.XWI", {"t.BRF"}, "T.BRF"},
    };
    NewMission(files);
    st.MissionBriefing = testing::CrowdedBriefing();
    // The same briefing is saved in every case, so its bytes need to be computed just once.
    const Bytes bytes = WriteBriefing(*st.MissionBriefing);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save_as + ::testing::PrintToString(c.present));
        const QString sub = QString::number(++n);
        ASSERT_TRUE(QDir(dir.path()).mkdir(sub));
        const QDir folder(dir.filePath(sub));
        for (const char* name : c.present)
            WriteFile(folder.filePath(name), Bytes(5, 9));
        platform.ChooseFile(folder.filePath(c.save_as).toStdString());
        ASSERT_TRUE(SaveMission(files));
        EXPECT_EQ(ReadFile(folder.filePath(c.written)), bytes);
        for (const char* name : c.present)
            if (QString(name) != c.written) {
                EXPECT_EQ(ReadFile(folder.filePath(name)), Bytes(5, 9)) << name;
            }
        // Builds the listing the folder should have. For t.xwi with t.BRF present, that is t.xwi,
        // t.BRF and t.BRF.BAK, as the old file was replaced and kept. For T.XWI with t.BRF
        // present, t.BRF stays without a backup beside the new T.BRF. Names can enter the list
        // twice, hence the removal of duplicates.
        QStringList expected{c.save_as, c.written};
        for (const char* name : c.present)
            expected << name << (QString(name) == c.written ? QString(name) + ".BAK" : name);
        expected.removeDuplicates();
        expected.sort();
        QStringList found = folder.entryList(QDir::Files);
        found.sort();
        EXPECT_EQ(found, expected);
    }
    EXPECT_TRUE(platform.messages.empty());
}

// The briefing's backup is made as the mission's is: with the permissions of the file it
// keeps, in place of whatever stood at its name, never written through a link planted there.
TEST_F(MissionFilesTest, TheBriefingsBackupTakesItsPermissionsAndNeverGoesThroughALink) {
    const Bytes outside(7, 0x77);
    const struct {
        mode_t briefing;
        bool link; // a link to a file elsewhere where the backup goes
    } cases[] = {{0600, false}, {0640, false}, {0644, false}, {0600, true}, {0644, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::oct << c.briefing << (c.link ? " link" : ""));
        const QString sub = QString::number(++n);
        ASSERT_TRUE(QDir(dir.path()).mkdir(sub));
        const std::string mission = Path(qPrintable(sub + "/B.XWI"));
        const std::string briefing = Path(qPrintable(sub + "/B.BRF"));
        const std::string bak = Path(qPrintable(sub + "/B.BRF.BAK"));
        const std::string other = Path(qPrintable(sub + "/elsewhere"));
        WriteFile(QString::fromStdString(mission), MissionImageWithoutErrors(1, 0));
        // The mission is readable by everyone while the briefing is 0600 or 0640 in some cases. A
        // backup that took the mission's mode instead of the briefing's would be caught by this
        // difference.
        ASSERT_EQ(::chmod(mission.c_str(), 0644), 0);
        WriteFile(QString::fromStdString(briefing), GoodBriefing());
        ASSERT_EQ(::chmod(briefing.c_str(), c.briefing), 0);
        if (c.link) {
            WriteFile(QString::fromStdString(other), outside);
            ASSERT_EQ(::symlink(other.c_str(), bak.c_str()), 0);
        }
        MissionFiles run{st, platform, window};
        platform.ChooseFile(mission);
        OpenMission(run);
        platform.ChooseFile(mission);
        ASSERT_TRUE(SaveMission(run));
        EXPECT_EQ(ReadFile(QString::fromStdString(bak)), GoodBriefing());
        EXPECT_EQ(ModeOf(bak), c.briefing);
        EXPECT_EQ(ModeOf(briefing), c.briefing) << "the briefing keeps its own permissions";
        // The reads above follow links, so they could not tell a replaced link from one that was
        // written through. This looks at the entry itself.
        EXPECT_FALSE(QFileInfo(QString::fromStdString(bak)).isSymLink());
        if (c.link) {
            EXPECT_EQ(ReadFile(QString::fromStdString(other)), outside);
        }
    }
    EXPECT_TRUE(platform.messages.empty());
}

// A new briefing is no more readable than its mission, and a link left at its name is
// replaced, never followed to make a file somewhere else.
TEST_F(MissionFilesTest, ANewBriefingTakesTheMissionsPermissionsAndReplacesALinkAtItsName) {
    for (const mode_t mode : {mode_t(0600), mode_t(0644)}) {
        SCOPED_TRACE(::testing::Message() << std::oct << mode);
        // arg writes the mode as a decimal number, so 0600 gives N384.XWI and 0644 gives N420.XWI.
        // The two passes therefore use separate files in the same folder.
        const std::string mission = Path(qPrintable(QString("N%1.XWI").arg(mode)));
        const std::string briefing = BriefingPath(mission);
        const std::string target = Path(qPrintable(QString("target%1").arg(mode)));
        WriteFile(QString::fromStdString(mission), MissionImageWithoutErrors(1, 0));
        ASSERT_EQ(::chmod(mission.c_str(), mode), 0);
        // The link points to a file that does not exist. Opening the mission must find no briefing
        // there, and saving must not create the target.
        ASSERT_EQ(::symlink(target.c_str(), briefing.c_str()), 0); // a link to nothing yet
        platform.ChooseFile(mission);
        OpenMission(files);
        ASSERT_FALSE(st.MissionBriefing);
        MakeNewBriefing(st);
        platform.ChooseFile(mission);
        ASSERT_TRUE(SaveMission(files));
        EXPECT_FALSE(QFileInfo(QString::fromStdString(briefing)).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(target)));
        EXPECT_EQ(ReadFile(QString::fromStdString(briefing)), WriteBriefing(*st.MissionBriefing));
        EXPECT_EQ(ModeOf(briefing), mode);
        // The link led to nothing, so there was no old content to keep and no backup may appear.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(BriefingBackupPath(briefing))));
    }
    EXPECT_TRUE(platform.messages.empty());
}

// A briefing that cannot be saved is reported as a mission is, with its path and the reason.
// The mission is saved and named all the same; the save is not counted as complete, so the
// recovery copy stays and the command that asked for it first does not go on.
TEST_F(MissionFilesTest, AFailedBriefingSaveIsReportedAndTheMissionStaysSaved) {
    Briefing unwritable = testing::CrowdedBriefing();
    // The caption event gets two parameters, so this briefing would be written as a file that
    // could not be read again. The save has to notice that before it touches the file on disk.
    unwritable.pages[0].events[3].params = {1, 2}; // a caption takes one
    const struct {
        const char* what;
        Briefing briefing;
        bool folder; // a folder stands at the briefing's name
        std::string reason;
    } cases[] = {
        {"a folder at its name", testing::CrowdedBriefing(), true, "Is a directory"},
        {"one that would not read back", unwritable, false, BriefingWriteProblem(unwritable)},
    };
    // An empty reason would mean the briefing can be written after all, and the second case would
    // then test nothing.
    ASSERT_NE(cases[1].reason, "");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sub = QString::number(++n);
        ASSERT_TRUE(QDir(dir.path()).mkdir(sub));
        const std::string mission = Path(qPrintable(sub + "/F.XWI"));
        const std::string briefing = Path(qPrintable(sub + "/F.BRF"));
        if (c.folder)
            ASSERT_TRUE(QDir().mkdir(QString::fromStdString(briefing)));
        else
            WriteFile(QString::fromStdString(briefing), GoodBriefing());
        NewMission(files);
        st.MissionBriefing = c.briefing;
        std::vector<JournalChange> told;
        const int listener = st.Journal().AddListener([&](JournalChange j) { told.push_back(j); });
        window.calls.clear();
        window.remembered.clear();
        platform.messages.clear();
        platform.answers.push_back(Answer::Ok);
        platform.ChooseFile(mission);
        EXPECT_FALSE(SaveMission(files));
        st.Journal().RemoveListener(listener);
        ExpectOnlyMessage("Cannot save " + briefing + ": " + c.reason);
        // The mission goes to disk before the briefing fails, so the name, the path and the
        // remembered file already point to the new place even though SaveMission returns false.
        EXPECT_EQ(ReadFile(QString::fromStdString(mission)), WriteMission(st));
        EXPECT_EQ(st.MissionFileName, "F.XWI");
        EXPECT_EQ(st.MissionPath, mission);
        EXPECT_EQ(window.remembered, std::vector{mission});
        EXPECT_EQ(window.calls, std::vector<std::string>{"show header"}); // the new caption
        // The listener hears nothing at all, not even Saved. Whatever relies on that announcement
        // must not take the work as safely stored.
        EXPECT_TRUE(told.empty()) << "told the save was complete";
        if (!c.folder) {
            // A briefing that cannot be written leaves the good one on disk byte for byte.
            EXPECT_EQ(ReadFile(QString::fromStdString(briefing)), GoodBriefing());
        }
        EXPECT_EQ(platform.hourglass_depth, 0);
    }

    // Before another mission is opened, the changes are kept while the briefing cannot be.
    platform.messages.clear();
    // Yes answers the question about saving and Ok the error that follows, which makes the two
    // messages counted below. In folder 1 a directory still stands at F.BRF, so the save fails and
    // the prompt tells its caller to stop.
    platform.answers = {Answer::Yes, Answer::Ok};
    platform.ChooseFile(Path("1/F.XWI"));
    EXPECT_FALSE(SaveChangesPrompt(files));
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_TRUE(st.MissionBriefing);
}

// A briefing that was refused as damaged stays on disk as it is: Save writes a briefing only
// for a mission that has one, and never replaces the damaged file with nothing.
TEST_F(MissionFilesTest, SaveLeavesADamagedBriefingAlone) {
    WriteFile(QPath("D.XWI"), MissionImageWithoutErrors(1, 0));
    WriteFile(QPath("D.BRF"), DamagedBriefing());
    platform.answers.push_back(Answer::Ok);
    platform.ChooseFile(Path("D.XWI"));
    OpenMission(files);
    ASSERT_EQ(platform.messages.size(), 1u);
    ASSERT_FALSE(st.MissionBriefing);
    // Gives the mission a real change, so the save has something to write while the briefing must
    // stay out of it.
    st.ShipGroups[1].craft_count = 2;
    platform.ChooseFile(Path("D.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_EQ(ReadFile(QPath("D.BRF")), DamagedBriefing());
    // No backup either: with no briefing in the state, the save leaves the file at the briefing's
    // name alone.
    EXPECT_FALSE(QFile::exists(QPath("D.BRF.BAK")));
    EXPECT_EQ(platform.messages.size(), 1u) << "the refusal is shown once";

    // A new briefing made for it replaces the damaged one, which is kept as the backup.
    MakeNewBriefing(st);
    platform.ChooseFile(Path("D.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_EQ(ReadFile(QPath("D.BRF")), WriteBriefing(*st.MissionBriefing));
    // This save belongs to the same run as the one before, yet a backup is made. The earlier save
    // did not write the briefing, so this is the first time D.BRF is replaced.
    EXPECT_EQ(ReadFile(QPath("D.BRF.BAK")), DamagedBriefing());
}

// A briefing from the previous mission must not slip into a new one, where the next save would
// write it beside the new file. The folder listing confirms that nb.XWI is written alone.
TEST_F(MissionFilesTest, NewXwiStartsWithoutABriefing) {
    st.MissionBriefing = testing::CrowdedBriefing();
    NewMission(files);
    EXPECT_FALSE(st.MissionBriefing);
    EXPECT_FALSE(st.Journal().CanUndo());
    platform.ChooseFile(Path("nb.XWI"));
    ASSERT_TRUE(SaveMission(files));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"nb.XWI"});
}

// New Briefing is one step of the history, after what the mission time's box still held.
TEST_F(MissionFilesTest, NewBriefingIsOneStepThatUndoTakesBack) {
    NewMission(files);
    // As in the mission time test, this plays a box holding an uncommitted value, here 33.
    const int box = st.Journal().AddCommitter([this] {
        if (st.time_limit != 33) {
            st.time_limit = 33;
            st.Journal().Record("Mission Time");
        }
    });
    MakeNewBriefing(st);
    st.Journal().RemoveCommitter(box);
    ASSERT_TRUE(st.MissionBriefing);
    // The briefing carries a copy of the mission time. It is 33 just when the box was committed
    // before the briefing was built; the other way round it would hold the new mission's 20.
    EXPECT_EQ(st.MissionBriefing->header_copy.time_limit, 33);
    // The committed time is the first step and the briefing the second. Undo therefore removes the
    // briefing and leaves the time at 33, with its own step still to be undone.
    EXPECT_EQ(st.Journal().StepCount(), 2u);
    EXPECT_EQ(st.Journal().UndoLabel(), "New Briefing");
    EXPECT_TRUE(st.ModifiedFlag);
    // Copied before Undo empties the state, to compare with what Redo brings back.
    const Briefing made = *st.MissionBriefing;
    st.Journal().Undo();
    EXPECT_FALSE(st.MissionBriefing);
    EXPECT_EQ(st.time_limit, 33);
    EXPECT_EQ(st.Journal().UndoLabel(), "Mission Time");
    st.Journal().Redo();
    ASSERT_TRUE(st.MissionBriefing);
    EXPECT_EQ(*st.MissionBriefing, made);

    // Over a briefing it has, the new one is one step too, and Undo brings the old one back.
    st.MissionBriefing->tags[0] = "EDITED";
    st.Journal().Record("Edit Tag");
    MakeNewBriefing(st);
    // The new briefing starts afresh and takes over nothing from the edited one. The mission has
    // not changed in between, so it equals the first one made.
    EXPECT_EQ(*st.MissionBriefing, made);
    st.Journal().Undo();
    EXPECT_EQ(st.MissionBriefing->tags[0], "EDITED");
}

} // namespace
} // namespace velnok
