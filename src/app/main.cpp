#include "mainwindow/main_window.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zobrelin");

    // All arguments together form one path, so that a path with blanks arrives whole without quotes.
    QString path;
    for (const QString& argument : QApplication::arguments().mid(1))
        path += " " + argument;
    path = path.trimmed();

    const QString userData =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vorlekdata";
    zob::MainWindow window(QApplication::applicationDirPath().toStdString(), userData.toStdString(),
                           path.toStdString());
    window.show();
    return QApplication::exec();
}
