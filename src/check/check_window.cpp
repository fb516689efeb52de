#include "check/check_window.h"

#include "check/finding_fields.h"
#include "check/findings_model.h"
#include "check/wrapping_delegate.h"
#include "mission/app_state.h"
#include "mission/briefing_check.h"
#include "mission/edit_journal.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/help_topics.h"
#include "shell/named.h"
#include "shell/twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace velnok {

namespace {

constexpr int kLeastTextChars = 36; // the narrowest the finding's text is set, in characters

} // namespace

check_window::check_window(AppState& st, WindowPlatform& platform, GroupOpener open_group,
                           BriefingOpener open_briefing)
    : st_(st), platform_(platform), open_group_(std::move(open_group)),
      open_briefing_(std::move(open_briefing)) {
    setObjectName("check_window");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    SetHelpContext(this, help::kCheck);
    createControls();
    resize(TwipSize(12600, 5400));
    InstallContextHelp(this, platform_);
}

check_window::~check_window() {
    Listen(false);
}

void check_window::createControls() {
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
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(FindingsModel::TextColumn, QHeaderView::Fixed);
    List1->viewport()->installEventFilter(this);
    connect(List1, &QTreeView::activated, this,
            [this](const QModelIndex& index) { OpenFinding(index.row()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(List1, 1);
    setMinimumSize(TwipSize(7200, 3000));
}

const std::vector<Finding>& check_window::Findings() const {
    return model_->Findings();
}

void check_window::Form_Activate() {
    setWindowTitle(QString::fromStdString(st_.MissionFileName) + " - Mission Check");
    std::vector<Finding> findings = CheckMissionAndBriefing(st_);
    if (findings == model_->Findings())
        return; // nothing to rebuild: the selection and the scrolling stay as they are
    const std::optional<Finding> selected = SelectedFinding();
    model_->SetFindings(std::move(findings), st_);
    Label1->setText(FindingCountsText(model_->Findings()));
    FitColumn(FindingsModel::GroupColumn);
    FitColumn(FindingsModel::FieldColumn);
    FitTextColumn();
    if (const std::optional<int> row = selected ? model_->RowOf(*selected) : std::nullopt)
        List1->setCurrentIndex(model_->index(*row, 0));
}

// As wide as the column's widest text. Each text is measured as the sum of its characters'
// advances, which kerning only narrows; shaping thousands of texts instead would be a
// visible pause after every edit.
void check_window::FitColumn(int column) {
    const QFontMetrics metrics = List1->fontMetrics();
    std::array<int, 256> advance{};
    for (int c = 0; c < 256; ++c)
        advance[c] = metrics.horizontalAdvance(QChar(c));
    int widest = -1, width = -1;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString text = model_->index(row, column).data().toString();
        int w = 0;
        for (QChar c : text)
            w += c.unicode() < 256 ? advance[c.unicode()] : metrics.horizontalAdvance(c);
        if (w > width) {
            width = w;
            widest = row;
        }
    }
    int cell = 0;
    if (widest >= 0) {
        const QModelIndex index = model_->index(widest, column);
        const int shaped = metrics.horizontalAdvance(index.data().toString());
        cell = List1->sizeHintForIndex(index).width() + std::max(0, width - shaped);
    }
    List1->header()->resizeSection(column,
                                   std::max(List1->header()->sectionSizeHint(column), cell));
}

// The text takes the room the other columns leave, but never so little that it reads one
// word a line: a narrow window scrolls sideways instead.
void check_window::FitTextColumn() {
    QHeaderView* header = List1->header();
    const int left = header->sectionSize(FindingsModel::GroupColumn) +
                     header->sectionSize(FindingsModel::FieldColumn);
    const int least = List1->fontMetrics().averageCharWidth() * kLeastTextChars;
    const int width = std::max(List1->viewport()->width() - left, least);
    if (header->sectionSize(FindingsModel::TextColumn) != width)
        header->resizeSection(FindingsModel::TextColumn, width);
}

bool check_window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1->viewport() && event->type() == QEvent::Resize)
        FitTextColumn();
    return QDialog::eventFilter(watched, event);
}

std::optional<Finding> check_window::SelectedFinding() const {
    const QModelIndexList rows = List1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return model_->Findings().at(static_cast<std::size_t>(rows.front().row()));
}

void check_window::OpenFinding(int row) {
    if (row < 0 || row >= static_cast<int>(model_->Findings().size()))
        return;
    const Finding finding = model_->Findings()[static_cast<std::size_t>(row)];
    if (finding.briefing) {
        // "The mission has no briefing" opens the window that offers a new one.
        if (open_briefing_)
            open_briefing_(finding.page, finding.event);
        return;
    }
    if (finding.kind == GroupKind::None || !open_group_)
        return;
    open_group_(finding.kind, finding.group, FindingControl(finding.kind, finding.field));
}

// Only a window on the screen follows the edits; a hidden one checks again when shown.
void check_window::Listen(bool on) {
    if (on)
        history_ = JournalSubscription(st_, [this](JournalChange) { Form_Activate(); });
    else
        history_ = JournalSubscription();
}

void check_window::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Listen(true);
    Form_Activate();
}

void check_window::hideEvent(QHideEvent* event) {
    Listen(false);
    QDialog::hideEvent(event);
}

// Becoming active checks again too, so the list is right whichever way the mission changed.
void check_window::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QDialog::changeEvent(event);
}

} // namespace velnok
