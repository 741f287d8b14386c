// The view settings window (F5) over computed results: whatever the user changes in it, the drawing
// goes on showing the scenario and time step the slider shows.

#include "cad/canvas_widget.h"
#include "cad/lc_api.h"
#include "desktop_recorder.h"
#include "mainwindow/main_window.h"
#include "mainwindow/view_settings_window.h"
#include "report_dialogs.h"
#include "window_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

using namespace zob;

class ViewSettingsWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;

    const DrawState& state() const { return w->drawState(); }
    QString entityText(int id) const {
        const int h = id > 0 ? lcDrwGetEntByID(state().hLcDrw, id) : 0;
        return h > 0 ? QString::fromStdString(lcPropGetStr(h, LC_PROP_TEXT_STR)) : QString();
    }
    QString entityColour(int id) const {
        const int h = id > 0 ? lcDrwGetEntByID(state().hLcDrw, id) : 0;
        return h > 0 ? QString::fromStdString(lcPropGetStr(h, LC_PROP_ENT_COLOR)) : QString();
    }

    static void typeAtFocus(Qt::Key key) {
        QVERIFY2(QApplication::focusWidget() != nullptr, "niets heeft het toetsenbord");
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    // The labels on the canvas show the stored results of the scenario and step the window shows:
    // every area its persons (red at its receiving capacity), every connection its net passes and, with
    // the step passes on, the passes during the step.
    void checkDrawnStep(int scenario, int step) {
        const Model& m = w->model();
        QCOMPARE(m.brand_Gindex, scenario);
        QCOMPARE(w->calculationPanel().TrackBar1->value(), step);
        const ScenarioBlock& r = m.resultaten[scenario];
        const Tviewopties& o = m.Opties_3d;
        for (int i = 1; i <= m.nrgebieden; ++i) {
            const Tgebied& g = m.gebieden.at(i);
            if (g.deleted || !r.has_area(i))
                continue;
            const int persons = r.personen(i, step);
            const QString label = entityText(g.textid);
            if (o.Gaantal)
                QVERIFY2(label.endsWith(QString(":%1").arg(persons)),
                         qPrintable(QString("%1 toont \"%2\", stap %3 heeft %4")
                                        .arg(g.naam.c_str(), label)
                                        .arg(step)
                                        .arg(persons)));
            QCOMPARE(entityColour(g.textid) == "255,0,0", persons >= g.opvangcapaciteit);
        }
        for (int j = 1; j <= m.nrverbindingen; ++j) {
            const TVerbinding& v = m.verbindingen.at(j);
            if (v.deleted || !r.has_connection(j) || v.typeheen.find("vide") != std::string::npos)
                continue;
            const int net = r.passheen(j, step) - r.passterug(j, step);
            const QString label = entityText(v.textid);
            if (o.Vaantal)
                QVERIFY2(label.contains(QString("(%1)").arg(std::abs(net))),
                         qPrintable(QString("%1 toont \"%2\", stap %3 netto %4")
                                        .arg(v.naam.c_str(), label)
                                        .arg(step)
                                        .arg(net)));
            if (o.Stappass && step > 0) {
                const int heen = r.passheen(j, step) - r.passheen(j, step - 1);
                const int terug = r.passterug(j, step) - r.passterug(j, step - 1);
                QVERIFY2(label.contains(QString("[%1]").arg(net >= 0 ? heen - terug : terug - heen)),
                         qPrintable(QString("%1 toont \"%2\"").arg(v.naam.c_str(), label)));
            }
        }
    }

    // The step shown, away from both ends of the slider.
    static constexpr int step = 2;

    // The scenario chosen in the list (0 without fire) and the keys stepping the drawing from the start to
    // the step; shown becomes the scenario's fire area.
    void showStep(int scenario, int& shown) {
        QComboBox* scenarios = w->calculationPanel().combo_brand;
        scenarios->setCurrentIndex(scenario);
        emit scenarios->activated(scenario);
        shown = w->model().brand_Gindex;
        QCOMPARE(shown > 0, scenario > 0);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->focusDrawing();
        typeAtFocus(Qt::Key_Home);
        for (int s = 0; s < step; ++s)
            typeAtFocus(Qt::Key_D);
        checkDrawnStep(shown, step);
    }

    // What the canvas shows is what it shows once the whole drawing is generated and painted anew.
    void checkCanvasCurrent() {
        QWidget* canvas = w->drawPanel()->findChild<cad::CanvasWidget*>();
        const QImage shown = canvas->grab().toImage();
        lcDrwRegenViews(state().hLcDrw, 0);
        lcWndRedraw(state().hLcWnd);
        const QImage anew = canvas->grab().toImage();
        int differ = 0;
        QRect where;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != anew.pixel(x, y)) {
                    ++differ;
                    where |= QRect(x, y, 1, 1);
                }
        QVERIFY2(differ == 0, qPrintable(QString("%1 pixels differ in %2,%3 %4x%5")
                                             .arg(differ)
                                             .arg(where.x())
                                             .arg(where.y())
                                             .arg(where.width())
                                             .arg(where.height())));
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        auto fake = std::make_unique<test::FakeDialogs>();
        fake->openChoice = std::string(ZOB_TEST_DATA) + "/../../examples/kantoorgebouw.zbr";
        w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                         std::string(), std::move(fake));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->OpenClick();
        w->calculationPanel().all_btn_all->click();
        QVERIFY(w->model().up_to_date);
        QVERIFY(w->calculationPanel().combo_brand->count() >= 3);
        QVERIFY(w->calculationPanel().TrackBar1->maximum() >= 4);
    }

    void cleanupTestCase() { w.reset(); }

    void drawingKeepsTheStepAfterAViewChange_data() {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("control");
        for (const char* box :
             {"cb_gebiednamen", "cbVRnamen", "cb_trapnamen", "cb_verbindingnamen", "cb_gebiedaantal",
              "cb_stappass", "cb_verbindingaantal", "cbTekstAchtergrond", "cbLockPlattegronden",
              "cbVerbindingHandhaven", "edLijnDikteG", "edLijnDikteV", "edfontsizeG", "edFontsizeV"})
            QTest::newRow(box) << 0 << QString(box);
        // A fire scenario chosen in the list, as the neighbouring way to change what is shown.
        for (const char* box : {"cb_gebiedaantal", "cb_stappass", "edfontsizeG"})
            QTest::newRow(qPrintable(QString("brand, ") + box)) << 1 << QString(box);
    }

    void drawingKeepsTheStepAfterAViewChange() {
        QFETCH(int, scenario);
        QFETCH(QString, control);
        int shown = 0;
        showStep(scenario, shown);
        // The steps painted only what they changed, over the floor plan too.
        checkCanvasCurrent();

        typeAtFocus(Qt::Key_F5);
        Tfrm_instellingen& settings = w->settingsWindow();
        QVERIFY(settings.isVisible());
        if (QCheckBox* box = settings.box(qPrintable(control))) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            checkDrawnStep(shown, step);
            checkCanvasCurrent();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        } else {
            // Typed into the field, as the user does after clicking it.
            QLineEdit* edit = settings.edit(qPrintable(control));
            QVERIFY(edit);
            const QString before = edit->text();
            settings.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&settings));
            QTest::mouseClick(edit, Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), edit);
            edit->selectAll();
            typeAtFocus(Qt::Key_5);
            QCOMPARE(edit->text(), QString("5"));
            checkDrawnStep(shown, step);
            checkCanvasCurrent();
            edit->selectAll();
            for (const QChar c : before)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QCOMPARE(edit->text(), before);
        }
        checkDrawnStep(shown, step);
        // F5 again closes it and the drawing, which has the keys, still shows the step.
        typeAtFocus(Qt::Key_F5);
        QVERIFY(!settings.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), w.get());
        checkDrawnStep(shown, step);
        QVERIFY_WINDOW_SOUND(*w);
        typeAtFocus(Qt::Key_D);
        checkDrawnStep(shown, step + 1);
    }

    // A report draws its figures, every scenario at every step, through the records the drawing shows.
    // Whatever redraws the drawing after it shows the scenario and step the window still shows.
    void aReportLeavesTheDrawingAtTheSlidersStep_data() {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("redraw");
        for (const int scenario : {0, 1}) {
            const QString name = scenario == 0 ? "zonder brand, " : "brand, ";
            QTest::newRow(qPrintable(name + "view setting")) << scenario << "cb_gebiednamen";
            QTest::newRow(qPrintable(name + "text size")) << scenario << "edfontsizeG";
            QTest::newRow(qPrintable(name + "zoom")) << scenario << "zoom";
        }
    }

    void aReportLeavesTheDrawingAtTheSlidersStep() {
        QFETCH(int, scenario);
        QFETCH(QString, redraw);
        int shown = 0;
        showStep(scenario, shown);
        const QString zones = QString::fromStdString(w->calculation().B0str + "|" + w->calculation().B60str);

        test::DesktopRecorder desktop;
        QDesktopServices::setUrlHandler("file", &desktop, "open");
        test::ReportDialogs dialogs;
        dialogs.choice = dir.path() + "/rapport " + QTest::currentDataTag() + ".pdf";
        w->action("printenClick")->trigger();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(desktop.opened.size(), 1);
        QVERIFY(QFileInfo(dialogs.choice).size() > 0);
        QVERIFY_WINDOW_SOUND(*w);
        // Back at the drawing, as the user clicks it after reading the report.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->focusDrawing();

        if (redraw == "zoom") {
            w->action("toolbutton17")->trigger();
        } else {
            typeAtFocus(Qt::Key_F5);
            Tfrm_instellingen& settings = w->settingsWindow();
            QVERIFY(settings.isVisible());
            if (QCheckBox* box = settings.box(qPrintable(redraw))) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            } else {
                QLineEdit* edit = settings.edit(qPrintable(redraw));
                const QString before = edit->text();
                edit->setText("15");
                edit->setText(before);
            }
            typeAtFocus(Qt::Key_F5);
            QVERIFY(!settings.isVisible());
        }
        checkDrawnStep(shown, step);
        checkCanvasCurrent();
        QCOMPARE(QString::fromStdString(w->calculation().B0str + "|" + w->calculation().B60str), zones);
        QVERIFY_WINDOW_SOUND(*w);
        typeAtFocus(Qt::Key_D);
        checkDrawnStep(shown, step + 1);
    }

    // A run stopped half-way has put the records back at the start and emptied the scenario list: the
    // slider, its time and the drawing go back to the start with them, and a change in the view
    // settings keeps showing it. (Last: it leaves the window without results.)
    void aStoppedRunShowsTheStartOnTheSliderAndTheDrawing() {
        int shown = 0;
        showStep(0, shown);
        QPushButton* stop = w->calculationPanel().btn_stop;
        int stopped = 0;
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (w->model().busycalc && stop->isVisible() && stop->isEnabled() && stopped == 0) {
                ++stopped;
                QTest::mouseClick(stop, Qt::LeftButton);
            }
        });
        press.start(0);
        w->calculationPanel().all_btn_all->click();
        press.stop();
        QCOMPARE(stopped, 1);
        QCOMPARE(w->calculationPanel().ed_progress->text(), QString("Afgebroken door gebruiker"));
        QCOMPARE(w->calculationPanel().combo_brand->count(), 0);
        QVERIFY_WINDOW_SOUND(*w);

        const auto checkStart = [this] {
            QCOMPARE(w->calculationPanel().TrackBar1->value(), 0);
            QCOMPARE(w->calculationPanel().lblTijd->text(), QString("00'00"));
            const Model& m = w->model();
            for (int i = 1; i <= m.nrgebieden; ++i) {
                const Tgebied& g = m.gebieden.at(i);
                if (!g.deleted)
                    QVERIFY2(entityText(g.textid).endsWith(QString(":%1").arg(g.personen)),
                             qPrintable(entityText(g.textid)));
            }
        };
        checkStart();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->focusDrawing();
        typeAtFocus(Qt::Key_F5);
        Tfrm_instellingen& settings = w->settingsWindow();
        QCheckBox* box = settings.box("cb_gebiednamen");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        typeAtFocus(Qt::Key_F5);
        checkStart();
        checkCanvasCurrent();
        QVERIFY_WINDOW_SOUND(*w);
    }
};

QTEST_MAIN(ViewSettingsWindowTest)
#include "view_settings_window_test.moc"
