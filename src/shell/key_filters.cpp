#include "shell/key_filters.h"

#include "mission/app_state.h"
#include "platform/platform.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>

namespace velnok {

namespace {

constexpr int kCopy = 3, kBackspace = 8, kPaste = 22, kCut = 24;

// The character code a key press types, as the old key-press event delivered it; -1 when the
// key types nothing (arrows, Tab, Delete, function keys) or takes back or replays typing.
int TypedCode(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo))
        return -1;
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

// Whether the box inserts the key's text, as QLineEdit decides it: Ctrl and Ctrl+Shift make
// shortcuts, not characters.
bool TypesText(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return !key.text().isEmpty() && key.text().at(0).unicode() >= 32 &&
           modifiers != Qt::ControlModifier &&
           modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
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

// The file stores each character as one Latin-1 byte; control characters have no place in a
// name or a line.
bool Storable(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 32 && u < 127) || (u >= 160 && u <= 255);
}

// What a box keeps of text that arrives other than by typing. A number box takes it whole or
// not at all: the digits left after dropping the rest would make another number ("1e5" 15).
QString PastableText(std::optional<KeyFilterKind> kind, const QString& text) {
    const bool number_box = kind && *kind != KeyFilterKind::Text;
    QString kept;
    for (QChar c : text) {
        if (!number_box && Storable(c))
            kept += c;
        else if (number_box && c.unicode() >= 32 && KeyFilterAccepts(*kind, c.unicode()))
            kept += c;
        else if (number_box)
            return {};
    }
    return kept;
}

// Ctrl+Shift+Insert pastes the selection where the system has one, as QLineEdit does.
QClipboard::Mode PasteMode(const QKeyEvent& key) {
    const bool selection = key.key() == Qt::Key_Insert &&
                           key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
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

KeyFilter::KeyFilter(std::optional<KeyFilterKind> kind, AppState* st, Platform& platform,
                     QLineEdit* box)
    : QObject(box), kind_(kind), st_(st), platform_(platform), box_(box), limit_(box->maxLength()) {
}

void KeyFilter::Install(QLineEdit* box, KeyFilterKind kind, AppState& st, Platform& platform) {
    box->installEventFilter(new KeyFilter(kind, &st, platform, box));
}

void KeyFilter::InstallUnfiltered(QLineEdit* box, Platform& platform) {
    box->installEventFilter(new KeyFilter(std::nullopt, nullptr, platform, box));
}

bool KeyFilter::eventFilter(QObject*, QEvent* event) {
    if (box_->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return middleClick(static_cast<QMouseEvent&>(*event));
    case QEvent::Drop:
        return drop(static_cast<QDropEvent&>(*event));
    case QEvent::InputMethod:
        return inputMethod(static_cast<QInputMethodEvent&>(*event));
    case QEvent::ContextMenu:
        contextMenu(static_cast<QContextMenuEvent&>(*event));
        return true;
    default:
        return false;
    }
}

bool KeyFilter::keyPress(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste)) {
        markPaste();
        paste(QGuiApplication::clipboard()->text(PasteMode(key)));
        return true;
    }
    const int code = TypedCode(key);
    if (code < 0 || EnterPressesDefault(key, box_))
        return false;
    const bool types = TypesText(key);
    const QString text = key.text();
    const bool accepted = (!kind_ || KeyFilterAccepts(*kind_, code)) &&
                          (!types || std::all_of(text.begin(), text.end(),
                                                 [this](QChar c) { return takesTyped(c); }));
    if (!accepted) {
        platform_.Beep();
        return true;
    }
    if (st_)
        st_->ModifiedFlag = true;
    return types && room() < text.size(); // a full box takes nothing more, without a beep
}

bool KeyFilter::middleClick(const QMouseEvent& mouse) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mouse.button() != Qt::MiddleButton || !clipboard->supportsSelection())
        return false;
    box_->deselect(); // the press has put the cursor where the text goes
    markPaste();
    paste(clipboard->text(QClipboard::Selection));
    return true;
}

