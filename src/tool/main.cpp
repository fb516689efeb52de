// velnok-tool: missions as JSON, the mission check and differences, for scripts and version
// control. QtCore only: it runs without a display.

#include "tool/tool_commands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("velnok-tool");
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = velnok::RunTool(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
