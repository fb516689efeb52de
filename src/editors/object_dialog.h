#pragma once
// The Object Group window: shows one ObjectGroup, checks the user's changes and stores them.

#include "editors/group_dialog.h"
#include "mission/records.h"

#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace velnok {

struct AppState;
struct ObjectGroup;
class EditorHost;
class WindowPlatform;

class object_dialog : public GroupDialog {
    Q_OBJECT
public:
    object_dialog(AppState& st, WindowPlatform& platform, EditorHost& host);
    ~object_dialog() override;

    // Refills every control from the selected ObjectGroup, while the object list is current.
    void Form_Activate() override;

    QLineEdit* Text1 = nullptr;  // Designation
    QLineEdit* Text2 = nullptr;  // Qty
    QComboBox* Combo1 = nullptr; // Object Type
    QComboBox* Combo3 = nullptr; // Layout
    QComboBox* Combo2 = nullptr; // Side
    QCheckBox* Check1 = nullptr; // Must be Destroyed
    QGroupBox* Frame1 = nullptr; // "Location"
    QLineEdit* Text3 = nullptr;  // X
    QLineEdit* Text4 = nullptr;  // Y
    QLineEdit* Text5 = nullptr;  // Z
    QFrame* Frame2 = nullptr;    // the status line
    QLabel* Label9 = nullptr;
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel
    QMenuBar* Menu = nullptr;
    QAction* IDM_HELP = nullptr;

private:
    void createControls(QWidget* client);
    void createLocation(QWidget* client);
    void createStatusAndMenu(QWidget* client);

    void fill(int k) override;
    void showRestored() override;
    bool showsStoredGroup() const override;
    int groupCount() const override;
    void okClicked();
    bool storeFields(ObjectGroup& o);
    bool storeCoordinate(QLineEdit* box, std::int16_t& field);

    ObjectGroup shown_{}; // the group as filled into the controls or stored from them
};

} // namespace velnok
