#pragma once
// How wide the texts of the summary's columns can be in a font, so that a table can be laid
// out in which none of them runs into the next column.

#include "mission/code_tables.h"
#include "mission/summary_rows.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace velnok {

inline double WidestText(const QFontMetricsF& metrics, const CodeTable& table,
                         std::initializer_list<const char*> others = {}) {
    double widest = 0;
    for (std::string_view text : table.texts())
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(
                                      text.data(), static_cast<qsizetype>(text.size()))));
    for (const char* text : others)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(text)));
    return widest;
}

// A number of up to `digits` digits with a minus sign, each digit the font's widest.
inline double WidestNumber(const QFontMetricsF& metrics, int digits) {
    double digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
    return metrics.horizontalAdvance(QChar('-')) + digits * digit;
}

// A name of 16 of the font's widest characters: a name may hold any byte but NUL.
inline double WidestName(const QFontMetricsF& metrics) {
    double widest = 0;
    for (int c = 1; c <= 255; ++c)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(c)));
    return 16 * widest;
}

// The widest text each column can ever show: any name, any entry of its vocabulary (or the
// "?" of a code outside it), and any number the field's 16 bits hold, shown plus one where
// the column shows a group number.
inline std::array<double, kSummaryColumns> WidestColumnTexts(const QFontMetricsF& metrics) {
    const double number = WidestNumber(metrics, 5); // -32768 .. 32768
    std::array<double, kSummaryColumns> widest{};
    widest[kSummaryNumber] = metrics.horizontalAdvance(QChar('*')) + WidestNumber(metrics, 2);
    widest[kSummaryQty] = number;
    widest[kSummaryCraftType] = WidestText(metrics, tables::ShipType, {"?"});
    widest[kSummaryName] = WidestName(metrics);
    widest[kSummaryWaves] = number;
    widest[kSummaryObjective] = WidestText(metrics, tables::Objective, {"?", "    -"});
    widest[kSummaryOrder] = WidestText(metrics, tables::Assignment, {"?"});
    widest[kSummaryTargets] = 2 * number + metrics.horizontalAdvance(" - ");
    widest[kSummaryArrivalGroup] = number;
    widest[kSummaryArrivalCondition] =
        WidestText(metrics, tables::ArrivalCondition, {"?", "      -"});
    widest[kSummaryTime] = WidestNumber(metrics, 7) + metrics.horizontalAdvance(QChar(':'));
    widest[kSummaryMothership] = number;
    return widest;
}

// What the columns of free text usually hold, 0 for the others: the entries of their
// vocabularies, and a name of 16 average characters. A page sets its table's type by these;
// a cell with a wider text has its own, smaller type.
inline std::array<double, kSummaryColumns> UsualColumnTexts(const QFontMetricsF& metrics) {
    std::array<double, kSummaryColumns> usual{};
    usual[kSummaryName] = metrics.averageCharWidth() * 16;
    usual[kSummaryObjective] = WidestText(metrics, tables::Objective);
    usual[kSummaryOrder] = WidestText(metrics, tables::Assignment);
    usual[kSummaryArrivalCondition] = WidestText(metrics, tables::ArrivalCondition);
    return usual;
}

} // namespace velnok
