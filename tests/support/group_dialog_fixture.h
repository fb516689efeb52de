#pragma once
// The Ship Group and Object Group windows over a Ships & Objects window, each described by a
// side type, so that a behaviour they share is one test run over both.

#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/records.h"
#include "support/mission_fixtures.h"
#include "support/scripted_window_platform.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace velnok::testing {

// A ShipGroup with every field away from its default, valid for OK as it stands.
inline ShipGroup FullGroup() {
    ShipGroup g{};
    SetFieldText(g.designation, "Tartan");
    SetFieldText(g.cargo, "Bacta Tanks");
    SetFieldText(g.special_cargo, "Rebel Spies");
    g.special_craft = 2;
    g.craft_type = 5; // T/I
    g.side = 2;
    g.status = 4;
    g.craft_count = 4;
    g.wave_count = 2;
    g.arrival_condition = 3;
    g.arrival_delay = 221;
    g.arrival_group = 1;
    g.mothership = 3;
    g.hyperspace_arrive = 1;
    g.hyperspace_depart = 0;
    g.waypoint_x = {-29999, 1250, -50, 0, 4711, 29999, 100};
    g.waypoint_y = {100, 200, -300, 400, -500, 600, -700};
    g.waypoint_z = {0, 0, 12, -12, 0, 0, 1};
    g.waypoint_used = {1, 1, 1, 0, 1, 0, 1};
    g.formation = 4;
    g.player_craft = 1;
    g.pilot_skill = 3;
    g.orders = 21;
    g.docking_time = 5;
    g.markings = 1;
    g.word_8c = 0x1234;
    g.objective = 14;
    g.primary_target = 0;
    g.secondary_target = 2;
    return g;
}

// An ObjectGroup with every field away from what a new group holds, valid for OK as it stands.
inline ObjectGroup FullObject() {
    ObjectGroup o{};
    SetFieldText(o.designation, "Minefield");
    o.designation[12] = 'X'; // left behind after the NUL by an older name
    SetFieldText(o.cargo, "Junk");
    SetFieldText(o.special_cargo, "Spares");
    o.word_30 = 0x1234;
    o.object_type = 26; // Asteroid 1
    o.side = 2;         // Imperial
    o.layout = 6;       // Broadside, Must be Destroyed
    o.object_count = 4;
    o.x = 4711;
    o.y = -50;
    o.z = 29999;
    o.word_40 = 7;
    o.word_42 = -9;
    o.word_44 = 300;
    return o;
}

// A mission of `ships` new ShipGroups (4 unless told); group 3 is FullGroup() but not the
// player's, group 1 the player's.
struct ShipDialogSide {
    using Dialog = ship_dialog;
    using Group = ShipGroup;
    static constexpr const char* kName = "Ship";

    static void Mission(AppState& st, int ships = 4) {
        NewGroupsMission(st, ships);
        if (ships >= 3)
            st.ShipGroups[3] = Full();
    }
    static Group Full() {
        Group g = FullGroup();
        g.player_craft = 0;
        return g;
    }
    static constexpr int kFullRow = 2;
    static Dialog* Of(group_form& form) { return form.ShipDialog(); }
    static QListWidget* List(group_form& form) { return form.List1; }
    // What a double-click on row `row` of the ship list does.
    static void DoubleClick(group_form& form, const AppState&, int row) {
        form.List1->setCurrentRow(row);
        form.List1_dblclick();
    }
    static const Group& At(const AppState& st, int n) { return st.ShipGroups[n]; }
    static Group& At(AppState& st, int n) { return st.ShipGroups[n]; }
    static QLineEdit* Name(Dialog& d) { return d.text3; }
    static QLabel* Status(Dialog& d) { return d.Label15; }
};

// Three ObjectGroups, 1 and 3 new, 2 FullObject(); one ShipGroup.
struct ObjectDialogSide {
    using Dialog = object_dialog;
    using Group = ObjectGroup;
    static constexpr const char* kName = "Object";

    static void Mission(AppState& st) {
        NewGroupsMission(st, 1, 3);
        st.ObjectGroups[2] = Full();
    }
    static Group Full() { return FullObject(); }
    static constexpr int kFullRow = 1;
    static Dialog* Of(group_form& form) { return form.ObjectDialog(); }
    static QListWidget* List(group_form& form) { return form.List2; }
    // What a double-click on row `row` of the object list does.
    static void DoubleClick(group_form& form, const AppState& st, int row) {
        form.List2->setFocus();
        form.List2->setCurrentRow(row);
        if (st.CurrentList != 2)
            ADD_FAILURE() << "the object list is not current";
        form.List2_dblclick();
    }
    static const Group& At(const AppState& st, int n) { return st.ObjectGroups[n]; }
    static Group& At(AppState& st, int n) { return st.ObjectGroups[n]; }
    static QLineEdit* Name(Dialog& d) { return d.Text1; }
    static QLabel* Status(Dialog& d) { return d.Label9; }
};

template <class Side> class GroupDialogFixture : public ::testing::Test {
protected:
    using Dialog = typename Side::Dialog;

    AppState st;
    ScriptedWindowPlatform platform;
    QPointer<group_form> form;
    Dialog* dialog = nullptr;

    void SetUp() override { Open(); }
    void TearDown() override {
        if (form)
            form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The side's mission (with `how`, if its Mission takes any) in a shown Ships & Objects
    // window, the group window loaded but not shown.
    template <class... How> void Open(How... how) {
        Side::Mission(st, how...);
        form = new group_form(st, platform, nullptr);
        form->Load();
        form->show();
        dialog = Side::Of(*form);
    }

    void ShowGroup(int row) {
        Side::DoubleClick(*form, st, row);
        dialog = Side::Of(*form);
    }

    void PressOk() { QTest::mouseClick(dialog->Button1, Qt::LeftButton); }

    const typename Side::Group& Group(int n) const { return Side::At(st, n); }
};

} // namespace velnok::testing
