// velnok-tool on briefings: which files are briefings, JSON and back byte for byte through
// files, refused JSON that leaves the output alone, the text and diff lines, the check beside
// a mission and alone, and git showing a briefing's changes as text.

#include "mission/briefing_file.h"
#include "mission/briefing_records.h"
#include "mission/new_briefing.h"
#include "mission/xwi_file.h"
#include "support/briefing_fixtures.h"
#include "support/briefing_samples.h"
#include "support/mission_fixtures.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <functional>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::BrfSpec;
using testing::BriefingBytes;
using testing::Tool;
using testing::ToolRun;
using Bytes = std::vector<std::uint8_t>;

// GoogleTest makes a new fixture object for each test, and with it a new temporary folder, so
// tests can use the same file names without meeting each other's files.
class BriefingToolTest : public testing::ToolFiles {};

// Applies one change to a default BrfSpec, so each entry below shows just what sets it apart.
BrfSpec With(const std::function<void(BrfSpec&)>& change) {
    BrfSpec s;
    change(s);
    return s;
}

// Briefings that stretch the format, and texts holding bytes that must be escaped in JSON.
std::vector<std::pair<const char*, BrfSpec>> Corpus() {
    // The order matters: JsonAndBackGiveTheSameBytes takes the control-byte entry by its index, 7,
    // counted from 0. Add new entries after it, or change that index with them.
    return {
        {"usual", BrfSpec{}},
        {"every event type", With([](BrfSpec& s) {
             // The times count up from 0 to 18, one event each. For example 6, 16, 96, 24 is time
             // 6, type 16 and two parameters, and the page closes with 18, 41.
             s.pages = {{900, 0, 1, {0,  1,  1,  10, 2,  11, 0,  3, 12, 1,  4,  14, 2, 5,  15, -7,
                                     8,  6,  16, 96, 24, 7,  21, 8, 22, 0,  9,  23, 1, 10, 24, 2,
                                     11, 25, 0,  12, 26, 13, 27, 0, 1,  2,  14, 28, 1, -3, -4, 15,
                                     29, 2,  5,  6,  16, 30, 3,  7, 8,  17, 0,  18, 41}}};
         })},
        {"unknown type, then words",
         With([](BrfSpec& s) { s.pages[0].words = {0, 12, 0, 8, 99, 5, 6}; })},
        {"no end event", With([](BrfSpec& s) { s.pages[0].words = {0, 12, 0, 16, 12, 1}; })},
        {"no tags", With([](BrfSpec& s) { s.tags.clear(); })},
        {"40 tags", With([](BrfSpec& s) { s.tags.assign(40, "Red"); })},
        {"1,022 bytes", With([](BrfSpec& s) {
             // One mark per byte, so the highlight is as long as the text.
             s.strings[0] = {std::string(1022, '\xdb'), std::string(1022, '\1')};
         })},
        {"control bytes in texts", With([](BrfSpec& s) {
             // An escape sequence that clears a terminal's screen, then DEL.
             s.tags[0] = "\x1b[2J\x7f";
             // Seven bytes of text and seven marks. 0x9b and 0x85 have the numbers of C1 controls,
             // but in code page 437 they are the letters ¢ and à, so they must come out as those
             // characters and not as controls.
             s.strings[1] = {"A\x01\x02\x1b\x9b\x85z", std::string(7, '\1')};
         })},
        {"trailing bytes", With([](BrfSpec& s) { s.trailing = std::string("\0\0\x7f", 3); })},
    };
}

// Nothing in a JSON text may drive a terminal: no raw C0 control but the line breaks, no DEL,
// no C1 control (U+0080 to U+009F, C2 80 to C2 9F in UTF-8).
void ExpectNoRawControls(const QByteArray& json) {
    for (qsizetype i = 0; i < json.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the comparison with
        // 0x20, though they are ordinary parts of UTF-8 characters.
        const auto b = static_cast<unsigned char>(json[i]);
        EXPECT_TRUE(b >= 0x20 || b == '\n') << "byte " << int(b) << " at " << i;
        EXPECT_NE(b, 0x7f) << "at " << i;
        // C2 leads U+0080 to U+00BF, and the second byte decides: below A0 it is a C1 control,
        // from A0 on it is printable, as in C2 A2 for ¢. The size test keeps the look ahead inside
        // the text.
        if (b == 0xc2 && i + 1 < json.size()) {
            EXPECT_FALSE(static_cast<unsigned char>(json[i + 1]) < 0xa0) << "at " << i;
        }
    }
}

