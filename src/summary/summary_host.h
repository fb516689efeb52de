#pragma once
// What the summary window needs of the Ships & Objects window that owns it.

namespace velnok {

class SummaryHost {
public:
    virtual ~SummaryHost() = default;
    // Selects ShipGroup row `row` (0-based) in the ship list and makes that list current.
    virtual void SelectShipRow(int row) = 0;
    // Shows the ship group dialog on the selected ShipGroup, in its normal state, in front.
    virtual void ShowShipDialog() = 0;
};

} // namespace velnok
