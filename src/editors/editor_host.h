#pragma once
// What the group dialogs need of the Ships & Objects window that owns them.

namespace velnok {

class EditorHost {
public:
    virtual ~EditorHost() = default;
    // Shows the Ships & Objects window in its normal state, in front.
    virtual void ShowGroupList() = 0;
    // True while the Ships & Objects window is closing and unloading its companions.
    virtual bool Closing() const = 0;
};

} // namespace velnok
