#pragma once
// The About box of Help > "&About": the program's icon and version information.

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace velnok {

class Platform;

class about_dlg : public QDialog {
    Q_OBJECT
public:
    about_dlg(Platform& platform, QWidget* parent);

    // Controls, named as the program's documentation names them.
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void createControls();
    QLabel* addLabel(const char* name);
    void formLoad();

    Platform& platform_;
};

} // namespace velnok
