#include "drawing/engine_text.h"

#include <QString>

namespace zob {

namespace {
constexpr qsizetype kBufferUnits = 124;
}

bool engine_text_whole(std::string_view text) {
    // UTF-8 never takes fewer bytes than UTF-16 takes units: a text of fewer bytes than the buffer fits.
    return text.size() < static_cast<std::size_t>(kBufferUnits);
}

std::string engine_text(std::string_view text) {
    if (engine_text_whole(text))
        return std::string(text);
    QString units = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (units.size() < kBufferUnits)
        return std::string(text);
    qsizetype keep = kBufferUnits - 1;
    if (units.at(keep - 1).isHighSurrogate())
        --keep;
    units.truncate(keep);
    return units.toStdString();
}

} // namespace zob
