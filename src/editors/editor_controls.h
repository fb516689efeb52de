#pragma once
// The controls both group dialogs are built from, and how a control's contents become a
// stored field.

#include "mission/numbers.h"

#include <QRect>
#include <QString>

#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace velnok {

struct AppState;
class CodeTable;
class WindowPlatform;
enum class KeyFilterKind;

// The value of a box: the number its text begins with.
BoxValue ValueOf(const QLineEdit* box);

// A stored code shows no entry when it lies outside its list.
void Select(QComboBox* list, const CodeTable& table, int value);
// A list on which the user picked nothing keeps the stored code as it was.
void StoreSelection(const QComboBox* list, std::int16_t& field);

// Makes the controls of one dialog, wired to the dialog's key filters and help contexts.
class ControlMaker {
public:
    ControlMaker(AppState& st, WindowPlatform& platform) : st_(st), platform_(platform) {}

    // A text box of at most `limit` characters; `filter` may be null for a box that takes any
    // key, though still only what the file can hold.
    QLineEdit* Box(QWidget* parent, const char* name, const QRect& at, int limit,
                   const KeyFilterKind* filter, int help) const;
    // A centred box for numbers; emptied, it shows "0" again when the focus leaves it.
    QLineEdit* NumberBox(QWidget* parent, const char* name, const QRect& at, int limit,
                         KeyFilterKind filter, int help) const;
    // A drop-down list holding the entries of `table`.
    QComboBox* List(QWidget* parent, const char* name, const QRect& at, const CodeTable& table,
                    int help) const;
    // A caption; its access key moves the focus to `buddy`.
    QLabel* Label(QWidget* parent, const QString& text, const QRect& at, QWidget* buddy) const;
    // The sunken status line along the bottom edge; returns its frame, the label in `text`.
    QFrame* StatusLine(QWidget* parent, const char* frame_name, const char* label_name,
                       const QRect& at, QLabel** text) const;

private:
    AppState& st_;
    WindowPlatform& platform_;
};

} // namespace velnok
