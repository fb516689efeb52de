#pragma once
// Labels of a fixed size that must show every value whole, as on paper: a text wider than
// the label in its usual type is written in as much smaller a type as it needs.

class QFont;
class QLabel;
class QString;

namespace velnok {

// Sets `text` on `label` in `font`, or in the largest smaller size of it in which the text fits.
void ShowFitted(QLabel* label, const QString& text, const QFont& font);

} // namespace velnok
