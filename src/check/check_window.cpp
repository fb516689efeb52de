#include "check/check_window.h"

#include "check/findings_model.h"
#include "check/wrapping_delegate.h"
#include "mission/app_state.h"
#include "mission/edit_journal.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/named.h"
#include "shell/twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <string_view>
#include <utility>

namespace velnok {

namespace {

constexpr int kHelpContext = 221;

// The record fields and the controls that show them.
constexpr std::pair<std::string_view, const char*> kShipControls[] = {
    {"designation", "text3"},
    {"cargo", "Text4"},
    {"special_cargo", "Text5"},
    {"special_craft", "Text6"},
    {"craft_type", "Combo1"},
    {"side", "Combo3"},
    {"status", "Combo4"},
    {"craft_count", "Text1"},
    {"wave_count", "Text2"},
    {"arrival_condition", "Combo2"},
    {"arrival_delay", "Text7"},
    {"arrival_group", "Text9"},
    {"mothership", "Text10"},
    {"hyperspace_arrive", "Check1"},
    {"hyperspace_depart", "Check2"},
    {"waypoint_used", "Check3(0)"},
    {"formation", "Combo7"},
    {"player_craft", "Text17"},
    {"pilot_skill", "Combo9"},
    {"orders", "Combo5"},
    {"docking_time", "Text16"},
    {"markings", "Combo8"},
    {"objective", "Combo6"},
    {"primary_target", "Text14"},
    {"secondary_target", "Text15"},
};
constexpr std::pair<std::string_view, const char*> kObjectControls[] = {
    {"designation", "Text1"},
    {"object_count", "Text2"},
    {"object_type", "Combo1"},
    {"layout", "Combo3"},
    {"side", "Combo2"},
    {"x", "Text3"},
    {"y", "Text4"},
    {"z", "Text5"},
};

template <std::size_t N>
QString Lookup(const std::pair<std::string_view, const char*> (&table)[N], std::string_view key) {
    for (const auto& [field, control] : table)
        if (field == key)
            return control;
    return {};
}

} // namespace

QString FindingControl(GroupKind kind, const std::string& field) {
    switch (kind) {
    case GroupKind::Ship:
        return Lookup(kShipControls, field);
    case GroupKind::Object:
        return Lookup(kObjectControls, field);
    default:
        return {};
    }
}

check_dlg::check_dlg(AppState& st, WindowPlatform& platform, GroupOpener open_group)
    : st_(st), platform_(platform), open_group_(std::move(open_group)) {
    setObjectName("check_dlg");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    SetHelpContext(this, kHelpContext);
    createControls();
    resize(TwipSize(10500, 4800));
    InstallContextHelp(this, platform_);
}

check_dlg::~check_dlg() {
    Listen(false);
}

void check_dlg::createControls() {
    QStyle* look = style();
    model_ = new FindingsModel({look->standardIcon(QStyle::SP_MessageBoxCritical),
                                look->standardIcon(QStyle::SP_MessageBoxWarning),
                                look->standardIcon(QStyle::SP_MessageBoxInformation)},
                               this);

    Label1 = Named(new QLabel(FindingCountsText({}), this), "Label1");
    List1 = Named(new QTreeView(this), "List1");
    List1->setModel(model_);
    List1->setAccessibleName("Findings");
    List1->setRootIsDecorated(false);
    List1->setItemsExpandable(false);
    List1->setAllColumnsShowFocus(true);
    List1->setAlternatingRowColors(true);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSelectionBehavior(QAbstractItemView::SelectRows);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setIconSize(QSize(16, 16));
    List1->setItemDelegate(new WrappingDelegate(List1, FindingsModel::TextColumn));
    // The group and the field are read whole; the text wraps in what is left.
    QHeaderView* header = List1->header();
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(FindingsModel::GroupColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FindingsModel::FieldColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FindingsModel::TextColumn, QHeaderView::Stretch);
    header->setResizeContentsPrecision(-1); // every row, so no long name is cut
    connect(List1, &QTreeView::activated, this,
            [this](const QModelIndex& index) { OpenFinding(index.row()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(List1, 1);
    setMinimumSize(TwipSize(4500, 2250));
}

const std::vector<Finding>& check_dlg::Findings() const {
    return model_->Findings();
}

void check_dlg::Form_Activate() {
    setWindowTitle(QString::fromStdString(st_.MissionFileName) + " - Mission Check");
    std::vector<Finding> findings = CheckMission(st_);
    if (findings == model_->Findings())
        return; // nothing to rebuild: the selection and the scrolling stay as they are
    const std::optional<Finding> selected = SelectedFinding();
    const int scrolled = List1->verticalScrollBar()->value();
    model_->SetFindings(std::move(findings), st_);
    Label1->setText(FindingCountsText(model_->Findings()));
    List1->verticalScrollBar()->setValue(scrolled);
    if (const std::optional<int> row = selected ? model_->RowOf(*selected) : std::nullopt) {
        List1->setCurrentIndex(model_->index(*row, 0));
        List1->scrollTo(List1->currentIndex());
    }
}

std::optional<Finding> check_dlg::SelectedFinding() const {
    const QModelIndexList rows = List1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return model_->Findings().at(static_cast<std::size_t>(rows.front().row()));
}

void check_dlg::OpenFinding(int row) {
    if (row < 0 || row >= static_cast<int>(model_->Findings().size()))
        return;
    const Finding finding = model_->Findings()[static_cast<std::size_t>(row)];
    if (finding.kind == GroupKind::None || !open_group_)
        return;
    QWidget* dialog = open_group_(finding.kind, finding.group);
    if (!dialog)
        return;
    // Given now, the focus lands on the field as soon as the dialog is the active window.
    const QString name = FindingControl(finding.kind, finding.field);
    if (QWidget* control = name.isEmpty() ? nullptr : dialog->findChild<QWidget*>(name))
        control->setFocus(Qt::OtherFocusReason);
}

// Only a window on the screen follows the edits; a hidden one checks again when shown.
void check_dlg::Listen(bool on) {
    if (on && listener_ == 0) {
        listener_ = st_.Journal().AddListener([this](JournalChange) { Form_Activate(); });
    } else if (!on && listener_ != 0) {
        st_.Journal().RemoveListener(listener_);
        listener_ = 0;
    }
}

void check_dlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Listen(true);
    Form_Activate();
}

void check_dlg::hideEvent(QHideEvent* event) {
    Listen(false);
    QDialog::hideEvent(event);
}

// Becoming active checks again too, so the list is right whichever way the mission changed.
void check_dlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QDialog::changeEvent(event);
}

} // namespace velnok
