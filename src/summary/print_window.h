#pragma once
// What the two print windows share: white paper, and a fixed dialog border without minimize
// and maximize buttons (they are never shown, but they are windows of their own).

#include "shell/twips.h"

#include <QColor>
#include <QDialog>
#include <QPalette>
#include <QString>

namespace velnok {

inline void Colour(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

inline void SetUpPrintWindow(QDialog* window, const char* name, const char* caption,
                             int width_twips, int height_twips) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Colour(window, Qt::white, Qt::black);
    window->setFixedSize(TwipSize(width_twips, height_twips));
}

} // namespace velnok
