// Saves a picture of the whole X screen once something is drawn on it, and fails when the screen
// stays blank: a program that starts but shows nothing is caught by the picture's colour count.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QThread>

#include <cstdio>

namespace {

int colourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: grab_screen <picture.png> <seconds>\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const int tries = QString::fromLocal8Bit(argv[2]).toInt() * 4;
    constexpr int kEnoughColours = 16; // text, frames and controls; a blank screen has one or two
    QImage picture;
    for (int i = 0; i < tries; ++i) {
        picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (colourCount(picture) >= kEnoughColours) {
            QThread::msleep(1500); // let the window finish opening its file
            picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            break;
        }
        QThread::msleep(250);
    }
    picture.save(target);
    const int colours = colourCount(picture);
    std::printf("%s: %dx%d, %d colours\n", argv[1], picture.width(), picture.height(), colours);
    return colours >= kEnoughColours ? 0 : 1;
}
