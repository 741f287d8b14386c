#pragma once

#include "drawing/floor_plan_import.h"

#include <QMetaObject>

#include <functional>
#include <optional>
#include <string>

class QPushButton;
class QWidget;

namespace zob {

class Tbitmapfrm;
class UserInterface;
struct Model;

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

// The import's Stop is the calculation's "Stop" button. While it shows, the window is busy with the
// import (busyimport) as it is during a calculation: the pages are imported between repaints, and no
// edit, tool or calculation may reach the records meanwhile.
class WindowImportStop : public ImportStop {
public:
    WindowImportStop(QPushButton* button, UserInterface& ui, Model& model);
    ~WindowImportStop() override;
    WindowImportStop(const WindowImportStop&) = delete;
    WindowImportStop& operator=(const WindowImportStop&) = delete;

    void show(bool shown) override;
    bool requested() override;

private:
    QPushButton* button_;
    UserInterface& ui_;
    Model& model_;
    QMetaObject::Connection clicked_;
    bool requested_ = false;
};

} // namespace zob
