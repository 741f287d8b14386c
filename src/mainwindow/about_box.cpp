/*
 * Builds a small white dialog and closes it on nearly any input. The constructor makes the
 * controls, but the label texts are set each time the box is shown, just before it is sized and
 * centred. Key presses and clicks arrive either at the dialog's own handlers or, when a child
 * control gets them first, at the event filter; a mouse click on the link button is the one input
 * that goes on to open the videos.
 */
#include "about_box.h"

#include "util/desktop.h"

#include <QCommandLinkButton>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <initializer_list>

namespace zob {

Taboutje::Taboutje(const std::string& versie, const std::string& playlist, QWidget* parent)
    : QDialog(parent), versie_(versie), playlist_(playlist) {
    setObjectName("aboutje");
    setWindowTitle("About");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* column = new QVBoxLayout(this);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    Label1_ = new QLabel;
    Label1_->setObjectName("Label1");
    Label1_->setWordWrap(true);
    // A word-wrapping label has no natural width of its own; this keeps the title from being
    // folded into a narrow column.
    Label1_->setMinimumWidth(380);
    QFont title = Label1_->font();
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    Label1_->setFont(title);
    column->addWidget(Label1_);
    Label5_ = new QLabel;
    Label5_->setObjectName("Label5");
    QFont bold = Label5_->font();
    bold.setBold(true);
    Label5_->setFont(bold);
    QPalette blue = Label5_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label5_->setPalette(blue);
    column->addWidget(Label5_);
    Button1_ = new QCommandLinkButton("Youtube instructievideo's (klik hier)");
    Button1_->setObjectName("Button1");
    Button1_->setEnabled(!playlist_.empty());
    column->addWidget(Button1_);
    connect(Button1_, &QPushButton::clicked, this, &Taboutje::Button1Click);

    // Keys reach the box whichever control has the focus; clicks on the labels close it as well.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1_, Label5_, Button1_})
        w->installEventFilter(this);
}

void Taboutje::showEvent(QShowEvent* event) {
    // The texts first, then the size: a box sized for empty labels cuts the title off.
    FormActivate();
    adjustSize();
    QDialog::showEvent(event);
    // move() takes the top left corner, so half the box is subtracted: a window centred on (800,
    // 500) and a box of 420 by 200 give (591, 401). Without a parent the position is left to Qt.
    if (parentWidget() != nullptr)
        move(parentWidget()->window()->geometry().center() - rect().center());
}

void Taboutje::FormActivate() {
    Label1_->setText("Rirezuzuzu Rizuza- zo derovidududazavadeze dadovurizaze");
    Label5_->setText(QString::fromStdString("versie : " + versie_));
}

void Taboutje::Button1Click() {
    ExecuteFile(playlist_);
}

void Taboutje::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

// Replaces QDialog's own key handling, so Enter does not press a button here but closes the box
// like other keys.
void Taboutje::keyPressEvent(QKeyEvent* event) {
    event->accept();
    close();
}

// Returning true stops the event at this point. A key press therefore never reaches the button,
// not even the space bar that would click it, while mouse presses on the button fall through to
// the base class.
bool Taboutje::eventFilter(QObject* watched, QEvent* event) {
    const bool label = watched == Label1_ || watched == Label5_;
    if (event->type() == QEvent::KeyPress || (label && event->type() == QEvent::MouseButtonPress)) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zob
