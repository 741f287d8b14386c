#include "program_settings.h"

#include <QSettings>

namespace zob {

std::string instruction_video_playlist() {
    const QSettings settings("Zobrelin", "Zobrelin");
    return settings.value("help/playlist").toString().toStdString();
}

} // namespace zob
