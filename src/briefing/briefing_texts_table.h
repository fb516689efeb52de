#pragma once
// The briefing's strings and tags, each in a table of its number, its text and the events that
// show it. A string is edited in the box under its table, with its line breaks, headings and
// highlight; a tag in place in its row. Slots are added only when the user asks.

#include "mission/briefing.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QTableWidget;

namespace velnok {

class BriefingStringEdit;
class Platform;

class BriefingTextsTable : public QWidget {
public:
    enum Kind { Strings, Tags };
    BriefingTextsTable(Kind kind, Platform& platform, QWidget* parent);

    // Refills the rows from `briefing` (null: none), keeping the chosen row.
    void Fill(const Briefing* briefing);
    int CurrentRow() const;
    void SelectRow(int row);

    std::function<void(int string, const BriefingString&)> on_string_edited;
    std::function<void(int tag, const std::string& text)> on_tag_edited;
    std::function<void()> on_add_slot;
    std::function<void(int row)> on_delete;

    QTableWidget* Table = nullptr;
    BriefingStringEdit* StringEdit = nullptr; // strings only
    QPushButton* AddSlotButton = nullptr;
    QPushButton* DeleteButton = nullptr;

private:
    void ShowChosen();
    void TagChanged(int row, int column);

    Kind kind_;
    Platform& platform_;
    const Briefing* briefing_ = nullptr;
    bool filling_ = false;
    int shown_row_ = -1; // the string the box shows
};

} // namespace velnok
