// The one way files are saved: every failure of the device, before or at the commit, comes back
// as the device's reason and commits nothing.

#include "platform/save_file.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>

// Reasons read as text in a failure.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace velnok {
namespace {

// A device that takes `room` bytes and no more, as a disk that fills up does: a write that
// does not fit takes what fits, and the next one fails.
class ShortDevice : public QBuffer {
public:
    qint64 room = std::numeric_limits<qint64>::max();
    bool failed = false;
    void NoteReason(const QString& text) { setErrorString(text); }

protected:
    qint64 writeData(const char* data, qint64 len) override {
        const qint64 left = room - size();
        if (left <= 0) {
            failed = true;
            setErrorString("No space left on device");
            return -1;
        }
        return QBuffer::writeData(data, std::min(len, left));
    }
};

// A save target with a failure where a test wants one.
class FailingTarget : public SaveTarget {
public:
    ShortDevice device;
    QString flush_error;
    bool commit_fails = false;
    QString commit_error; // what a failing commit leaves as the reason; empty clears it
    QByteArray committed;
    bool commits = false, cancelled = false;

    QIODevice& Device() override { return device; }
    bool Flush() override {
        if (flush_error.isEmpty())
            return !device.failed;
        device.NoteReason(flush_error);
        return false;
    }
    bool Commit() override {
        if (commit_fails) {
            device.NoteReason(commit_error);
            return false;
        }
        commits = true;
        committed = device.data();
        return true;
    }
    void Cancel() override {
        cancelled = true;
        device.NoteReason("Writing canceled by the application");
    }
};

// A device that cannot be opened.
class ClosedDevice : public ShortDevice {
public:
    bool open(OpenMode) override {
        NoteReason("Permission denied");
        return false;
    }
};

const QByteArray kContent(354, 'm');

bool WriteContent(QIODevice& device) {
    return WriteAll(device, kContent.constData(), kContent.size());
}

TEST(SaveThrough, EveryFailureIsTheDevicesReasonAndCommitsNothing) {
    struct Case {
        const char* what;
        qint64 room;
        const char* flush_error;
        bool commit_fails;
        const char* commit_error;
        const char* noted_while_writing;
        const char* reason;
        bool cancelled;
    } cases[] = {
        {"all fits", kContent.size(), "", false, "", "", "", false},
        {"disk full midway", 100, "", false, "", "", "No space left on device", true},
        {"disk full at once", 0, "", false, "", "", "No space left on device", true},
        {"lost on the way out", kContent.size(), "Input/output error", false, "", "",
         "Input/output error", true},
        {"commit fails", kContent.size(), "", true, "Permission denied", "", "Permission denied",
         false},
        {"commit fails and clears the reason", kContent.size(), "", true, "", "Disk quota exceeded",
         "Disk quota exceeded", false},
        {"commit fails without a reason", kContent.size(), "", true, "", "", "Unknown error",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailingTarget target;
        target.device.room = c.room;
        target.flush_error = c.flush_error;
        target.commit_fails = c.commit_fails;
        target.commit_error = c.commit_error;
        const QString reason = SaveThrough(target, [&](QIODevice& device) {
            const bool ok = WriteContent(device);
            if (*c.noted_while_writing)
                target.device.NoteReason(c.noted_while_writing);
            return ok;
        });
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(target.commits, reason.isEmpty());
        EXPECT_EQ(target.cancelled, c.cancelled);
        if (reason.isEmpty()) {
            EXPECT_EQ(target.committed, kContent);
        }
    }
}

TEST(SaveThrough, NothingIsWrittenToADeviceThatDoesNotOpen) {
    struct Target : FailingTarget {
        ClosedDevice closed;
        QIODevice& Device() override { return closed; }
    } target;
    bool wrote = false;
    EXPECT_EQ(SaveThrough(target, [&](QIODevice&) { return wrote = true; }), "Permission denied");
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(target.commits);
}

TEST(SaveThrough, ContentThatCannotBeMadeIsAFailure) {
    FailingTarget target;
    const QString reason = SaveThrough(target, [](QIODevice&) { return false; });
    EXPECT_FALSE(reason.isEmpty()) << "a failure always has a reason";
    EXPECT_FALSE(target.commits);
    EXPECT_TRUE(target.cancelled);
}

} // namespace
} // namespace velnok
