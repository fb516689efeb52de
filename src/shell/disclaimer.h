#pragma once
// The disclaimer that start-up shows over the main window before any work can begin. It is the
// only early way out of the program: "E&XIT NOW" (also Enter, Esc and the close box) closes the
// main window, "&Continue" leaves the user in it. F1 shows its help topic.

#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace velnok {

class Platform;

class form2 : public QDialog {
    Q_OBJECT
public:
    form2(Platform& platform, QWidget* main_window);

    // Controls, named as the program's documentation names them.
    QFrame* Frame3D1 = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

public slots:
    // Esc and the close box end up here: they leave the program just as "E&XIT NOW" does.
    void reject() override;

private:
    void createNotice();
    void createLabels();
    void createButtons();
    QLabel* addLabel(const char* name, const QString& text);
    void formLoad();
    void command1Click();
    void command2Click();

    QPointer<QWidget> main_window_;
};

} // namespace velnok
