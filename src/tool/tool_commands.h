#pragma once
// The commands of velnok-tool, runnable in-process so the tests need no second program.

#include "platform/save_file.h"

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace velnok {

// Exit statuses: 0 fine (equal, no errors), 1 differences or errors found, 2 cannot do it.
inline constexpr int kToolOk = 0, kToolFound = 1, kToolFailed = 2;

// Where the tool reads and writes. `in` is read for the file name "-", `out` takes what the
// tool prints and "-o -", `err` its messages; files named with -o are written by `save`.
struct ToolStreams {
    QIODevice& in;
    QIODevice& out;
    QTextStream& err;
    std::function<QString(const QString& path, const SaveWriter& write)> save = SaveFile;
};

// Runs velnok-tool with `args` (without the program name).
int RunTool(const QStringList& args, ToolStreams& io);

} // namespace velnok
