#pragma once
// The Summary window: every ShipGroup of the mission in one table, one row per group.

#include "mission/edit_journal.h"
#include "mission/records.h"
#include "mission/summary_rows.h"

#include <QDialog>

#include <array>

class QAction;
class QFontMetricsF;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace velnok {

struct AppState;
class SummaryHost;
class WindowPlatform;

class summary_dlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = kMaxShipGroups;

    summary_dlg(AppState& st, WindowPlatform& platform, SummaryHost& host);
    ~summary_dlg() override;

    // Rebuilds the whole table from the mission's ShipGroups.
    void Form_Activate();
    // Opens ShipGroup `Index` + 1 in the ship group dialog; rows without a group do nothing.
    void dsp_ship_group(std::int16_t Index);
    // "Print": prints the table as the window shows it now.
    void PrintSummary();

    // The columns "Label1" to "Label12", each a label per row; Labels[c][r] is the label of
    // column c (a SummaryColumn) in row r.
    std::array<std::array<QLabel*, kRows>, kSummaryColumns> Labels{};
    std::array<QLabel*, 10> Headers{}; // "Label100" to "Label109"
    QPushButton* Command1 = nullptr;   // OK
    QFrame* Line1 = nullptr;
    QLineEdit* Text1 = nullptr; // scratch, never shown
    QMenuBar* Menu = nullptr;
    QAction* IDM_PRINT = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TableLayout;
    void createHeaders(QWidget* client, const TableLayout& table, const QFontMetricsF& metrics);
    void createRows(QWidget* client, const TableLayout& table);

    AppState& st_;
    WindowPlatform& platform_;
    SummaryHost& host_;
    JournalSubscription history_;
};

} // namespace velnok
