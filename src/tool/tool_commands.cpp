#include "tool/tool_commands.h"

#include "mission/mission_check.h"
#include "mission/xwi_file.h"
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

#include <optional>
#include <string>
#include <vector>

namespace velnok {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr char kUsage[] =
    "Usage: velnok-tool COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Commands:\n"
    "  json FILE.XWI [-o OUT]    write the mission as JSON (to standard output without -o)\n"
    "  xwi FILE.json -o OUT.XWI  write a mission from its JSON\n"
    "  text FILE                 one line per field, for git's textconv; always succeeds\n"
    "  check FILE...             run the mission check on every file\n"
    "  diff A B                  list the fields in which two missions differ\n"
    "\n"
    "A FILE of - is standard input; -o - writes to standard output.\n"
    "Run 'velnok-tool COMMAND --help' for the options of one command.\n";

// A name or a message as it reaches the terminal: control characters (C0, DEL, C1) become
// \xNN, so a file named with an escape sequence cannot drive the terminal.
QString Printable(const QString& text) {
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

QString ShownName(const QString& path) {
    return path == "-" ? QString("standard input") : Printable(path);
}

// Reads all of a file, a pipe or standard input ("-"); only a folder is refused outright.
std::optional<Bytes> ReadInput(const QString& path, ToolStreams& io, QString& reason) {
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
    const auto* f = qobject_cast<QFileDevice*>(device);
    if (f && f->error() != QFileDevice::NoError) {
        reason = f->errorString();
        return std::nullopt;
    }
    return Bytes(data.begin(), data.end());
}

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
    if (auto* file = qobject_cast<QFileDevice*>(&io.out))
        ok = file->flush() && ok;
    if (ok)
        return status;
    io.err << "velnok-tool: cannot write to standard output: " << io.out.errorString() << "\n";
    return kToolFailed;
}

QByteArray Joined(const std::vector<std::string>& lines) {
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
    const QString reason = io.save(
        target, [&](QIODevice& device) { return WriteAll(device, data.constData(), data.size()); });
    if (reason.isEmpty())
        return kToolOk;
    io.err << Printable(target) << ": " << reason << "\n";
    return kToolFailed;
}

// A parser with the command's own --help.
struct Command {
    QCommandLineParser parser;
    Command(const QString& name, const QString& summary, const QString& arguments) {
        parser.setApplicationDescription(summary);
        parser.addHelpOption();
        parser.addPositionalArgument(arguments, QString());
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        usage = "velnok-tool " + name;
        this->arguments = arguments;
    }
    // Parses, prints help or the error; returns false when the command must stop with `status`.
    bool Parse(const QStringList& args, ToolStreams& io, int& status) {
        if (!parser.parse(QStringList{usage} + args)) {
            io.err << usage << ": " << Printable(parser.errorText()) << "\n";
            status = kToolFailed;
            return false;
        }
        if (parser.isSet("help")) {
            // The parser's first line names the program only; the command belongs there too.
            const QString help = parser.helpText();
            const QString text =
                "Usage: " + usage + " [options] " + arguments + help.mid(help.indexOf('\n'));
            status = Emit(io, text.toUtf8(), kToolOk);
            return false;
        }
        return true;
    }
    QString usage;
    QString arguments;
};

int Json(const QStringList& args, ToolStreams& io) {
    Command c("json", "Writes the mission FILE.XWI as JSON to standard output, or to OUT with -o.",
              "FILE.XWI");
    const QCommandLineOption output({"o", "output"}, "The JSON file to write.", "OUT");
    c.parser.addOption(output);
    int status = kToolOk;
    if (!c.Parse(args, io, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.size() != 1) {
        io.err << c.usage << ": give one mission file\n";
        return kToolFailed;
    }
    const auto bytes = ReadFile(files[0], io);
    if (!bytes)
        return kToolFailed;
    const JsonResult json = MissionToJson(*bytes);
    if (!json.error.empty()) {
        io.err << ShownName(files[0]) << ": " << Printable(json.error) << "\n";
        return kToolFailed;
    }
    return WriteOutput(io, c.parser.isSet(output) ? c.parser.value(output) : "-", json.json);
}

int Xwi(const QStringList& args, ToolStreams& io) {
    Command c("xwi",
              "Writes the mission that FILE.json describes to OUT.XWI (- for standard "
              "output). Nothing is written when the JSON has an error.",
              "FILE.json");
    const QCommandLineOption output({"o", "output"}, "The mission file to write.", "OUT.XWI");
    c.parser.addOption(output);
    int status = kToolOk;
    if (!c.Parse(args, io, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.size() != 1 || !c.parser.isSet(output)) {
        io.err << c.usage << ": give one JSON file and -o OUT.XWI\n";
        return kToolFailed;
    }
    const auto json = ReadFile(files[0], io);
    if (!json)
        return kToolFailed;
    const BytesResult mission =
        JsonToMission({reinterpret_cast<const char*>(json->data()), json->size()});
    if (!mission.error.empty()) {
        io.err << ShownName(files[0]) << ": " << Printable(mission.error) << "\n";
        return kToolFailed;
    }
    return WriteOutput(io, c.parser.value(output),
                       std::string(mission.bytes.begin(), mission.bytes.end()));
}

int Text(const QStringList& args, ToolStreams& io) {
    Command c("text",
              "Prints the mission FILE one field a line, each line naming its group, for "
              "git's textconv. A file that is not a mission is printed in hexadecimal. "
              "Exit status 0 whatever the file holds.",
              "FILE");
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
    if (!bytes)
        return Emit(io, (ShownName(files[0]) + ": " + reason + "\n").toUtf8(), kToolOk);
    return Emit(io, Joined(MissionText(*bytes)), kToolOk);
}

QString FindingPlace(const Finding& f) {
    QString place;
    if (f.kind == GroupKind::Ship)
        place = QString("ShipGroup %1 ").arg(f.group);
    else if (f.kind == GroupKind::Object)
        place = QString("ObjectGroup %1 ").arg(f.group);
    return place + QString::fromStdString(f.field);
}

QJsonObject FindingJson(const QString& file, const Finding& f) {
    const char* kinds[] = {nullptr, "ship", "object"};
    QJsonObject o{{"file", file},
                  {"severity", SeverityName(f.severity)},
                  {"field", QString::fromStdString(f.field)},
                  {"text", FromLatin1(f.text)}};
    o.insert("group_kind", f.kind == GroupKind::None ? QJsonValue() : kinds[int(f.kind)]);
    o.insert("group", f.kind == GroupKind::None ? QJsonValue() : QJsonValue(f.group));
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

int Check(const QStringList& args, ToolStreams& io) {
    Command c("check",
              "Runs the mission check on every FILE and prints one finding a line. "
              "Exit status: 0 when no file has errors, 1 when any has, 2 when a file "
              "cannot be read or is not a mission.",
              "FILE...");
    const QCommandLineOption json("json", "Print the findings as JSON.");
    c.parser.addOption(json);
    int status = kToolOk;
    if (!c.Parse(args, io, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.isEmpty()) {
        io.err << c.usage << ": give one or more mission files\n";
        return kToolFailed;
    }
    bool errors = false, failed = false;
    QJsonArray all;
    QByteArray lines;
    for (const QString& path : files) {
        const auto bytes = ReadFile(path, io);
        AppState st;
        if (!bytes) {
            failed = true;
            continue;
        }
        if (!ReadMission(st, *bytes) || !IsMissionFile(st)) {
            io.err << ShownName(path) << ": " << kNotAMission << "\n";
            failed = true;
            continue;
        }
        for (const Finding& f : CheckMission(st)) {
            errors = errors || f.severity == Severity::Error;
            if (c.parser.isSet(json))
                all.append(FindingJson(path, f));
            else
                lines += (ShownName(path) + ": " + SeverityName(f.severity) + ": " +
                          FindingPlace(f) + ": " + Printable(FromLatin1(f.text)) + "\n")
                             .toUtf8();
        }
    }
    if (c.parser.isSet(json))
        lines = EscapeC1(QJsonDocument(all).toJson());
    return Emit(io, lines, failed ? kToolFailed : errors ? kToolFound : kToolOk);
}

int Diff(const QStringList& args, ToolStreams& io) {
    Command c("diff",
              "Prints the fields in which mission B differs from mission A, one a line. "
              "Exit status: 0 when they are equal, 1 when they differ, 2 when a file "
              "cannot be read.",
              "A B");
    int status = kToolOk;
    if (!c.Parse(args, io, status))
        return status;
    const QStringList files = c.parser.positionalArguments();
    if (files.size() != 2) {
        io.err << c.usage << ": give two mission files\n";
        return kToolFailed;
    }
    const auto a = ReadFile(files[0], io);
    const auto b = ReadFile(files[1], io);
    if (!a || !b)
        return kToolFailed;
    const DiffResult diff = MissionDifferences(*a, *b);
    if (!diff.error.empty()) {
        AppState st;
        const bool a_ok = ReadMission(st, *a) && IsMissionFile(st);
        io.err << ShownName(files[a_ok ? 1 : 0]) << ": " << Printable(diff.error) << "\n";
        return kToolFailed;
    }
    return Emit(io, Joined(diff.lines), diff.lines.empty() ? kToolOk : kToolFound);
}

} // namespace

int RunTool(const QStringList& args, ToolStreams& io) {
    const QString command = args.value(0);
    const QStringList rest = args.mid(1);
    if (command == "json")
        return Json(rest, io);
    if (command == "xwi")
        return Xwi(rest, io);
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
    io.err << (command.isEmpty() ? QString("velnok-tool: no command given")
                                 : "velnok-tool: unknown command '" + Printable(command) + "'")
           << "\n\n"
           << kUsage;
    return kToolFailed;
}

} // namespace velnok
