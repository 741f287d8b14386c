#include "import_dialogs.h"

#include "scale_dialog.h"

#include <QFileDialog>

namespace zob {

WindowImportDialogs::WindowImportDialogs(QWidget* parent, std::function<Tbitmapfrm&()> bitmapfrm,
                                         std::function<std::string()> projectFolder)
    : parent_(parent), bitmapfrm_(std::move(bitmapfrm)), projectFolder_(std::move(projectFolder)) {}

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

} // namespace zob
