/*
 * Turns a briefing string, text bytes with a highlight byte beside each, into a text document and
 * back, and lets the user edit it in a box. Breaks become blocks and highlight bytes become format
 * properties, so the document alone is enough to rebuild the string. Typed and pasted text has to
 * pass Takes before it is inserted, while ToggleHighlight changes the rebuilt string and fills the
 * document anew. Commit compares the result with `shown_` and hands a changed string to
 * `on_edited`. `centring_` holds CentreHeadings off while the document is refilled or it is itself
 * at work.
 */
#include "briefing/briefing_string_edit.h"

#include "briefing/briefing_style.h"
#include "briefing/briefing_text_input.h"
#include "mission/code_page_437.h"
#include "platform/platform.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace velnok {

namespace {

// The highlight byte of a character, and the byte that broke the line before a block.
constexpr int kHighlightByte = QTextFormat::UserProperty + 1;
constexpr int kBreakByte = QTextFormat::UserProperty + 2;
// The break's own highlight byte has no visible effect but is kept so that it survives the way
// back.
constexpr int kBreakHighlight = QTextFormat::UserProperty + 3;

// Any nonzero byte looks highlighted, yet its exact value is stored, so bytes 1 and 2 look alike
// and still read back as 1 and 2. The cast keeps the stored number within 0 to 255.
QTextCharFormat CharFormat(char highlight) {
    QTextCharFormat format;
    format.setProperty(kHighlightByte, int(static_cast<unsigned char>(highlight)));
    if (highlight != 0) {
        format.setForeground(QColor(briefing_style::kHighlight));
        format.setBackground(QColor(0x20, 0x30, 0x50));
    }
    return format;
}

bool IsBreak(char c) {
    return c == '$' || c == '\0';
}

} // namespace

// A break is recorded on the block it opens, so the first block carries none: "A$B" gives a block
// "A" and a block "B" whose break byte is 36, the code of '$'.
void FillStringDocument(QTextDocument& document, const BriefingString& s) {
    document.clear();
    QTextCursor cursor(&document);
    std::size_t i = 0;
    while (i < s.text.size()) {
        // A highlight shorter than the text counts as 0 for the bytes it lacks.
        const char h = i < s.highlight.size() ? s.highlight[i] : '\0';
        if (IsBreak(s.text[i])) {
            QTextBlockFormat block;
            block.setProperty(kBreakByte, int(static_cast<unsigned char>(s.text[i])));
            block.setProperty(kBreakHighlight, int(static_cast<unsigned char>(h)));
            cursor.insertBlock(block, CharFormat('\0'));
            ++i;
            continue;
        }
        // A run of characters with the same highlight byte, up to the next break.
        std::size_t end = i;
        // The byte at `i` is no break and matches its own highlight, so a run holds at least one
        // byte and the outer loop moves on.
        while (end < s.text.size() && !IsBreak(s.text[end]) &&
               (end < s.highlight.size() ? s.highlight[end] : '\0') == h)
            ++end;
        cursor.insertText(QString::fromStdString(Cp437ToUtf8(s.text.substr(i, end - i))),
                          CharFormat(h));
        i = end;
    }
}

BriefingString StringOfDocument(const QTextDocument& document) {
    BriefingString s;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            const QTextBlockFormat format = block.blockFormat();
            // Blocks made by Enter or a paste have no break property and become '$'; only a stored
            // NUL comes back as NUL.
            s.text += format.hasProperty(kBreakByte) ? char(format.intProperty(kBreakByte)) : '$';
            // intProperty gives 0 when the property is absent, which suits new breaks.
            s.highlight += char(format.intProperty(kBreakHighlight));
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const std::string bytes = Cp437Bytes(fragment.text());
            s.text += bytes;
            // One highlight byte is added for each text byte, so both parts end up equally long;
            // ToggleHighlight indexes them together.
            s.highlight +=
                std::string(bytes.size(), char(fragment.charFormat().intProperty(kHighlightByte)));
        }
    }
    return s;
}

// `platform` is kept by reference and must outlive the box. The box starts empty and disabled
// until ShowString gets a string.
BriefingStringEdit::BriefingStringEdit(Platform& platform, QWidget* parent)
    : QTextEdit(parent), platform_(platform) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChanged, this, &BriefingStringEdit::CentreHeadings);
    ShowString(nullptr);
}

// Null empties and disables the box. The document is replaced without a Commit, so typing that
// must be kept has to be committed first.
void BriefingStringEdit::ShowString(const BriefingString* s) {
    marker_.Clear();
    shown_ = s ? *s : BriefingString{};
    centring_ = true;
    FillStringDocument(*document(), shown_);
    centring_ = false;
    CentreHeadings();
    // Comes after the centring, because changing a block's format marks the document as modified
    // too.
    document()->setModified(false);
    setEnabled(s != nullptr);
}

