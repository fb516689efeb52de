#include "summary/summary_dialog.h"

#include "mission/app_state.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/elided_label.h"
#include "shell/menus.h"
#include "shell/named.h"
#include "shell/size_lock.h"
#include "shell/twips.h"
#include "summary/summary_host.h"
#include "summary/summary_print_form.h"
#include "summary/text_widths.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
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

// Where row 0 of each column lies, in twips, and whether the column holds free text: text
// columns are left-aligned and reach to the next column, the others are centred in their cell.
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

QString ArrayName(int column, int row) {
    return QString("Label%1(%2)").arg(column + 1).arg(row);
}

// Twips from the left of text column `column` to the left of the next column.
int RoomOf(int column) {
    return kColumns[column + 1].left - kColumns[column].left;
}

// The table is drawn for a narrower interface font than today's desktops use. Spreading every
// column out by the same factor keeps them aligned under their headers and lets the widest
// text each can hold end before the next column begins.
double ColumnSpread(const QFontMetrics& metrics) {
    double spread = 1.0;
    const auto fit = [&spread](int width_px, int room_twips) {
        spread = std::max(spread, (width_px + kGap) * 15.0 / room_twips);
    };
    const std::array<int, kSummaryColumns> widest = WidestColumnTexts(metrics);
    for (int c = 0; c < kSummaryColumns; ++c)
        if (kColumns[c].text)
            fit(widest[c], RoomOf(c));
    for (const HeaderLayout& header : kHeaders)
        if (header.height < 465) // the two-line headers wrap
            fit(metrics.horizontalAdvance(header.text), header.width);
    return spread;
}

// A cell of the table. A text column's cell reaches to the next column, so only a name can
// be too wide for it.
using SummaryCell = ElidedLabel;

} // namespace

summary_dlg::summary_dlg(AppState& st, WindowPlatform& platform, SummaryHost& host)
    : st_(st), platform_(platform), host_(host) {
    setObjectName("summary_dlg");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Summary");
    UseSizableTitleBar(this);
    SetHelpContext(this, 5004);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Menu = Named(new QMenuBar(this), "Menu");
    IDM_PRINT = AddNamedCommand(Menu, "IDM_PRINT", "&Print", 0);
    connect(IDM_PRINT, &QAction::triggered, this, &summary_dlg::PrintSummary);
    layout->setMenuBar(Menu);
    auto* client = new QWidget(this);
    client->setObjectName("client");
    spread_ = ColumnSpread(fontMetrics());
    layout->addWidget(client);

    Line1 = AddMenuRule(client, Place(0, 0, 10425, 0).width());
    createHeaders(client);
    createRows(client);
    Text1 = Named(new QLineEdit(client), "Text1");
    Text1->setGeometry(Place(1800, 0, 540, 315));
    Text1->hide();
    Command1 = Named(new QPushButton("&OK", client), "Command1");
    Command1->setGeometry(Place(4875, 4425, 990, 315));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    const QSize client_size = Place(0, 0, kClientWidth, kClientHeight).size();
    resize(client_size.width(), client_size.height() + Menu->sizeHint().height());
    move(Px(1500), Px(4710));
    SizeLock::Install(this);
    InstallContextHelp(this, platform_);
}

summary_dlg::~summary_dlg() = default;

void summary_dlg::createHeaders(QWidget* client) {
    for (std::size_t h = 0; h < kHeaders.size(); ++h) {
        const HeaderLayout& at = kHeaders[h];
        auto* header = Named(new QLabel(at.text, client), QString("Label%1").arg(100 + h));
        header->setGeometry(Place(at.left, at.top, at.width, at.height));
        header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        header->setWordWrap(true);
        Headers[h] = header;
    }
}

void summary_dlg::createRows(QWidget* client) {
    for (int c = 0; c < kSummaryColumns; ++c) {
        const ColumnLayout& at = kColumns[c];
        for (int r = 0; r < kRows; ++r) {
            auto* label = Named(new SummaryCell(client), ArrayName(c, r));
            // A text column shows its text from the left up to the next column.
            QRect cell = Place(at.left, at.top + r * kRowStep, at.width, at.height);
            if (at.text)
                cell.setWidth(Place(0, 0, RoomOf(c), 0).width() - kGap);
            label->setGeometry(cell);
            label->setAlignment(at.text ? Qt::AlignLeft | Qt::AlignTop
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

// Twips to pixels, with the columns spread out for the font.
QRect summary_dlg::Place(int left, int top, int width, int height) const {
    const auto across = [this](int twips) {
        return static_cast<int>(std::lround(twips * spread_ / 15));
    };
    return QRect(across(left), Px(top), across(width), Px(height));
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
