#include "shell/key_filters.h"

#include "mission/app_state.h"
#include "platform/platform.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace velnok {

namespace {

constexpr int kCopy = 3, kBackspace = 8, kPaste = 22, kCut = 24;

// The character code a key press types, as the old key-press event delivered it; -1 when the
// key types nothing (arrows, Tab, Delete, function keys).
int TypedCode(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Copy))
        return kCopy;
    if (key.matches(QKeySequence::Paste))
        return kPaste;
    if (key.matches(QKeySequence::Cut))
        return kCut;
    if (key.key() == Qt::Key_Backspace)
        return kBackspace;
    const QString text = key.text();
    if (text.isEmpty() || key.key() == Qt::Key_Delete || key.key() == Qt::Key_Tab ||
        key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape)
        return -1;
    return static_cast<int>(text.at(0).unicode());
}

// Enter belongs to the window's default button where it has one; only otherwise is it a
// character that the filter sees (and refuses).
bool EnterPressesDefault(const QKeyEvent& key, const QObject* box) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    const auto* window = static_cast<const QWidget*>(box)->window();
    const auto buttons = window->findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isDefault(); });
}

class EmptyFieldRule : public QObject {
public:
    EmptyFieldRule(std::function<bool()> applies, QObject* parent)
        : QObject(parent), applies_(std::move(applies)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            auto* box = static_cast<QLineEdit*>(watched);
            if (box->text().isEmpty() && applies_())
                box->setText("0");
        }
        return false;
    }

private:
    std::function<bool()> applies_;
};

} // namespace

bool KeyFilterAccepts(KeyFilterKind kind, int code) {
    if (code == kCopy || code == kBackspace || code == kPaste || code == kCut)
        return true;
    const bool digit = code >= '0' && code <= '9';
    switch (kind) {
    case KeyFilterKind::Digit:
        return digit;
    case KeyFilterKind::SignedDecimal:
        return digit || code == '-' || code == '.';
    case KeyFilterKind::Text:
        return code >= 32 && code <= 126;
    }
    return false;
}

KeyFilter::KeyFilter(KeyFilterKind kind, AppState& st, Platform& platform, QObject* parent)
    : QObject(parent), kind_(kind), st_(st), platform_(platform) {}

void KeyFilter::Install(QLineEdit* box, KeyFilterKind kind, AppState& st, Platform& platform) {
    box->installEventFilter(new KeyFilter(kind, st, platform, box));
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    const int code = TypedCode(key);
    if (code < 0 || EnterPressesDefault(key, watched))
        return false;
    if (KeyFilterAccepts(kind_, code)) {
        st_.ModifiedFlag = true;
        return false;
    }
    platform_.Beep();
    return true;
}

void InstallEmptyFieldRule(QLineEdit* box, std::function<bool()> applies) {
    box->installEventFilter(new EmptyFieldRule(std::move(applies), box));
}

void SetTextKeepingLimit(QLineEdit* box, const QString& text, int limit) {
    const int wanted = std::max<int>(limit, static_cast<int>(text.size()));
    // Each change repaints the box; a window refreshed with what it already shows stays still.
    if (box->maxLength() < text.size())
        box->setMaxLength(wanted);
    if (box->text() != text)
        box->setText(text);
    if (box->maxLength() != wanted)
        box->setMaxLength(wanted);
}

} // namespace velnok
