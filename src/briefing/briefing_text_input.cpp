/*
 * Turns what a user types into what a briefing stores, and back: text to code page 437 bytes,
 * seconds to ticks, and whole numbers of signed 16-bit range. The parsers give nothing for bad
 * input instead of clamping it. Cp437Guard is an event filter in front of a line edit, so it
 * judges a key press or a paste before the box changes.
 */
#include "briefing/briefing_text_input.h"

#include "mission/briefing.h"
#include "mission/code_page_437.h"
#include "platform/platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>

namespace velnok {

bool Cp437Holds(const QString& text) {
    return Utf8ToCp437(text.toStdString()).has_value();
}

// A text that cannot be converted comes back empty, the same as an empty text, so callers check
// Cp437Holds first.
std::string Cp437Bytes(const QString& text) {
    return Utf8ToCp437(text.toStdString()).value_or(std::string());
}

QString Cp437Text(const std::string& bytes) {
    return QString::fromStdString(Cp437ToUtf8(bytes));
}

QString BriefingTextTakes() {
    return QString("Up to %L1 characters of code page 437").arg(int(kBriefingStringLimit));
}

QString BriefingSecondsTakes() {
    return QString("Seconds from 0.0 to %1").arg(BriefingSecondsText(32767));
}

std::optional<int> BriefingTicksOf(const QString& seconds) {
    QString text = seconds.trimmed();
    if (text.endsWith('s'))
        text.chop(1);
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Rounding lets a shown time be typed back: tick 1 is 0.125 s, shown as "0.1", and 0.1 * 8 =
    // 0.8 rounds to 1 again.
    const double ticks = std::round(value * kBriefingTicksPerSecond);
    if (ticks < 0 || ticks > 32767)
        return std::nullopt;
    return int(ticks);
}

QString BriefingSecondsText(int ticks) {
    return QString::number(ticks / double(kBriefingTicksPerSecond), 'f', 1);
}

std::optional<int> BriefingWordOf(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < -32768 || value > 32767)
        return std::nullopt;
    return value;
}

Cp437Guard::Cp437Guard(QLineEdit* box, Platform& platform, int limit)
    : QObject(box), box_(box), platform_(platform), limit_(limit) {}

void Cp437Guard::Install(QLineEdit* box, Platform& platform, int limit) {
    box->setAcceptDrops(false); // a dropped text would pass the filter
    // The box is the guard's parent and deletes it, so box_ stays valid for the guard's life.
    box->installEventFilter(new Cp437Guard(box, platform, limit));
}

// Whether `adds`, about to replace the box's selection, is refused.
bool Cp437Guard::Refused(const QString& adds) {
    if (!Cp437Holds(adds)) {
        platform_.Beep();
        return true;
    }
    // The selection goes away, so its length is taken off: 1,020 characters with 5 selected and 8
    // added make 1,023.
    const qsizetype after = box_->text().size() - box_->selectedText().size() + adds.size();
    // The second test lets a box that is already over the limit be shortened or kept at its
    // length.
    if (after > limit_ && after > box_->text().size()) {
        marker_.Mark(box_, BriefingTextTakes(), platform_);
        return true;
    }
    return false;
}

bool Cp437Guard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_)
        return false;
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection())
        return Refused(QGuiApplication::clipboard()->text(QClipboard::Selection));
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    QString adds;
    if (key.matches(QKeySequence::Paste))
        adds = QGuiApplication::clipboard()->text();
    else if (!key.text().isEmpty() && key.text()[0].isPrint())
        adds = key.text();
    // True swallows the event. Arrows, Backspace and the like add no text and pass through.
    return !adds.isEmpty() && Refused(adds);
}

} // namespace velnok