TEST_F(BriefingToolTest, JsonAndBackGiveTheSameBytes) {
    for (const auto& [what, contents] : Corpus()) {
        // No option is passed, so the tool must know a briefing by its extension in upper, lower
        // and mixed case.
        for (const QString name : {"in.BRF", "in.brf", "In.bRf"}) {
            SCOPED_TRACE(std::string(what) + " as " + name.toStdString());
            const QString in = Write(name, BriefingBytes(contents));
            const ToolRun json = Tool({"json", in});
            ASSERT_EQ(json.status, 0) << json.err.toStdString();
            // Checks the bytes as they went to standard output, before any decoding to QString.
            ExpectNoRawControls(json.bytes);
            const QString json_file = Write("in.json", json.bytes);
            const ToolRun brf = Tool({"brf", json_file, "-o", Path("out.BRF")});
            ASSERT_EQ(brf.status, 0) << brf.err.toStdString();
            // Both sides are read from disk, so this covers the tool's writing of the file as well
            // as the conversion.
            EXPECT_EQ(Read("out.BRF"), Read(name));
            EXPECT_EQ(Tool({"json", Path("out.BRF")}).bytes, json.bytes); // stable output
            // With -o the tool must write the same bytes that it prints without it.
            ASSERT_EQ(Tool({"json", in, "-o", Path("out.json")}).status, 0);
            EXPECT_EQ(Read("out.json"), json.bytes);
        }
    }
    // The escapes stand for the bytes: \u001b, not a raw escape, and back to 0x1b.
    const QByteArray json = Tool({"json", Write("c.BRF", BriefingBytes(Corpus()[7].second))}).bytes;
    EXPECT_NE(json.indexOf(R"("\u001b[2J\u007f")"), -1) << json.toStdString();
    // The bytes 1, 2 and 0x1b are escaped, while 0x9b and 0x85 appear as the characters they stand
    // for in the code page.
    EXPECT_NE(json.indexOf(R"("A\u0001\u0002\u001b¢àz")"), -1) << json.toStdString();
}

// The name decides unless --briefing or --mission says otherwise; standard input is a mission
// unless --briefing.
TEST_F(BriefingToolTest, TheNameOrTheOptionSaysWhichKindOfFileItIs) {
    // The same bytes are stored under names that fit and names that do not, so a result can depend
    // just on the name or the option and not on the contents.
    const QByteArray briefing = testing::AsBytes(BriefingBytes(BrfSpec{}));
    const QByteArray mission = testing::AsBytes(testing::MissionImage(2, 1));
    Write("b.BRF", briefing);
    Write("b.dat", briefing);
    Write("m.xwi", mission);
    Write("m.BRF", mission);
    // A null key marks a case that must be refused with status 2 and print nothing to standard
    // output. The input is used by the cases whose name is "-", which has no extension to go by.
    const struct {
        QStringList args;
        QByteArray input;
        int status;
        const char* key; // a key only that kind's JSON has
    } cases[] = {
        {{"json", Path("b.BRF")}, {}, 0, "icon_count"},
        {{"json", Path("m.xwi")}, {}, 0, "ship_group_count"},
        {{"json", "--briefing", Path("b.dat")}, {}, 0, "icon_count"},
        {{"json", Path("b.dat")}, {}, 2, nullptr}, // a mission by its name, and it is not one
        {{"json", "--mission", Path("m.BRF")}, {}, 0, "ship_group_count"},
        {{"json", Path("m.BRF")}, {}, 2, nullptr},
        {{"json", "-"}, mission, 0, "ship_group_count"},
        {{"json", "--briefing", "-"}, briefing, 0, "icon_count"},
        {{"json", "-"}, briefing, 2, nullptr},
        {{"json", "--briefing", "--mission", Path("b.BRF")}, {}, 2, nullptr},
    };
    // The key is looked up in the parsed output, so a run that succeeded but took the file for the
    // other kind still fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = Tool(c.args, c.input);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (c.key)
            EXPECT_TRUE(QJsonDocument::fromJson(run.bytes).object().contains(c.key));
        else
            EXPECT_TRUE(run.out.isEmpty());
    }
    // A mission read as a briefing is refused with the reader's sentence.
    EXPECT_EQ(Tool({"json", Path("m.BRF")}).err,
              Path("m.BRF") + ": the icons run past the end of the file\n");
}

