#pragma once
// velnok-tool run in-process, and files in a temporary folder for it to read and write.

#include "tool/tool_commands.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace velnok::testing {

// git run in `repo` with the README's set-up of the tool as its textconv: its exit status and
// what it printed, or -1 when it did not finish.
inline std::pair<int, QString> GitWithTool(const QString& repo, const QString& tool,
                                           const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(repo);
    p.start("git", QStringList{"-c", "user.name=T", "-c", "user.email=t@example.org", "-c",
                               "diff.xwi.textconv=" + tool + " text"} +
                       args);
    if (!p.waitForFinished(30000))
        return {-1, QString()};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

struct ToolRun {
    int status;
    QString out, err;
    QByteArray bytes; // what went to standard output, as written
};

// Runs the tool in-process with `input` as its standard input.
inline ToolRun Tool(const QStringList& args, const QByteArray& input = {}) {
    QBuffer in, out;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    QString err;
    QTextStream e(&err);
    ToolStreams io{in, out, e};
    const int status = RunTool(args, io);
    e.flush();
    return {status, QString::fromUtf8(out.data()), err, out.data()};
}

inline QByteArray AsBytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

class ToolFiles : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return Path(name);
    }
    QString Write(const QString& name, const std::vector<std::uint8_t>& bytes) const {
        return Write(name, AsBytes(bytes));
    }
    QByteArray Read(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
};

} // namespace velnok::testing
