#include "app/command_line.h"

#include "version/version_info.h"

#include <QCommandLineParser>
#include <QUrl>

namespace velnok {

namespace {

constexpr int kUsageError = 2;

// Options that the application object takes out of the command line itself after this
// parse (a session manager restarts the program with -session, for one): known here only so
// that they are not refused.
void AddToolkitOptions(QCommandLineParser& parser) {
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "session",
          "style", "stylesheet", "qwindowgeometry", "qwindowicon", "qwindowtitle", "geometry"}) {
        QCommandLineOption option(name, QString(), "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb"}) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QString Version() {
    return QString("velnok %1.%2.%3\n")
        .arg(version::kMajor)
        .arg(version::kMinor)
        .arg(version::kRevision);
}

CommandLine Refused(const QString& why) {
    return {false, kUsageError, {}, "velnok: " + why + "\nTry 'velnok --help'.\n", {}};
}

// File managers may pass a file as a URL ("file:///path/T.XWI"); a name that is no file URL,
// or names another machine, stays as it was given.
QString LocalFile(const QString& argument) {
    if (!argument.startsWith("file://", Qt::CaseInsensitive))
        return argument;
    const QUrl url(argument);
    const bool local = url.isValid() && (url.host().isEmpty() || url.host() == "localhost");
    return local && url.isLocalFile() ? url.path(QUrl::FullyDecoded) : argument;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(version::kComments);
    // Toolkit options are words after one dash ("-style"), as the toolkit reads them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument("FILE", "The mission file to open after the disclaimer.",
                                 "[FILE]");
    AddToolkitOptions(parser);

    if (!parser.parse(arguments))
        return Refused(parser.errorText());
    if (parser.isSet(help)) {
        // The parser cannot know the program's name before the application object exists.
        const QString text = parser.helpText();
        return {false, 0, "Usage: velnok [options] [FILE]" + text.mid(text.indexOf('\n')), {}, {}};
    }
    if (parser.isSet(version))
        return {false, 0, Version(), {}, {}};
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return Refused("Velnok opens one mission at a time: give at most one FILE.");
    return {true, 0, {}, {}, LocalFile(files.value(0))};
}

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int n = 0; n < argc; ++n)
        arguments << QString::fromLocal8Bit(argv[n]);
    return arguments;
}

} // namespace velnok
