#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace zob {

// The about box: title, version and the link to the instruction videos. A click anywhere else on it,
// or any key, closes it.
class Taboutje : public QDialog {
    Q_OBJECT

public:
    // playlist is the address of the instruction videos (a setting); without one the link is off.
    Taboutje(const std::string& versie, const std::string& playlist, QWidget* parent = nullptr);

    QLabel* Label1() const { return Label1_; }
    QLabel* Label5() const { return Label5_; }
    QPushButton* Button1() const { return Button1_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void Button1Click();

    std::string versie_;
    std::string playlist_;
    QLabel* Label1_ = nullptr;
    QLabel* Label5_ = nullptr;
    QPushButton* Button1_ = nullptr;
};

} // namespace zob
