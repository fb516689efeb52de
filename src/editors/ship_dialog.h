#pragma once
// The Ship Group window: shows one ShipGroup, checks the user's changes and stores them.

#include "editors/group_dialog.h"
#include "mission/records.h"

#include <QDialog>

#include <array>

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
class EditorHost;
class WindowPlatform;
enum class KeyFilterKind;

class ship_dialog : public GroupDialog {
    Q_OBJECT
public:
    ship_dialog(AppState& st, WindowPlatform& platform, EditorHost& host);
    ~ship_dialog() override;

    // Refills every control from the selected ShipGroup, while the ship list is current.
    void Form_Activate() override;
    // Names ShipGroup k in the caption without refilling the controls (for a minimized window).
    void SetCaptionFor(int k);
    // "Print": prints the ShipGroup on a paper form as the controls show it now, typed changes
    // not yet confirmed with OK included.
    void PrintShipGroup();

    QLineEdit* Text1 = nullptr;  // Qty
    QComboBox* Combo1 = nullptr; // Ship Type
    QLineEdit* text3 = nullptr;  // Designation
    QLineEdit* Text2 = nullptr;  // Additional Waves
    QLineEdit* Text17 = nullptr; // Personnel Vessel
    QLineEdit* Text16 = nullptr; // Speed/Docking Time
    QComboBox* Combo5 = nullptr; // Assignment
    QGroupBox* Frame1 = nullptr; // "*Target"
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text15 = nullptr;
    QComboBox* Combo6 = nullptr; // Objective
    QComboBox* Combo7 = nullptr; // Formation
    QComboBox* Combo3 = nullptr; // Side
    QComboBox* Combo9 = nullptr; // Pilot Skill
    QComboBox* Combo4 = nullptr; // Cripple
    QComboBox* Combo8 = nullptr; // Markings
    QGroupBox* Frame2 = nullptr; // "Cargo"
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;  // Special Ship
    QGroupBox* Frame3 = nullptr; // "Arrival Parameters"
    QLineEdit* Text7 = nullptr;  // minutes
    QLineEdit* Text8 = nullptr;  // seconds
    QLabel* Label8 = nullptr;
    QLineEdit* Text9 = nullptr;  // arrival group
    QComboBox* Combo2 = nullptr; // arrival condition
    QLineEdit* Text10 = nullptr; // MotherShip
    QGroupBox* Frame4 = nullptr; // "HyperSpace"
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QGroupBox* Frame5 = nullptr; // "Waypoints"
    std::array<QLineEdit*, ShipGroup::kWaypoints> Text11{};
    std::array<QLineEdit*, ShipGroup::kWaypoints> Text12{};
    std::array<QLineEdit*, ShipGroup::kWaypoints> Text13{};
    std::array<QCheckBox*, ShipGroup::kWaypoints> Check3{};
    QFrame* Frame6 = nullptr; // the status line
    QLabel* Label15 = nullptr;
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel
    QMenuBar* Menu = nullptr;
    QAction* IDM_PRINT = nullptr;
    QAction* IDM_HELP = nullptr;

private:
    void createGeneral(QWidget* client);
    void createOrders(QWidget* client);
    void createCargo(QWidget* client);
    void createArrival(QWidget* client);
    void createWaypoints(QWidget* client);
    void createStatusAndMenu(QWidget* client);

    void fill(int k) override;
    void showRestored() override;
    bool showsStoredGroup() const override;
    int groupCount() const override;
    void showGroup(const ShipGroup& g);
    void showArrival(const ShipGroup& g);
    void showWaypoints(const ShipGroup& g);
    void showLists(const ShipGroup& g);
    QString targetedByText(int k) const;

    void okClicked();
    bool storeFields(ShipGroup& g);
    bool storeSpecialCraft(ShipGroup& g);
    bool storeArrival(ShipGroup& g);
    bool storeGroupNumber(QLineEdit* box, std::int16_t& field);
    bool storeWaypoints(ShipGroup& g);
    void storeShipTypeAndStatus(ShipGroup& g);
    void storeLists(ShipGroup& g);

    ShipGroup shown_{}; // the group as filled into the controls or stored from them
};

} // namespace velnok
