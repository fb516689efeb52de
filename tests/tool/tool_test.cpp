// velnok-tool: JSON and back byte for byte, refused JSON that leaves the output alone, the
// check and diff outputs with their exit statuses, and the real program run without a display.

#include "tool/mission_json.h"
#include "tool/tool_commands.h"

#include "mission/xwi_file.h"
#include "support/briefing_fixtures.h"
#include "support/mission_fixtures.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::Bytes;
using testing::PutWord;
using testing::Tool;
using testing::ToolRun;
using ToolTest = testing::ToolFiles;

// Missions that stretch the format: odd words, texts with NULs inside and Latin-1 letters,
// full-width names, bytes after the records, no ObjectGroups, a negative count, and 10,000.
std::vector<std::pair<const char*, Bytes>> Corpus() {
    Bytes odd = testing::MissionImage(2, 3);
    const std::string inner = "AB\0CD\xe9\x7f\x01\"\\";
    std::copy(inner.begin(), inner.end(), odd.begin() + 10 + 64);
    Bytes trailing = testing::MissionImage(2, 3);
    // The 900 bytes belong to no record, yet must come back from the JSON unchanged.
    trailing.insert(trailing.end(), 900, 0xa5);
    Bytes negative = testing::MissionImage(1, 0);
    // The word at 204 is the ObjectGroup count. It has to survive as -3, not be mended to the 0
    // groups that are there.
    PutWord(negative, 204, -3);
    Bytes named = testing::MissionImage(16, 24);
    // ShipGroup records are 148 bytes long and follow a header of 206, each starting with its
    // designation; the last one here starts at 206 + 148 * 15 = 2426. Sixteen letters fill the
    // field and leave no room for a closing NUL.
    for (int n = 0; n < 16; ++n)
        std::fill_n(named.begin() + 206 + 148 * n, 16, 'W');
    return {{"new", testing::MissionImage(1, 0)},
            {"odd words and texts", odd},
            {"bytes after the records", trailing},
            {"negative object count", negative},
            {"16 full names and 24 objects", named},
            {"10,000 ObjectGroups", testing::MissionImage(3, 10000)}};
}

// Each image goes from file to JSON to file again through the tool's own commands, so reader and
// writer are tested as a pair: a field dropped by one of them shows up as a byte that differs.
TEST_F(ToolTest, JsonAndBackGiveTheSameBytes) {
    for (const auto& [what, bytes] : Corpus()) {
        SCOPED_TRACE(what);
        const QString in = Write("in.xwi", bytes);
        const ToolRun json = Tool({"json", in});
        // A failed step stops the test here, since the later ones would work on a missing or stale
        // file.
        ASSERT_EQ(json.status, 0) << json.err.toStdString();
        Write("in.json", json.out.toUtf8());
        const ToolRun xwi = Tool({"xwi", Path("in.json"), "-o", Path("out.xwi")});
        ASSERT_EQ(xwi.status, 0) << xwi.err.toStdString();
        EXPECT_EQ(Read("out.xwi"), Read("in.xwi"));
        // Running json on the rebuilt file must print the same text again.
        EXPECT_EQ(Tool({"json", Path("out.xwi")}).out, json.out); // stable output
    }
}

