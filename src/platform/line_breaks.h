#pragma once
// The program's texts break their lines with a lone carriage return, as the game's tools did;
// Qt draws a line break only for '\n'.

#include <QString>

namespace velnok {

inline QString ShownLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace velnok