// A line that starts with '>' is a heading, centred as the game draws it.
void BriefingStringEdit::CentreHeadings() {
    // Setting a block format emits contentsChanged, which would call this method again from within
    // its own loop.
    if (centring_)
        return;
    centring_ = true;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment want = block.text().startsWith('>') ? Qt::AlignHCenter : Qt::AlignLeft;
        if (block.blockFormat().alignment() != want) {
            QTextCursor cursor(block);
            // Starts from the block's present format to keep its break properties; with a fresh
            // one a NUL break would read back as '$'.
            QTextBlockFormat format = block.blockFormat();
            format.setAlignment(want);
            cursor.setBlockFormat(format);
        }
    }
    centring_ = false;
}

bool BriefingStringEdit::Takes(const QString& text) {
    if (!Cp437Holds(text)) {
        platform_.Beep();
        return false;
    }
    const qsizetype selected = textCursor().selectedText().size();
    // Selected text is about to be replaced, so it is not counted: with a limit of 1,022, a string
    // of 1,020 bytes with 3 selected takes 5 more but not 6.
    if (String().text.size() - std::size_t(selected) + std::size_t(text.size()) >
        kBriefingStringLimit) {
        marker_.Mark(this, BriefingTextTakes(), platform_);
        return false;
    }
    return true;
}

void BriefingStringEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_H && event->modifiers() == Qt::ControlModifier) {
        ToggleHighlight();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        QTextEdit::keyPressEvent(event); // through insertFromMimeData
        return;
    }
    QString typed = event->text();
    // Enter is checked as the one byte it will add. A typed '$' takes the same path and also
    // breaks the line.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        typed = "$";
    else if (typed.isEmpty() || !typed[0].isPrint())
        return QTextEdit::keyPressEvent(event);
    if (!Takes(typed))
        return;
    // What is typed is never highlighted until the user says so.
    setCurrentCharFormat(CharFormat('\0'));
    if (typed == "$")
        textCursor().insertBlock(QTextBlockFormat(), CharFormat('\0'));
    else
        QTextEdit::keyPressEvent(event);
}

bool BriefingStringEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void BriefingStringEdit::insertFromMimeData(const QMimeData* source) {
    QString text = source->text();
    // The pair goes first, or "A\r\nB" would become "A$$B" with an empty line between. The length
    // check then sees one byte for each break.
    text.replace("\r\n", "$").replace('\n', '$').replace('\r', '$');
    if (!Takes(text))
        return;
    QTextCursor cursor = textCursor();
    const QStringList lines = text.split('$');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), CharFormat('\0'));
        cursor.insertText(lines[i], CharFormat('\0'));
    }
    // textCursor() returned a copy, so the caret moves behind the pasted text only here.
    setTextCursor(cursor);
}

void BriefingStringEdit::ToggleHighlight() {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    const BriefingString now = String();
    // Byte positions of the selection: every block break is one byte, as is every character.
    const int from = cursor.selectionStart(), to = cursor.selectionEnd();
    // Highlights 1 0 1 become 1 1 1, and a second toggle makes them 0 0 0. Breaks neither count
    // nor change.
    bool all = true;
    for (int i = from; i < to && std::size_t(i) < now.highlight.size(); ++i)
        if (!IsBreak(now.text[std::size_t(i)]) && now.highlight[std::size_t(i)] == 0)
            all = false;
    BriefingString next = now;
    for (int i = from; i < to && std::size_t(i) < next.highlight.size(); ++i)
        if (!IsBreak(next.text[std::size_t(i)]))
            next.highlight[std::size_t(i)] = all ? '\0' : '\1';
    centring_ = true;
    FillStringDocument(*document(), next);
    centring_ = false;
    CentreHeadings();
    // Refilling lost the selection. The old positions still fit, since only highlight bytes
    // changed.
    cursor = QTextCursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    // Commit ignores an unmodified document, so the flag is set before it is called.
    document()->setModified(true);
    Commit();
}

void BriefingStringEdit::Commit() {
    if (!isEnabled() || !document()->isModified())
        return;
    document()->setModified(false);
    const BriefingString s = String();
    if (s != shown_ && on_edited) {
        // Updated before the call, so that a Commit reached from the callback finds nothing new to
        // hand on.
        shown_ = s;
        on_edited(s);
    }
}

void BriefingStringEdit::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    Commit();
}

} // namespace velnok
