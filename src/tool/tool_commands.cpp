/*
 * Runs the tool's commands: RunTool takes the first argument as the command and hands the rest to
 * one function for it. That function builds a Command, which parses the options and may end the
 * run with help or a usage error, then reads its input whole, converts or checks it in memory, and
 * prints last. Results leave through Emit or through io.save, error messages through io.err. The
 * int that each command returns is the exit status, and Emit replaces it with a failure when the
 * output cannot be written.
 */
#include "tool/tool_commands.h"

#include "mission/briefing_check.h"
#include "mission/briefing_file.h"
#include "mission/briefing_path.h"
#include "mission/code_page_437.h"
#include "mission/mission_check.h"
#include "mission/xwi_file.h"
#include "tool/briefing_json.h"
#include "tool/briefing_text.h"
#include "tool/mission_json.h"
#include "tool/printable.h"
#include "version/version_info.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <optional>
#include <string>
#include <vector>

namespace velnok {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The commands listed here are the ones RunTool tells apart, so a new one needs an entry in both
// places. It goes to standard output when help is asked for, and to the error stream after a
// missing or unknown command.
constexpr char kUsage[] =
    "Usage: velnok-tool COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Commands:\n"
    "  json FILE [-o OUT]        write a mission or a briefing as JSON (to standard output\n"
    "                            without -o)\n"
    "  xwi FILE.json -o OUT.XWI  write a mission from its JSON\n"
    "  brf FILE.json -o OUT.BRF  write a briefing from its JSON\n"
    "  text FILE                 one line per field, for git's textconv; always succeeds\n"
    "  check FILE...             run the mission check on every file, and on the briefing\n"
    "                            (NAME.BRF) beside each mission\n"
    "  diff A B                  list the fields in which two missions or briefings differ\n"
    "\n"
    "A FILE whose name ends in .BRF, in any case, is a briefing, any other a mission;\n"
    "--briefing or --mission says otherwise. A FILE of - is standard input (a mission unless\n"
    "--briefing); -o - writes to standard output.\n"
    "Run 'velnok-tool COMMAND --help' for the options of one command.\n";

// A name or a message as it reaches the terminal: control characters (C0, DEL, C1) become
// \xNN, so a file named with an escape sequence cannot drive the terminal.
QString Printable(const QString& text) {
    // Line feeds and tabs are escaped as well, so a message stays on one line: ESC (0x1b) comes
    // out as \x1b, a line feed as \x0a. JSON output does not pass through here; EscapeC1 serves it
    // instead.
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            out += QString("\\x%1").arg(int(u), 2, 16, QChar('0'));
        else
            out += c;
    }
    return out;
}

QString Printable(const std::string& utf8) {
    return Printable(QString::fromStdString(utf8));
}

// The mission's own names are Latin-1.
QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// For display only: the result may hold escapes, so a file must be opened by the path itself.
QString ShownName(const QString& path) {
    return path == "-" ? QString("standard input") : Printable(path);
}

// Reads all of a file, a pipe or standard input ("-"); only a folder is refused outright.
std::optional<Bytes> ReadInput(const QString& path, ToolStreams& io, QString& reason) {
    // Declared outside the branch because `device` may point at it until the read is done.
    QFile file(path);
    QIODevice* device = &io.in;
    if (path != "-") {
        if (QFileInfo(path).isDir()) {
            reason = "Is a directory";
            return std::nullopt;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            reason = file.errorString();
            return std::nullopt;
        }
        device = &file;
    }
    const QByteArray data = device->readAll();
    // readAll gives back what it got even when the read broke off, so the device has to be asked
    // for an error. An input stream that is no QFileDevice, such as a buffer in memory, cannot be
    // asked and is taken as read.
    const auto* f = qobject_cast<QFileDevice*>(device);
    if (f && f->error() != QFileDevice::NoError) {
        reason = f->errorString();
        return std::nullopt;
    }
    return Bytes(data.begin(), data.end());
}

// ReadInput for the commands where an unreadable file is a failure: it prints the reason and
// returns nothing, and the caller only has to stop. Text and CheckBriefingBeside call ReadInput
// directly because they report the reason in their own output.
std::optional<Bytes> ReadFile(const QString& path, ToolStreams& io) {
    QString reason;
    auto bytes = ReadInput(path, io, reason);
    if (!bytes)
        io.err << ShownName(path) << ": " << reason << "\n";
    return bytes;
}

