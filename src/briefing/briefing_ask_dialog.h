#pragma once
// The small questions of the briefing window's commands ("Caption here", "Add text page"):
// a few texts, numbers or a choice from a list in one dialog, checked before it closes.

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace velnok {

class WindowPlatform;

struct BriefingAskField {
    enum Kind { Text, Number, Choice };
    Kind kind = Text;
    const char* name = ""; // the control's objectName
    QString label;         // with its access key
    QString text;          // Text: in and out
    int number = 0;        // Number: in and out
    QStringList choices;   // Choice: the rows
    int choice = 0;        // Choice: in and out
};

inline BriefingAskField AskTextField(const char* name, const QString& label, QString text = {}) {
    BriefingAskField f;
    f.kind = BriefingAskField::Text;
    f.name = name;
    f.label = label;
    f.text = std::move(text);
    return f;
}
inline BriefingAskField AskNumberField(const char* name, const QString& label, int number) {
    BriefingAskField f;
    f.kind = BriefingAskField::Number;
    f.name = name;
    f.label = label;
    f.number = number;
    return f;
}
inline BriefingAskField AskChoiceField(const char* name, const QString& label,
                                       QStringList choices) {
    BriefingAskField f;
    f.kind = BriefingAskField::Choice;
    f.name = name;
    f.label = label;
    f.choices = std::move(choices);
    return f;
}

struct BriefingAsk {
    const char* name = ""; // the dialog's objectName
    QString caption;
    std::vector<BriefingAskField> fields;
};

// Shows the question modally; true when the user pressed OK, with the fields holding the
// answers. A number outside what a word holds is refused at OK with the control marked.
bool AskBriefing(WindowPlatform& platform, QWidget* parent, BriefingAsk& ask);

} // namespace velnok
