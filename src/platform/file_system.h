#pragma once
// What the program asks of the operating system about files, beyond what Qt offers. Only regular
// files are read or replaced: opening a pipe waits for a writer, reading a device is never a
// mission, and a save over a device or a pipe would put a plain file in its place. No toolkit
// types here; each system provides its own implementation. Paths are UTF-8.

#include <string>

namespace velnok {

// Opens `path` for reading when it is a regular file or a link to one, without ever waiting for
// a pipe's writer. The open file's descriptor, or -1 with why not in `reason`.
int OpenRegularFileForReading(const std::string& path, std::string& reason);

// Closes a descriptor from OpenRegularFileForReading that nothing else took over.
void CloseFileDescriptor(int descriptor);

// Why a save must not replace `path`: empty when it is a regular file, a link to one, or not
// there at all (then the save creates it, or says why it cannot).
std::string SaveTargetRefusal(const std::string& path);

// Makes a write past the file size limit fail like a full disk instead of ending the program.
void IgnoreFileSizeSignal();

} // namespace velnok
