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

// The program's own files beside the user's (a backup, a recovery copy) are made new and then
// put in the place of the old entry, so that nothing is ever written through a link planted
// there or into a file that other names share.

// Why a file of the program's own must not take the place of `path`: empty when `path` is a
// regular file, a link (the link itself is replaced, its target left alone) or not there. A
// folder is left to ReplaceEntry, which refuses it with the system's words.
std::string EntryRefusal(const std::string& path);

// Creates a new file beside `path`, named `path` and six random characters, readable and
// writable by its owner only. Its descriptor, its name in `created`, or -1 with why not.
int CreateFileBeside(const std::string& path, std::string& created, std::string& reason);

// Pushes the open file's data to the disk; empty on success, otherwise why not.
std::string SyncToDisk(int descriptor);

// Gives the open file the access bits of the file at `like` (a link followed). Nothing changes
// when `like` is not there. Empty on success, otherwise why not.
std::string CopyPermissions(int descriptor, const std::string& like);

// Puts the file `from` in the place of the entry `to`, in one step; empty on success.
std::string ReplaceEntry(const std::string& from, const std::string& to);

// Removes the entry `path`, a link and not its target; quiet when it is not there.
void RemoveEntry(const std::string& path);

// Makes a write past the file size limit fail like a full disk instead of ending the program.
void IgnoreFileSizeSignal();

} // namespace velnok
