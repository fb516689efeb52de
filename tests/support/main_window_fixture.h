#pragma once
// The real main window with the Ships & Objects window it opens, past the disclaimer, with the
// scripted platform answering; missions are opened from files written in a temporary folder.

#include "groups/group_form.h"
#include "groups/group_windows.h"
#include "mission/app_state.h"
#include "mission/xwi_file.h"
#include "shell/main_window.h"
#include "support/list_clicks.h"
#include "support/mission_fixtures.h"
#include "support/scripted_window_platform.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace velnok::testing {

// Start-up's disclaimer, left by "&Continue".
inline void ContinuePastTheDisclaimer(QDialog& disclaimer) {
    auto* button = disclaimer.findChild<QPushButton*>("Command2");
    ASSERT_NE(button, nullptr) << "not the disclaimer";
    QTest::mouseClick(button, Qt::LeftButton);
}

class MainWindowFixture : public ::testing::Test {
protected:
    AppState st;
    ScriptedWindowPlatform platform;
    QPointer<form1> w;
    std::optional<GroupWindows> groups;
    QTemporaryDir dir;

    void SetUp() override {
        w = new form1(st, platform);
        groups.emplace(st, platform, w.data());
        w->SetGroupForms(&*groups);
        platform.OnNextModal(ContinuePastTheDisclaimer);
        w->Load();
        ASSERT_TRUE(platform.modal_scripts.empty()) << "start-up showed no disclaimer";
        QApplication::setActiveWindow(w);
    }
    void TearDown() override {
        if (w) {
            st.ModifiedFlag = false;
            w->close();
        }
        FlushDeletes();
    }
    group_form* OpenGroups() {
        w->IDM_GROUPS->trigger();
        group_form* form = groups->form();
        if (form && !form->isActiveWindow()) {
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        }
        return form;
    }
    // Writes MissionImage(ships, objects) as `name` and opens it with File > Open.
    void OpenFile(const char* name, int ships, int objects) {
        const Bytes image = MissionImage(ships, objects);
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
        f.close();
        st.ModifiedFlag = false;
        platform.ChooseFile(dir.filePath(name).toStdString());
        w->IDM_OPEN->trigger();
        ASSERT_EQ(st.ShipCount, ships);
        ASSERT_EQ(WriteMission(st), image);
    }
};

} // namespace velnok::testing
