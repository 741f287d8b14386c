#include "panel_combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace zob {

PanelComboBox::PanelComboBox(QWidget* parent) : QComboBox(parent) {
    // A line edit shows the end of a text set into it; the user's own typing is left alone.
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (QLineEdit* field = lineEdit(); field && !field->isModified())
            field->setCursorPosition(0);
    });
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
