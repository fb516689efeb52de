#pragma once
// What the map needs of the Ships & Objects window that opens it.

namespace velnok {

class MapHost {
public:
    virtual ~MapHost() = default;
    // Selects group `n` (counted from 1) of list 1 (ShipGroups) or 2 (ObjectGroups) and makes
    // that list current, as a click on its row would.
    virtual void SelectGroup(int list, int n) = 0;
    // Opens the group's dialog, as a double-click on its row does.
    virtual void OpenGroup(int list, int n) = 0;
};

} // namespace velnok
