/*
 * Feeds the findings list from three parallel vectors: the findings and, worked out once in
 * SetFindings, the group and field text of each. data() only reads these, so painting never looks
 * at the mission, and the names stay as they were until SetFindings runs again. RowOf lets the
 * window find its selected finding again after such a replacement.
 */
#include "check/findings_model.h"

#include "check/finding_fields.h"
#include "mission/app_state.h"
#include "mission/group_texts.h"

namespace velnok {

namespace {

// Designations are stored as single bytes, shown as the lists show them.
QString Latin1(const std::string& text) {
    // Each byte becomes one character, and passing the size keeps the conversion from stopping at
    // a zero byte.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString SeverityTitle(Severity severity) {
    const QString name = QString::fromLatin1(SeverityName(severity));
    return name.left(1).toUpper() + name.mid(1);
}

// Only a count of exactly 1 goes without the "s", so zero reads "0 errors".
QString Counted(int count, Severity severity) {
    return QString("%1 %2%3")
        .arg(count)
        .arg(QString::fromLatin1(SeverityName(severity)))
        .arg(count == 1 ? "" : "s");
}

} // namespace

// Group numbers start at 1 and are checked against the mission's count before they index the
// array. A number out of range reads "Mission", just like a finding without a group.
QString FindingGroupText(const Finding& finding, const AppState& st) {
    if (finding.briefing)
        return "Briefing";
    std::string title;
    if (finding.kind == GroupKind::Ship && finding.group >= 1 && finding.group <= st.ShipCount)
        title = ShipGroupTitle(finding.group, st.ShipGroups[finding.group]);
    else if (finding.kind == GroupKind::Object && finding.group >= 1 &&
             finding.group <= st.ObjectCount)
        title = ObjectGroupTitle(finding.group, st.ObjectGroups[finding.group]);
    else
        return "Mission";
    while (title.ends_with(' ')) // a group without a name
        title.pop_back();
    return Latin1(title);
}

QString FindingCountsText(const std::vector<Finding>& findings) {
    QStringList parts;
    // Severities with no findings are listed too, so an empty list still gives all three counts.
    for (Severity severity : {Severity::Error, Severity::Warning, Severity::Note})
        parts << Counted(CountFindings(findings, severity), severity);
    return parts.join(", ");
}

FindingsModel::FindingsModel(std::array<QIcon, 3> icons, QObject* parent)
    : QAbstractTableModel(parent), icons_(std::move(icons)) {}

void FindingsModel::SetFindings(std::vector<Finding> findings, const AppState& st) {
    // The reset makes views drop their indexes and selection, so a caller that wants to keep the
    // selection must note the finding beforehand, as check_window::Form_Activate does. All three
    // vectors have to change between begin and end.
    beginResetModel();
    findings_ = std::move(findings);
    groups_.clear();
    fields_.clear();
    groups_.reserve(findings_.size());
    fields_.reserve(findings_.size());
    const Briefing* briefing = st.MissionBriefing ? &*st.MissionBriefing : nullptr;
    for (const Finding& finding : findings_) {
        // One entry is pushed to each vector per finding, in the same order, so a single row
        // number is valid in all three.
        groups_.push_back(FindingGroupText(finding, st));
        fields_.push_back(finding.briefing ? BriefingFindingLabel(finding, briefing)
                                           : FindingLabel(finding.kind, finding.field));
    }
    endResetModel();
}

// An equal finding anywhere wins over one that merely shares the field: with a field match in row
// 2 and the equal finding in row 7, the answer is 7. The fallback keeps the selection in place
// when an edit changes only a finding's text or severity.
std::optional<int> FindingsModel::RowOf(const Finding& finding) const {
    std::optional<int> same_field;
    for (std::size_t row = 0; row < findings_.size(); ++row) {
        const Finding& f = findings_[row];
        if (f == finding)
            return static_cast<int>(row);
        if (!same_field && f.kind == finding.kind && f.group == finding.group &&
            f.briefing == finding.briefing && f.page == finding.page && f.event == finding.event &&
            f.field == finding.field)
            same_field = static_cast<int>(row);
    }
    return same_field;
}

int FindingsModel::rowCount(const QModelIndex& parent) const {
    // The rows have no children; a valid parent must report 0, or a tree view would take them for
    // branches.
    return parent.isValid() ? 0 : static_cast<int>(findings_.size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const {
    // This one check also covers groups_ and fields_, which are as long as findings_.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Finding& finding = findings_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == GroupColumn)
            return groups_[static_cast<std::size_t>(index.row())];
        if (column == FieldColumn)
            return fields_[static_cast<std::size_t>(index.row())];
        return Latin1(finding.text);
    case Qt::DecorationRole:
        if (column == GroupColumn)
            return icons_[static_cast<std::size_t>(finding.severity)];
        return {};
    case Qt::ToolTipRole:
        if (column == GroupColumn)
            return SeverityTitle(finding.severity);
        if (column == FieldColumn) // as the file and velnok-tool name it
            return QString::fromStdString(finding.field);
        if (column == TextColumn)
            return Latin1(finding.text);
        return {};
    case Qt::AccessibleTextRole:
        // The severity is otherwise visible only as an icon, so a screen reader gets it in words
        // ahead of the group.
        if (column == GroupColumn)
            return SeverityTitle(finding.severity) + ": " +
                   groups_[static_cast<std::size_t>(index.row())];
        return data(index, Qt::DisplayRole);
    case Qt::TextAlignmentRole:
        // Top alignment keeps the short cells level with the first line of a finding that wraps
        // over several.
        return static_cast<int>(Qt::AlignLeft | Qt::AlignTop);
    default:
        return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case GroupColumn:
        return QString("Group");
    case FieldColumn:
        return QString("Field");
    case TextColumn:
        return QString("Finding");
    default:
        return {};
    }
}

} // namespace velnok
