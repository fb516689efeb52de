// The real message box: what a question of the program looks like on the screen.

#include "platform/qt_platform.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velnok {
namespace {

// PrepareMessageBox() fills a box without running it, so the result can be inspected with no one
// there to answer.
TEST(MessageBox, TheRequestDecidesTextButtonsIconAndDefault) {
    const struct {
        MessageRequest request;
        // A lone carriage return and a CR LF pair both become one newline, and tabs stay. "\r\r"
        // therefore gives an empty line, while "one\r\nline" breaks just once.
        QString shown;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        // The request names its default by position, counted from 1: with Yes and No, 2 means No,
        // and with OK and Cancel, 1 means OK.
        QMessageBox::StandardButton default_button;
    } cases[] = {
        {{"Add New ShipGroup 4 ?\r\rRemember: one\rtwo", Buttons::OkCancel, Icon::Question, 2,
          "VELNOK"},
         "Add New ShipGroup 4 ?\n\nRemember: one\ntwo",
         QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Question,
         QMessageBox::Cancel},
        {{"Paste ShipGroup - X-W Red\r\tover\rShipGroup 4 - Y-W Gold ?", Buttons::OkCancel,
          Icon::Question, 1, "VELNOK"},
         "Paste ShipGroup - X-W Red\n\tover\nShipGroup 4 - Y-W Gold ?",
         QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Question,
         QMessageBox::Ok},
        {{"Line one\r\nline two", Buttons::YesNoCancel, Icon::Question, 1, "VELNOK"},
         "Line one\nline two",
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Question,
         QMessageBox::Yes},
        {{"Found 2 errors.\r\rSave anyway?", Buttons::YesNo, Icon::Question, 2, "VELNOK"},
         "Found 2 errors.\n\nSave anyway?",
         QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question,
         QMessageBox::No},
        {{"Caf\xc3\xa9 is not a file!", Buttons::Ok, Icon::Critical, 1, "VELNOK"},
         QString::fromUtf8("Caf\xc3\xa9 is not a file!"),
         QMessageBox::Ok,
         QMessageBox::Critical,
         QMessageBox::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.text);
        QMessageBox box;
        PrepareMessageBox(box, c.request);
        EXPECT_EQ(box.text(), c.shown);
        // Group and file names go into these texts. As plain text, a name containing "<" or "&"
        // appears as typed and is not read as markup.
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.windowTitle(), "VELNOK");
        EXPECT_EQ(box.standardButtons(), c.buttons);
        EXPECT_EQ(box.icon(), c.icon);
        // Must hold before the next line, which asks the box about this button.
        ASSERT_NE(box.defaultButton(), nullptr);
        EXPECT_EQ(box.standardButton(box.defaultButton()), c.default_button);
    }
}

} // namespace
} // namespace velnok
