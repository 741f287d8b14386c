#pragma once

#include "mainwindow/file_dialogs.h"
#include "mainwindow/main_window.h"
#include "support/invariants.h"
#include "support/modal_answerer.h"


#include <optional>
#include <string>

namespace zob::test {

// File dialogs that answer with the choices set beforehand.
class FakeDialogs : public FileDialogs {
public:
    std::optional<std::string> openChoice;
    std::optional<std::string> saveChoice;
    bool warningOk = true;
    int saveAsked = 0;

    std::optional<std::string> openFile(QWidget*, const std::string&) override { return openChoice; }
    std::optional<std::string> saveFile(QWidget*, const std::string&) override {
        ++saveAsked;
        return saveChoice;
    }
    bool confirmWarning(QWidget*, const std::string&) override { return warningOk; }
};

} // namespace zob::test

// One line after each operation of a window test: the window's model and drawing are sound.
#define QVERIFY_WINDOW_SOUND(w) QVERIFY_SOUND((w).model(), (w).drawState().hLcDrw)
