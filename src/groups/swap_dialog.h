#pragma once
// "Swap Mission Files": names the two partners of a pending swap and performs it on OK.
// The Ships & Objects window opens it; closing it in any way ends the swap.

#include <QDialog>

class QLabel;
class QPushButton;

namespace velnok {

struct AppState;
class WindowPlatform;
class group_form;

class swap_dialog : public QDialog {
    Q_OBJECT
public:
    swap_dialog(AppState& st, WindowPlatform& platform, group_form& form);

    QLabel* Label1 = nullptr;        // the first partner
    QLabel* Label2 = nullptr;        // the second partner
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QLabel* Label3 = nullptr;        // "with"
    QLabel* Label4 = nullptr;        // "Swap"
    QLabel* Label5 = nullptr;        // the reminder, for ShipGroups
    QLabel* Image1 = nullptr;

public slots:
    void reject() override; // Esc presses Cancel

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    QLabel* addPartner(const char* name, int top);
    QLabel* addLabel(const char* name, const QString& text, const QRect& at);
    void load();
    void okClicked();
    void record(const char* kind, int first, int second);

    AppState& st_;
    WindowPlatform& platform_;
    group_form& form_;
    bool ended_ = false;
};

} // namespace velnok
