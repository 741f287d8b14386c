#pragma once

#include "cad/objects.h"
#include "cad/viewport.h"

#include <QColor>
#include <QPen>
#include <string>

class QPainter;

namespace zob::cad {

class Drawing;
class Window;

// Paints drawings with QPainter in drawing order, culled to the visible part. Shapes that come out
// smaller than a pixel are drawn as a point, texts too small to read as their box.
class Renderer {
public:
    // Line weights are hundredths of a millimetre on a 96 DPI screen; 0 is the thinnest line.
    static QPen penFor(const QColor& colour, int weight, const std::string& linetype);
    static QPen penFor(const std::string& colour, int weight, const std::string& linetype);

    // The background, the grid when shown, and every shown entity.
    static void paintScene(QPainter& painter, Drawing& drawing, const Viewport& viewport);
    // The scene within pixels only, the same there as paintScene gives it; the rest is left alone. After
    // prepareToPaint, several threads may paint areas at once, each with its own painter and image.
    static void paintSceneArea(QPainter& painter, Drawing& drawing, const Viewport& viewport, const QRect& pixels);
    // Makes what painting would otherwise make on first use, so that painting only reads the drawing.
    static void prepareToPaint(Drawing& drawing);
    // Pixels a change of the drawing within area (drawing units) may touch.
    static QRect changedPixels(const Drawing& drawing, const Viewport& viewport, const QRectF& area);
    // How far (pixels) past its area a change may touch pixels.
    static double changeMargin(const Drawing& drawing);
    // One entity, moved by offset (drawing units), in its own colour, or in colourOverride as an outline
    // (an image as its frame, a filled shape unfilled).
    static void paintEntity(QPainter& painter, const Entity& entity, const Viewport& viewport, QPointF offset,
                            const QColor* colourOverride);
    // What changes with the user's actions: the highlighted selection, grips, the selection box, the
    // grip being dragged and the running command's rubber band.
    static void paintOverlay(QPainter& painter, Window& window);
};

} // namespace zob::cad
