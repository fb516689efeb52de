#pragma once
// The findings of the mission check as rows of a list: the group, the field as its dialog labels
// it and the text, with the severity as the group's icon. The briefing's findings are rows too.

#include "mission/mission_check.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace velnok {

struct AppState;

class FindingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { GroupColumn, FieldColumn, TextColumn, ColumnCount };

    // `icons` by severity: error, warning, note.
    explicit FindingsModel(std::array<QIcon, 3> icons, QObject* parent = nullptr);

    // Replaces every row; the group names are taken from the mission as it stands.
    void SetFindings(std::vector<Finding> findings, const AppState& st);
    const std::vector<Finding>& Findings() const { return findings_; }
    // The row of `finding`, else of the first finding on the same field of the same group, or
    // of the same briefing page and event.
    std::optional<int> RowOf(const Finding& finding) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::array<QIcon, 3> icons_;
    std::vector<Finding> findings_;
    std::vector<QString> groups_; // "ShipGroup 3 - X-W Red", "ObjectGroup 2 - Mine 1", "Mission"
    std::vector<QString> fields_; // "Personnel Vessel", "Event string"
};

// "ShipGroup 3 - X-W Red", "ObjectGroup 2 - Mine 1", "Mission" or "Briefing": who a finding
// is about.
QString FindingGroupText(const Finding& finding, const AppState& st);

// "2 errors, 1 warning, 3 notes".
QString FindingCountsText(const std::vector<Finding>& findings);

} // namespace velnok
