#include "program_settings.h"

#include <QSettings>
#include <QUrl>

namespace zob {

std::string instruction_video_playlist() {
    const QSettings settings("Zobrelin", "Zobrelin");
    const QString address = settings.value("help/playlist").toString().trimmed();
    // Only a web address: the about box hands it to the desktop, which would open a local file or
    // program just as readily.
    const QUrl url(address, QUrl::StrictMode);
    const bool web =
        url.isValid() && (url.scheme() == "https" || url.scheme() == "http") && !url.host().isEmpty();
    return web ? address.toStdString() : std::string();
}

} // namespace zob
