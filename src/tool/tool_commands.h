#pragma once
// The commands of velnok-tool, runnable in-process so the tests need no second program.

#include <QStringList>
#include <QTextStream>

namespace velnok {

// Exit statuses: 0 fine (equal, no errors), 1 differences or errors found, 2 cannot do it.
inline constexpr int kToolOk = 0, kToolFound = 1, kToolFailed = 2;

// Runs velnok-tool with `args` (without the program name), writing to `out` and `err`.
int RunTool(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace velnok
