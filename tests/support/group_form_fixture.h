#pragma once
// The Ships & Objects window on real widgets over a stand-in main window, with the scripted
// platform answering its questions.

#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/xwi_file.h"
#include "support/list_clicks.h"
#include "support/mission_fixtures.h"
#include "support/scripted_window_platform.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velnok::testing {

class GroupFormFixture : public ::testing::Test {
protected:
    AppState st;
    ScriptedWindowPlatform platform;
    std::unique_ptr<QWidget> main_window = std::make_unique<QWidget>();
    QPointer<group_form> form;

    void TearDown() override {
        if (form)
            form->close();
        FlushDeletes();
    }

    // A mission read from a file image: groups with patterned bytes, the player in group 1.
    void Mission(int ships, int objects) {
        ASSERT_TRUE(ReadMission(st, MissionImage(ships, objects)));
        ASSERT_EQ(st.ShipCount, ships);
        ASSERT_EQ(st.ObjectCount, objects);
        st.MissionFileName = "m.XWI";
        st.MissionPresent = true;
    }
    // Readable ships: each a new group, the player in group 1.
    void PlainShips(int ships, int objects) {
        ASSERT_NO_FATAL_FAILURE(Mission(ships, objects));
        for (int n = 1; n <= ships; ++n)
            InitShipGroup(st, n);
        st.ShipGroups[1].player_craft = 1;
        st.ModifiedFlag = false;
    }
    void Open() {
        main_window->show();
        form = new group_form(st, platform, main_window.get());
        form->Load();
        form->show();
        Activate();
    }
    void Activate() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
};

} // namespace velnok::testing
