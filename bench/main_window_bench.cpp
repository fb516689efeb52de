// Creating and showing the main window, beside a plain QMainWindow with the same menus and the
// same number of controls: what the main window adds on top of Qt's own work.

#include "mission/app_state.h"
#include "shell/main_window.h"
#include "shell/program_look.h"
#include "shell/twips.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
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
#include <QtGlobal>

#include <cstdlib>
#include <string>

namespace {

using velnok::Px;
using velnok::TwipRect;

// The main window's client area, in twips.
constexpr int kClientWidth = 4980, kClientHeight = 1395;

using velnok::bench::NullPlatform;

// The menu bar and controls of the main window, with nothing behind them.
QMainWindow* PlainMainWindow() {
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* client = new QWidget(window);
    window->setCentralWidget(client);

    auto* line = new QFrame(client);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, 0, Px(6300), 2);
    auto* label = new QLabel("Mission &Time", client);
    label->setGeometry(TwipRect(75, 75, 690, 465));
    auto* text = new QLineEdit(client);
    text->setGeometry(TwipRect(150, 525, 465, 315));
    label->setBuddy(text);

    auto* eject = new QGroupBox("On Eject", client);
    eject->setGeometry(TwipRect(825, 150, 1365, 915));
    (new QRadioButton("&Rescued", eject))->setGeometry(TwipRect(120, 255, 1185, 285));
    (new QRadioButton("Ca&ptured", eject))->setGeometry(TwipRect(120, 555, 1185, 285));

    auto* surface = new QCheckBox("&Enable DeathStar Surface", client);
    surface->setGeometry(TwipRect(2400, 150, 2565, 285));
    auto* objective = new QGroupBox("DeathStar Objective", client);
    objective->setGeometry(TwipRect(2250, 450, 2715, 915));
    (new QRadioButton("&None", objective))->setGeometry(TwipRect(90, 255, 900, 285));
    (new QRadioButton("Destroy &Lasers", objective))->setGeometry(TwipRect(1000, 255, 1680, 285));
    (new QRadioButton("Hit Exhaust &Port", objective))->setGeometry(TwipRect(1000, 555, 1680, 285));

    QMenu* file = window->menuBar()->addMenu("&File");
    file->addAction("&Open...");
    file->addAction("&Save...");
    file->addSeparator();
    file->addAction("&New XWI");
    file->addAction("&Clear");
    file->addSeparator();
    file->addAction("&Exit");
    window->menuBar()->addAction("&Ships/Objects");
    window->menuBar()->addAction("&Completion Text");
    QMenu* help = window->menuBar()->addMenu("&Help");
    help->addAction("&Help");
    help->addAction("&About");
    return window;
}

// Sizes the window as the program's load step does, shows it and lets Qt lay out and paint.
void ShowAtDesignSize(QMainWindow* window) {
    window->setWindowTitle("VELNOK");
    const QSize size(Px(kClientWidth), Px(kClientHeight) + window->menuBar()->sizeHint().height());
    window->resize(size);
    window->setMaximumSize(size);
    window->show();
    QApplication::processEvents();
}

// Closing releases the window; the deferred delete runs here so its cost is measured too.
bool CloseAndRelease(QMainWindow* window) {
    QPointer<QMainWindow> alive(window);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return alive.isNull();
}

void BM_ShowMainWindow(benchmark::State& state) {
    velnok::AppState st;
    NullPlatform platform;
    for (auto _ : state) {
        auto* window = new velnok::form1(st, platform);
        ShowAtDesignSize(window);
        if (!CloseAndRelease(window)) {
            state.SkipWithError("the main window stayed after close");
            return;
        }
    }
}
BENCHMARK(BM_ShowMainWindow)->Unit(benchmark::kMicrosecond);

void BM_ShowPlainMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow* window = PlainMainWindow();
        ShowAtDesignSize(window);
        if (!CloseAndRelease(window)) {
            state.SkipWithError("the plain window stayed after close");
            return;
        }
    }
}
BENCHMARK(BM_ShowPlainMainWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return velnok::bench::RunWindowBenchmarks(argc, argv, [] {
        velnok::AppState st;
        NullPlatform platform;
        QMainWindow* const warm_ups[] = {PlainMainWindow(), new velnok::form1(st, platform)};
        for (QMainWindow* warm_up : warm_ups) {
            ShowAtDesignSize(warm_up);
            CloseAndRelease(warm_up);
        }
    });
}
