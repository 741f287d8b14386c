#pragma once

#include "drawing/floor_plan_import.h"

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace zob {

class Tbitmapfrm;

// The floor-plan import's questions on the window: the platform's open-file dialog, filtered on images
// and PDF files and opened in the project folder, and the scale dialog.
class WindowImportDialogs : public ImportDialogs {
public:
    // bitmapfrm gives the window's scale dialog, made when first asked for; projectFolder gives the
    // folder the file dialog opens in.
    WindowImportDialogs(QWidget* parent, std::function<Tbitmapfrm&()> bitmapfrm,
                        std::function<std::string()> projectFolder);

    std::optional<std::string> chooseFile() override;
    std::optional<PdfSchaal> askScale() override;

private:
    QWidget* parent_;
    std::function<Tbitmapfrm&()> bitmapfrm_;
    std::function<std::string()> projectFolder_;
};

} // namespace zob