// The words are put straight into the image by offset, which ties each JSON key to its place in
// the file and not just to the writer's idea of it.
TEST_F(ToolTest, JsonNamesFieldsWithTheirTableTexts) {
    Bytes b = testing::MissionImage(1, 1);
    PutWord(b, 206 + 0x32, 2); // craft type 2 with status 13: a B-W with No Shields
    PutWord(b, 206 + 0x36, 13);
    PutWord(b, 206 + 0x86, 38); // orders 38 shows entry 6
    // With one ShipGroup, the first ObjectGroup starts at 206 + 148 = 354, and its type word is
    // 0x32 bytes further, at 404.
    PutWord(b, 206 + 148 + 0x32, 49);
    const QJsonObject root =
        QJsonDocument::fromJson(Tool({"json", Write("m.xwi", b)}).out.toUtf8()).object();
    const QJsonObject ship = root["ship_groups"].toArray()[0].toObject();
    // The number stays the file's own word, 2, while the text beside it also takes the status into
    // account.
    EXPECT_EQ(ship["craft_type"].toInt(), 2);
    EXPECT_EQ(ship["craft_type_text"].toString(), "B-W");
    EXPECT_EQ(ship["status_text"].toString(), "No Shields");
    // Again the raw word is kept, though the text comes from another entry of the table.
    EXPECT_EQ(ship["orders"].toInt(), 38);
    EXPECT_EQ(ship["orders_text"].toString(), "*Close Escort");
    EXPECT_EQ(ship["waypoint_used"].toArray().size(), 7);
    const QJsonObject object = root["object_groups"].toArray()[0].toObject();
    EXPECT_EQ(object["object_type_text"].toString(), "Death Star");
    EXPECT_TRUE(object.contains("word_42"));
    // This image ends with its last record, so the key is left out instead of being written empty.
    EXPECT_FALSE(root.contains("trailing_bytes"));
}

// Each edit of good JSON must be refused with its message, exit status 2, and OUT left as it
// was, whether it existed or not.
TEST_F(ToolTest, BadJsonIsRefusedAndTheOutputIsLeftAlone) {
    // Three ShipGroups and two ObjectGroups: the cases below reach as far as ShipGroup 3, and the
    // false count of 5 is set against these 2 groups.
    const QString in = Write("in.xwi", testing::MissionImage(3, 2));
    const QByteArray good = Tool({"json", in}).out.toUtf8();
    using Edit = std::function<void(QJsonObject&)>;
    // Qt's JSON arrays and objects are values, so toArray() and toObject() give copies. The edited
    // group must be put back into the array and the array into the root, or the edit is lost. `n`
    // counts from 0 while the messages count from 1: n = 2 gives "ShipGroup 3".
    auto ship = [](QJsonObject& root, int n, const Edit& edit) {
        QJsonArray ships = root["ship_groups"].toArray();
        QJsonObject g = ships[n].toObject();
        edit(g);
        ships[n] = g;
        root["ship_groups"] = ships;
    };
    const struct {
        const char* what;
        std::function<void(QJsonObject&)> edit;
        std::string message;
    } cases[] = {
        {"missing key", [&](auto& r) { ship(r, 2, [](auto& g) { g.remove("mothership"); }); },
         "ShipGroup 3: mothership: is missing"},
        {"wrong type", [&](auto& r) { ship(r, 0, [](auto& g) { g["craft_count"] = "two"; }); },
         "ShipGroup 1: craft_count: must be a number"},
        {"outside the word",
         [&](auto& r) { ship(r, 1, [](auto& g) { g["craft_count"] = 40000; }); },
         "ShipGroup 2: craft_count: 40000 is outside -32768 .. 32767"},
        {"not whole", [](auto& r) { r["time_limit"] = 2.5; }, "time_limit: must be a whole number"},
        {"name too long",
         [&](auto& r) { ship(r, 0, [](auto& g) { g["designation"] = "SEVENTEEN LETTERS"; }); },
         "ShipGroup 1: designation: \"SEVENTEEN LETTERS\" is longer than 16 characters"},
        {"not Latin-1",
         [&](auto& r) { ship(r, 0, [](auto& g) { g["cargo"] = QString::fromUtf8("Ω"); }); },
         "ShipGroup 1: cargo: \"Ω\" holds a character the file cannot hold (only Latin-1)"},
        {"text disagrees",
         [&](auto& r) { ship(r, 1, [](auto& g) { g["side_text"] = "Imperial"; }); },
         "ShipGroup 2: side_text: \"Imperial\" does not match side"},
        {"short waypoints",
         [&](auto& r) { ship(r, 0, [](auto& g) {
                            g["waypoint_x"] = QJsonArray{1, 2};
                        }); },
         "ShipGroup 1: waypoint_x: must be a list of 7 numbers"},
        {"count disagrees", [](auto& r) { r["object_group_count"] = 5; },
         "object_groups: holds 2 groups, but the count says 5"},
        {"unknown key", [&](auto& r) { ship(r, 0, [](auto& g) { g["speed"] = 3; }); },
         "ShipGroup 1: speed: is not a known key"},
        {"not a mission", [](auto& r) { r["format_id"] = 3; }, "the result would not be a mission"},
        {"bad hex", [](auto& r) { r["trailing_bytes"] = "abc"; },
         "trailing_bytes: must be a text of hexadecimal digit pairs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed afresh for each case, so that edits do not pile up and one message hides another.
        QJsonObject root = QJsonDocument::fromJson(good).object();
        c.edit(root);
        const QString json = Write("bad.json", QJsonDocument(root).toJson());
        // Both outputs are reset for each case: one must be absent and the other must hold known
        // bytes before the tool runs.
        QFile::remove(Path("new.xwi"));
        Write("old.xwi", QByteArray("keep me"));
        for (const QString& out : {Path("new.xwi"), Path("old.xwi")}) {
            const ToolRun run = Tool({"xwi", json, "-o", out});
            EXPECT_EQ(run.status, 2);
            // The message begins with the JSON file's path, the input at fault, and not with the
            // output's.
            EXPECT_TRUE(run.err.startsWith(json + ": "));
            EXPECT_NE(run.err.indexOf(QString::fromStdString(c.message)), -1)
                << run.err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(Path("new.xwi")));
        EXPECT_EQ(Read("old.xwi"), "keep me");
    }
    // Text that does not parse at all fails before any key is looked at, but ends with the same
    // status as a bad value.
    const ToolRun broken =
        Tool({"xwi", Write("broken.json", QByteArray("{\"format_id\": ")), "-o", Path("new.xwi")});
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.err.indexOf("not valid JSON"), -1);
}

