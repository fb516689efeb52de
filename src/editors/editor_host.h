#pragma once
// What the group dialogs need of the Ships & Objects window that owns them.

#include <QString>

namespace velnok {

class EditorHost {
public:
    virtual ~EditorHost() = default;
    // Replaces row `row` (0-based) of the ship list.
    virtual void SetShipRow(int row, const QString& text) = 0;
    // Replaces row `row` (0-based) of the object list.
    virtual void SetObjectRow(int row, const QString& text) = 0;
    // Shows the Ships & Objects window in its normal state, in front.
    virtual void ShowGroupList() = 0;
    // True while the Ships & Objects window is closing and unloading its companions.
    virtual bool Closing() const = 0;
};

} // namespace velnok
