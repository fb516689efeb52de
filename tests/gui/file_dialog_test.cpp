#include "platform/file_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace velnok {
namespace {

TEST(QtNameFilters, KeepDescriptionsAndShowEveryFileForAllFiles) {
    EXPECT_EQ(QtNameFilters("XWI Files (*.XWI)|*.XWI|All Files (*.*)|*.*"),
              (QStringList{"XWI Files (*.XWI) (*.XWI)", "All Files (*.*) (*)"}));
    EXPECT_EQ(QtNameFilters("Text|*.txt"), QStringList{"Text (*.txt)"});
}

// Closes every modal window: the dialogs under test then return.
void RejectModalWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isModal())
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }
}

QStringList ShownFiles(QFileDialog* dialog) {
    auto* view = dialog->findChild<QListView*>("listView");
    QStringList names;
    (void)QTest::qWaitFor([&] {
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
            names << view->model()->index(r, 0, root).data().toString();
        return names.size() >= 2;
    });
    names.sort();
    return names;
}

class FileDialogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Once a step has failed, every modal window is turned away as it comes up, so the dialog
    // under test returns instead of waiting for a click that never comes.
    QTimer turn_away;

    void SetUp() override {
        turn_away.setInterval(10);
        QObject::connect(&turn_away, &QTimer::timeout, RejectModalWindows);
    }

    void Touch(const char* name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Runs `step` on the next modal `Window` once it is up. A window that does not come up
    // within `timeout_ms` fails the test, as does the step.
    template <typename Window>
    void OnNextModal(std::function<void(Window*)> step, int timeout_ms = 5000) {
        // Tied to the fixture, so a step still waiting when the test ends never runs.
        QTimer::singleShot(0, &turn_away, [this, step, timeout_ms] {
            Window* window = nullptr;
            const bool up = QTest::qWaitFor(
                [&] {
                    window = qobject_cast<Window*>(QApplication::activeModalWidget());
                    return window != nullptr;
                },
                timeout_ms);
            if (up)
                step(window);
            else
                ADD_FAILURE() << "no " << Window::staticMetaObject.className() << " came up";
            if (!up || HasFatalFailure()) {
                RejectModalWindows();
                turn_away.start();
            }
        });
    }
};

TEST_F(FileDialogTest, AWindowThatNeverComesUpFailsTheTestAndClosesTheDialog) {
    FileDialogRequest request{
        FileDialogKind::Open, "Open X-WING Mission File", "XWI Files (*.XWI)|*.XWI", 0x1805, {}};
    FileDialogResult result;
    EXPECT_NONFATAL_FAILURE(
        {
            OnNextModal<QMessageBox>([](QMessageBox*) {}, 200);
            result = RunFileDialog(request, nullptr);
        },
        "no QMessageBox came up");
    EXPECT_EQ(result.code, FileDialogResult::kCancelled);
}

TEST_F(FileDialogTest, OpenShowsMissionsOfEitherCaseAndAllFiles) {
    for (const char* name : {"upper.XWI", "lower.xwi", "README", "notes.txt"})
        Touch(name);
    FileDialogRequest request{FileDialogKind::Open, "Open X-WING Mission File",
                              "XWI Files (*.XWI)|*.XWI|All Files (*.*)|*.*", 0x1805,
                              dir.filePath("upper.XWI").toStdString()};
    QStringList xwi, all, choices;
    QString title;
    OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        xwi = ShownFiles(dialog);
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        for (int i = 0; i < types->count(); ++i)
            choices << types->itemText(i);
        QTest::keyClick(types, Qt::Key_Down); // as the user picks the second choice
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownFiles(dialog).size() == 4; }));
        all = ShownFiles(dialog);
        static_cast<QDialog*>(dialog)->accept();
    });
    const FileDialogResult result = RunFileDialog(request, nullptr);
    EXPECT_EQ(title, "Open X-WING Mission File");
    EXPECT_EQ(choices, (QStringList{"XWI Files (*.XWI)", "All Files (*.*)"}));
    EXPECT_EQ(xwi, (QStringList{"lower.xwi", "upper.XWI"}));
    EXPECT_EQ(all, (QStringList{"README", "lower.xwi", "notes.txt", "upper.XWI"}));
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.title, "upper.XWI"); // the initial name
    EXPECT_EQ(QString::fromStdString(result.path), dir.filePath("upper.XWI"));
}

