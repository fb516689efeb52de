#include "mission/recovery_format.h"

#include <QFileInfo>

namespace velnok {

namespace {

// The first line of a recovery file; a file without one of them is not one of ours.
constexpr char kMagic[] = "VELNOK RECOVERY 2\n";
// The format before sections: the file name, the time, then the mission's bytes to the end.
constexpr char kFirstMagic[] = "VELNOK RECOVERY 1\n";
constexpr char kMissionTag[] = "mission";
constexpr qsizetype kMaxTagLength = 16;

// Texts go percent-encoded, so that any file name fits on one line.
QByteArray Line(const std::string& text) {
    return QByteArray::fromStdString(text).toPercentEncoding() + '\n';
}

// Reads the line at `at` up to its end of line and moves past it.
std::optional<QByteArray> NextLine(const QByteArray& data, qsizetype& at) {
    const qsizetype end = data.indexOf('\n', at);
    if (end < 0)
        return std::nullopt;
    QByteArray line = data.mid(at, end - at);
    at = end + 1;
    return line;
}

std::optional<std::string> TextLine(const QByteArray& data, qsizetype& at) {
    const auto line = NextLine(data, at);
    if (!line)
        return std::nullopt;
    return QByteArray::fromPercentEncoding(*line).toStdString();
}

std::optional<QDateTime> TimeLine(const QByteArray& data, qsizetype& at) {
    const auto line = NextLine(data, at);
    if (!line)
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(QString::fromLatin1(*line), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

bool ReadNumber(const QByteArray& text, qint64& number) {
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    number = text.toLongLong();
    return true;
}

// "-" when the file was not there, otherwise its size and modification time.
bool ReadStamp(const QByteArray& line, std::optional<DiskStamp>& stamp) {
    if (line == "-")
        return true;
    const QList<QByteArray> parts = line.split(' ');
    DiskStamp read;
    if (parts.size() != 2 || !ReadNumber(parts[0], read.size) ||
        !ReadNumber(parts[1], read.modified_ms))
        return false;
    stamp = read;
    return true;
}

bool IsTag(const QByteArray& tag) {
    if (tag.isEmpty() || tag.size() > kMaxTagLength)
        return false;
    for (char c : tag)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

// A section: "<tag> <length>" on a line of its own, then exactly that many bytes.
bool ReadSection(const QByteArray& data, qsizetype& at, std::string& tag, QByteArray& bytes) {
    const auto line = NextLine(data, at);
    if (!line)
        return false;
    const qsizetype space = line->indexOf(' ');
    qint64 length = 0;
    if (space < 0 || !IsTag(line->left(space)) || !ReadNumber(line->mid(space + 1), length) ||
        length > data.size() - at)
        return false;
    tag = line->left(space).toStdString();
    bytes = data.mid(at, qsizetype(length));
    at += qsizetype(length);
    return true;
}

QByteArray Section(const std::string& tag, const QByteArray& bytes) {
    return QByteArray::fromStdString(tag) + ' ' + QByteArray::number(bytes.size()) + '\n' + bytes;
}

std::optional<RecoveryContent> DecodeFirstFormat(const QByteArray& data) {
    qsizetype at = qsizetype(sizeof(kFirstMagic) - 1);
    RecoveryContent content;
    const auto title = TextLine(data, at);
    const auto saved = title ? TimeLine(data, at) : std::nullopt;
    if (!saved)
        return std::nullopt;
    content.title = *title;
    content.saved = *saved;
    content.mission = data.mid(at);
    return content;
}

} // namespace

std::optional<DiskStamp> StampOf(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists())
        return std::nullopt;
    return DiskStamp{info.size(), info.lastModified().toMSecsSinceEpoch()};
}

QByteArray EncodeRecovery(const RecoveryContent& c) {
    QByteArray out(kMagic);
    out += Line(c.title);
    out += Line(c.path);
    out += c.saved.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    out += c.disk ? QByteArray::number(c.disk->size) + ' ' +
                        QByteArray::number(c.disk->modified_ms) + '\n'
                  : QByteArray("-\n");
    out += Section(kMissionTag, c.mission);
    for (const auto& [tag, bytes] : c.sections)
        out += Section(tag, bytes);
    return out;
}

std::optional<RecoveryContent> DecodeRecovery(const QByteArray& data) {
    if (data.startsWith(kFirstMagic))
        return DecodeFirstFormat(data);
    if (!data.startsWith(kMagic))
        return std::nullopt;
    qsizetype at = qsizetype(sizeof(kMagic) - 1);
    RecoveryContent c;
    const auto title = TextLine(data, at);
    const auto path = title ? TextLine(data, at) : std::nullopt;
    const auto saved = path ? TimeLine(data, at) : std::nullopt;
    const auto stamp = saved ? NextLine(data, at) : std::nullopt;
    if (!stamp || !ReadStamp(*stamp, c.disk))
        return std::nullopt;
    c.title = *title;
    c.path = *path;
    c.saved = *saved;
    std::string tag;
    // The mission comes first; the file ends where its last section does.
    if (!ReadSection(data, at, tag, c.mission) || tag != kMissionTag)
        return std::nullopt;
    while (at < data.size()) {
        QByteArray bytes;
        if (!ReadSection(data, at, tag, bytes) || tag == kMissionTag)
            return std::nullopt;
        c.sections.emplace_back(tag, std::move(bytes));
    }
    return c;
}

} // namespace velnok