// Each edit of good JSON is refused with its message, exit status 2, and OUT left as it was,
// whether it existed or not.
TEST_F(BriefingToolTest, BadJsonIsRefusedAndTheOutputIsLeftAlone) {
    const QByteArray good = Tool({"json", Write("in.BRF", BriefingBytes(BrfSpec{}))}).bytes;
    using Edit = std::function<void(QJsonObject&)>;
    // Turns an edit of one icon into an edit of the whole JSON object. Qt's toArray and toObject
    // return copies, so the changed icon is put back into the array and the array back into the
    // root; without both steps the edit would be lost. The inner function captures by value
    // because it is called after this one has returned.
    const auto icon = [](int n, const Edit& edit) {
        return [=](QJsonObject& root) {
            QJsonArray icons = root["icons"].toArray();
            QJsonObject o = icons[n].toObject();
            edit(o);
            icons[n] = o;
            root["icons"] = icons;
        };
    };
    // The messages are looked for inside the tool's error text, so a case can give just the start
    // of a sentence, as "format_id: 3 is not 2" does. SEVENTEEN LETTERS is 17 bytes, one over the
    // limit.
    const struct {
        const char* what;
        Edit edit;
        std::string message;
    } cases[] = {
        {"missing key", icon(2, [](QJsonObject& o) { o.remove("roll"); }),
         "icons[2]: roll: is missing"},
        {"outside the word", icon(0, [](QJsonObject& o) { o["side"] = 40000; }),
         "icons[0]: side: 40000 is outside -32768 .. 32767"},
        {"name too long", icon(1, [](QJsonObject& o) { o["cargo"] = "SEVENTEEN LETTERS"; }),
         "icons[1]: cargo: \"SEVENTEEN LETTERS\" is longer than 16 bytes"},
        {"count disagrees", [](QJsonObject& r) { r["page_count"] = 3; },
         "pages: holds 1 entries, but page_count says 3"},
        {"unknown key", [](QJsonObject& r) { r["music"] = 1; }, "music: is not a known key"},
        {"not format 2", [](QJsonObject& r) { r["format_id"] = 3; }, "format_id: 3 is not 2"},
        {"bad hex", [](QJsonObject& r) { r["trailing_bytes"] = "abc"; },
         "trailing_bytes: must be a text of hexadecimal digit pairs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed afresh for each case, so an edit does not carry over into the next. A failed
        // parse would give an empty object, which the next line catches.
        QJsonObject root = QJsonDocument::fromJson(good).object();
        ASSERT_FALSE(root.isEmpty());
        c.edit(root);
        // QJsonObject keeps its keys sorted, so the tool meets them here in another order than the
        // one it writes.
        const QString json = Write("bad.json", QJsonDocument(root).toJson());
        // Both outputs are put back for each case: one that does not exist and one with contents
        // that can be recognised. A file left by an earlier case would hide what this one did.
        QFile::remove(Path("new.BRF"));
        Write("old.BRF", QByteArray("keep me"));
        for (const QString& out : {Path("new.BRF"), Path("old.BRF")}) {
            const ToolRun run = Tool({"brf", json, "-o", out});
            EXPECT_EQ(run.status, 2);
            // The error starts with the name of the JSON file, which is where the fault is, and
            // not with the output's.
            EXPECT_TRUE(run.err.startsWith(json + ": ")) << run.err.toStdString();
            EXPECT_NE(run.err.indexOf(QString::fromStdString(c.message)), -1)
                << run.err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(Path("new.BRF")));
        EXPECT_EQ(Read("old.BRF"), "keep me");
    }
    // This text ends before its value, so it fails in the parser, ahead of the checks on keys that
    // the cases above reach. No output may appear here either.
    const ToolRun broken =
        Tool({"brf", Write("broken.json", QByteArray("{\"format_id\": ")), "-o", Path("new.BRF")});
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.err.indexOf("not valid JSON"), -1);
    EXPECT_FALSE(QFile::exists(Path("new.BRF")));
    EXPECT_EQ(Tool({"brf", Path("bad.json")}).status, 2); // no -o
    // Standard input and output, as xwi takes them.
    const ToolRun piped = Tool({"brf", "-", "-o", "-"}, good);
    EXPECT_EQ(piped.status, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.bytes, Read("in.BRF"));
}

