// velnok-tool: missions as JSON, the mission check and differences, for scripts and version
// control. QtCore only: it runs without a display.

#include "platform/file_system.h"
#include "tool/tool_commands.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("velnok-tool");
    // A write past the file size limit fails with a reason instead of ending the tool.
    velnok::IgnoreFileSizeSignal();
    QFile in, out;
    in.open(STDIN_FILENO, QIODevice::ReadOnly);
    // Unbuffered, so that a write that fails reports the system's reason at once.
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream err(stderr);
    velnok::ToolStreams io{in, out, err};
    const int status = velnok::RunTool(QCoreApplication::arguments().mid(1), io);
    err.flush();
    return status;
}
