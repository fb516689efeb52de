#pragma once
// The page that "Print" of the Ship Group window prints: a ShipGroup on a filled-in paper
// form. At creation it copies what the window's controls show at that moment, typed changes
// not yet confirmed included. It is never shown on the screen.

#include <QDialog>

#include <array>

class QLabel;

namespace velnok {

class PaperForm;

class ship_print_form : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWaypoints = 7;

    // `source` is the Ship Group window; its controls are found by their names.
    explicit ship_print_form(const QWidget& source);
    ~ship_print_form() override;

    PaperForm* Picture1 = nullptr;
    QLabel* Text28 = nullptr; // the title: the window's caption
    QLabel* Text27 = nullptr; // the footer: the window's status line
    // The check marks, shown only for checked boxes.
    QWidget* Text29 = nullptr;                 // HyperSpace Arrive
    QWidget* Text30 = nullptr;                 // HyperSpace Depart
    std::array<QWidget*, kWaypoints> Text31{}; // waypoint row used

private:
    void createFields(const QWidget& source);
    void createWaypoints(const QWidget& source);
    void createMarks(const QWidget& source);
};

} // namespace velnok
