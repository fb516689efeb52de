#include "mission/group_moves.h"

#include "mission/xwi_file.h"

#include <algorithm>

namespace velnok {

namespace {

// Opens a gap at k in groups 1..count - 1 of `groups`, which already hold `count` entries.
template <typename Record> void OpenGap(GroupArray<Record>& groups, int count, int k) {
    for (int j = count - 1; j >= k; --j)
        groups[j + 1] = groups[j];
}

// Closes the gap at k in groups 1..count; entry `count` is then a leftover.
template <typename Record> void CloseGap(GroupArray<Record>& groups, int count, int k) {
    for (int j = k + 1; j <= count; ++j)
        groups[j - 1] = groups[j];
}

} // namespace

void InsertShipRecord(AppState& st, int k) {
    k = std::clamp(k, 1, st.ShipCount + 1);
    ++st.ShipCount;
    st.ShipGroups.Resize(st.ShipCount);
    OpenGap(st.ShipGroups, st.ShipCount, k);
    InitShipGroup(st, k);
    st.SelectedShip = static_cast<std::int16_t>(k - 1);
}

void InsertObjectRecord(AppState& st, int k) {
    k = std::clamp(k, 1, st.ObjectCount + 1);
    ++st.ObjectCount;
    st.ObjectGroups.Resize(st.ObjectCount);
    OpenGap(st.ObjectGroups, st.ObjectCount, k);
    InitObjectGroup(st, k);
    st.SelectedObject = static_cast<std::int16_t>(k - 1);
}

void DeleteShipRecord(AppState& st, int k) {
    if (st.ShipCount <= 1 || k < 1 || k > st.ShipCount)
        return;
    if (k == st.ShipCount)
        --st.SelectedShip;
    else
        CloseGap(st.ShipGroups, st.ShipCount, k);
    --st.ShipCount;
    st.ShipGroups.Resize(st.ShipCount);
    st.ModifiedFlag = true; // without it, closing the program would lose the deletion
}

void DeleteObjectRecord(AppState& st, int k) {
    if (k < 1 || k > st.ObjectCount)
        return;
    if (st.ObjectCount == 1) {
        st.ObjectCount = 0;
        st.ObjectGroups.Recreate(0); // one empty entry that is not a group
    } else {
        if (k == st.ObjectCount)
            --st.SelectedObject;
        else
            CloseGap(st.ObjectGroups, st.ObjectCount, k);
        --st.ObjectCount;
        st.ObjectGroups.Resize(st.ObjectCount);
    }
    st.ModifiedFlag = true;
}

} // namespace velnok
