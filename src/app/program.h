#pragma once
// The program from start to end, on whichever platform it is given: main() hands it the real
// one, the tests a scripted one.

#include <QString>

namespace velnok {

class WindowPlatform;

// Creates the mission state and the main window, whose load step shows the disclaimer, opens
// `file` if one is given, then runs the event loop until the main window has closed. Returns
// the program's exit code.
int RunProgram(WindowPlatform& platform, const QString& file = {});

// Where each run keeps its recovery file: the program's own data folder.
QString RecoveryFolder();

} // namespace velnok
