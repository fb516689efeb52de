#pragma once
// What a box of the briefing window takes: briefing texts are code page 437 bytes, at most
// 1,022 of them, and times are seconds that the file keeps in ticks.

#include "shell/refused_mark.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class QLineEdit;

namespace velnok {

class Platform;

// Whether code page 437 has a byte for every character of `text`.
bool Cp437Holds(const QString& text);
// The text's bytes in code page 437 (only for a text that Cp437Holds).
std::string Cp437Bytes(const QString& text);
QString Cp437Text(const std::string& bytes);

// What a text box tells of its limits.
QString BriefingTextTakes();
// What a time or duration box takes: "Seconds from 0.0 to 4095.9".
QString BriefingSecondsTakes();
// Ticks of a time typed in seconds ("12.5" or "12.5 s"), or nothing when it is not a number
// or lies outside 0 .. 32767 ticks.
std::optional<int> BriefingTicksOf(const QString& seconds);
// The seconds as a box shows them for typing again: "12.5".
QString BriefingSecondsText(int ticks);
// A number typed for a parameter (a point or a zoom): a whole number a word holds.
std::optional<int> BriefingWordOf(const QString& text);

// Guards a text box: a typed character that code page 437 lacks is dropped with a beep, and a
// paste that holds one is refused whole with one beep. What would take the box past `limit`
// characters is refused with the box marked.
class Cp437Guard : public QObject {
public:
    static void Install(QLineEdit* box, Platform& platform, int limit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Cp437Guard(QLineEdit* box, Platform& platform, int limit);
    bool Refused(const QString& adds);
    QLineEdit* box_;
    Platform& platform_;
    int limit_;
    RefusedMarker marker_{this};
};

} // namespace velnok
