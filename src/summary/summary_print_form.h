#pragma once
// The page that "Print" of the Summary window prints: the same table on white paper, filled
// at creation from what the Summary window shows. It is never shown on the screen.

#include "mission/records.h"
#include "mission/summary_rows.h"

#include <QDialog>

#include <array>

class QLabel;

namespace velnok {

class summary_dlg;

class summary_print_form : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = kMaxShipGroups;

    explicit summary_print_form(const summary_dlg& source);
    ~summary_print_form() override;

    QWidget* Picture1 = nullptr;
    std::array<QWidget*, 5> Line1{};   // the frame and the rule under the title
    QLabel* Label13 = nullptr;         // the title
    std::array<QLabel*, 10> Headers{}; // "Label100" to "Label109"
    // "Label1" to "Label12": Labels[c][r] is row r of column c (a SummaryColumn).
    std::array<std::array<QLabel*, kRows>, kSummaryColumns> Labels{};

private:
    void createFrame();
    void createHeaders();
    void createRows();
    void copyFrom(const summary_dlg& source);
};

} // namespace velnok
