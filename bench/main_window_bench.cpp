// Creating and showing the main window, and File > Open in it, each beside a plain QMainWindow
// with the same menus and the same number of controls doing the same, the two interleaved in
// every iteration: what the main window adds on top of Qt's own work.

#include "mission/app_state.h"
#include "mission/mission_files.h"
#include "mission/xwi_file.h"
#include "shell/main_window.h"
#include "shell/program_look.h"
#include "shell/twips.h"

#include "bench_support.h"
#include "support/mission_fixtures.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using velnok::Px;
using velnok::TwipRect;

// The main window's client area, in twips.
constexpr int kClientWidth = 4980, kClientHeight = 1395;

using velnok::bench::NullPlatform;

// The menu bar and controls of the main window, with nothing behind them, and the ones that
// File > Open fills.
struct PlainWindow {
    // None of these pointers owns its widget: the window deletes itself when closed and takes the
    // others, its children, with it, so the whole struct is stale after CloseAndRelease().
    QMainWindow* window = nullptr;
    QLineEdit* time = nullptr;
    QRadioButton* rescued = nullptr;
    QRadioButton* captured = nullptr;
    QCheckBox* surface = nullptr;
    std::array<QAction*, 3> mission_commands{};
};

// Needs a running QApplication. The window comes back hidden, and the caller must close it to free
// it.
PlainWindow PlainMainWindow() {
    PlainWindow plain;
    auto* window = plain.window = new QMainWindow;
    // CloseAndRelease() depends on this: without it, close() would only hide the window and the
    // check for its deletion would fail.
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* client = new QWidget(window);
    window->setCentralWidget(client);

    auto* line = new QFrame(client);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // At 6300 twips the line is wider than the 4980 of the client area, so the window's edge cuts
    // it off. Its height of 2 is in pixels, not twips.
    line->setGeometry(0, 0, Px(6300), 2);
    auto* label = new QLabel("Mission &Time", client);
    label->setGeometry(TwipRect(75, 75, 690, 465));
    auto* text = plain.time = new QLineEdit(client);
    text->setGeometry(TwipRect(150, 525, 465, 315));
    // The buddy makes the label's Alt+T shortcut move the focus to the time field.
    label->setBuddy(text);

    auto* eject = new QGroupBox("On Eject", client);
    eject->setGeometry(TwipRect(825, 150, 1365, 915));
    // Radio buttons with the same parent exclude each other, so BM_OpenInPlainWindow checks just
    // one of the pair and Qt clears the other. Their positions count from the group box's corner,
    // not the window's.
    plain.rescued = new QRadioButton("&Rescued", eject);
    plain.rescued->setGeometry(TwipRect(120, 255, 1185, 285));
    plain.captured = new QRadioButton("Ca&ptured", eject);
    plain.captured->setGeometry(TwipRect(120, 555, 1185, 285));

    auto* surface = plain.surface = new QCheckBox("&Enable DeathStar Surface", client);
    surface->setGeometry(TwipRect(2400, 150, 2565, 285));
    // The three buttons in this box are not kept in PlainWindow, because BM_OpenInPlainWindow
    // never sets them; the box owns them.
    auto* objective = new QGroupBox("DeathStar Objective", client);
    objective->setGeometry(TwipRect(2250, 450, 2715, 915));
    (new QRadioButton("&None", objective))->setGeometry(TwipRect(90, 255, 900, 285));
    (new QRadioButton("Destroy &Lasers", objective))->setGeometry(TwipRect(1000, 255, 1680, 285));
    (new QRadioButton("Hit Exhaust &Port", objective))->setGeometry(TwipRect(1000, 555, 1680, 285));

    QMenu* file = window->menuBar()->addMenu("&File");
    file->addAction("&Open...");
    QAction* save = file->addAction("&Save...");
    file->addSeparator();
    file->addAction("&New XWI");
    file->addAction("&Clear");
    file->addSeparator();
    file->addAction("&Exit");
    QAction* groups = window->menuBar()->addAction("&Ships/Objects");
    QAction* text_command = window->menuBar()->addAction("&Completion Text");
    QMenu* help = window->menuBar()->addMenu("&Help");
    help->addAction("&Help");
    help->addAction("&About");
    plain.mission_commands = {save, groups, text_command};
    return plain;
}

