#pragma once
// The keystroke filters shared by every text box that takes typed input, and the rule that
// gives an emptied numeric box the text "0".

#include <QObject>

#include <functional>

class QLineEdit;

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

// Filters the characters typed into a box: an accepted one marks the mission modified, a
// refused one is dropped with a beep. Keys that type no character pass unfiltered, and pasted
// text is never filtered.
class KeyFilter : public QObject {
public:
    KeyFilter(KeyFilterKind kind, AppState& st, Platform& platform, QObject* parent);
    static void Install(QLineEdit* box, KeyFilterKind kind, AppState& st, Platform& platform);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilterKind kind_;
    AppState& st_;
    Platform& platform_;
};

// A box that loses the focus while empty gets the text "0", when `applies` says so.
void InstallEmptyFieldRule(QLineEdit* box, std::function<bool()> applies);

// Shows `text` whole and then limits what the user may type or paste to `limit` characters
// (or to the shown length, when that is longer), since the limit must never cut stored values.
void SetTextKeepingLimit(QLineEdit* box, const QString& text, int limit);

} // namespace velnok
