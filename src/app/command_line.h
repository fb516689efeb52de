#pragma once
// What `velnok [FILE]` was asked, read before the application object exists, so that
// --help and --version work without a display.

#include <QString>
#include <QStringList>

namespace velnok {

struct CommandLine {
    bool run = true;  // false: print `out` and `err`, then end with `status`
    int status = 0;   // 2 for a command line that cannot be used
    QString out, err; // for standard output and standard error
    QString file;     // the mission to open after the disclaimer; empty for none
};

// `arguments` begins with the program's own name, as argv does.
CommandLine ParseCommandLine(const QStringList& arguments);

QStringList Arguments(int argc, char** argv);

} // namespace velnok