// Qt drops at the pointer with the selection left in place, so the dropped text adds to the
// whole length. A move within the box brings nothing new and is Qt's alone.
bool KeyFilter::drop(QDropEvent& drop) {
    const QMimeData* data = drop.mimeData();
    if (!data->hasText() || (drop.source() == box_ && drop.dropAction() == Qt::MoveAction))
        return false;
    const QString text = data->text();
    markPaste();
    const QString kept = fitted(text, limit_ - static_cast<int>(box_->text().size()));
    if (kept == text)
        return false;
    if (kept.isEmpty()) { // nothing to drop; the box keeps what it held
        drop.setDropAction(Qt::IgnoreAction);
        drop.ignore();
        return true;
    }
    QMimeData filtered;
    filtered.setText(kept);
    QDropEvent copy(drop.position(), drop.possibleActions(), &filtered, drop.buttons(),
                    drop.modifiers());
    copy.setDropAction(drop.dropAction());
    forward(copy);
    drop.setDropAction(copy.dropAction());
    drop.setAccepted(copy.isAccepted());
    return true;
}

// What an input method composes is typed text, though no key press carries it.
bool KeyFilter::inputMethod(const QInputMethodEvent& input) {
    const QString commit = input.commitString();
    if (commit.isEmpty())
        return false;
    QString kept;
    for (QChar c : commit) {
        if (takesTyped(c))
            kept += c;
    }
    if (kept.size() != commit.size())
        platform_.Beep();
    if (st_ && !kept.isEmpty())
        st_->ModifiedFlag = true;
    kept.truncate(std::max(room() + input.replacementLength(), 0));
    if (kept == commit)
        return false;
    QInputMethodEvent copy(input.preeditString(), input.attributes());
    copy.setCommitString(kept, input.replacementStart(), input.replacementLength());
    forward(copy);
    return true;
}

// The standard menu, with its Paste going through the filter. Qt's menu of Unicode control
// characters is left out: the file holds none of them.
void KeyFilter::contextMenu(const QContextMenuEvent& event) {
    QMenu* menu = box_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString paste_text = QLineEdit::tr("&Paste");
    const auto actions = menu->actions();
    for (QAction* action : actions) {
        if (action->menu()) {
            menu->removeAction(action);
        } else if (action->text().section(u'\t', 0, 0) == paste_text) {
            action->disconnect(box_);
            connect(action, &QAction::triggered, this, [this] {
                markPaste();
                paste(QGuiApplication::clipboard()->text());
            });
        }
    }
    menu->popup(event.globalPos());
}

bool KeyFilter::takesTyped(QChar c) const {
    return kind_ ? c.unicode() >= 32 && KeyFilterAccepts(*kind_, c.unicode()) : Storable(c);
}

// Every way of pasting counts as the paste key, which each filter accepts.
void KeyFilter::markPaste() {
    if (st_)
        st_->ModifiedFlag = true;
}

void KeyFilter::paste(const QString& text) {
    const QString kept = fitted(text, room());
    if (!kept.isEmpty())
        box_->insert(kept);
}

// The part of `text` the box keeps, cut to `room` characters; a beep when characters the box
// cannot take were dropped.
QString KeyFilter::fitted(const QString& text, int room) {
    QString kept = PastableText(kind_, text);
    if (kept.size() != text.size())
        platform_.Beep();
    kept.truncate(std::max(room, 0));
    return kept;
}

// How many characters an insertion in place of the selection may add.
int KeyFilter::room() const {
    return limit_ - static_cast<int>(box_->text().size() - box_->selectedText().size());
}

// Straight to the box: through the application a drop would find the drag already ended.
void KeyFilter::forward(QEvent& event) {
    static_cast<QObject*>(box_)->event(&event);
}

void InstallEmptyFieldRule(QLineEdit* box, std::function<bool()> applies) {
    box->installEventFilter(new EmptyFieldRule(std::move(applies), box));
}

void SetTextKeepingLimit(QLineEdit* box, const QString& text, int limit) {
    const int wanted = std::max<int>(limit, static_cast<int>(text.size()));
    // Each change repaints the box; a window refreshed with what it already shows stays still.
    bool changed = false;
    if (box->maxLength() < text.size()) {
        box->setMaxLength(wanted);
        changed = true;
    }
    if (box->text() != text) {
        box->setText(text);
        changed = true;
    }
    if (box->maxLength() != wanted) {
        box->setMaxLength(wanted);
        changed = true;
    }
    // Both calls leave the cursor at the end, which scrolls a long value to its end.
    if (changed)
        box->setCursorPosition(0);
}

} // namespace velnok
