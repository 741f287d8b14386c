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
    // projectFolder gives the folder the file dialog opens in.
    WindowImportDialogs(QWidget* parent, Tbitmapfrm& bitmapfrm, std::function<std::string()> projectFolder);

    std::optional<std::string> chooseFile() override;
    std::optional<PdfSchaal> askScale() override;

private:
    QWidget* parent_;
    Tbitmapfrm& bitmapfrm_;
    std::function<std::string()> projectFolder_;
};

} // namespace zob
