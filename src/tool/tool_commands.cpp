/*
 * Carries out the commands of velnok-tool. RunTool picks a function by the first argument and
 * hands it the rest; that function parses its own options, reads its files, calls the mission code
 * and returns the exit status. Results go to `out` and complaints to `err`, so the output can be
 * redirected without messages mixed in. kToolFailed means that the job could not be done, while
 * kToolFound means that it was done and turned up errors or differences.
 */
#include "tool/tool_commands.h"

#include "mission/mission_check.h"
#include "version/version_info.h"
#include "mission/xwi_file.h"
#include "tool/mission_json.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace velnok {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lists the commands that RunTool tells apart; a new one has to be added in both places.
constexpr char kUsage[] =
    "Usage: velnok-tool COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Commands:\n"
    "  json FILE.XWI             write the mission as JSON to standard output\n"
    "  xwi FILE.json -o OUT.XWI  write a mission from its JSON\n"
    "  check FILE...             run the mission check on every file\n"
    "  diff A B                  list the fields in which two missions differ\n"
    "\n"
    "Run 'velnok-tool COMMAND --help' for the options of one command.\n";

// Reads a whole regular file; anything else (a folder, a FIFO, a device) is refused before it
// is opened, so a FIFO cannot block the tool.
std::optional<Bytes> ReadFile(const QString& path, QTextStream& err) {
    const QFileInfo info(path);
    if (!info.exists()) {
        err << path << ": No such file or directory\n";
        return std::nullopt;
    }
    if (!info.isFile()) {
        err << path << ": Not a regular file\n";
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << path << ": " << file.errorString() << "\n";
        return std::nullopt;
    }
    // An empty file gives an empty Bytes, not nullopt, so it is left to the mission or JSON check
    // to refuse it.
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// A parser with the command's own --help.
struct Command {
    // A command adds its own options to `parser` after construction and before calling Parse.
    QCommandLineParser parser;
    Command(const QString& name, const QString& summary, const QString& arguments) {
        parser.setApplicationDescription(summary);
        parser.addHelpOption();
        parser.addPositionalArgument(arguments, QString());
        // Lets options follow the file, as in "xwi FILE.json -o OUT.XWI".
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        usage = "velnok-tool " + name;
        this->arguments = arguments;
    }
    // Parses, prints help or the error; returns false when the command must stop with `status`.
    bool Parse(const QStringList& args, QTextStream& out, QTextStream& err, int& status) {
        // The parser takes the first entry for the program's name and skips it; without `usage` in
        // front, the first real argument would be lost. parse() also returns its errors, where
        // process() would end the program.
        if (!parser.parse(QStringList{usage} + args)) {
            err << usage << ": " << parser.errorText() << "\n";
            status = kToolFailed;
            return false;
        }
        if (parser.isSet("help")) {
            // The parser's first line names the program only; the command belongs there too.
            const QString help = parser.helpText();
            out << "Usage: " << usage << " [options] " << arguments << help.mid(help.indexOf('\n'));
            status = kToolOk;
            return false;
        }
        return true;
    }
    // The tool and command name, such as "velnok-tool json", which also starts the command's error
    // messages.
    QString usage;
    QString arguments;
};

int Json(const QStringList& args, QTextStream& out, QTextStream& err) {
    Command c("json", "Writes the mission FILE.XWI as JSON to standard output.", "FILE.XWI");
    int status = kToolOk;
    if (!c.Parse(args, out, err, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    // More than one file is refused too, since standard output holds a single JSON text.
    if (files.size() != 1) {
        err << c.usage << ": give one mission file\n";
        return kToolFailed;
    }
    const auto bytes = ReadFile(files[0], err);
    if (!bytes)
        return kToolFailed;
    const JsonResult json = MissionToJson(*bytes);
    if (!json.error.empty()) {
        err << files[0] << ": " << QString::fromStdString(json.error) << "\n";
        return kToolFailed;
    }
    out << QString::fromUtf8(json.json);
    return kToolOk;
}

int Xwi(const QStringList& args, QTextStream& out, QTextStream& err) {
    Command c("xwi",
              "Writes the mission that FILE.json describes to OUT.XWI. Nothing is "
              "written when the JSON has an error.",
              "FILE.json");
    const QCommandLineOption output({"o", "output"}, "The mission file to write.", "OUT.XWI");
    c.parser.addOption(output);
    int status = kToolOk;
    if (!c.Parse(args, out, err, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.size() != 1 || !c.parser.isSet(output)) {
        err << c.usage << ": give one JSON file and -o OUT.XWI\n";
        return kToolFailed;
    }
    const auto json = ReadFile(files[0], err);
    if (!json)
        return kToolFailed;
    // The whole conversion is finished before the target is touched, so an error in the JSON
    // leaves an existing OUT.XWI as it was.
    const BytesResult mission = JsonToMission(
        QByteArray(reinterpret_cast<const char*>(json->data()), qsizetype(json->size())));
    if (!mission.error.empty()) {
        err << files[0] << ": " << QString::fromStdString(mission.error) << "\n";
        return kToolFailed;
    }
    const QString target = c.parser.value(output);
    const QFileInfo info(target);
    // An existing regular file is replaced without a question; a folder or device is refused.
    if (info.exists() && !info.isFile()) {
        err << target << ": Not a regular file\n";
        return kToolFailed;
    }
    // QSaveFile writes to a temporary file and puts it in the target's place on commit, so a write
    // that fails halfway does not leave a damaged mission.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        err << target << ": " << file.errorString() << "\n";
        return kToolFailed;
    }
    const auto size = qsizetype(mission.bytes.size());
    // A short count is treated as a failure as well, and the temporary file is discarded.
    if (file.write(reinterpret_cast<const char*>(mission.bytes.data()), size) != size) {
        err << target << ": " << file.errorString() << "\n";
        file.cancelWriting();
        return kToolFailed;
    }
    // The target changes only here. The result has to be tested, because data that was accepted by
    // write can still fail to reach the disk.
    if (!file.commit()) {
        err << target << ": " << file.errorString() << "\n";
        return kToolFailed;
    }
    return kToolOk;
}

// A finding's text holds the mission's own names, in the file's Latin-1: shown as such, with
// control characters made visible so a name cannot drive the terminal.
QString Printable(const std::string& text) {
    // Each byte becomes one character, so e9 stays readable as é, while an escape byte 1b is
    // replaced by U+FFFD below. Bytes 80 to 9f are control characters in Latin-1 too, hence the
    // second range.
    QString out = QString::fromLatin1(text.data(), qsizetype(text.size()));
    for (QChar& c : out)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0))
            c = QChar(0xfffd);
    return out;
}

// Gives "ShipGroup 3 " and the field's name, or the field alone when the finding belongs to no
// group.
QString FindingPlace(const Finding& f) {
    QString place;
    if (f.kind == GroupKind::Ship)
        place = QString("ShipGroup %1 ").arg(f.group);
    else if (f.kind == GroupKind::Object)
        place = QString("ObjectGroup %1 ").arg(f.group);
    return place + QString::fromStdString(f.field);
}

QJsonObject FindingJson(const QString& file, const Finding& f) {
    // Indexed by the number of the GroupKind, so the order here must match that enum. The null
    // entry is not read, because a finding without a group takes the other branch below.
    const char* kinds[] = {nullptr, "ship", "object"};
    QJsonObject o{{"file", file},
                  {"severity", SeverityName(f.severity)},
                  {"field", QString::fromStdString(f.field)},
                  {"text", QString::fromLatin1(f.text.data(), qsizetype(f.text.size()))}};
    // Without a group both keys are still present, with the value null, so a script finds the same
    // keys in each finding.
    o.insert("group_kind", f.kind == GroupKind::None ? QJsonValue() : kinds[int(f.kind)]);
    o.insert("group", f.kind == GroupKind::None ? QJsonValue() : QJsonValue(f.group));
    return o;
}

int Check(const QStringList& args, QTextStream& out, QTextStream& err) {
    Command c("check",
              "Runs the mission check on every FILE and prints one finding a line. "
              "Exit status: 0 when no file has errors, 1 when any has, 2 when a file "
              "cannot be read or is not a mission.",
              "FILE...");
    const QCommandLineOption json("json", "Print the findings as JSON.");
    c.parser.addOption(json);
    int status = kToolOk;
    if (!c.Parse(args, out, err, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.isEmpty()) {
        err << c.usage << ": give one or more mission files\n";
        return kToolFailed;
    }
    // Kept apart so that one bad file does not end the run: it sets `failed`, and the files after
    // it are still checked.
    bool errors = false, failed = false;
    QJsonArray all;
    for (const QString& path : files) {
        const auto bytes = ReadFile(path, err);
        AppState st;
        if (!bytes) {
            failed = true;
            continue;
        }
        if (!ReadMission(st, *bytes) || !IsMissionFile(st)) {
            err << path << ": " << kNotAMission << "\n";
            failed = true;
            continue;
        }
        for (const Finding& f : CheckMission(st)) {
            // Findings of other severities are printed but leave the exit status alone.
            errors = errors || f.severity == Severity::Error;
            if (c.parser.isSet(json))
                all.append(FindingJson(path, f));
            else
                out << path << ": " << SeverityName(f.severity) << ": " << FindingPlace(f) << ": "
                    << Printable(f.text) << "\n";
        }
    }
    // Printed once after the loop, so the findings of all files form one array. With no findings
    // it is an empty array, which a script can still parse.
    if (c.parser.isSet(json))
        out << QString::fromUtf8(QJsonDocument(all).toJson());
    // A failure outranks errors: if one file has errors and another cannot be read, the status is
    // kToolFailed.
    return failed ? kToolFailed : errors ? kToolFound : kToolOk;
}

int Diff(const QStringList& args, QTextStream& out, QTextStream& err) {
    Command c("diff",
              "Prints the fields in which mission B differs from mission A, one a line. "
              "Exit status: 0 when they are equal, 1 when they differ, 2 when a file "
              "cannot be read.",
              "A B");
    int status = kToolOk;
    if (!c.Parse(args, out, err, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.size() != 2) {
        err << c.usage << ": give two mission files\n";
        return kToolFailed;
    }
    // Both files are read before either result is tested, so two missing files give two messages.
    const auto a = ReadFile(files[0], err);
    const auto b = ReadFile(files[1], err);
    if (!a || !b)
        return kToolFailed;
    const DiffResult diff = MissionDifferences(*a, *b);
    if (!diff.error.empty()) {
        AppState st;
        // The error does not say which file it concerns, so A is checked again: if A is a mission,
        // B is named. When neither is one, the message names A.
        const bool a_ok = ReadMission(st, *a) && IsMissionFile(st);
        err << files[a_ok ? 1 : 0] << ": " << QString::fromStdString(diff.error) << "\n";
        return kToolFailed;
    }
    for (const std::string& line : diff.lines)
        out << QString::fromStdString(line) << "\n";
    return diff.lines.empty() ? kToolOk : kToolFound;
}

} // namespace

int RunTool(const QStringList& args, QTextStream& out, QTextStream& err) {
    // value(0) gives an empty string when there are no arguments, which matches no command and
    // ends in the "no command given" message.
    const QString command = args.value(0);
    const QStringList rest = args.mid(1);
    if (command == "json")
        return Json(rest, out, err);
    if (command == "xwi")
        return Xwi(rest, out, err);
    if (command == "check")
        return Check(rest, out, err);
    if (command == "diff")
        return Diff(rest, out, err);
    // Reached only when help is the first argument; "json --help" goes to the command's own
    // parser. Help that was asked for goes to `out` with success, while the usage text after a
    // mistake goes to `err` with kToolFailed.
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return kToolOk;
    }
    if (command == "--version") {
        out << "velnok-tool " << version::kMajor << "." << version::kMinor << "."
            << version::kRevision << "\n";
        return kToolOk;
    }
    err << (command.isEmpty() ? QString("velnok-tool: no command given")
                              : "velnok-tool: unknown command '" + command + "'")
        << "\n\n"
        << kUsage;
    return kToolFailed;
}

} // namespace velnok
