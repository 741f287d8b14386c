#pragma once

#include "view_settings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;

namespace zob {

// The view settings window "Beeld instellingen": which names and counts the drawing shows, line widths,
// text sizes, label backgrounds, locked floor plans and held connections, and the list of the drawing's
// keys. It stays on top of the main window without being modal; every change is applied at once.
class Tfrm_instellingen : public QDialog {
    Q_OBJECT

public:
    // apply receives the view options after every change; focusDrawing gives the keyboard back to the
    // drawing.
    Tfrm_instellingen(QWidget* parent, std::function<void(const Tviewopties&)> apply,
                      std::function<void()> focusDrawing);

    // The controls' state, and setting it (applied at once, as the file's lines are at start-up).
    ViewSettings settings() const;
    // The state the controls take for these settings: the number fields hold two characters.
    static ViewSettings asShown(const ViewSettings& settings);
    void setSettings(const ViewSettings& settings);

    QCheckBox* box(const char* name) const;
    QLineEdit* edit(const char* name) const;
    // The passers per step box, hidden until the main window is first activated.
    QCheckBox* cb_stappass() const { return box("cb_stappass"); }

    // Apply the controls to the view options and redraw (the click and change event of every control).
    void cb_gebiednamenClick();

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const Tviewopties&)> apply_;
    std::function<void()> focusDrawing_;
    bool filling_ = false;
    bool shownOnce_ = false;
};

} // namespace zob