// Sizes the window as the program's load step does, shows it and lets Qt lay out and paint.
void ShowAtDesignSize(QMainWindow* window) {
    window->setWindowTitle("VELNOK");
    // The menu bar takes its height from the window, so it is added to the client height. At 15
    // twips to a pixel, for example, the client area is 332 x 93 pixels and the bar comes on top
    // of the 93. The size hint is used because the bar has not been laid out before the first
    // show.
    const QSize size(Px(kClientWidth), Px(kClientHeight) + window->menuBar()->sizeHint().height());
    window->resize(size);
    window->setMaximumSize(size);
    window->show();
    // show() leaves layout and painting to the event loop; without this call a benchmark would
    // stop before that work was done.
    QApplication::processEvents();
}

// Closing releases the window; the deferred delete runs here so its cost is measured too.
bool CloseAndRelease(QMainWindow* window) {
    // The QPointer turns null when the window is destroyed, so the result can be read without
    // touching freed memory. False means the window refused to close or was not deleted.
    QPointer<QMainWindow> alive(window);
    window->close();
    // processEvents() does not carry out deferred deletes, so they are sent explicitly; otherwise
    // closed windows would pile up from one iteration to the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return alive.isNull();
}

// One step of A and of B, timed each on its own.
template <typename Step> double Seconds(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both sides of a pair, interleaved in every iteration so that both see the same machine;
// each side's time per iteration and their ratio.
void ReportPair(benchmark::State& state, double velnok_s, double plain_s) {
    const double n = static_cast<double>(state.iterations());
    state.counters["velnok_us"] = velnok_s * 1e6 / n;
    state.counters["plain_us"] = plain_s * 1e6 / n;
    state.counters["ratio"] = velnok_s / plain_s;
}

// Creating, showing and closing the main window beside the plain one.
void BM_ShowMainWindow(benchmark::State& state) {
    velnok::AppState st;
    NullPlatform platform;
    double velnok_s = 0, plain_s = 0;
    bool released = true;
    for (auto _ : state) {
        const double a = Seconds([&] {
            auto* window = new velnok::form1(st, platform);
            ShowAtDesignSize(window);
            released = CloseAndRelease(window) && released;
        });
        const double b = Seconds([&] {
            QMainWindow* window = PlainMainWindow().window;
            ShowAtDesignSize(window);
            released = CloseAndRelease(window) && released;
        });
        state.SetIterationTime(a + b);
        velnok_s += a;
        plain_s += b;
    }
    if (!released)
        return state.SkipWithError("a window stayed after close");
    ReportPair(state, velnok_s, plain_s);
}
BENCHMARK(BM_ShowMainWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Two missions that differ in every control Open fills, so each Open changes what is shown.
class TwoMissions {
public:
    TwoMissions() {
        // The second mission is the same image with two words overwritten; the rest of the two
        // files is identical.
        velnok::testing::Bytes second = velnok::testing::MissionImage(16, 24);
        velnok::testing::PutWord(second, 2, 30);
        velnok::testing::PutWord(second, 4, 0);
        const velnok::testing::Bytes images[] = {velnok::testing::MissionImage(16, 24), second};
        for (std::size_t i = 0; i < 2; ++i) {
            names_[i] = i == 0 ? "A.XWI" : "B.XWI";
            paths_[i] = dir_.filePath(QString::fromStdString(names_[i])).toStdString();
            QFile file(QString::fromStdString(paths_[i]));
            // Once one step fails, ok_ stays false and the remaining file is not opened. Comparing
            // the written size also catches a short write. The QFile closes at the end of each
            // turn, so both files are complete before anyone reads them.
            ok_ = ok_ && file.open(QIODevice::WriteOnly) &&
                  file.write(reinterpret_cast<const char*>(images[i].data()),
                             static_cast<qint64>(images[i].size())) ==
                      static_cast<qint64>(images[i].size());
        }
    }
    bool ok() const { return ok_ && dir_.isValid(); }
    // The remainder lets callers pass a counter that only grows: 0 gives A.XWI, 1 gives B.XWI, 2
    // gives A.XWI again.
    const std::string& path(std::size_t i) const { return paths_[i % 2]; }
    const std::string& name(std::size_t i) const { return names_[i % 2]; }

private:
    // The directory and both files are removed with this object, so it must outlive every Open.
    QTemporaryDir dir_;
    std::array<std::string, 2> paths_, names_;
    bool ok_ = true;
};

// Chooses the two missions in turn in the Open dialog; otherwise answers and shows nothing.
class OpenPlatform final : public velnok::WindowPlatform {
public:
    explicit OpenPlatform(const TwoMissions& missions) : missions_(missions) {}
    velnok::Answer MessageBox(const velnok::MessageRequest&) override {
        // Counted because a message box during Open means that something went wrong;
        // BM_OpenInMainWindow checks for zero after its loop.
        ++messages;
        return velnok::Answer::Cancel;
    }
    velnok::FileDialogResult FileDialog(const velnok::FileDialogRequest&) override {
        velnok::FileDialogResult result;
        // Path and title use the same index before it advances, so they name the same file. The
        // result code keeps its default, where NullPlatform sets kCancelled.
        result.path = missions_.path(next_);
        result.title = missions_.name(next_);
        ++next_;
        return result;
    }
    void SetPointer(velnok::Pointer) override {}
    void Beep() override {}
    void ProcessPendingEvents() override {}
    void Help(const std::string&, velnok::HelpCommand, int) override {}
    // Takes over the dialog, which must therefore be on the heap and not be used by the caller
    // afterwards.
    void ShowModal(QDialog& dialog) override { delete &dialog; }
    void PrintWindow(QWidget&, const QString&) override {}

    int messages = 0;

private:
    // Held by reference: the missions must be declared before the platform and live longer.
    const TwoMissions& missions_;
    std::size_t next_ = 0;
};

// The plain side of Open: the same file reading and decoding, and the same texts and states
// set once each on plain widgets, as a program without the window's own steps would.
bool OpenInPlainWindow(PlainWindow& plain, velnok::AppState& st, const std::string& path,
                       const std::string& name) {
    QFile file(QString::fromStdString(path));
    bool read = file.open(QIODevice::ReadOnly);
    const QByteArray data = file.read(static_cast<qint64>(velnok::kMaxMissionFileSize));
    const std::vector<std::uint8_t> bytes(data.begin(), data.end());
    velnok::ResetMission(st);
    read = read && velnok::ReadMission(st, bytes) && velnok::IsMissionFile(st);
    st.MissionFileName = name;
    plain.window->setWindowTitle(QString::fromStdString(velnok::MissionCaption(st)));
    plain.time->setText(QString::number(st.time_limit));
    (st.eject_outcome == 0 ? plain.rescued : plain.captured)->setChecked(true);
    plain.surface->setChecked(st.deathstar_surface != 0);
    for (QAction* command : plain.mission_commands)
        command->setEnabled(true);
    QApplication::processEvents();
    return read;
}

// File > Open in the shown main window, the two missions in turn, until Qt has laid out and
// painted what changed; beside the plain window opening the same missions in the same turn.
void BM_OpenInMainWindow(benchmark::State& state) {
    TwoMissions missions;
    velnok::AppState st, plain_st;
    OpenPlatform platform(missions);
    auto* window = new velnok::form1(st, platform);
    window->Load();
    PlainWindow plain = PlainMainWindow();
    ShowAtDesignSize(plain.window);
    QApplication::processEvents();
    double velnok_s = 0, plain_s = 0;
    std::size_t next = 0;
    bool read = true;
    for (auto _ : state) {
        const double a = Seconds([&] {
            window->IDM_OPEN->trigger();
            QApplication::processEvents();
        });
        const double b = Seconds([&] {
            read = OpenInPlainWindow(plain, plain_st, missions.path(next), missions.name(next)) &&
                   read;
        });
        ++next;
        state.SetIterationTime(a + b);
        velnok_s += a;
        plain_s += b;
    }
    st.ModifiedFlag = false;
    CloseAndRelease(window);
    CloseAndRelease(plain.window);
    if (!missions.ok() || !read || platform.messages != 0 || !st.MissionPresent)
        return state.SkipWithError("the missions did not open");
    ReportPair(state, velnok_s, plain_s);
}
BENCHMARK(BM_OpenInMainWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return velnok::bench::RunWindowBenchmarks(argc, argv, [] {
        velnok::AppState st;
        NullPlatform platform;
        // Both kinds of window are warmed up, so neither benchmark has the advantage of running
        // second. They are released inside the loop, before the state and platform they were given
        // go away.
        QMainWindow* const warm_ups[] = {PlainMainWindow().window, new velnok::form1(st, platform)};
        for (QMainWindow* warm_up : warm_ups) {
            ShowAtDesignSize(warm_up);
            CloseAndRelease(warm_up);
        }
    });
}
