#pragma once
// Reading back a printed PDF page with poppler's command-line tools.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace velnok::testing {

inline bool HavePdfTools() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

inline std::optional<QString> RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text in drawing order, every run of white space made one space.
inline QString PdfText(const QString& path) {
    const auto text = RunTool("pdftotext", {"-raw", path, "-"});
    return text ? text->simplified() : QString();
}

// A field of pdfinfo's report, such as "Pages" or "Title".
inline QString PdfInfo(const QString& path, const QString& field) {
    const auto info = RunTool("pdfinfo", {path});
    if (!info)
        return {};
    const QRegularExpression line("^" + field + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return line.match(*info).captured(1).trimmed();
}

} // namespace velnok::testing
