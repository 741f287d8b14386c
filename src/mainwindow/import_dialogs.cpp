/*
 * Ties the floor-plan import to the window. One class asks for the file and the scale through
 * dialogs, the other turns clicks on a borrowed button into a flag that the import polls.
 */
#include "import_dialogs.h"

#include "scale_dialog.h"

#include "model/model.h"
#include "model/user_interface.h"

#include <QFileDialog>
#include <QPushButton>

namespace zob {

WindowImportDialogs::WindowImportDialogs(QWidget* parent, std::function<Tbitmapfrm&()> bitmapfrm,
                                         std::function<std::string()> projectFolder)
    : parent_(parent), bitmapfrm_(std::move(bitmapfrm)), projectFolder_(std::move(projectFolder)) {}

// The folder is asked for at each call, so the dialog follows a change of project.
std::optional<std::string> WindowImportDialogs::chooseFile() {
    const QString file = QFileDialog::getOpenFileName(
        parent_, "Open", QString::fromStdString(projectFolder_()),
        "Figuren (*.jpg *.png *.pdf);;JPG *.jpg (*.jpg);;PNG *.png (*.png);;PDF *.pdf (*.pdf)");
    if (file.isEmpty())
        return std::nullopt;
    return file.toStdString();
}

std::optional<PdfSchaal> WindowImportDialogs::askScale() {
    return bitmapfrm_().ask();
}

WindowImportStop::WindowImportStop(QPushButton* button, UserInterface& ui, Model& model)
    : button_(button), ui_(ui), model_(model) {
    // A click only sets the flag; nothing is interrupted until requested() is read.
    clicked_ = QObject::connect(button_, &QPushButton::clicked, [this] { requested_ = true; });
}

// The connection has no receiver object that would end it, so a later click would otherwise write
// to a destroyed object.
WindowImportStop::~WindowImportStop() {
    QObject::disconnect(clicked_);
}

// The flag is cleared on showing and on hiding, so an old click cannot stop the next import; read
// requested() before hiding.
void WindowImportStop::show(bool shown) {
    requested_ = false;
    model_.busyimport = shown;
    ui_.busy_disable(shown);
    button_->setVisible(shown);
}

bool WindowImportStop::requested() {
    return requested_;
}

} // namespace zob
