/*
 * Hands files and addresses to the desktop through Qt, and searches the application's own windows
 * by title. Names arrive as UTF-8 strings and are converted to QString first.
 */
#include "desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>
#include <QWindow>

namespace zob {

namespace {

bool isAddress(const QString& text) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

bool ExecuteFile(const std::string& file, const std::string& folder) {
    const QString name = QString::fromStdString(file);
    if (name.isEmpty())
        return false;
    if (isAddress(name)) {
        // Strict parsing makes a malformed address invalid, so it is refused here instead of being
        // repaired.
        QUrl address(name, QUrl::StrictMode);
        return address.isValid() && QDesktopServices::openUrl(address);
    }
    QString local = QDir::fromNativeSeparators(name);
    if (QDir::isRelativePath(local))
        local =
            (folder.empty() ? QDir::current() : QDir(QString::fromStdString(folder))).absoluteFilePath(local);
    // Building the URL from a path keeps characters such as # and % part of the file name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::cleanPath(local)));
}

QWindow* GetWHandle(const std::string& name) {
    if (!QGuiApplication::instance())
        return nullptr;
    // An empty name is contained in every title, so it yields the first window.
    const QString wanted = QString::fromStdString(name).toLower();
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->title().toLower().contains(wanted))
            return window;
    return nullptr;
}

} // namespace zob
