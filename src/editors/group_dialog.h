#pragma once
// What the two group dialogs share: a sizable window with a menu bar over a client area of
// fixed controls, filled from the mission whenever it becomes active and stored back by OK.

#include "editors/editor_controls.h"
#include "mission/edit_journal.h"
#include "shell/refused_mark.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QVBoxLayout;

namespace velnok {

struct AppState;
class EditorHost;
class WindowPlatform;

// What a coordinate box takes: "A number from -299.99 to 299.99".
QString CoordinateRange();

class GroupDialog : public QDialog {
    Q_OBJECT
public:
    // Refills every control from the selected group, while its list is current.
    virtual void Form_Activate() = 0;
    // The group the controls show: OK stores into it and no other. 0 before the first refresh.
    int ShownGroup() const { return shown_group_; }
    // The groups moved under the controls without a refresh: until the next one, OK stores
    // nothing, so what the controls still show can never land on another group.
    void ForgetShownGroup() { shown_group_ = 0; }
    // Puts the user on the control named `control`: it takes the focus, a text box with its
    // text selected, so what is typed replaces the value. Given before the window is active,
    // the focus lands there once it is.
    void FocusField(const QString& control);

public slots:
    void reject() override; // Esc presses Cancel

protected:
    GroupDialog(AppState& st, WindowPlatform& platform, EditorHost& host, const char* name,
                const QString& caption, int help_context);
    // The last step of loading, once the controls exist: the menu bar above the client area,
    // its Help command and Cancel wired, the size remembered as the largest, F1 everywhere.
    void finishLoad(QMenuBar* menu, QAction* help, QPushButton* cancel, QSize size);

    QWidget* client() const { return client_; }
    // A refused value: the control gets the focus and a red frame, its tooltip tells the
    // values it `takes`, the beep sounds, OK ends there. No message: the window stays as it is.
    bool fail(QWidget* control, const QString& takes);
    // The mark of a refused value goes when its control is changed or the window refilled.
    void clearRefusedMark();
    // Cancel stores nothing and brings the Ships & Objects window to the front.
    void cancelClicked();
    // After an undo or redo: shows the group as the mission now stands, as after a Delete.
    virtual void showRestored() = 0;
    // Whether the shown group is still there and stored as it was when last filled or stored.
    virtual bool showsStoredGroup() const = 0;
    // How many groups the window's list holds now.
    virtual int groupCount() const = 0;
    // Fills the controls from group k, which becomes the shown group.
    virtual void fill(int k) = 0;
    // Whether group k is one of the list's now.
    bool isGroup(int k) const { return k >= 1 && k <= groupCount(); }
    // Fills the controls again from the shown group, or forgets it when it is gone.
    void refillShownGroup();
    // Closes the window without bringing the Ships & Objects window to the front.
    void unload();

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    AppState& st_;
    WindowPlatform& platform_;
    EditorHost& host_;
    const ControlMaker make_;
    int shown_group_ = 0;

private:
    QVBoxLayout* layout_ = nullptr;
    QWidget* client_ = nullptr;
    QPushButton* cancel_ = nullptr;
    RefusedMarker refused_;
    QPointer<QLineEdit> select_on_activate_; // a field focused before the window was active
    JournalSubscription history_;
    bool unloading_ = false;

    void followShownGroup();
};

} // namespace velnok
