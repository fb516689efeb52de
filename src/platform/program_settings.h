#pragma once
// The program's one settings file: ~/.config/Velnok/Velnok.conf on Linux (organisation and
// application "Velnok"). Every key is "section/name", both in lower camel case:
// "files/recent", "groups/keepReferences", "map/geometry".

#include <QSettings>

#include <memory>

namespace velnok {

// The settings, with the keys of older versions ("RecentFiles", "Map/view") moved to their
// names of today. Every QSettings of the program shares what any of them holds, written or not.
std::unique_ptr<QSettings> ProgramSettings();

} // namespace velnok
