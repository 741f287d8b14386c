#pragma once

#include <QApplication>

#include <functional>

class QMainWindow;

namespace zob {

// The program from the application object on: translations, the display separator, the main window
// with the project file of the command line, and the message loop. beforeLoop sees the shown window;
// the start-up benchmark uses it to time the first paint.
int run_program(QApplication& app, const std::function<void(QMainWindow&)>& beforeLoop = {});

} // namespace zob
