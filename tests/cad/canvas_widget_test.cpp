#include "cad/canvas_widget.h"
#include "cad/current_engine.h"
#include "cad/engine.h"
#include "cad/lc_api.h"
#include "cad/renderer.h"
#include "cad/window.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

class CanvasWidgetTest : public QObject {
    Q_OBJECT
private:
    // The scene as one painter painting it whole gives it.
    QImage wholePaint() const {
        QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        zob::cad::Window& w = *canvas->window();
        zob::cad::Renderer::paintScene(painter, *w.drawing(), w.viewport());
        return image.convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void init() {
        engine = std::make_unique<zob::cad::Engine>();
        bound = std::make_unique<zob::cad::CurrentEngine>(*engine);
        lcInitialize("");
        parent = new QWidget;
        parent->resize(300, 200);
        wnd = lcCreateWindow(parent, 0, 0, 0, 300, 200);
        drw = lcCreateDrawing();
        block = lcDrwGetFirstObject(drw, LC_OBJ_BLOCK);
        lcWndSelectView(wnd, lcDrwGetFirstObject(drw, LC_OBJ_VIEW));
        lcPropPutStr(drw, LC_PROP_DRW_BKCOLOR, "0,0,0");
        lcWndZoomRect(wnd, 0, 0, 300, 200);
        canvas = parent->findChild<zob::cad::CanvasWidget*>();
        parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent));
    }
    void cleanup() {
        delete parent;
        if (engine)
            lcUninitialize(0);
        bound.reset();
        engine.reset();
    }

    void paintsARedLineWhereItLies() {
        QVERIFY(canvas != nullptr);
        const int line = lcBlockAddLine(block, 20, 100, 280, 100);
        lcPropPutStr(line, LC_PROP_ENT_COLOR, "255,0,0");
        lcPropPutInt(line, LC_PROP_ENT_LWEIGHT, 100);
        lcWndRedraw(wnd);
        const QImage shown = canvas->grab().toImage();
        QCOMPARE(shown.pixel(150, 100), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(150, 60), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(10, 100), qRgb(0, 0, 0));

        // Changes show on the next paint without a repaint request; so does erasing.
        lcPropPutStr(line, LC_PROP_ENT_COLOR, "0,255,0");
        QCOMPARE(canvas->grab().toImage().pixel(150, 100), qRgb(0, 255, 0));
        lcEntErase(line, 1);
        QCOMPARE(canvas->grab().toImage().pixel(150, 100), qRgb(0, 0, 0));
    }

    // Labels, boxes and arrows over areas and lines of every kind change as a step of the results does;
    // each time the canvas paints only what changed, and shows exactly what painting it whole shows.
    void paintsChangesAsAWholePaintWould() {
        lcWndZoomRect(wnd, 0, 0, 150, 100);
        lcDrwAddLayer(drw, "tekenenlock", "255,255,255", 0, 0);
        std::vector<int> texts, boxes, arrows;
        for (int i = 0; i < 12; ++i) {
            const double x = 10 + 12 * (i % 6), y = 15 + 30 * (i / 6);
            const int area = lcBlockAddRect(block, x, y, 11, 25, 0, 0);
            lcPropPutStr(area, LC_PROP_ENT_COLOR, i % 3 == 0 ? "0,175,0" : "175,175,250");
            lcPropPutInt(area, LC_PROP_ENT_LWEIGHT, 20 * (i % 3));
            const int line = lcBlockAddLine(block, x - 4, y - 8, x + 9, y + 7);
            lcPropPutStr(line, LC_PROP_ENT_LTYPE, i % 4 == 0 ? "dash" : "continu");
            lcPropPutInt(line, LC_PROP_ENT_LWEIGHT, i % 2 == 0 ? 55 : 0);
            const int box = lcBlockAddPolyline(block, 0, 1, 0);
            for (int k = 0; k < 4; ++k)
                lcPlineAddVer(box, 0, x, y);
            lcPropPutBool(box, LC_PROP_ENT_FILLED, 1);
            lcPropPutStr(box, LC_PROP_ENT_COLOR, "0,0,0");
            lcEntToBottom(box);
            boxes.push_back(box);
            const int text = lcBlockAddTextWin2(block, "G" + std::to_string(i), x, y, 1, i % 2 == 0 ? 2.5 : 0.3,
                                                1, i == 5 ? 0.6 : 0, 0);
            lcPropPutBool(text, LC_PROP_ENT_FILLED, 1);
            texts.push_back(text);
            const int arrow = lcBlockAddPolyline(block, 0, 1, 1);
            for (const auto& [ax, ay] : {std::pair{x + 9, y + 7}, {x + 8.5, y + 7}, {x + 7, y + 4}, {x + 6, y + 6}})
                lcPlineAddVer(arrow, 0, ax, ay);
            lcPropPutStr(arrow, LC_PROP_ENT_COLOR, "50,50,255");
            lcPropPutStr(arrow, LC_PROP_ENT_LAYER, "tekenenlock");
            arrows.push_back(arrow);
        }
        QCOMPARE(canvas->grab().toImage().convertToFormat(QImage::Format_RGB32), wholePaint());
        const int whole = canvas->wholeScenePaints();

        for (int step = 1; step <= 6; ++step) {
            for (int i = 0; i < 12; i += 1 + step % 3) {
                const std::string label = "G" + std::to_string(i) + ":" + std::to_string(step * 37 % 101);
                lcPropPutStr(texts[i], LC_PROP_TEXT_STR, label);
                lcPropPutStr(texts[i], LC_PROP_ENT_COLOR, step % 2 == 0 ? "255,0,0" : "0,175,0");
                const double x = lcPropGetFloat(texts[i], LC_PROP_TEXT_X), y = lcPropGetFloat(texts[i], LC_PROP_TEXT_Y);
                const double w = 0.6 * label.size() * lcPropGetFloat(texts[i], LC_PROP_TEXT_HEIGHT);
                const double corners[4][2] = {{x - w / 2, y - 0.5}, {x - w / 2, y + 3}, {x + w / 2, y + 3}, {x + w / 2, y - 0.5}};
                for (int k = 0; k < 4; ++k) {
                    lcPropPutFloat(lcPlineGetVer(boxes[i], k), LC_PROP_VER_X, corners[k][0]);
                    lcPropPutFloat(lcPlineGetVer(boxes[i], k), LC_PROP_VER_Y, corners[k][1]);
                }
                lcEntErase(arrows[i], (step + i) % 2);
            }
            lcEntToTop(texts[step]);
            // A label moved far: where it stood must be painted again too.
            lcPropPutFloat(texts[11], LC_PROP_TEXT_X, step % 2 == 0 ? 70 : 10);
            lcWndRedraw(wnd);
            const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(canvas->wholeScenePaints(), whole);
            QCOMPARE(shown, wholePaint());
        }
    }

    // A dense drawing, as the results show it, painted by several threads in bands of rows: at every zoom
    // the canvas shows exactly what one painter painting it whole shows, after changes too.
    void paintsADenseDrawingInBandsAsOneWholePaint() {
        parent->resize(640, 480);
        canvas->resize(640, 480);
        std::vector<int> texts, boxes;
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 40; ++c) {
                const int i = r * 40 + c;
                const double x = c * 10, y = r * 8;
                const int area = lcBlockAddRect(block, x + 4.5, y + 3.6, 9, 7.2, 0, 0);
                lcPropPutStr(area, LC_PROP_ENT_COLOR, i % 3 == 0 ? "0,175,0" : "175,175,250");
                lcPropPutInt(area, LC_PROP_ENT_LWEIGHT, 25 * (i % 3));
                const int box = lcBlockAddPolyline(block, 0, 1, 0);
                for (const auto& [bx, by] : {std::pair{x + 1, y + 1}, {x + 1, y + 3}, {x + 7, y + 3}, {x + 7, y + 1}})
                    lcPlineAddVer(box, 0, bx, by);
                lcPropPutBool(box, LC_PROP_ENT_FILLED, 1);
                lcPropPutStr(box, LC_PROP_ENT_COLOR, "0,0,0");
                boxes.push_back(box);
                texts.push_back(lcBlockAddTextWin2(block, "G" + std::to_string(i), x + 4, y + 2, 1,
                                                   i % 2 == 0 ? 1.6 : 0.9, 1, 0, 0));
                const int line = lcBlockAddLine(block, x + 3, y, x + 7, y);
                lcPropPutStr(line, LC_PROP_ENT_LTYPE, i % 7 == 0 ? "dash" : "continu");
                lcPropPutInt(line, LC_PROP_ENT_LWEIGHT, i % 2 == 0 ? 50 : 0);
            }
        const struct {
            double x0, y0, x1, y1;
        } zooms[] = {{0, 0, 400, 240}, {50, 40, 170, 130}, {-20, -20, 60, 40}};
        int step = 0;
        for (const auto& zoom : zooms) {
            lcWndZoomRect(wnd, zoom.x0, zoom.y0, zoom.x1, zoom.y1);
            QCOMPARE(canvas->grab().toImage().convertToFormat(QImage::Format_RGB32), wholePaint());
            const int whole = canvas->wholeScenePaints();
            // Labels change in a strip from top to bottom of the view, and some of what lay under them shows
            // again: the changed tiles are painted, in bands.
            for (int repeat = 0; repeat < 2; ++repeat, ++step) {
                for (std::size_t i = 5 + step % 2; i < texts.size(); i += i % 40 == 8 ? 37 : 1) {
                    lcPropPutStr(texts[i], LC_PROP_TEXT_STR, "G" + std::to_string(i) + ":" + std::to_string(step));
                    lcPropPutStr(texts[i], LC_PROP_ENT_COLOR, step % 2 == 0 ? "255,0,0" : "0,175,0");
                    lcPropPutFloat(lcPlineGetVer(boxes[i], 2), LC_PROP_VER_X, lcPropGetFloat(texts[i], LC_PROP_TEXT_X) + 2 + step % 2);
                    lcEntErase(boxes[i], (step + static_cast<int>(i)) % 5 == 0);
                }
                lcWndRedraw(wnd);
                QCOMPARE(canvas->grab().toImage().convertToFormat(QImage::Format_RGB32), wholePaint());
                QCOMPARE(canvas->wholeScenePaints(), whole);
            }
        }
    }

    // A floor plan drawn smaller than its pixels, at a place and scale that fall on no whole pixel, under
    // labels that change one tile of the canvas at a time: each tile painted again shows the plan's pixels
    // where painting the scene whole puts them.
    void paintsAFloorPlanUnderChangesAsAWholePaint() {
        QTemporaryDir files;
        // One-pixel dark columns and rows, as the hatching of a stairwell on a scanned plan.
        QImage plan(750, 950, QImage::Format_RGB32);
        plan.fill(Qt::white);
        for (int y = 0; y < plan.height(); ++y)
            for (int x = 0; x < plan.width(); ++x)
                if (x % 5 == 0 || y % 7 == 0)
                    plan.setPixel(x, y, qRgb(60, 60, 60));
        const QString file = files.filePath("plan.png");
        QVERIFY(plan.save(file));
        QVERIFY(lcBlockAddImageRef(block, lcDrwAddImage(drw, "plan", file.toStdString()), 20.545455, -419.242424,
                                   410.909091, 520.484848, 0) != 0);
        std::vector<int> texts;
        for (int y = 32; y < 200; y += 64)
            for (int x = 32; x < 300; x += 64)
                texts.push_back(lcBlockAddTextWin2(block, "0", x, 200 - y, 1, 4, 1, 0, 0));
        QCOMPARE(canvas->grab().toImage().convertToFormat(QImage::Format_RGB32), wholePaint());
        const int whole = canvas->wholeScenePaints();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            lcPropPutStr(texts[i], LC_PROP_TEXT_STR, "1");
            lcWndRedraw(wnd);
            QCOMPARE(canvas->grab().toImage().convertToFormat(QImage::Format_RGB32), wholePaint());
        }
        QCOMPARE(canvas->wholeScenePaints(), whole);
    }

    // The window shows another drawing in the same view: the scene is that drawing's, whatever the two
    // drawings' counts of changes.
    void showsAnotherDrawingWhole() {
        const int red = lcBlockAddLine(block, 20, 150, 120, 150);
        for (int i = 0; i < 50; ++i)
            lcPropPutStr(red, LC_PROP_ENT_COLOR, i % 2 == 0 ? "255,0,0" : "250,0,0");
        QCOMPARE(canvas->grab().toImage().pixel(70, 50), qRgb(250, 0, 0));

        const int other = lcCreateDrawing();
        lcPropPutStr(other, LC_PROP_DRW_BKCOLOR, "0,0,0");
        const int otherBlock = lcDrwGetFirstObject(other, LC_OBJ_BLOCK);
        const int green = lcBlockAddLine(otherBlock, 180, 150, 280, 150);
        lcPropPutStr(green, LC_PROP_ENT_COLOR, "0,255,0");
        // More changes than the first drawing had when it was painted, all far from both lines.
        const int blue = lcBlockAddLine(otherBlock, 20, 20, 280, 20);
        for (int i = 0; i < 100; ++i)
            lcPropPutStr(blue, LC_PROP_ENT_COLOR, i % 2 == 0 ? "0,0,255" : "0,0,250");
        QVERIFY(lcWndSelectView(wnd, lcDrwGetFirstObject(other, LC_OBJ_VIEW)));
        const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(70, 50), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(230, 50), qRgb(0, 255, 0));
        QCOMPARE(shown, wholePaint());
    }

    // A drawing without texts paints without loading any style's font (a large part of the program's first
    // paint), and one without entities without waking the painting threads; once it holds a text, its
    // style is ready before the threads paint and the text shows as a whole paint shows it.
    void loadsNoFontUntilTheDrawingHoldsAText() {
        // Nothing in it yet (painted on this thread alone): the background as a whole paint gives it.
        QCOMPARE(canvas->grab().toImage().convertToFormat(QImage::Format_RGB32), wholePaint());
        const int line = lcBlockAddLine(block, 20, 100, 280, 100);
        lcPropPutStr(line, LC_PROP_ENT_COLOR, "255,0,0");
        lcWndRedraw(wnd);
        QCOMPARE(canvas->grab().toImage().pixel(150, 100), qRgb(255, 0, 0));
        const auto& styles = canvas->window()->drawing()->textStyles();
        QVERIFY(!styles.empty());
        for (const auto& style : styles)
            QVERIFY(!style->metricsReady);

        lcBlockAddTextWin2(block, "G12", 150, 60, 1, 30, 1, 0, 0);
        lcWndRedraw(wnd);
        QCOMPARE(canvas->grab().toImage().convertToFormat(QImage::Format_RGB32), wholePaint());
        QVERIFY(std::all_of(styles.begin(), styles.end(), [](const auto& s) { return s->metricsReady; }));
    }

    void runsALineCommandFromMouseAndKeys() {
        std::vector<int> added;
        lcOnEventAddEntity([&](int, int, int ent) { added.push_back(ent); });
        QTimer::singleShot(0, canvas, [this] {
            QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(30, 150));
            QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(250, 150));
            QTest::keyClick(canvas, Qt::Key_Escape);
        });
        QVERIFY(lcWndExeCommand(wnd, LC_CMD_LINE, 2));
        QCOMPARE(added.size(), std::size_t(1));
        QCOMPARE(lcPropGetFloat(added[0], LC_PROP_LINE_X0), 30.0);
        QCOMPARE(lcPropGetFloat(added[0], LC_PROP_LINE_Y0), 50.0);
        QCOMPARE(lcPropGetFloat(added[0], LC_PROP_LINE_X1), 250.0);

        // Clicking the new line selects it; Delete erases it.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(100, 150));
        QCOMPARE(lcPropGetInt(block, LC_PROP_BLOCK_NSEL), 1);
        QTest::keyClick(canvas, Qt::Key_Delete);
        QCOMPARE(lcPropGetBool(added[0], LC_PROP_ENT_ERASED), 1);
    }

    void keysReachTheHookAsVirtualKeyCodes() {
        std::vector<std::pair<int, int>> keys;
        lcOnEventKeyDown([&](int, int key, int, int ctrl, int) { keys.emplace_back(key, ctrl); });
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(canvas, Qt::Key_F5);
        QTest::keyClick(canvas, Qt::Key_Space);
        QTest::keyClick(canvas, Qt::Key_End);
        const std::vector<std::pair<int, int>> expected{{90, 1}, {116, 0}, {32, 0}, {35, 0}};
        QCOMPARE(keys, expected);
    }

    void outlivesItsEngine() {
        // A main window's engine goes before Qt deletes the window's widgets, the canvas among them.
        const int line = lcBlockAddLine(block, 20, 100, 280, 100);
        lcPropPutStr(line, LC_PROP_ENT_COLOR, "255,0,0");
        QVERIFY(lcWndStartCommand(wnd, LC_CMD_LINE, 0));
        bound.reset();
        engine.reset();
        QVERIFY(canvas->window() == nullptr);
        QCOMPARE(canvas->grab().toImage().pixel(150, 100), qRgb(0, 0, 0));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(30, 150));
        QTest::keyClick(canvas, Qt::Key_Escape);
    }

private:
    std::unique_ptr<zob::cad::Engine> engine;
    std::unique_ptr<zob::cad::CurrentEngine> bound;
    QWidget* parent = nullptr;
    zob::cad::CanvasWidget* canvas = nullptr;
    int wnd = 0, drw = 0, block = 0;
};

QTEST_MAIN(CanvasWidgetTest)
#include "canvas_widget_test.moc"
