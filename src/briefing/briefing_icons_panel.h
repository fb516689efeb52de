#pragma once
// The briefing's own list of icons beside the page: listed by number, type and designation,
// added, deleted, moved, duplicated, edited field by field, and made again from the mission's
// groups. Each change is one step of the mission's history.

#include "mission/briefing.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QFormLayout;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace velnok {

struct AppState;
class WindowPlatform;

class BriefingIconsPanel : public QWidget {
    Q_OBJECT
public:
    BriefingIconsPanel(AppState& st, WindowPlatform& platform, QWidget* parent = nullptr);

    // The list and the fields again from the briefing, the same icon selected.
    void Refresh();
    QSize sizeHint() const override;
    int Selected() const;
    void Select(int icon);
    // Where a new icon goes in every coordinate set (the middle of the map as shown).
    void SetNewIconPoint(std::function<BriefingPoint()> where) { new_point_ = std::move(where); }

    void AddNewIcon();
    void DeleteSelected();
    void MoveSelected(int by);
    void DuplicateSelected();
    void CopyFromMission();

    QTreeWidget* IconList = nullptr;
    QPushButton* AddIconButton = nullptr;
    QPushButton* DeleteIconButton = nullptr;
    QPushButton* MoveUpButton = nullptr;
    QPushButton* MoveDownButton = nullptr;
    QPushButton* DuplicateButton = nullptr;
    QPushButton* CopyFromMissionButton = nullptr;
    QComboBox* IconType = nullptr;
    QComboBox* IconSide = nullptr;
    QSpinBox* CraftCount = nullptr;
    QSpinBox* WaveCount = nullptr;
    QLineEdit* Designation = nullptr;
    QLineEdit* Cargo = nullptr;
    QLineEdit* SpecialCargo = nullptr;

signals:
    void IconSelected(int icon);

private:
    void createButtons(QGridLayout* grid);
    void createFields(QFormLayout* form);
    QLineEdit* NewTextField(const char* name);
    Briefing* Edited();
    void FillList();
    void FillFields();
    void ClearFields();
    void EnableControls();
    void Commit(const QString& label, const std::function<void(BriefingIcon&)>& change);
    void CommitText(QLineEdit* field, Name16 BriefingIcon::*member);
    bool ConfirmDelete(int icon);
    bool ConfirmCopy();

    AppState& st_;
    WindowPlatform& platform_;
    std::function<BriefingPoint()> new_point_;
    bool filling_ = false;
};

// The items of the type box: the craft, the B-wing icon, then the objects, each with its code.
std::vector<std::pair<QString, std::int16_t>> BriefingIconTypeChoices();

} // namespace velnok
