#include "cad/canvas_widget.h"
#include "cad/current_engine.h"
#include "cad/engine.h"
#include "cad/lc_api.h"

#include <QTimer>
#include <QtTest>

#include <memory>

class CanvasWidgetTest : public QObject {
    Q_OBJECT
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
