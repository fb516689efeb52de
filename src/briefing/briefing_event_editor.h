#pragma once
// The chosen event of the list in controls of its kinds: its time in seconds, its type by name
// and each parameter as what it stands for (a string or tag by its text, an icon by its
// designation, a point or zoom by its numbers). A change is handed on at once; a time or number
// outside what the file holds is refused with the control marked.

#include "mission/briefing.h"
#include "shell/refused_mark.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace velnok {

class Platform;

class BriefingEventEditor : public QWidget {
public:
    BriefingEventEditor(Platform& platform, QWidget* parent);

    // Shows `event` of `briefing`, or nothing (all greyed) when `event` is null.
    void Show(const Briefing* briefing, const BriefingEvent* event);

    std::function<void(int ticks)> on_time;
    std::function<void(std::int16_t type, std::vector<std::int16_t> params)> on_event;

    QLineEdit* TimeBox = nullptr;
    QComboBox* TypeBox = nullptr;
    std::array<QLabel*, 3> ParamLabels{};
    std::array<QComboBox*, 3> ParamLists{}; // strings, tags and icons
    std::array<QLineEdit*, 3> ParamBoxes{}; // points and zooms

private:
    void FillType(std::int16_t type);
    void FillParam(int i, const BriefingEvent& event);
    void TimeEdited();
    void TypeChosen(int row);
    void ParamEdited(int i);
    std::vector<std::int16_t> Params() const;

    Platform& platform_;
    RefusedMarker marker_{this};
    const Briefing* briefing_ = nullptr;
    BriefingEvent event_;
    bool shown_ = false;
};

} // namespace velnok
