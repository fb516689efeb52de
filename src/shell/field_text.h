#pragma once
// Fixed-width text fields of the records as the boxes show them. The file's bytes map one to
// one onto Latin-1, so a name read from a file and stored again keeps every byte.

#include "mission/records.h"

#include <QString>

#include <array>
#include <cstddef>

namespace velnok {

// The field's text up to its first NUL.
template <std::size_t N> QString FieldQString(const std::array<char, N>& field) {
    return QString::fromLatin1(FieldText(field));
}

// Trims blanks at both ends, then stores NUL-padded and cut at the field's width.
template <std::size_t N> void StoreTrimmed(std::array<char, N>& field, const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    SetFieldText(field, text.mid(begin, end - begin).toLatin1().toStdString());
}

} // namespace velnok
