/*
 * Decides where a turn of the mouse wheel goes inside a scrolling panel. guard puts this object as
 * event filter on the value controls, and eventFilter then lets a wheel event through to a control
 * with the focus or passes it to the panel's vertical scroll bar.
 */
#include "panel_wheel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>

namespace zob {

namespace {

bool takesValueFromWheel(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QSlider*>(w);
}

} // namespace

PanelWheel::PanelWheel(QScrollArea* panel) : QObject(panel), panel_(panel) {
    if (QWidget* content = panel->widget())
        guard(content);
}

void PanelWheel::guard(QWidget* part) {
    // The search goes down through all levels below part, but leaves out part itself.
    for (QWidget* w : part->findChildren<QWidget*>()) {
        if (!takesValueFromWheel(w))
            continue;
        // The wheel alone no longer gives the focus.
        if (w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
}

bool PanelWheel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto* control = static_cast<QWidget*>(watched);
    if (control->hasFocus())
        return false;
    QApplication::sendEvent(panel_->verticalScrollBar(), event);
    // True ends the event here, so the control's value stays as it was.
    return true;
}

} // namespace zob