// Everything the tool prints goes out here: a full disk or a closed pipe is a failure.
int Emit(ToolStreams& io, const QByteArray& bytes, int status) {
    bool ok = WriteAll(io.out, bytes.constData(), bytes.size());
    // A file device buffers what is written, so a full disk may show only at the flush. The flush
    // stands first in the condition so that it runs even after a failed write.
    if (auto* file = qobject_cast<QFileDevice*>(&io.out))
        ok = file->flush() && ok;
    if (ok)
        return status;
    io.err << "velnok-tool: cannot write to standard output: " << io.out.errorString() << "\n";
    return kToolFailed;
}

QByteArray Joined(const std::vector<std::string>& lines) {
    // Ends every line with a line feed; an empty list gives no bytes at all, so a diff of equal
    // files prints nothing.
    QByteArray out;
    for (const std::string& line : lines)
        out += QByteArray::fromStdString(line) + '\n';
    return out;
}

// Writes `bytes` to `target` through the save helper, or to standard output for "-".
int WriteOutput(ToolStreams& io, const QString& target, const std::string& bytes) {
    const QByteArray data = QByteArray::fromStdString(bytes);
    if (target == "-")
        return Emit(io, data, kToolOk);
    // An empty reason means success. The writer refers to the local `data`, so it must run before
    // the save function returns.
    const QString reason = io.save(
        target, [&](QIODevice& device) { return WriteAll(device, data.constData(), data.size()); });
    if (reason.isEmpty())
        return kToolOk;
    io.err << Printable(target) << ": " << reason << "\n";
    return kToolFailed;
}

bool IsBriefingName(const QString& path) {
    // "-" has no such ending, which is why standard input counts as a mission unless --briefing is
    // given.
    return path.endsWith(".brf", Qt::CaseInsensitive);
}

// A parser with the command's own --help, and for the commands that read either kind of file,
// --briefing and --mission.
struct Command {
    QCommandLineParser parser;
    Command(const QString& name, const QString& summary, const QString& arguments) {
        parser.setApplicationDescription(summary);
        parser.addHelpOption();
        parser.addPositionalArgument(arguments, QString());
        // Lets options follow the file name, as in `json FILE -o OUT`.
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        usage = "velnok-tool " + name;
        this->arguments = arguments;
    }
    // Called before Parse by the commands that read either kind. Without it, --briefing and
    // --mission are unknown options and a usage error.
    void OfferKinds() {
        parser.addOption(
            {"briefing", "Read every FILE as a briefing (NAME.BRF), whatever its name."});
        parser.addOption(
            {"mission", "Read every FILE as a mission (NAME.XWI), whatever its name."});
        kinds = true;
    }
    // Parses, prints help or the error; returns false when the command must stop with `status`.
    bool Parse(const QStringList& args, ToolStreams& io, int& status) {
        // parse, unlike the parser's process, does not exit the program on an error, so the
        // message and the status stay with the caller. It takes the first entry for the program's
        // name, hence `usage` in front of the arguments.
        if (!parser.parse(QStringList{usage} + args)) {
            io.err << usage << ": " << Printable(parser.errorText()) << "\n";
            status = kToolFailed;
            return false;
        }
        if (parser.isSet("help")) {
            // The parser's first line names the program only; the command belongs there too.
            const QString help = parser.helpText();
            // The cut starts at the line feed itself, so only the first line is replaced and the
            // rest follows as the parser wrote it.
            const QString text =
                "Usage: " + usage + " [options] " + arguments + help.mid(help.indexOf('\n'));
            status = Emit(io, text.toUtf8(), kToolOk);
            return false;
        }
        // `kinds` is tested first because the parser warns when it is asked about an option that
        // was never added.
        if (kinds && parser.isSet("briefing") && parser.isSet("mission")) {
            io.err << usage << ": give --briefing or --mission, not both\n";
            status = kToolFailed;
            return false;
        }
        return true;
    }
    // A briefing when the option says so, or else when its name ends in .BRF.
    bool IsBriefing(const QString& path) const {
        // The options win over the name: with --mission even T.BRF is read as a mission. Parse has
        // already refused both together, so the order of the two tests does not matter.
        if (kinds && parser.isSet("briefing"))
            return true;
        if (kinds && parser.isSet("mission"))
            return false;
        return IsBriefingName(path);
    }
    QString usage;
    QString arguments;
    bool kinds = false;
};

