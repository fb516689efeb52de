#pragma once
// Controls carry the names the program's documentation gives them ("Text1", "Text11(3)"), so
// that tests and tools find them.

#include <QString>

namespace velnok {

template <typename W> W* Named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace velnok
