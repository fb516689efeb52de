#pragma once
// The dialog of "&Completion Text": the three lines the game shows when the mission is won.

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velnok {

struct AppState;
class Platform;

class completion_text_dlg : public QDialog {
    Q_OBJECT
public:
    completion_text_dlg(AppState& st, Platform& platform, QWidget* parent);

    // Controls, named as the program's documentation names them.
    std::array<QLineEdit*, 3> Text1{};
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

private:
    void createControls();
    QPushButton* addButton(const char* name, const char* text, int left);
    QLabel* addLabel(const char* name, const char* text, int line);
    void Form_Load();
    void storeLinesAndClose(); // OK: the lines, trimmed, as one step

    AppState& st_;
    Platform& platform_;
};

} // namespace velnok
