#include "program_settings.h"

#include <QSettings>

#include <initializer_list>

namespace zob {

namespace {

// Only a web address: the addresses are handed to the desktop, which would open a local file or
// program just as readily.
QUrl web_address(const char* key, std::initializer_list<const char*> schemes) {
    const QSettings settings("Zobrelin", "Zobrelin");
    const QUrl url(settings.value(key).toString().trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    for (const char* scheme : schemes)
        if (url.scheme() == scheme)
            return url;
    return {};
}

} // namespace

std::string instruction_video_playlist() {
    return web_address("help/playlist", {"https", "http"}).toString().toStdString();
}

QUrl update_version_list_address() {
    return web_address("update/versionlist", {"https"});
}

QUrl update_installer_address() {
    return web_address("update/installer", {"https"});
}

} // namespace zob
