#pragma once
// How wide the texts of the summary's free-text columns can be in a font, so that a table can
// be laid out in which none of them runs into the next column.

#include "mission/code_tables.h"
#include "mission/summary_rows.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <array>

namespace velnok {

inline int WidestText(const QFontMetrics& metrics, const CodeTable& table) {
    int widest = 0;
    for (std::string_view text : table.texts())
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(
                                      text.data(), static_cast<qsizetype>(text.size()))));
    return widest;
}

// Pixels the widest entry of each text column needs; 0 for the other columns. A name is
// counted as 16 average characters: a wider one is shortened with an ellipsis.
inline std::array<int, kSummaryColumns> WidestColumnTexts(const QFontMetrics& metrics) {
    std::array<int, kSummaryColumns> widest{};
    widest[kSummaryName] = metrics.averageCharWidth() * 16;
    widest[kSummaryObjective] = WidestText(metrics, tables::Objective);
    widest[kSummaryOrder] = WidestText(metrics, tables::Assignment);
    widest[kSummaryArrivalCondition] = WidestText(metrics, tables::ArrivalCondition);
    return widest;
}

} // namespace velnok