TEST_F(FileDialogTest, SaveAsksBeforeCreatingANewFile) {
    Touch("existing.XWI");
    const QString fresh = dir.filePath("fresh.XWI");
    FileDialogRequest request{FileDialogKind::Save, "Save X-WING Mission File",
                              "XWI Files (*.XWI)|*.XWI", 0x2006, fresh.toStdString()};
    QString question;
    // No goes back to the dialog, which is then cancelled.
    OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
        static_cast<QDialog*>(dialog)->accept();
        OnNextModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::No)->click();
            OnNextModal<QFileDialog>([](QFileDialog* again) { again->reject(); });
        });
    });
    EXPECT_EQ(RunFileDialog(request, nullptr).code, FileDialogResult::kCancelled);
    EXPECT_TRUE(question.startsWith("fresh.XWI")) << question.toStdString();

    // Yes takes the new name.
    OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
        static_cast<QDialog*>(dialog)->accept();
        OnNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    });
    const FileDialogResult result = RunFileDialog(request, nullptr);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.title, "fresh.XWI");
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAFile) {
    Touch("existing.XWI");
    FileDialogRequest request{FileDialogKind::Save, "Save X-WING Mission File",
                              "XWI Files (*.XWI)|*.XWI", 0x2006,
                              dir.filePath("existing.XWI").toStdString()};
    QString question;
    // Qt asks inside the dialog's accept(), so the answer is lined up first.
    OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
        OnNextModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        static_cast<QDialog*>(dialog)->accept();
    });
    const FileDialogResult result = RunFileDialog(request, nullptr);
    EXPECT_TRUE(question.contains("existing.XWI")) << question.toStdString();
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.title, "existing.XWI");
}

TEST_F(FileDialogTest, OpenTakesOnlyAFileThatExists) {
    FileDialogRequest request{FileDialogKind::Open, "Open X-WING Mission File",
                              "XWI Files (*.XWI)|*.XWI|All Files (*.*)|*.*", 0x1805,
                              dir.filePath("nothing.XWI").toStdString()};
    bool warned = false, still_open = false;
    OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
        // Qt refuses the name with a warning inside accept(); the dialog stays open.
        OnNextModal<QMessageBox>([&](QMessageBox* box) {
            warned = true;
            box->reject();
        });
        static_cast<QDialog*>(dialog)->accept();
        still_open = dialog->isVisible();
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_EQ(RunFileDialog(request, nullptr).code, FileDialogResult::kCancelled);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(still_open);
}

TEST_F(FileDialogTest, ExportGivesANameWithoutExtensionTheChosenFiltersOwn) {
    Touch("map.svg");
    FileDialogRequest request{FileDialogKind::Export, "Export Map",
                              "PNG Image (*.png)|*.png|SVG Drawing (*.svg)|*.svg", 0x806,
                              dir.filePath("map").toStdString()};
    struct Case {
        const char* filter; // chosen in the dialog; nullptr keeps the first
        const char* typed;
        const char* path;
        int index;
        bool replace_question;
    };
    const Case cases[] = {{nullptr, "map", "map.png", 0, false},
                          {"SVG Drawing (*.svg)", "map", "map.svg", 1, true},
                          {"SVG Drawing (*.svg)", "map.png", "map.png", 1, false}};
    for (const Case& c : cases) {
        QString question;
        OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
            if (c.filter) { // chosen as the user chooses it, in the list of file types
                auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                ASSERT_NE(types, nullptr);
                types->setFocus();
                QTest::keyClick(types, Qt::Key_Down);
                ASSERT_EQ(dialog->selectedNameFilter(), c.filter);
            }
            dialog->selectFile(c.typed);
            // The replace question comes up inside accept(), for an existing file only; it is
            // answered Yes. An unexpected one would be left open and the test would not end.
            if (c.replace_question)
                OnNextModal<QMessageBox>([&](QMessageBox* message) {
                    question = message->text();
                    message->button(QMessageBox::Yes)->click();
                });
            static_cast<QDialog*>(dialog)->accept();
            ASSERT_FALSE(dialog->isVisible()) << c.typed;
        });
        const FileDialogResult result = RunFileDialog(request, nullptr);
        EXPECT_EQ(result.code, 0) << c.typed;
        EXPECT_EQ(QString::fromStdString(result.path), dir.filePath(c.path)) << c.typed;
        EXPECT_EQ(result.filter, c.index) << c.typed;
        if (c.replace_question) {
            EXPECT_TRUE(question.contains("map.svg")) << question.toStdString();
        }
    }
}

} // namespace
} // namespace velnok
