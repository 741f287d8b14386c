#pragma once

#include <QComboBox>

namespace zob {

// A combo box of the narrow side panel: its list is as wide as its widest entry, up to the screen, so
// entries that differ only at the end can be told apart, and its field shows the start of a text put in
// by the program or chosen from the list.
class PanelComboBox : public QComboBox {
public:
    explicit PanelComboBox(QWidget* parent = nullptr);

    // The program's way to put a text into an editable box: the item of that text, if there is one,
    // becomes the current item.
    void showText(const QString& text);

    void showPopup() override;

private:
    void showStart();
};

} // namespace zob
