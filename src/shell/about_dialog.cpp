/*
 * Shows the program's icon, name and version texts in a small box of fixed size with one OK
 * button. The constructor sets the font, builds the controls, fixes the size and only then fills
 * in the texts from the version constants. The labels are therefore empty until formLoad runs, and
 * the layout made in createControls places them.
 */
#include "shell/about_dialog.h"

#include "platform/platform.h"
#include "shell/context_help.h"
#include "shell/help_topics.h"
#include "shell/twips.h"
#include "version/version_info.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace velnok {

namespace {

// At 15 twips to the pixel this is 240 by 181 pixels.
const QSize kClientSize = TwipSize(3600, 2715);
// The program's interface size, set here too because the small box only fits at this size.
constexpr int kPointSize = 8;
constexpr int kIconSize = 32;

} // namespace

about_dlg::about_dlg(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      platform_(platform) {
    setObjectName("about_dlg");
    setWindowTitle("About VELNOK");
    SetHelpContext(this, help::kAboutBox);
    // Set before the controls exist, so that they take the small size from the dialog as they are
    // created.
    QFont small = font();
    small.setPointSize(kPointSize);
    setFont(small);
    createControls();
    // An explicit fixed size overrides the minimum the layout would ask for, so a long version
    // text wraps inside the box instead of enlarging it.
    setFixedSize(kClientSize);
    InstallContextHelp(this, platform_);
    formLoad();
}

// The icon sits top left; a column as wide as the icon on the right keeps the short lines
// beside it centred on the window.
void about_dlg::createControls() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 8, 6, 8);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(2, kIconSize);
    grid->setColumnStretch(1, 1);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap(":/icons/velnok-32.png"));
    Image1->setFixedSize(kIconSize, kIconSize);
    // The icon spans rows 0 and 1, beside Label1 and Label2 in the middle column.
    grid->addWidget(Image1, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);

    Label1 = addLabel("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = addLabel("Label2");
    Label3 = addLabel("Label3");
    Label4 = addLabel("Label4");
    Label5 = addLabel("Label5");
    Label6 = addLabel("Label6");
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Label2, 1, 1);
    // The four wide labels take rows 2 to 5 across all three columns. Row 6 then takes the spare
    // height, which pushes the button in row 7 to the bottom edge.
    int row = 2;
    for (QLabel* label : {Label3, Label4, Label5, Label6})
        grid->addWidget(label, row++, 0, 1, 3);
    grid->setRowStretch(row++, 1);

    Button1 = new QPushButton("&OK", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button1->setMinimumWidth(80);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(Button1, row, 0, 1, 3, Qt::AlignHCenter);
}

// Only creates the label; the caller must add it to the grid. Plain text format keeps Qt from
// reading a version text as markup.
QLabel* about_dlg::addLabel(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

void about_dlg::formLoad() {
    Hourglass busy(platform_);
    Label1->setText(version::kProductName);
    // Each arg call fills the lowest marker still open, so the order of the calls must stay major,
    // minor, revision.
    Label2->setText(QStringLiteral("Version %1.%2.%3")
                        .arg(version::kMajor)
                        .arg(version::kMinor)
                        .arg(version::kRevision));
    Label3->setText(version::kFileDescription);
    Label4->setText(QString::fromUtf8(version::kCopyright));
    Label5->setText(version::kComments);
    Label6->setText(version::kTrademark);
}

} // namespace velnok
