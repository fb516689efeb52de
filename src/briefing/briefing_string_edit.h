#pragma once
// A briefing string as the user edits it: `$` (and a NUL) shown as a line break, a line that
// starts with `>` centred, highlighted characters in the page's second colour. Ctrl+H turns the
// highlight of the selected characters on, or off when they are all highlighted. Only what the
// file holds gets in: a character code page 437 lacks is refused with one beep, typed or
// pasted, and typing past 1,022 bytes is refused with the box marked.

#include "mission/briefing.h"
#include "shell/refused_mark.h"

#include <QTextEdit>

#include <functional>

namespace velnok {

class Platform;

// The string's text and highlight in a document, and back, byte for byte.
void FillStringDocument(QTextDocument& document, const BriefingString& s);
BriefingString StringOfDocument(const QTextDocument& document);

class BriefingStringEdit : public QTextEdit {
public:
    BriefingStringEdit(Platform& platform, QWidget* parent);

    void ShowString(const BriefingString* s);
    BriefingString String() const { return StringOfDocument(*document()); }
    // Toggles the highlight of the selected characters.
    void ToggleHighlight();

    // Called with the edited string once the user is done with it: the focus leaves the box,
    // or the highlight changed.
    std::function<void(const BriefingString&)> on_edited;
    // Hands on what was typed and not yet handed on.
    void Commit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool Takes(const QString& text);
    void CentreHeadings();

    Platform& platform_;
    RefusedMarker marker_{this};
    BriefingString shown_;
    bool centring_ = false;
};

} // namespace velnok