// Asks for the writer's objection first, so a test that builds a briefing the format cannot hold
// fails here with the reason and not later with a puzzling difference.
QByteArray BriefingFile(const Briefing& b) {
    EXPECT_EQ(BriefingWriteProblem(b), "");
    return testing::AsBytes(WriteBriefing(b));
}

TEST_F(BriefingToolTest, TextNamesWhereEveryFieldIsAndNeverFails) {
    Briefing b = testing::CrowdedBriefing();
    // One printable byte and one zero, so the expected dump line shows both forms: 58 as X and 00
    // as a dot.
    b.trailing = {'X', 0};
    const QString file = Write("T.BRF", BriefingFile(b));
    const ToolRun text = Tool({"text", file});
    EXPECT_EQ(text.status, 0);
    const QStringList lines = text.out.split('\n');
    // Each entry must be a whole line of the output. Pages and their events are numbered from 1,
    // while icons, coordinate sets, viewport settings, tags, strings and params count from 0: with
    // an icon_count of 16 the last is icon 15.
    for (const char* line : {
             "format_id 2",
             "icon_count 16",
             "coordinate_set_count 2",
             "Coordinate set 1 icon 3 x 390",
             "Icon 3 designation \"DDDDDDDDDDDDDDDD\"",
             "Icon 15 icon_type 9",
             "viewport_count 2",
             "Viewport setting 1 caption top 12",
             "Viewport setting 0 map bottom 115",
             "page_count 2",
             "Page 1 duration 360",
             "Page 2 page_type 1",
             "Page 1 event 4 time 8",
             "Page 1 event 4 type 12 \"Caption\"",
             "Page 1 event 4 params[0] 1",
             "Page 1 event 7 params[2] -220",
             "Header copy completion_text[2] \"\"",
             "tag_count 32",
             "Tag 2 text \"HYPERSPACE EXIT\"",
             "string_count 32",
             "String 4 text \"BACKGROUND\"",
             "String 3 highlight \"000000000000000000011111110000000000000000000000000000\"",
             "trailing_bytes 00000000  58 00                                            |X.|",
         })
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << text.out.toStdString();
    // Every field of an icon's description has its line.
    for (const FieldLayout& f : kBriefingIconLayout)
        EXPECT_TRUE(text.out.contains(
            "\nIcon 15 " + QString::fromUtf8(f.name.data(), qsizetype(f.name.size())) + " "))
            << f.name;
    // Standard input has no name to judge by, hence the option. The output is the same as for the
    // file, so it cannot depend on the file's name.
    EXPECT_EQ(Tool({"text", "--briefing", "-"}, Read("T.BRF")).bytes, text.bytes);

    // A damaged file: the reader's sentence and the bytes.
    const Bytes cut = BriefingBytes(BrfSpec{});
    // Twenty bytes fill one dump line of 16 and part of a second. With the sentence before them
    // that makes the three line breaks expected below.
    const QString damaged = Write("D.BRF", Bytes(cut.begin(), cut.begin() + 20));
    const ToolRun run = Tool({"text", damaged});
    // Status 0 even for a file that cannot be read: git gives up on a diff when its textconv
    // command fails.
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith("File is not an X-Wing *.BRF file: the coordinate sets run "
                                   "past the end of the file (20 bytes)\n"
                                   "00000000  02 00 03 00 02 00"))
        << run.out.toStdString();
    EXPECT_EQ(run.out.count('\n'), 3);
}

