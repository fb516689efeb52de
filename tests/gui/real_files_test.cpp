// The File operations on the real platform: Qt's own dialogs driven by keys, real files.

#include "mission/app_state.h"
#include "mission/mission_files.h"
#include "platform/qt_platform.h"
#include "support/mission_fixtures.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <vector>

namespace velnok {
namespace {

using testing::Bytes;
using testing::GetWord;
using testing::MissionImage;
using testing::MissionImageWithoutErrors;

// The main window as the File operations see it; these tests look at the files only.
class QuietWindow : public MainWindowOps {
public:
    void SetMissionMenus(bool) override {}
    void ClearMissionHeader() override {}
    void ShowMissionHeader() override {}
    void CloseGroupForm() override {}
};

// Answers each modal window once, as it comes up, in whichever event loop shows it. The answer
// runs queued, so that a window it opens in turn is answered too. A window that the answer did
// not close is a failure, and is closed so that nothing waits forever.
class ModalScript {
public:
    explicit ModalScript(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start(10);
    }

private:
    struct Answered {
        QPointer<QWidget> window;
        QDeadlineTimer closes_by;
    };

    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const auto known = std::find_if(answered_.begin(), answered_.end(),
                                        [&](const Answered& a) { return a.window == modal; });
        if (known == answered_.end()) {
            answered_.push_back({modal, QDeadlineTimer(5000)});
            QTimer::singleShot(0, modal, [this, modal] { answer_(modal); });
        } else if (known->closes_by.hasExpired()) {
            ADD_FAILURE() << "still open after its answer: " << modal->windowTitle().toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
    }

    std::function<void(QWidget*)> answer_;
    std::vector<Answered> answered_;
    QTimer poll_;
};

// Types `text` into a file dialog's name box and presses Enter, as a user does.
void EnterName(QWidget* dialog, const QString& text) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    if (!text.isEmpty()) {
        name->clear();
        QTest::keyClicks(name, text);
    }
    QTest::keyClick(name, Qt::Key_Return);
}

// Runs the test in `folder` as the program's start-up folder, and goes back after.
class StartedIn {
public:
    explicit StartedIn(const QString& folder) : previous_(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~StartedIn() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

TEST(RealFiles, SaveWritesBackIntoTheFolderTheMissionWasOpenedFrom) {
    QTemporaryDir start, elsewhere;
    ASSERT_TRUE(QDir(elsewhere.path()).mkdir("MISSION"));
    const QString mission = elsewhere.filePath("MISSION/T1.XWI");
    {
        QFile file(mission);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const Bytes image = MissionImageWithoutErrors(1, 0);
        file.write(reinterpret_cast<const char*>(image.data()), qint64(image.size()));
    }
    StartedIn started(start.path());
    AppState st;
    QtPlatform platform;
    QuietWindow window;
    MissionFiles files{st, platform, window};

    {
        ModalScript open([&](QWidget* dialog) { EnterName(dialog, mission); });
        OpenMission(files);
    }
    ASSERT_EQ(st.MissionFileName, "T1.XWI");

    // Enter on the proposed name, and Yes to whatever is asked then.
    st.time_limit = 45;
    QStringList questions;
    {
        ModalScript save([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                questions << box->text();
                box->button(QMessageBox::Yes)->click();
            } else {
                EnterName(modal, {});
            }
        });
        EXPECT_TRUE(SaveMission(files));
    }
    QFile saved(mission);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_EQ(GetWord(Bytes(bytes.begin(), bytes.end()), 2), 45) << "the mission was not saved";
    EXPECT_EQ(QDir(start.path()).entryList(QDir::Files), QStringList{}) << "a copy elsewhere";
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains("already exists")) << questions[0].toStdString();
}

// The platform made at start-up keeps a write past the file size limit from ending the program.
TEST(RealFiles, ThePlatformKeepsTheFileSizeSignalFromEndingTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QtPlatform platform;
            std::raise(SIGXFSZ);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace velnok