// The exit status has three levels: 0 when there are notes at most, 1 when an error is found, 2
// when a file cannot be read as a mission.
TEST_F(ToolTest, CheckPrintsOneFindingALineWithItsStatus) {
    // New groups give only the craft total; a mothership past the last group is an error.
    AppState st;
    testing::NewGroupsMission(st, 2);
    st.format_id = 2;
    Bytes ok = WriteMission(st);
    // `ok` is already written, so the two files differ in this word alone. The ShipGroups array is
    // indexed from 1, but the stored mothership counts from 0, which is why 40 is reported as
    // ShipGroup 41.
    st.ShipGroups[2].mothership = 40;
    Bytes bad = WriteMission(st);
    const QString ok_path = Write("ok.xwi", ok), bad_path = Write("bad.xwi", bad);

    // Notes alone leave the status at 0; the craft total is given for every mission, and the
    // note that it has no briefing beside it.
    const QString total = ": note: craft_count: The mission holds 2 craft in all, waves "
                          "included; 2 of them at the start.\n";
    const QString none = ": note: The mission has no briefing.\n";
    EXPECT_EQ(Tool({"check", ok_path}).status, 0);
    EXPECT_EQ(Tool({"check", ok_path}).out, ok_path + total + ok_path + none);
    const ToolRun found = Tool({"check", ok_path, bad_path});
    EXPECT_EQ(found.status, 1);
    // Findings come file by file in the order of the arguments, and within bad.xwi the error
    // stands before the notes.
    EXPECT_EQ(found.out, ok_path + total + ok_path + none + bad_path +
                             ": error: ShipGroup 2 mothership: ShipGroup 2 - X-W NoName: "
                             "its mothership is ShipGroup 41, which does not exist.\n" +
                             bad_path + total + bad_path + none);

    const ToolRun json = Tool({"check", "--json", bad_path});
    const QJsonArray findings = QJsonDocument::fromJson(json.out.toUtf8()).array();
    // The same three findings as in the text output: one error and two notes.
    ASSERT_EQ(findings.size(), 3);
    EXPECT_EQ(findings[0]["severity"].toString(), "error");
    // Counted from 1, as in the printed text.
    EXPECT_EQ(findings[0]["group"].toInt(), 2);
    EXPECT_EQ(findings[0]["field"].toString(), "mothership");

    const QString text = Write("text.xwi", QByteArray("not a mission"));
    // Status 2 wins over the 1 that bad.xwi would give by itself, and the first unreadable file
    // does not end the run: the second one is named as well.
    const ToolRun refused = Tool({"check", bad_path, text, Path("missing.xwi")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.indexOf(text + ": File is not an X-Wing *.XWI file!"), -1);
    EXPECT_NE(refused.err.indexOf("missing.xwi: No such file or directory"), -1);
    EXPECT_EQ(Tool({"check", dir_.path()}).status, 2); // a folder is not a file
}

// Changes of several kinds go into one pair of files: a word, an array element, a text and an
// added group. The output is compared whole, so its order counts too: the header first, then the
// groups by number.
TEST_F(ToolTest, DiffListsTheChangedFields) {
    AppState st;
    testing::NewGroupsMission(st, 3, 1);
    st.format_id = 2;
    const QString a = Write("a.xwi", WriteMission(st));
    st.ShipGroups[3].craft_count = 4;
    // Waypoints are indexed from 0 here and in the output, unlike the groups.
    st.ShipGroups[1].waypoint_x[2] = 150;
    SetFieldText(st.ShipGroups[2].designation, "Gold");
    // The count and the array grow together, so that the second file holds a fourth record; diff
    // reports it in one line, "added", without listing its fields.
    st.ShipCount = 4;
    st.ShipGroups.Resize(4);
    const QString b = Write("b.xwi", WriteMission(st));

    // Statuses follow the usual diff program: 0 for no difference, 1 for some, 2 for trouble.
    EXPECT_EQ(Tool({"diff", a, a}).status, 0);
    EXPECT_TRUE(Tool({"diff", a, a}).out.isEmpty());
    const ToolRun diff = Tool({"diff", a, b});
    EXPECT_EQ(diff.status, 1);
    EXPECT_EQ(diff.out, "ship_group_count: 3 -> 4\n"
                        "ShipGroup 1 waypoint_x[2]: 0 -> 150\n"
                        "ShipGroup 2 designation: \"NoName\" -> \"Gold\"\n"
                        "ShipGroup 3 craft_count: 1 -> 4\n"
                        "ShipGroup 4: added\n");
    EXPECT_EQ(Tool({"diff", a, Path("missing.xwi")}).status, 2);
    // A file that exists but is no mission counts as trouble, not as a difference.
    EXPECT_EQ(Tool({"diff", a, Write("t.xwi", QByteArray("xx"))}).status, 2);
}

// Misuse ends with status 2, while help that was asked for is a success and goes to standard
// output, with the command named in its first line.
TEST_F(ToolTest, UsageErrorsAndHelp) {
    EXPECT_EQ(Tool({}).status, 2);
    EXPECT_EQ(Tool({"frobnicate"}).status, 2);
    EXPECT_EQ(Tool({"json"}).status, 2);
    EXPECT_EQ(Tool({"xwi", "a.json"}).status, 2); // no -o
    EXPECT_EQ(Tool({"brf", "a.json"}).status, 2); // no -o
    EXPECT_EQ(Tool({"diff", "--briefing", "--mission", "a", "b"}).status, 2);
    for (const char* command : {"json", "xwi", "brf", "text", "check", "diff"}) {
        const ToolRun help = Tool({command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.startsWith(QString("Usage: velnok-tool ") + command))
            << help.out.toStdString();
    }
}

// A device that refuses every write, as /dev/full does.
class FullDevice : public QIODevice {
public:
    // Opened here because QIODevice::write refuses on a closed device before it gets to writeData,
    // and the error text below would not be set.
    FullDevice() { open(QIODevice::WriteOnly); }

protected:
    // QIODevice declares it pure virtual, so it must exist even for a device that is just written
    // to.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override {
        // The tool's message ends with this text, which is how the test knows that the device's
        // own reason is passed on.
        setErrorString("No space left on device");
        return -1;
    }
};

// A save target whose commit fails, as a rename onto a full or read-only disk does.
class CommitFails : public SaveTarget {
public:
    QIODevice& Device() override { return device_; }
    // Succeeds, so that the commit is the step that fails.
    bool Flush() override { return true; }
    // No error text is set on the device either, which leaves the caller to find a reason to
    // print.
    bool Commit() override {
        return false; // nothing reaches the file
    }
    // Nothing to undo: the data went to a buffer in memory.
    void Cancel() override {}

private:
    QBuffer device_;
};

// A mission whose check finds an error, so that the check has something to print.
Bytes MissionWithAnError(const std::string& designation = "NoName") {
    AppState st;
    testing::NewGroupsMission(st, 2);
    st.format_id = 2;
    // Points at ShipGroup 41 in a mission of two groups, which check reports as an error.
    st.ShipGroups[2].mothership = 40;
    SetFieldText(st.ShipGroups[2].designation, designation);
    return WriteMission(st);
}

// Runs RunTool in this process with its streams handed in, so that standard output can be a device
// that fails. Status 2 must win even where check or diff would end with 1 for what they found.
TEST_F(ToolTest, OutputThatCannotBeWrittenFailsWithTheReason) {
    const QString a = Write("a.xwi", MissionWithAnError());
    // Differs from `a`, because diff prints nothing for equal files and would have no write to
    // fail.
    const QString b = Write("b.xwi", testing::MissionImage(3, 1));
    const QString json = Write("a.json", Tool({"json", a}).bytes);
    const QString brf = Write("a.BRF", testing::AsBytes(testing::BriefingBytes({})));
    const QString brf_json = Write("b.json", Tool({"json", brf}).bytes);
    const QStringList commands[] = {{"json", a},
                                    {"check", a},
                                    {"check", "--json", a},
                                    {"diff", a, b},
                                    {"text", a},
                                    {"xwi", json, "-o", "-"},
                                    {"json", "--help"},
                                    {"json", brf},
                                    {"text", brf},
                                    {"check", brf, a},
                                    {"brf", brf_json, "-o", "-"}};
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QBuffer in;
        in.open(QIODevice::ReadOnly);
        // A new device for each command, so no error text is left over from the one before.
        FullDevice out;
        QString err;
        QTextStream e(&err);
        ToolStreams io{in, out, e};
        EXPECT_EQ(RunTool(args, io), 2);
        // QTextStream holds text back in its own buffer; without the flush `err` could still be
        // empty when compared.
        e.flush();
        // Compared whole, so the failure must be told once and with nothing else beside it.
        EXPECT_EQ(err, "velnok-tool: cannot write to standard output: No space left on device\n");
    }
}

