#pragma once

#include <QObject>

class QScrollArea;
class QWidget;

namespace zob {

// The mouse wheel over a value control of a scrolling panel (a combo box, spin box or slider) that does
// not have the focus scrolls the panel, as the user meant, instead of changing the value under the
// mouse; a click gives the control the focus and the wheel then changes its value.
class PanelWheel : public QObject {
public:
    explicit PanelWheel(QScrollArea* panel);

    // Takes in the value controls inside part, which may be added to the panel later.
    void guard(QWidget* part);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* panel_;
};

} // namespace zob
