#pragma once
// The page's time line: a slider in ticks, shown in seconds, with a mark under it at the time
// of every event.

#include <QSlider>

#include <vector>

namespace velnok {

class BriefingTimeline : public QSlider {
    Q_OBJECT
public:
    explicit BriefingTimeline(QWidget* parent = nullptr);

    void SetMarks(std::vector<int> ticks);
    const std::vector<int>& Marks() const { return marks_; }
    // Where the slider puts `tick`, in the widget's x.
    int PositionOf(int tick) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> marks_;
};

} // namespace velnok
