#pragma once
// The program's windows found as the tests look for them: by the name of the top-level window.

#include <QApplication>
#include <QWidget>

namespace velnok::testing {

// The top-level window named `name`, or null while there is none.
inline QWidget* TopLevel(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name)
            return top;
    return nullptr;
}

} // namespace velnok::testing
