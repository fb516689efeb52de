#include "summary/summary_dialog.h"

#include "mission/app_state.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/help_topics.h"
#include "shell/menus.h"
#include "shell/named.h"
#include "shell/size_lock.h"
#include "shell/twips.h"
#include "summary/summary_host.h"
#include "summary/summary_print_form.h"
#include "summary/text_widths.h"

#include <QAction>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velnok {

namespace {

constexpr int kClientWidth = 10440, kClientHeight = 4830;
constexpr int kRowStep = 225; // twips from one row to the next
constexpr int kGap = 4;       // pixels kept free before the next column

// Where row 0 of each column is drawn, in twips, and whether the column holds free text: text
// columns are left-aligned, the others centred. Each cell reaches to the next column.
struct ColumnLayout {
    int left, top, width, height;
    bool text;
};
constexpr std::array<ColumnLayout, kSummaryColumns> kColumns = {{
    {75, 600, 390, 225, false},   // group number
    {450, 600, 390, 225, false},  // craft count
    {825, 600, 465, 225, false},  // craft type
    {1275, 600, 1440, 195, true}, // name
    {2625, 600, 690, 225, false}, // waves
    {3375, 600, 675, 195, true},  // objective
    {4800, 600, 810, 195, true},  // order
    {6300, 600, 690, 240, false}, // targets
    {7050, 600, 315, 225, false}, // arrival group
    {7350, 600, 1275, 195, true}, // arrival condition
    {8850, 600, 540, 240, false}, // time
    {9375, 600, 915, 240, false}, // mothership
}};

struct HeaderLayout {
    const char* text;
    int left, top, width, height;
};
constexpr std::array<HeaderLayout, 10> kHeaders = {{
    {"Ship Gp", 75, 75, 390, 465},
    {"Qty", 450, 150, 390, 240},
    {"Name", 1050, 150, 1815, 240},
    {"Waves", 2625, 150, 690, 240},
    {"Objective", 3375, 150, 1140, 240},
    {"Assignment", 4800, 150, 1215, 240},
    {"Pri/Sec Target", 6300, 75, 690, 465},
    {"Arrives when Group...", 7125, 150, 1815, 240},
    {"Time", 8850, 150, 540, 240},
    {"MotherShip", 9450, 150, 915, 240},
}};

// Where the table ends on the right: the edge of the last column.
constexpr int kTableRight = 10290;

QString ArrayName(int column, int row) {
    return QString("Label%1(%2)").arg(column + 1).arg(row);
}

// The left edge of column `column`, or the table's right edge past the last one.
int EdgeOf(int column) {
    return column < kSummaryColumns ? kColumns[column].left : kTableRight;
}

// Twips from the left of column `column` to the left of the next one.
int RoomOf(int column) {
    return EdgeOf(column + 1) - EdgeOf(column);
}

// A header that wraps needs the room of its widest word, the others that of their text.
double HeaderNeeds(const QFontMetricsF& metrics, const HeaderLayout& header) {
    if (header.height < 465)
        return metrics.horizontalAdvance(header.text);
    double widest = 0;
    for (const QString& word : QString(header.text).split(' '))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

class summary_dlg::TableLayout {
public:
    explicit TableLayout(const QFontMetricsF& metrics);
    // Where a rectangle drawn at these twips lies, in pixels.
    QRect place(int left, int top, int width, int height) const;
    // Row `row` of column `column`.
    QRect cell(int column, int row) const;
    // Header `index`, over the middle of the columns it heads, wide enough for its text.
    QRect header(const QFontMetricsF& metrics, int index) const;

private:
    double across(int twips) const;
    // Pixels: the left edge of each column, then the table's right edge.
    std::array<double, kSummaryColumns + 1> edges_{};
};

// The table is drawn for a narrower interface font than today's desktops have, and a column
// must show every value its field can hold. Each column keeps its drawn width where its
// widest text fits in it and is widened where not; the columns to its right move over by as
// much. Headers, the rule and the button move with the columns they lie over.
summary_dlg::TableLayout::TableLayout(const QFontMetricsF& metrics) {
    const std::array<double, kSummaryColumns> widest = WidestColumnTexts(metrics);
    edges_[0] = EdgeOf(0) / 15.0;
    for (int c = 0; c < kSummaryColumns; ++c)
        edges_[c + 1] = edges_[c] + std::max(RoomOf(c) / 15.0, std::ceil(widest[c]) + kGap);
}

double summary_dlg::TableLayout::across(int twips) const {
    if (twips <= EdgeOf(0))
        return twips / 15.0;
    int c = 0;
    while (c < kSummaryColumns && twips > EdgeOf(c + 1))
        ++c;
    if (c == kSummaryColumns) // right of the table
        return edges_[c] + (twips - kTableRight) / 15.0;
    return edges_[c] + (twips - EdgeOf(c)) * (edges_[c + 1] - edges_[c]) / RoomOf(c);
}

QRect summary_dlg::TableLayout::place(int left, int top, int width, int height) const {
    const int x = static_cast<int>(std::lround(across(left)));
    return QRect(x, Px(top), static_cast<int>(std::lround(across(left + width))) - x, Px(height));
}

// A text column shows its text from the left up to the next column; the others centre it
// there.
QRect summary_dlg::TableLayout::cell(int column, int row) const {
    const ColumnLayout& at = kColumns[column];
    QRect rect = place(at.left, at.top + row * kRowStep, RoomOf(column), at.height);
    rect.setWidth(rect.width() - kGap);
    return rect;
}

QRect summary_dlg::TableLayout::header(const QFontMetricsF& metrics, int index) const {
    const HeaderLayout& at = kHeaders[index];
    const QRect over = place(at.left, at.top, at.width, at.height);
    // A header of two lines keeps its drawn width, so that it wraps as drawn.
    QRect rect = at.height < 465 ? over : TwipRect(at.left, at.top, at.width, at.height);
    rect.setWidth(std::max(rect.width(), static_cast<int>(std::ceil(HeaderNeeds(metrics, at)))));
    rect.moveCenter({over.center().x(), rect.center().y()});
    return rect;
}

summary_dlg::summary_dlg(AppState& st, WindowPlatform& platform, SummaryHost& host)
    : st_(st), platform_(platform), host_(host) {
    setObjectName("summary_dlg");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Summary");
    UseSizableTitleBar(this);
    SetHelpContext(this, help::kSummaryWindow);
    // Every edit rebuilds a table on the screen in its normal state; a hidden or minimized one
    // is rebuilt when it is shown or restored.
    history_ = JournalSubscription(st_, [this](JournalChange change) {
        if (change != JournalChange::Reset && change != JournalChange::Saved && isVisible() &&
            !isMinimized())
            Form_Activate();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Menu = Named(new QMenuBar(this), "Menu");
    IDM_PRINT = AddNamedCommand(Menu, "IDM_PRINT", "&Print", 0);
    connect(IDM_PRINT, &QAction::triggered, this, &summary_dlg::PrintSummary);
    layout->setMenuBar(Menu);
    auto* client = new QWidget(this);
    client->setObjectName("client");
    layout->addWidget(client);

    const QFontMetricsF metrics(font());
    const TableLayout table(metrics);
    Line1 = AddMenuRule(client, table.place(0, 0, 10425, 0).width());
    createHeaders(client, table, metrics);
    createRows(client, table);
    Text1 = Named(new QLineEdit(client), "Text1");
    Text1->setGeometry(table.place(1800, 0, 540, 315));
    Text1->hide();
    // The button keeps its size and stays under the middle of the table.
    Command1 = Named(new QPushButton("&OK", client), "Command1");
    QRect button = TwipRect(4875, 4425, 990, 315);
    button.moveCenter({table.place(4875, 4425, 990, 315).center().x(), button.center().y()});
    Command1->setGeometry(button);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    QSize client_size = table.place(0, 0, kClientWidth, kClientHeight).size();
    for (const QLabel* header : Headers)
        client_size.setWidth(std::max(client_size.width(), header->geometry().right() + 1));
    resize(client_size.width(), client_size.height() + Menu->sizeHint().height());
    move(Px(1500), Px(4710));
    SizeLock::Install(this);
    InstallContextHelp(this, platform_);
}

summary_dlg::~summary_dlg() = default;

void summary_dlg::createHeaders(QWidget* client, const TableLayout& table,
                                const QFontMetricsF& metrics) {
    for (std::size_t h = 0; h < kHeaders.size(); ++h) {
        const HeaderLayout& at = kHeaders[h];
        auto* header = Named(new QLabel(at.text, client), QString("Label%1").arg(100 + h));
        header->setGeometry(table.header(metrics, static_cast<int>(h)));
        header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        header->setWordWrap(true);
        Headers[h] = header;
    }
}

void summary_dlg::createRows(QWidget* client, const TableLayout& table) {
    for (int c = 0; c < kSummaryColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            auto* label = Named(new QLabel(client), ArrayName(c, r));
            label->setGeometry(table.cell(c, r));
            label->setAlignment(kColumns[c].text ? Qt::AlignLeft | Qt::AlignTop
                                                 : Qt::AlignHCenter | Qt::AlignTop);
            label->setTextFormat(Qt::PlainText);
            Labels[c][r] = label;
        }
    }
    for (int r = 0; r < kRows; ++r) {
        Labels[kSummaryCraftType][r]->installEventFilter(this);
        Labels[kSummaryName][r]->installEventFilter(this);
    }
}

// ---- The table ----

bool summary_dlg::event(QEvent* event) {
    // Showing or restoring the window makes it active on every desktop we know; showing and
    // the state change rebuild it also where the window manager leaves the focus elsewhere.
    const bool restored =
        event->type() == QEvent::WindowStateChange && !isMinimized() &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show || restored)
        Form_Activate();
    return QDialog::event(event);
}

void summary_dlg::Form_Activate() {
    setWindowTitle(QString::fromStdString(st_.MissionFileName) + " - Summary");
    const int count = std::clamp<int>(st_.ShipCount, 0, kRows);
    for (int r = 0; r < count; ++r) {
        const SummaryRow row = SummaryRowTexts(r + 1, st_.ShipGroups[r + 1]);
        for (int c = 0; c < kSummaryColumns; ++c)
            Labels[c][r]->setText(QString::fromLatin1(row[c]));
    }
    for (int r = count; r < kRows; ++r)
        for (int c = 0; c < kSummaryColumns; ++c)
            Labels[c][r]->setText(QString());
}

// ---- Opening a group ----

bool summary_dlg::eventFilter(QObject* watched, QEvent* event) {
    const bool click = event->type() == QEvent::MouseButtonRelease;
    const bool double_click = event->type() == QEvent::MouseButtonDblClick;
    if ((click || double_click) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int column = click ? kSummaryCraftType : kSummaryName;
        for (int r = 0; r < kRows; ++r)
            if (watched == Labels[column][r]) {
                dsp_ship_group(static_cast<std::int16_t>(r));
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void summary_dlg::dsp_ship_group(std::int16_t Index) {
    if (Index < 0 || Index >= st_.ShipCount)
        return;
    host_.SelectShipRow(Index);
    Hourglass busy(platform_);
    host_.ShowShipDialog();
}

// ---- Printing ----

void summary_dlg::PrintSummary() {
    Hourglass busy(platform_);
    IDM_PRINT->setEnabled(false);
    platform_.ProcessPendingEvents();
    {
        summary_print_form page(*this);
        platform_.PrintWindow(page, page.Label13->text());
    }
    IDM_PRINT->setEnabled(true);
}

} // namespace velnok
