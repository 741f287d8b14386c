#include "tool_icons.h"

#include "tool_icon_pictures.h"
#include "tool_icon_pixels.h"

#include <QPixmap>

namespace zob {

QIcon tool_icon(std::string_view command) {
    QIcon icon;
    for (const ToolIconPixels& picture : tool_icon_pixels()) {
        if (picture.command != command)
            continue;
        const int side = kToolIconSize * picture.scale;
        // The table lasts as long as the program, so the image may share it rather than copy it.
        const QImage image(reinterpret_cast<const uchar*>(picture.pixels), side, side, side * 4,
                           QImage::Format_ARGB32_Premultiplied);
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(picture.scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace zob
