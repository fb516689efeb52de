#pragma once
// The keystroke filters shared by every text box that takes typed input, and the rule that
// gives an emptied numeric box the text "0".

#include <QObject>

#include <functional>
#include <optional>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace velnok {

struct AppState;
class Platform;

enum class KeyFilterKind {
    Digit,         // "0" to "9"
    SignedDecimal, // "0" to "9", "-" and "."
    Text,          // every character from 32 to 126
};

// Whether the filter of `kind` accepts the typed character `code`. The editing codes 3 (copy),
// 8 (backspace), 22 (paste) and 24 (cut) are accepted by every filter.
bool KeyFilterAccepts(KeyFilterKind kind, int code);

// Guards everything that reaches a box, so that it only ever holds what the file will store.
// Typed characters go through the filter: an accepted one marks the mission modified, a
// refused one is dropped with a beep; keys that type no character pass unfiltered. Text that
// arrives any other way (pasted by key, menu or middle button, dropped, composed by an input
// method) loses what the box cannot take, with one beep: a text box keeps every character the
// file holds (Latin-1 without control characters); a number box refuses a paste or drop that
// holds anything typing could not have entered and keeps what it held, while an input method's
// text is filtered as typed.
// Nothing the user adds takes the box past its length limit, as set when the filter is
// installed, even while it shows a longer stored value.
class KeyFilter : public QObject {
public:
    static void Install(QLineEdit* box, KeyFilterKind kind, AppState& st, Platform& platform);
    // For a box that takes any typed key: it still takes only what the file holds.
    static void InstallUnfiltered(QLineEdit* box, Platform& platform);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(std::optional<KeyFilterKind> kind, AppState* st, Platform& platform, QLineEdit* box);
    bool keyPress(const QKeyEvent& key);
    bool middleClick(const QMouseEvent& mouse);
    bool drop(QDropEvent& drop);
    bool inputMethod(const QInputMethodEvent& input);
    void contextMenu(const QContextMenuEvent& event);
    bool takesTyped(QChar c) const;
    void markPaste();
    void paste(const QString& text);
    QString fitted(const QString& text, int room);
    int room() const;
    void forward(QEvent& event);

    std::optional<KeyFilterKind> kind_; // empty: any typed key
    AppState* st_;                      // null: typing never marks the mission
    Platform& platform_;
    QLineEdit* box_;
    int limit_;
};

// A box that loses the focus while empty gets the text "0", when `applies` says so.
void InstallEmptyFieldRule(QLineEdit* box, std::function<bool()> applies);

// Shows `text` whole, from its start, and then limits what the user may type or paste to
// `limit` characters (or to the shown length, when that is longer), since the limit must never
// cut stored values.
void SetTextKeepingLimit(QLineEdit* box, const QString& text, int limit);

} // namespace velnok
