#include "mainwindow/main_window.h"
#include "mainwindow/qt_translation.h"
#include "util/numbers.h"
#include "util/paths.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zobrelin");
    zob::install_qt_dutch(app);
    zob::set_display_decimal_separator(QLocale().decimalPoint().front().toLatin1());

    // All arguments together form one path, so that a path with blanks arrives whole without quotes.
    QString path;
    for (const QString& argument : QApplication::arguments().mid(1))
        path += " " + argument;

    zob::MainWindow window(zob::RootDir(), zob::user_data_folder(), path.trimmed().toStdString());
    if (window.endsForUpdate())
        return 0; // the user goes to download the new version: no window, no files written
    window.show();
    return QApplication::exec();
}
