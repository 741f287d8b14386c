#include "panel_combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace zob {

PanelComboBox::PanelComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, &PanelComboBox::showStart);
}

void PanelComboBox::showText(const QString& text) {
    setCurrentIndex(findText(text));
    setEditText(text);
    showStart();
}

void PanelComboBox::showStart() {
    // A line edit shows the end of a text set into it, even of the text it already held; what the user
    // types, pastes or undoes is left where Qt puts it.
    if (QLineEdit* field = lineEdit())
        field->setCursorPosition(0);
}

void PanelComboBox::showPopup() {
    QAbstractItemView* list = view();
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    if (const QScreen* shown = screen())
        width = std::min(width, shown->availableGeometry().width());
    list->setMinimumWidth(std::max(width, 0));
    QComboBox::showPopup();
}

} // namespace zob