TEST_F(BriefingToolTest, DiffListsTheChangedFieldsByPageEventAndRecord) {
    Briefing b = testing::CrowdedBriefing();
    const QString a = Write("A.BRF", BriefingFile(b));
    // Index 1 in both lists is page 2, event 2 in the output, which counts these from 1.
    b.pages[1].events[1].time = 8;
    b.pages[1].events.push_back(testing::BEvent(16, briefing_event::kPageEnd));
    // Types 12 and 14 take one parameter each, so the event keeps its length and the type is the
    // one field that differs.
    b.pages[0].events[3].type = briefing_event::kCaption2;
    SetFieldText(b.icons[3].designation, "RED");
    // Marked() turns the brackets into highlight marks: the text becomes the eight letters of
    // BRIEFING with eight 1s, in place of ten letters with ten 0s.
    b.strings[4] = testing::Marked("[BRIEFING]");
    // The icon's extra data and its point in each coordinate set go with it, as the format has one
    // count, icon_count, for all three. Leaving one out would make the lists disagree.
    b.icons.pop_back();
    b.icon_extra.pop_back();
    for (auto& set : b.coordinate_sets)
        set.pop_back();
    // Copied after the edits to page 2. A page that the first file does not have is reported as
    // one "added" line, without its fields.
    b.pages.push_back(b.pages[1]);
    // Two more words raise the page's events_length from 54 to 56, and they show as "05000600",
    // low byte first.
    b.pages[0].rest = {5, 6}; // words after the end event
    const QString changed = Write("B.BRF", BriefingFile(b));

    // The statuses follow the usual ones of diff: 0 for no difference, 1 for differences, 2 for
    // input that cannot be read.
    EXPECT_EQ(Tool({"diff", a, a}).status, 0);
    EXPECT_TRUE(Tool({"diff", a, a}).out.isEmpty());
    const ToolRun diff = Tool({"diff", a, changed});
    EXPECT_EQ(diff.status, 1);
    // The whole output is compared, so the order counts too: it follows the order of the file,
    // with counts and coordinate sets before icons, then pages, then strings. The removed icon's
    // extra data gets no line of its own.
    EXPECT_EQ(diff.out, "icon_count: 16 -> 15\n"
                        "Coordinate set 0 icon 15: removed\n"
                        "Coordinate set 1 icon 15: removed\n"
                        "Icon 3 designation: \"DDDDDDDDDDDDDDDD\" -> \"RED\"\n"
                        "Icon 15: removed\n"
                        "page_count: 2 -> 3\n"
                        "Page 1 events_length: 54 -> 56\n"
                        "Page 1 event 4 type: 12 -> 14\n"
                        "Page 1 rest_words: (none) -> \"05000600\"\n"
                        "Page 2 events_length: 6 -> 8\n"
                        "Page 2 event 2 time: 0 -> 8\n"
                        "Page 2 event 3: added\n"
                        "Page 3: added\n"
                        "String 4 text: \"BACKGROUND\" -> \"BRIEFING\"\n"
                        "String 4 highlight: \"0000000000\" -> \"11111111\"\n");
    // `diff <(git show HEAD:A.BRF) A.BRF`: one name is enough.
    EXPECT_EQ(Tool({"diff", "-", changed}, Read("A.BRF")).out, diff.out);
    // With --briefing the kind does not depend on a name at all.
    EXPECT_EQ(Tool({"diff", "--briefing", "-", Path("B.BRF")}, Read("A.BRF")).status, 1);
    // Two bytes are not a briefing. The error has to name the second file, the one at fault, and
    // not the first.
    const ToolRun bad = Tool({"diff", a, Write("C.BRF", QByteArray("xx"))});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.startsWith(Path("C.BRF") + ": ")) << bad.err.toStdString();
}

// A mission whose check finds only its craft total, and the briefing made new for it, which
// the check finds nothing in.
struct Pair {
    AppState st;
    Briefing briefing;
    Pair() {
        // The mission is complete before NewBriefing reads it. The tests then change just the
        // briefing, so the mission's own findings stay as kTotal gives them.
        testing::NewGroupsMission(st, 2);
        st.format_id = 2;
        briefing = NewBriefing(st);
    }
    QByteArray Mission() const { return testing::AsBytes(WriteMission(st)); }
};

// Begins at the colon after the file name, so a test puts the path in front to get the whole line.
const char kTotal[] = ": note: craft_count: The mission holds 2 craft in all, waves included; 2 "
                      "of them at the start.\n";
// The briefing's 32 strings are numbered 0 to 31, so 40 does not exist. The event number counts
// from 1.
const char kNoString[] = ": error: params: Page 1, event 3 (Title): string 40 does not exist; "
                         "the briefing has 32 strings.\n";

