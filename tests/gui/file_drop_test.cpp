// Files dropped on the main window: delivered to its native window as the system delivers a
// drag, so the widget under the pointer is the one asked first.

#include "support/main_window_fixture.h"

#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

namespace velnok {
namespace {

using testing::Bytes;
using testing::Eventually;
using testing::MissionImage;

class FileDropTest : public testing::MainWindowFixture {
protected:
    QString Write(const char* name, const Bytes& image) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(image.data()), qint64(image.size()));
        return dir.filePath(name);
    }
    QUrl Local(const char* name) const { return QUrl::fromLocalFile(dir.filePath(name)); }

    // Drags `urls` over `target` and drops them there, as the system delivers a drag: true
    // when the window took the drop, as a copy.
    bool Drop(const QList<QUrl>& urls, QWidget* target = nullptr,
              Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction) {
        QMimeData data;
        data.setUrls(urls);
        QStringList paths;
        for (const QUrl& url : urls)
            paths << url.toString();
        data.setText(paths.join('\n')); // file managers send the names as text too
        target = target ? target : w->centralWidget();
        const QPoint at = target->mapTo(w.data(), target->rect().center());
        QWindow* window = w->windowHandle();
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        if (!move.isAccepted())
            return false;
        EXPECT_EQ(move.dropAction(), Qt::CopyAction);
        QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(move.dropAction());
        QApplication::sendEvent(window, &drop);
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        return drop.isAccepted();
    }
    bool Opened(const QString& name) {
        return Eventually([&] { return w->windowTitle() == "VELNOK - " + name; });
    }
};

// Any local file is looked at by its contents, whatever its name; of several, the first
// local one; a remote one is no drop at all.
TEST_F(FileDropTest, OpensTheFirstLocalFileDropped) {
    Write("low.xwi", MissionImage(2, 0));
    Write("B.XWI", MissionImage(3, 0));
    Write("C.XWI", MissionImage(4, 0));
    Write("mission.dat", MissionImage(5, 0));

    ASSERT_TRUE(Drop({Local("low.xwi")}));
    EXPECT_TRUE(Opened("low.xwi"));
    EXPECT_EQ(st.ShipCount, 2);

    ASSERT_TRUE(Drop({QUrl("https://example.com/A.XWI"), Local("B.XWI"), Local("C.XWI")}));
    EXPECT_TRUE(Opened("B.XWI"));

    ASSERT_TRUE(Drop({Local("mission.dat")}));
    EXPECT_TRUE(Opened("mission.dat"));
    EXPECT_EQ(st.ShipCount, 5);

    EXPECT_FALSE(Drop({QUrl("https://example.com/A.XWI")}));
    EXPECT_FALSE(Drop({}));
    // Taking the file as a move would let the file manager delete it.
    EXPECT_FALSE(Drop({Local("B.XWI")}, nullptr, Qt::MoveAction));
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "VELNOK - mission.dat");
    EXPECT_TRUE(platform.messages.empty());
}

// A file dropped on the mission time opens; its path is not typed into the box.
TEST_F(FileDropTest, ADropOnTheMissionTimeOpensTheFile) {
    ASSERT_NO_FATAL_FAILURE(OpenFile("first.XWI", 1, 0));
    ASSERT_TRUE(w->Text1->isEnabled());
    Write("T.XWI", MissionImage(3, 0));
    ASSERT_TRUE(Drop({Local("T.XWI")}, w->Text1));
    EXPECT_TRUE(Opened("T.XWI"));
    EXPECT_EQ(st.ShipCount, 3);
    EXPECT_EQ(w->Text1->text(), "25");
}

TEST_F(FileDropTest, RefusesWhatOpenRefuses) {
    Write("notes.XWI", Bytes(300, 'x'));
    QDir(dir.path()).mkdir("folder.XWI");
    const std::pair<const char*, std::string> cases[] = {
        {"notes.XWI", "File is not an X-Wing *.XWI file!"},
        {"folder.XWI",
         "Cannot read " + dir.filePath("folder.XWI").toStdString() + ": Is a directory"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        platform.messages.clear();
        platform.answers.push_back(Answer::Ok);
        ASSERT_TRUE(Drop({Local(name)}));
        ASSERT_TRUE(Eventually([&] { return !platform.messages.empty(); }));
        EXPECT_EQ(platform.LastMessage().text, text);
        EXPECT_EQ(platform.LastMessage().icon, Icon::Critical);
        EXPECT_EQ(platform.LastMessage().title, "VELNOK");
        EXPECT_EQ(w->windowTitle(), "VELNOK");
    }
}

// The guard of "&Open...": a modified mission is offered for saving first, and Cancel keeps it.
TEST_F(FileDropTest, AsksToSaveChangesFirst) {
    Write("next.XWI", MissionImage(2, 0));
    w->IDM_NEW->trigger();
    platform.answers.push_back(Answer::Cancel);
    ASSERT_TRUE(Drop({Local("next.XWI")}));
    ASSERT_TRUE(Eventually([&] { return !platform.messages.empty(); }));
    EXPECT_EQ(platform.LastMessage().text, "Save changes to 'Untitled.XWI' ?");
    EXPECT_EQ(platform.LastMessage().buttons, Buttons::YesNoCancel);
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "VELNOK - Untitled.XWI");
    EXPECT_TRUE(st.ModifiedFlag);

    platform.answers.push_back(Answer::No);
    ASSERT_TRUE(Drop({Local("next.XWI")}));
    EXPECT_TRUE(Opened("next.XWI"));
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_FALSE(st.ModifiedFlag);
}

} // namespace
} // namespace velnok