// Makes a copy, so the result does not depend on the life of `bytes`.
QByteArray FileBytes(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

int Json(const QStringList& args, ToolStreams& io) {
    Command c("json",
              "Writes the mission FILE.XWI or the briefing FILE.BRF as JSON to standard output, "
              "or to OUT with -o.",
              "FILE");
    const QCommandLineOption output({"o", "output"}, "The JSON file to write.", "OUT");
    c.parser.addOption(output);
    c.OfferKinds();
    int status = kToolOk;
    if (!c.Parse(args, io, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.size() != 1) {
        io.err << c.usage << ": give one mission or briefing file\n";
        return kToolFailed;
    }
    const auto bytes = ReadFile(files[0], io);
    if (!bytes)
        return kToolFailed;
    std::string json, error;
    if (c.IsBriefing(files[0])) {
        BriefingJsonText briefing = BriefingToJson(*bytes);
        json = briefing.json.toStdString();
        error = std::move(briefing.error);
    } else {
        JsonResult mission = MissionToJson(*bytes);
        json = std::move(mission.json);
        error = std::move(mission.error);
    }
    // Tested before anything is written, so a file that cannot be converted leaves an existing OUT
    // as it was.
    if (!error.empty()) {
        io.err << ShownName(files[0]) << ": " << Printable(error) << "\n";
        return kToolFailed;
    }
    // Without -o the target is "-", so both ways of asking for standard output take the same path
    // through WriteOutput.
    return WriteOutput(io, c.parser.isSet(output) ? c.parser.value(output) : "-", json);
}

// xwi and brf: a file from its JSON, written only when the whole JSON is right.
using FromJson = std::function<BytesResult(const Bytes& json)>;

// The shared body of xwi and brf, which differ only in their names and in `convert`. Unlike json,
// these insist on -o, so the file's bytes reach standard output only when -o - asks for it.
int FileFromJson(const QStringList& args, ToolStreams& io, const QString& name, const QString& what,
                 const QString& out_name, const FromJson& convert) {
    Command c(name,
              "Writes the " + what + " that FILE.json describes to " + out_name +
                  " (- for standard output). Nothing is written when the JSON has an error.",
              "FILE.json");
    const QCommandLineOption output({"o", "output"}, "The " + what + " file to write.", out_name);
    c.parser.addOption(output);
    int status = kToolOk;
    if (!c.Parse(args, io, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.size() != 1 || !c.parser.isSet(output)) {
        io.err << c.usage << ": give one JSON file and -o " << out_name << "\n";
        return kToolFailed;
    }
    const auto json = ReadFile(files[0], io);
    if (!json)
        return kToolFailed;
    // The conversion is complete before WriteOutput is called, so an error anywhere in the JSON
    // leaves the target untouched.
    const BytesResult file = convert(*json);
    if (!file.error.empty()) {
        io.err << ShownName(files[0]) << ": " << Printable(file.error) << "\n";
        return kToolFailed;
    }
    // Built from a range, not from a C string, so zero bytes in the file are kept.
    return WriteOutput(io, c.parser.value(output),
                       std::string(file.bytes.begin(), file.bytes.end()));
}

int Xwi(const QStringList& args, ToolStreams& io) {
    return FileFromJson(args, io, "xwi", "mission", "OUT.XWI", [](const Bytes& json) {
        // A view of the bytes as text, without a copy; it is valid here because FileFromJson holds
        // `json` until the conversion has returned.
        return JsonToMission({reinterpret_cast<const char*>(json.data()), json.size()});
    });
}

int Brf(const QStringList& args, ToolStreams& io) {
    return FileFromJson(args, io, "brf", "briefing", "OUT.BRF", [](const Bytes& json) {
        // Repacks the briefing's result as a BytesResult, so that FileFromJson handles errors the
        // same way for both kinds.
        BriefingJsonBytes briefing = JsonToBriefing(FileBytes(json));
        return BytesResult{std::move(briefing.bytes), std::move(briefing.error)};
    });
}

int Text(const QStringList& args, ToolStreams& io) {
    Command c("text",
              "Prints the mission or briefing FILE one field a line, each line naming its "
              "record, for git's textconv. A file that is not what its name says is printed "
              "in hexadecimal. Exit status 0 whatever the file holds.",
              "FILE");
    c.OfferKinds();
    int status = kToolOk;
    if (!c.Parse(args, io, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.size() != 1) {
        io.err << c.usage << ": give one file\n";
        return kToolOk; // git shows what it has rather than failing the whole diff
    }
    QString reason;
    const auto bytes = ReadInput(files[0], io, reason);
    // The reason goes to standard output with status 0, so that git shows it in place of the
    // file's lines instead of stopping.
    if (!bytes)
        return Emit(io, (ShownName(files[0]) + ": " + reason + "\n").toUtf8(), kToolOk);
    return Emit(io, Joined(c.IsBriefing(files[0]) ? BriefingText(*bytes) : MissionText(*bytes)),
                kToolOk);
}

// The mission's own names are Latin-1, the briefing's texts code page 437.
QString FindingText(const Finding& f) {
    // The same byte stands for different characters in the two encodings: 0x82 is é in code page
    // 437 but a control in Latin-1. So `briefing` must be right for the text that a finding
    // carries.
    return f.briefing ? QString::fromStdString(Cp437ToUtf8(f.text)) : FromLatin1(f.text);
}

// What a finding is about before its sentence: the group and field, or the field alone; the
// briefing's sentences name their page and event themselves ("Page 2, event 5 (Caption)").
QString FindingPlace(const Finding& f) {
    // Gives "ShipGroup 3 craft_count" for a ship group's field, the bare field name for a finding
    // without a group, and an empty text when there is neither.
    QString place;
    if (f.kind == GroupKind::Ship)
        place = QString("ShipGroup %1 ").arg(f.group);
    else if (f.kind == GroupKind::Object)
        place = QString("ObjectGroup %1 ").arg(f.group);
    return place + QString::fromStdString(f.field);
}

QJsonObject FindingJson(const QString& file, const Finding& f) {
    // Indexed by the value of GroupKind, so the order must follow the enumeration. The first entry
    // is never read, because None is written as null below.
    const char* kinds[] = {nullptr, "ship", "object"};
    QJsonObject o{{"file", file},
                  {"severity", SeverityName(f.severity)},
                  {"field", QString::fromStdString(f.field)},
                  {"text", FindingText(f)}};
    // A default QJsonValue is null, not a missing key: group_kind and group appear in every
    // finding, whether it has a group or not.
    o.insert("group_kind", f.kind == GroupKind::None ? QJsonValue() : kinds[int(f.kind)]);
    o.insert("group", f.kind == GroupKind::None ? QJsonValue() : QJsonValue(f.group));
    if (f.briefing) {
        // Only a briefing's findings have these two keys; 0 means that the finding names no page
        // or no event, and becomes null.
        o.insert("page", f.page == 0 ? QJsonValue() : QJsonValue(f.page));
        o.insert("event", f.event == 0 ? QJsonValue() : QJsonValue(f.event));
    }
    return o;
}

// Qt's JSON leaves the C1 controls raw; in a JSON text they can only stand inside a string,
// where an escape means the same.
QByteArray EscapeC1(const QByteArray& utf8) {
    QByteArray out;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (b == 0xc2 && next >= 0x80 && next < 0xa0) {
            out += "\\u00" + QByteArray::number(next, 16);
            ++i;
        } else {
            out += char(b);
        }
    }
    return out;
}

// The findings of every file, as lines or as one JSON list.
class Findings {
public:
    explicit Findings(bool json) : json_(json) {}
    void Add(const QString& path, const Finding& f) {
        // Once set it stays set, whatever file the later findings belong to; Check takes its exit
        // status from it.
        errors_ = errors_ || f.severity == Severity::Error;
        if (json_) {
            // Kept as they are, without Printable: the JSON writer and EscapeC1 do the escaping
            // when the list is printed.
            all_.append(FindingJson(path, f));
            return;
        }
        const QString place = FindingPlace(f);
        // Place and text are escaped separately, and the place is left out with its colon when it
        // is empty: "T.XWI: SEVERITY: PLACE: TEXT" or "T.XWI: SEVERITY: TEXT".
        lines_ += (ShownName(path) + ": " + SeverityName(f.severity) + ": " +
                   (place.isEmpty() ? QString() : Printable(place) + ": ") +
                   Printable(FindingText(f)) + "\n")
                      .toUtf8();
    }
    void Add(const QString& path, const std::vector<Finding>& findings) {
        for (const Finding& f : findings)
            Add(path, f);
    }
    bool errors() const { return errors_; }
    // With --json a run without findings still prints a list, an empty one, so that the output can
    // always be parsed; as lines it prints nothing.
    QByteArray Text() const { return json_ ? EscapeC1(QJsonDocument(all_).toJson()) : lines_; }

private:
    bool json_;
    bool errors_ = false;
    QJsonArray all_;
    QByteArray lines_;
};

// The briefing beside the mission at `path`, or "".
QString BriefingBeside(const QString& path) {
    if (path == "-") // standard input has no folder to hold a briefing
        return {};
    // The path is encoded as the file system has it and the answer decoded the same way, so a name
    // beyond ASCII survives the trip through std::string.
    const std::string beside = BriefingBesideMission(QFile::encodeName(path).toStdString());
    return QFile::decodeName(QByteArray::fromStdString(beside));
}

// The briefing beside the mission at `path`, when there is one; a briefing that cannot be read
// is an error of the mission's, not a failure of the check.
void CheckBriefingBeside(const QString& path, AppState& st, ToolStreams& io, Findings& out) {
    // Expects `st` to hold the mission already. Findings about a briefing that exists are listed
    // under its own path, the one about its absence under the mission's.
    if (const QString brf = BriefingBeside(path); !brf.isEmpty()) {
        QString reason;
        const auto bytes = ReadInput(brf, io, reason);
        BriefingRead read;
        if (bytes)
            read = ReadBriefing(*bytes);
        else
            read.error = reason.toStdString();
        if (!read.briefing) {
            // Recorded as a finding of severity Error, so the run ends with kToolFound and not
            // kToolFailed, and the mission's own findings are still printed.
            Finding damaged{Severity::Error, GroupKind::None, 0, "", read.error};
            damaged.briefing = true;
            out.Add(brf, damaged);
            return;
        }
        // The briefing has to be in `st` before CheckMissionBriefing runs, since that call is
        // given nothing else to find it by.
        st.MissionBriefing = std::move(read.briefing);
        out.Add(brf, CheckMissionBriefing(st));
        return;
    }
    out.Add(path, CheckMissionBriefing(st)); // the note that it has none
}

// Checks one file; false when it cannot be read or is not what it should be.
bool CheckFile(const Command& c, const QString& path, ToolStreams& io, Findings& out) {
    const auto bytes = ReadFile(path, io);
    if (!bytes)
        return false;
    if (c.IsBriefing(path)) {
        const BriefingRead read = ReadBriefing(*bytes);
        if (!read.briefing) {
            io.err << ShownName(path) << ": " << Printable(read.error) << "\n";
            return false;
        }
        // No mission is at hand here, so the briefing is checked on its own.
        out.Add(path, CheckBriefing(*read.briefing, nullptr));
        return true;
    }
    AppState st;
    // IsMissionFile looks at what ReadMission put into `st`, so the two must run in this order,
    // and the second is skipped when the first fails.
    if (!ReadMission(st, *bytes) || !IsMissionFile(st)) {
        io.err << ShownName(path) << ": " << kNotAMission << "\n";
        return false;
    }
    out.Add(path, CheckMission(st));
    // For standard input the whole step is left out, and with it the note that the mission has no
    // briefing, as there is no folder to look in.
    if (path != "-")
        CheckBriefingBeside(path, st, io, out);
    return true;
}

int Check(const QStringList& args, ToolStreams& io) {
    Command c("check",
              "Runs the mission check on every FILE, and on the briefing beside each mission "
              "(NAME.BRF in its folder, in any case), and prints one finding a line. A "
              "briefing given without its mission is checked on its own. Exit status: 0 when "
              "no file has errors, 1 when any has, 2 when a file cannot be read or is not a "
              "mission or a briefing.",
              "FILE...");
    const QCommandLineOption json("json", "Print the findings as JSON.");
    c.parser.addOption(json);
    c.OfferKinds();
    int status = kToolOk;
    if (!c.Parse(args, io, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.isEmpty()) {
        io.err << c.usage << ": give one or more mission or briefing files\n";
        return kToolFailed;
    }
    // A briefing given beside its mission is checked with the mission only, as `check *` gives.
    QSet<QString> beside;
    // Canonical paths make different spellings of one file equal, such as T.BRF and ./T.BRF. With
    // --briefing no file counts as a mission, so the set stays empty and each file is checked by
    // itself.
    for (const QString& path : files)
        if (!c.IsBriefing(path))
            if (const QString brf = BriefingBeside(path); !brf.isEmpty())
                beside.insert(QFileInfo(brf).canonicalFilePath());
    Findings findings(c.parser.isSet(json));
    bool failed = false;
    // Skips the briefings that their missions cover; "-" is no path to compare and is always
    // checked. CheckFile stands before `|| failed` because the other order would stop checking
    // files after the first failure.
    for (const QString& path : files)
        if (!c.IsBriefing(path) || path == "-" ||
            !beside.contains(QFileInfo(path).canonicalFilePath()))
            failed = !CheckFile(c, path, io, findings) || failed;
    // A file that could not be checked outweighs errors found in the others. What was found is
    // printed in either case.
    return Emit(io, findings.Text(),
                failed              ? kToolFailed
                : findings.errors() ? kToolFound
                                    : kToolOk);
}

int Diff(const QStringList& args, ToolStreams& io) {
    Command c("diff",
              "Prints the fields in which mission or briefing B differs from A, one a line. "
              "Both are briefings when either name ends in .BRF. Exit status: 0 when they are "
              "equal, 1 when they differ, 2 when a file cannot be read.",
              "A B");
    c.OfferKinds();
    int status = kToolOk;
    if (!c.Parse(args, io, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.size() != 2) {
        io.err << c.usage << ": give two mission or briefing files\n";
        return kToolFailed;
    }
    // Both files are read before either result is tested, so two unreadable files give two
    // messages in one run.
    const auto a = ReadFile(files[0], io);
    const auto b = ReadFile(files[1], io);
    if (!a || !b)
        return kToolFailed;
    // `diff <(git show HEAD:T.BRF) T.BRF` names only one of them.
    const bool briefing = c.IsBriefing(files[0]) || c.IsBriefing(files[1]);
    // An empty error means that both files could be read as the chosen kind; `lines` then holds
    // the differences.
    const DiffResult diff = briefing ? BriefingDifferences(*a, *b) : MissionDifferences(*a, *b);
    if (!diff.error.empty()) {
        // The error does not say which file it is about, so A is read again: when A is good the
        // fault lies with B. When neither is good, A is named.
        AppState st;
        const bool a_ok = briefing ? ReadBriefing(*a).briefing.has_value()
                                   : ReadMission(st, *a) && IsMissionFile(st);
        io.err << ShownName(files[a_ok ? 1 : 0]) << ": " << Printable(diff.error) << "\n";
        return kToolFailed;
    }
    // Follows diff's custom: status 0 without output for equal files, kToolFound when there are
    // lines.
    return Emit(io, Joined(diff.lines), diff.lines.empty() ? kToolOk : kToolFound);
}

} // namespace

// Expects the arguments without the program's own name, so that the first one is the command.
int RunTool(const QStringList& args, ToolStreams& io) {
    // value gives an empty text when there are no arguments, where indexing would be out of range;
    // the empty command then reaches the message at the end.
    const QString command = args.value(0);
    const QStringList rest = args.mid(1);
    if (command == "json")
        return Json(rest, io);
    if (command == "xwi")
        return Xwi(rest, io);
    if (command == "brf")
        return Brf(rest, io);
    if (command == "text")
        return Text(rest, io);
    if (command == "check")
        return Check(rest, io);
    if (command == "diff")
        return Diff(rest, io);
    if (command == "--help" || command == "-h" || command == "help")
        return Emit(io, kUsage, kToolOk);
    if (command == "--version") {
        const QString version = QString("velnok-tool %1.%2.%3\n")
                                    .arg(version::kMajor)
                                    .arg(version::kMinor)
                                    .arg(version::kRevision);
        return Emit(io, version.toUtf8(), kToolOk);
    }
    // The command is echoed through Printable because it may hold any characters. The usage text
    // follows on the error stream too, so standard output stays empty for a script that reads it.
    io.err << (command.isEmpty() ? QString("velnok-tool: no command given")
                                 : "velnok-tool: unknown command '" + Printable(command) + "'")
           << "\n\n"
           << kUsage;
    return kToolFailed;
}

} // namespace velnok
