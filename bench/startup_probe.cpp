// Preloaded into a program whose start-up is measured: when its main window has been painted
// for the first time, writes "painted <resident kB>" to standard output and ends the program
// at once. The program itself is not changed or rebuilt for the measurement.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

namespace {

// The program's resident memory, from the kernel's account of it.
long ResidentKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void Report() {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "painted %ld\n", ResidentKb());
    if (write(STDOUT_FILENO, line, length) != length)
        _exit(2);
    _exit(0);
}

// Paint events reach the window before its controls; the report waits for the event loop's
// next turn, when the whole window has been painted and flushed.
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
            seen_ = true;
            QTimer::singleShot(0, &Report);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void WatchForFirstPaint() {
    QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstPaint)