TEST_F(BriefingToolTest, CheckTakesTheBriefingBesideEachMissionAndOneGivenAlone) {
    Pair p;
    // Adds the one fault that the check should find: a title that names string 40. It becomes
    // event 3 of page 1, as kNoString expects.
    p.briefing.pages[0].events.push_back(testing::BEvent(8, briefing_event::kTitle, {40}));
    const QString mission = Write("M.XWI", p.Mission());
    const QString brf = Write("M.BRF", BriefingFile(p.briefing));
    // The briefing here has the extension .Brf beside .xwi, so it is found only if the extension
    // is matched without regard to case.
    const QString lower = Write("lower.xwi", p.Mission());
    const QString lower_brf = Write("lower.Brf", BriefingFile(p.briefing));
    const QString alone = Write("alone.XWI", p.Mission());
    Write("ALONE.BRF", BriefingFile(p.briefing)); // another base name: not its briefing
    // An error gives status 1, while notes alone leave it at 0. In the last case the briefing is
    // listed first but reported after its mission and once, since it is checked as that mission's
    // briefing.
    const struct {
        const char* what;
        QStringList args;
        int status;
        QString out;
    } cases[] = {
        {"beside", {"check", mission}, 1, mission + kTotal + brf + kNoString},
        {"any case", {"check", lower}, 1, lower + kTotal + lower_brf + kNoString},
        {"none",
         {"check", alone},
         0,
         alone + kTotal + alone + ": note: The mission has no briefing.\n"},
        {"alone", {"check", brf}, 1, brf + kNoString},
        {"alone by option", {"check", "--briefing", lower_brf}, 1, lower_brf + kNoString},
        {"given with its mission", {"check", brf, mission}, 1, mission + kTotal + brf + kNoString},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
    }

    // Held against the mission only beside it: the header copy and the icon count.
    p.briefing.header_copy.time_limit = 9;
    // As in any change to the icon list, the extra data and the points go too, so the file still
    // reads and the check gets as far as comparing the number of icons with the mission's groups.
    p.briefing.icons.pop_back();
    p.briefing.icon_extra.pop_back();
    for (auto& set : p.briefing.coordinate_sets)
        set.pop_back();
    Write("M.BRF", BriefingFile(p.briefing));
    const ToolRun beside = Tool({"check", mission});
    // Looked for inside the output, since the findings about the bad string and the craft total
    // are still there as well.
    EXPECT_NE(beside.out.indexOf(brf + ": warning: time_limit: The briefing's copy of the "
                                       "mission header differs in time_limit: 9 in the "
                                       "briefing, 0 in the mission.\n"),
              -1)
        << beside.out.toStdString();
    EXPECT_NE(beside.out.indexOf(brf + ": note: icon_count: The briefing has 1 icon, but the "
                                       "mission has 2 groups.\n"),
              -1)
        << beside.out.toStdString();
    // Checked alone, the same file gives just the string error: with no mission named, neither the
    // header copy nor the icon count is compared.
    EXPECT_EQ(Tool({"check", brf}).out, brf + kNoString);

    const QJsonArray findings =
        QJsonDocument::fromJson(Tool({"check", "--json", mission}).bytes).array();
    // The lines below use entries 0 and 1. The mission's craft total comes first, then the
    // briefing's error.
    ASSERT_GE(findings.size(), 2);
    const QJsonObject error = findings[1].toObject();
    // The finding carries the path of the briefing, though just the mission was named on the
    // command line.
    EXPECT_EQ(error["file"].toString(), brf);
    EXPECT_EQ(error["severity"].toString(), "error");
    EXPECT_EQ(error["page"].toInt(), 1);
    EXPECT_EQ(error["event"].toInt(), 3);
    EXPECT_TRUE(findings[0].toObject()["group"].isNull()); // the mission's own
    // Page belongs to findings about a briefing, so the key is absent here and not merely null.
    EXPECT_FALSE(findings[0].toObject().contains("page"));
}