TEST_F(ToolTest, AFailedSaveSaysWhyAndLeavesNoFile) {
    const QString mission = Write("in.xwi", testing::MissionImage(2, 1));
    // Saved from standard output; the last check of this test compares the file written with -o
    // against it.
    const QString json = Write("in.json", Tool({"json", mission}).bytes);
    const QString brf = Write("in.BRF", testing::AsBytes(testing::BriefingBytes({})));
    const QString brf_json = Write("brf.json", Tool({"json", brf}).bytes);
    for (const QStringList& args : {QStringList{"xwi", json, "-o", Path("out.xwi")},
                                    QStringList{"json", mission, "-o", Path("out.json")},
                                    QStringList{"brf", brf_json, "-o", Path("out.BRF")},
                                    QStringList{"json", brf, "-o", Path("out.json")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QBuffer in, out;
        out.open(QIODevice::WriteOnly);
        QString err;
        QTextStream e(&err);
        // The fourth member is the tool's way of saving a file. Here it ignores the path and sends
        // the writer through SaveThrough to a target whose commit fails, so the tool's handling of
        // the failure is tested without a full disk.
        ToolStreams io{in, out, e, [](const QString&, const SaveWriter& write) {
                           CommitFails target;
                           return SaveThrough(target, write);
                       }};
        EXPECT_EQ(RunTool(args, io), 2);
        e.flush();
        // The helper's reason when the commit leaves none of its own.
        EXPECT_TRUE(err.startsWith(args.last() + ": ")) << err.toStdString();
        // The reason must not be empty: the path, ": " and a newline alone would come to exactly
        // the path's length + 3.
        EXPECT_GT(err.size(), args.last().size() + 3);
        EXPECT_FALSE(QFile::exists(args.last()));
    }
    // A file written through the real helper, with -o, is the same as standard output's.
    ASSERT_EQ(Tool({"json", mission, "-o", Path("out.json")}).status, 0);
    EXPECT_EQ(Read("out.json"), Read("in.json"));
}

// A "-" stands for standard input or output. Each command given a stream has to produce what it
// produces for the same bytes in a file.
TEST_F(ToolTest, StandardStreamsAndPipesAreReadAndWritten) {
    const Bytes mission = testing::MissionImage(2, 3);
    const QString file = Write("m.xwi", mission);
    const ToolRun json = Tool({"json", file});
    const QByteArray mission_bytes = Read("m.xwi");

    EXPECT_EQ(Tool({"json", "-"}, mission_bytes).bytes, json.bytes);
    EXPECT_EQ(Tool({"text", "-"}, mission_bytes).bytes, Tool({"text", file}).bytes);
    // One side from the stream and one from the file, with the same bytes, so no difference.
    EXPECT_EQ(Tool({"diff", "-", file}, mission_bytes).status, 0);
    const ToolRun xwi = Tool({"xwi", "-", "-o", "-"}, json.bytes);
    EXPECT_EQ(xwi.status, 0) << xwi.err.toStdString();
    EXPECT_EQ(xwi.bytes, mission_bytes);
    // Without a path to name, the message says "standard input".
    EXPECT_EQ(Tool({"json", "-"}, "junk").err,
              "standard input: File is not an X-Wing *.XWI file!\n");

    // The program itself on a pipe named as a file, as `diff <(git show HEAD:f) f` gives it.
    QProcess tool;
    tool.start(VELNOK_TOOL_PATH, {"diff", "/dev/stdin", file});
    ASSERT_TRUE(tool.waitForStarted());
    tool.write(mission_bytes);
    // Closing the channel gives the tool its end of input; a reader that waits for the end would
    // otherwise hang until the time limit.
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    // Outputs other than files stay refused, and are left as they were.
    for (const QString& target : {dir_.path(), QString("/dev/null")}) {
        Write("in.json", json.bytes);
        const ToolRun run = Tool({"xwi", Path("in.json"), "-o", target});
        EXPECT_EQ(run.status, 2) << target.toStdString();
        EXPECT_TRUE(run.err.startsWith(target + ": ")) << run.err.toStdString();
    }
    // A save that renames a new file over its target would turn the device into an ordinary file,
    // if the user has the rights.
    EXPECT_FALSE(QFileInfo("/dev/null").isFile()); // still the device
}

// Hostile bytes come in by two ways, a field's text and a file's name, and each must be escaped in
// whatever is printed, on either stream.
TEST_F(ToolTest, WhatThePrintedTextsHoldCannotDriveTheTerminal) {
    // Latin-1 U+0085 and U+009B are C1 controls; 0x9b alone is CSI on some terminals.
    const QString odd = Write("odd.xwi", MissionWithAnError("A\x85\x9b[2J"));
    // The name holds an escape character and a newline, which the messages must show as \x1b and
    // \x0a.
    const QString named = Write("a\x1b[31mb\nc.xwi", MissionWithAnError());
    const QString plain = Write("plain.xwi", MissionWithAnError());
    // The checks below pick runs by index: 0 json, 1 diff, 2 text, 3 check on two files, 4 check
    // as JSON, 5 a file that does not exist.
    const ToolRun runs[] = {
        Tool({"json", odd}),         Tool({"diff", plain, odd}),     Tool({"text", odd}),
        Tool({"check", odd, named}), Tool({"check", "--json", odd}), Tool({"json", named + "x"}),
    };
    for (const ToolRun& run : runs) {
        SCOPED_TRACE(run.out.toStdString() + run.err.toStdString());
        // Looks for ESC and the C1 range 0x80 to 0x9f. The newline is not tested here, since the
        // output needs it to end its lines.
        for (const QString& text : {run.out, run.err})
            for (const QChar c : text)
                EXPECT_FALSE(c.unicode() == 0x1b || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
                    << int(c.unicode());
    }
    EXPECT_NE(runs[0].out.indexOf("\"A\\u0085\\u009b[2J\""), -1);
    EXPECT_NE(runs[1].out.indexOf("-> \"A\\u0085\\u009b[2J\""), -1);
    EXPECT_NE(runs[3].out.indexOf(Path("a\\x1b[31mb\\x0ac.xwi") + ": error: ShipGroup 2"), -1);
    // One line a finding, whatever the names hold: each starts with the name it is about.
    for (const QString& line : runs[3].out.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith(odd + ": ") ||
                    line.startsWith(Path("a\\x1b[31mb\\x0ac.xwi") + ": "))
            << line.toStdString();
    EXPECT_NE(runs[4].out.indexOf("A\\u0085\\u009b[2J"), -1);
    // With the added "x" the path names no file, so the escaped name must appear in an error
    // message as well.
    EXPECT_TRUE(runs[5].err.startsWith(Path("a\\x1b[31mb\\x0ac.xwix") + ": "));
}

// Each line carries its group's name, so it can be understood by itself in a diff. The command
// ends with status 0 even for files it cannot read, and puts the reason on standard output in
// place of the fields.
TEST_F(ToolTest, TextNamesTheGroupOfEveryFieldAndNeverFails) {
    AppState st;
    testing::NewGroupsMission(st, 3, 1);
    st.format_id = 2;
    st.ShipGroups[3].craft_count = 4;
    const QString mission = Write("m.xwi", WriteMission(st));
    const ToolRun text = Tool({"text", mission});
    EXPECT_EQ(text.status, 0);
    // Split, so that contains() asks for a whole line; a search in the full text would also accept
    // "craft_count 4" at the start of "craft_count 40".
    const QStringList lines = text.out.split('\n');
    for (const char* line : {"format_id 2", "completion_text[2] \"\"", "ship_group_count 3",
                             "ShipGroup 3 craft_count 4", "ShipGroup 2 designation \"NoName\"",
                             "ShipGroup 1 craft_type 1 \"X-W\"", "ShipGroup 1 waypoint_x[6] 0",
                             "ObjectGroup 1 object_count 1"})
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << text.out.toStdString();

    // 13 letters and spaces plus the byte 01 make 14 bytes, and the dump shows that last byte as a
    // dot. An empty file has the message but no dump line.
    const struct {
        const char* what;
        QString file;
        QString out;
    } others[] = {
        {"not a mission", Write("t.xwi", QByteArray("not a mission\x01")),
         "File is not an X-Wing *.XWI file! (14 bytes)\n"
         "00000000  6e 6f 74 20 61 20 6d 69 73 73 69 6f 6e 01        |not a mission.|\n"},
        {"empty", Write("e.xwi", QByteArray()), "File is not an X-Wing *.XWI file! (0 bytes)\n"},
        {"missing", Path("missing.xwi"), Path("missing.xwi") + ": No such file or directory\n"},
        {"a folder", dir_.path(), dir_.path() + ": Is a directory\n"},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Tool({"text", c.file});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
    }
}

// The README's set-up: one file the tool refuses must not break git for the whole repository,
// and a hunk names the group that changed.
TEST_F(ToolTest, GitDiffAndLogWorkWithTheTextconvSetUp) {
    const QString repo = Path("repo");
    QDir().mkpath(repo);
    auto git = [&](const QStringList& args) {
        return testing::GitWithTool(repo, VELNOK_TOOL_PATH, args);
    };
    // The first call also tells whether git works here at all; if not, the test is skipped and not
    // failed.
    if (git({"init", "-q"}).first != 0)
        GTEST_SKIP() << "git cannot run here";
    // The pattern takes either case of the ending, and both are used below: T.XWI and broken.xwi.
    Write("repo/.gitattributes", QByteArray("*.[xX][wW][iI] diff=xwi\n"));
    AppState st;
    testing::NewGroupsMission(st, 3);
    st.format_id = 2;
    Write("repo/T.XWI", WriteMission(st));
    Write("repo/broken.xwi", QByteArray("not a mission"));
    ASSERT_EQ(git({"add", "."}).first, 0);
    ASSERT_EQ(git({"commit", "-qm", "first"}).first, 0);
    // Changed after the first commit, so plain `git diff` compares the working files with what was
    // committed.
    st.ShipGroups[3].craft_count = 4;
    Write("repo/T.XWI", WriteMission(st));
    Write("repo/broken.xwi", QByteArray("still not a mission"));

    const auto diff = git({"diff"});
    // Git gives up on the whole diff when a textconv command fails, so a status of 0 here depends
    // on text ending with 0 for broken.xwi.
    EXPECT_EQ(diff.first, 0);
    // The newline before the plus ties the match to the start of a line, so it is an added line
    // and not some other mention.
    EXPECT_NE(diff.second.indexOf("\n+ShipGroup 3 craft_count 4\n"), -1)
        << diff.second.toStdString();
    // The new content, "still not a mission", is 19 bytes long.
    EXPECT_NE(diff.second.indexOf("File is not an X-Wing *.XWI file! (19 bytes)"), -1);
    ASSERT_EQ(git({"commit", "-qam", "second"}).first, 0);
    const auto log = git({"log", "-p"});
    EXPECT_EQ(log.first, 0);
    // The removed line comes from the second commit; the first one added both files and has plus
    // lines for them.
    EXPECT_NE(log.second.indexOf("\n-ShipGroup 3 craft_count 1\n"), -1);
}

// The installed kind of run: a separate process, no display, nothing of Qt's GUI.
TEST_F(ToolTest, TheProgramRunsWithoutADisplay) {
    const QString in = Write("in.xwi", testing::MissionImage(2, 1));
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // Removed too, since a platform chosen by the test's surroundings, such as offscreen, could
    // hide that the program needs a display.
    env.remove("QT_QPA_PLATFORM");
    // Must come before start(): the environment is handed over when the process is launched, and
    // it stays in use for the later runs of the same object.
    tool.setProcessEnvironment(env);
    tool.start(VELNOK_TOOL_PATH, {"json", in});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QJsonDocument doc = QJsonDocument::fromJson(tool.readAllStandardOutput());
    EXPECT_EQ(doc.object()["ship_group_count"].toInt(), 2);
    // The one QProcess can be started again because the run before it has been waited for.
    tool.start(VELNOK_TOOL_PATH, {"diff", in, Path("missing.xwi")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 2);
    // A full disk behind standard output is a failure, with the system's words for it.
    tool.setStandardOutputFile("/dev/full");
    tool.start(VELNOK_TOOL_PATH, {"json", in});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_EQ(tool.readAllStandardError(),
              "velnok-tool: cannot write to standard output: No space left on device\n");
}

} // namespace
} // namespace velnok
