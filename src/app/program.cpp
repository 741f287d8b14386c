#include "program.h"

#include "mainwindow/main_window.h"
#include "mainwindow/qt_translation.h"
#include "util/numbers.h"
#include "util/paths.h"

#include <QLocale>

namespace zob {

int run_program(QApplication& app, const std::function<void(QMainWindow&)>& beforeLoop) {
    QApplication::setApplicationName("Zobrelin");
    install_qt_dutch(app);
    set_display_decimal_separator(QLocale().decimalPoint().front().toLatin1());

    // All arguments together form one path, so that a path with blanks arrives whole without quotes.
    QString path;
    for (const QString& argument : QApplication::arguments().mid(1))
        path += " " + argument;

    MainWindow window(RootDir(), user_data_folder(), path.trimmed().toStdString());
    if (window.endsForUpdate())
        return 0; // the user goes to download the new version: no window, no files written
    window.show();
    if (beforeLoop)
        beforeLoop(window);
    return QApplication::exec();
}

} // namespace zob
