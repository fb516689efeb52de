#pragma once
// Keys as a real keyboard delivers them, where QTest's own differ.

#include <QChar>
#include <QString>
#include <QTest>
#include <QWidget>

namespace velnok::testing {

// Ctrl with a letter as an X11 keyboard delivers it: with the control character as its text
// (U+001A for Ctrl+Z), where QTest gives the letter.
inline void CtrlKey(QWidget* to, Qt::Key letter, Qt::KeyboardModifiers more = {}) {
    const QString typed(QChar(static_cast<char16_t>(letter - Qt::Key_A + 1)));
    QTest::sendKeyEvent(QTest::Press, to, letter, typed, Qt::ControlModifier | more);
    QTest::sendKeyEvent(QTest::Release, to, letter, typed, Qt::ControlModifier | more);
}

} // namespace velnok::testing