// A briefing that does not read is an error of the mission beside it, with the reader's
// sentence; given alone it is a file the check cannot take, as a mission that does not read.
TEST_F(BriefingToolTest, ADamagedBriefingIsAnErrorBesideAMissionAndRefusedAlone) {
    Pair p;
    const QString mission = Write("D.XWI", p.Mission());
    QByteArray bytes = BriefingFile(p.briefing);
    // Works out where the pages start from a spec with two icons, because the pair's mission has
    // two groups and its briefing one icon for each. What stands before the pages grows with the
    // icon count, so another number would put the cut in another place.
    const qsizetype page = qsizetype(testing::PagesOffset(With([](BrfSpec& s) { s.icons = 2; })));
    // The cut falls inside page 1, which is the page that the expected sentence names.
    const QString brf = Write("D.BRF", bytes.left(page + 2 + 9));
    const ToolRun beside = Tool({"check", mission});
    EXPECT_EQ(beside.status, 1) << beside.err.toStdString();
    EXPECT_EQ(beside.out,
              mission + kTotal + brf + ": error: page 1 runs past the end of the file\n");
    const QJsonArray json =
        QJsonDocument::fromJson(Tool({"check", "--json", mission}).bytes).array();
    // Exactly two findings: the mission's craft total and the briefing that could not be read.
    ASSERT_EQ(json.size(), 2);
    EXPECT_EQ(json[1].toObject()["text"].toString(), "page 1 runs past the end of the file");

    // No mission has this base name, so the file stands for itself even with a mission on the same
    // command line.
    const QString lone = Write("lone.BRF", bytes.left(page + 2 + 9));
    const ToolRun alone = Tool({"check", lone, mission});
    // The refusal goes to standard error and its status 2 outranks the 1 that the mission's own
    // findings give.
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err, lone + ": page 1 runs past the end of the file\n");
    EXPECT_EQ(alone.out, beside.out); // the other files are still checked
    // Given with its mission, it is reported once, as the mission's.
    const ToolRun both = Tool({"check", brf, mission});
    // The same damage counts as a finding once the mission is there to own it, so the status is 1
    // and standard error stays empty.
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.out, beside.out);
    EXPECT_EQ(both.err, "");
}

// The README's set-up covers briefings in any case of the name: a hunk names the page and
// event that changed, and a briefing the tool cannot read does not break git.
TEST_F(BriefingToolTest, GitDiffAndLogShowBriefingsAsText) {
    const QString repo = Path("repo");
    QDir().mkpath(repo);
    // Runs the built tool as a separate program, unlike the in-process runs above, because git has
    // to start it itself.
    auto git = [&](const QStringList& args) {
        return testing::GitWithTool(repo, VELNOK_TOOL_PATH, args);
    };
    // A failed init means that git is not there or does not work, which says nothing about the
    // tool, so the test is skipped and not failed.
    if (git({"init", "-q"}).first != 0)
        GTEST_SKIP() << "git cannot run here";
    // The patterns spell out both cases of each letter because git matches attribute patterns by
    // case unless told otherwise. Both kinds of file share the one diff driver that GitWithTool
    // sets up.
    Write("repo/.gitattributes", QByteArray("*.[xX][wW][iI] diff=xwi\n*.[bB][rR][fF] diff=xwi\n"));
    Briefing b = testing::CrowdedBriefing();
    Write("repo/T.BRF", BriefingFile(b));
    Write("repo/lower.brf", BriefingFile(b));
    Write("repo/broken.BRF", QByteArray("not a briefing"));
    ASSERT_EQ(git({"add", "."}).first, 0);
    ASSERT_EQ(git({"commit", "-qm", "first"}).first, 0);
    // T.BRF is written before the icon is renamed, so it differs in the event's time alone, while
    // lower.brf has both changes. The RED line can therefore come just from the file with the
    // lower-case name.
    b.pages[0].events[3].time = 16;
    Write("repo/T.BRF", BriefingFile(b));
    SetFieldText(b.icons[3].designation, "RED");
    Write("repo/lower.brf", BriefingFile(b));
    Write("repo/broken.BRF", QByteArray("still not a briefing"));

    const auto diff = git({"diff"});
    // git diff returns 0 with or without differences, so another status means that it failed, for
    // instance on the broken briefing.
    EXPECT_EQ(diff.first, 0);
    // The leading line break and sign tie each text to the start of a diff line, so the same words
    // in an unchanged line do not count.
    for (const char* line :
         {"\n-Page 1 event 4 time 8\n", "\n+Page 1 event 4 time 16\n",
          "\n+Icon 3 designation \"RED\"\n", "\n+File is not an X-Wing *.BRF file: "})
        EXPECT_NE(diff.second.indexOf(line), -1) << line << "\n" << diff.second.toStdString();
    ASSERT_EQ(git({"commit", "-qam", "second"}).first, 0);
    // The first commit adds the files, so its lines have a plus. A removed designation can come
    // just from the second commit, which shows that log uses the text form too.
    const auto log = git({"log", "-p"});
    EXPECT_EQ(log.first, 0);
    EXPECT_NE(log.second.indexOf("\n-Icon 3 designation \"DDDDDDDDDDDDDDDD\"\n"), -1);
}

} // namespace
} // namespace velnok
