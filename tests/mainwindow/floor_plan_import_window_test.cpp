#include "cad/lc_api.h"
#include "mainwindow/main_window.h"
#include "mainwindow/scale_dialog.h"
#include "mainwindow/window_test_support.h"
#include "pdf/loaded_pdf_pages.h"
#include "support/oversized_image.h"
#include "support/recording_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zob {

namespace {

// The import's questions answered beforehand.
class Choices : public ImportDialogs {
public:
    std::optional<std::string> file;
    int asked = 0;
    std::optional<std::string> chooseFile() override {
        ++asked;
        return file;
    }
    std::optional<PdfSchaal> askScale() override { return PdfSchaal{}; }
};

// The program's own PDF reader, but the pages given cannot be rendered, or throw when they are.
class DamagedPages : public PdfPages {
public:
    std::vector<int> failing;
    std::vector<int> throwing;

    bool load(const std::string& file) override { return pages_.load(file); }
    int pageCount() const override { return pages_.pageCount(); }
    PageSize pageSize(int page) const override { return pages_.pageSize(page); }
    bool renderPageToFile(int page, int dpi, const std::string& file) override {
        if (std::count(throwing.begin(), throwing.end(), page) != 0)
            throw std::runtime_error("pagina " + std::to_string(page) + " is beschadigd");
        if (std::count(failing.begin(), failing.end(), page) != 0)
            return false;
        return pages_.renderPageToFile(page, dpi, file);
    }

private:
    LoadedPdfPages pages_{nullptr};
};

// A PDF of A4 pages, each with a black square.
void write_pdf(const QString& file, int pages) {
    QPdfWriter writer(file);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.fillRect(QRect(100, 100, 72, 72), Qt::black);
    }
}

} // namespace

class FloorPlanImportWindowTest : public QObject {
    Q_OBJECT

private:
    // Types text into the scale field, presses Ok and, when the dialog stays open, Cancel.
    static std::optional<PdfSchaal> okWith(Tbitmapfrm& dialog, const QString& text, bool& stillOpen) {
        QTimer::singleShot(0, &dialog, [&dialog, text, &stillOpen] {
            dialog.edschaal()->setText(text);
            dialog.findChild<QPushButton*>("btOk")->click();
            stillOpen = dialog.isVisible();
            if (stillOpen)
                dialog.findChild<QPushButton*>("btCancel")->click();
        });
        return dialog.ask();
    }

    // A window on a saved project in the folder, whose import takes the file given in choices.
    static std::unique_ptr<MainWindow> windowIn(const QTemporaryDir& dir, Choices*& choices) {
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString());
        auto answers = std::make_unique<Choices>();
        choices = answers.get();
        w->setImportDialogs(std::move(answers));
        w->model().savebestand = dir.filePath("gebouw.zbr").toStdString();
        w->model().savepath = dir.path().toStdString() + "/";
        return w;
    }

    // Such a window whose import takes a PDF of three pages from another folder, read by pages.
    static std::unique_ptr<MainWindow> windowImportingPdf(const QTemporaryDir& dir, std::unique_ptr<PdfPages> pages,
                                                         Choices*& choices) {
        QDir(dir.path()).mkdir("elders");
        const QString pdf = dir.filePath("elders/plan.pdf");
        write_pdf(pdf, 3);
        std::unique_ptr<MainWindow> w = windowIn(dir, choices);
        choices->file = pdf.toStdString();
        w->setPdfPages(std::move(pages));
        return w;
    }

private slots:
    void theScaleIsAWholeNumberAboveFifty_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("schaal");
        QTest::newRow("1:100") << "100" << "" << 100;
        QTest::newRow("51") << " 51" << "" << 51;
        QTest::newRow("50") << "50" << "Vul een gehele waarde > 50 " << 0;
        QTest::newRow("empty") << "" << "Vul een gehele waarde > 50 " << 0;
        QTest::newRow("decimal") << "100.5" << "Vul een gehele waarde in" << 0;
        QTest::newRow("text") << "1:100" << "Vul een gehele waarde in" << 0;
    }

    void theScaleIsAWholeNumberAboveFifty() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, schaal);
        test::RecordingUi ui;
        Tbitmapfrm dialog(ui);
        QCOMPARE(dialog.edschaal()->text(), QString("100"));
        dialog.cbOmkeren()->setChecked(true);
        bool stillOpen = false;
        const std::optional<PdfSchaal> antwoord = okWith(dialog, text, stillOpen);
        QCOMPARE(stillOpen, schaal == 0);
        QCOMPARE(antwoord.has_value(), schaal != 0);
        if (antwoord) {
            QCOMPARE(antwoord->pdfschaal, schaal);
            QVERIFY(antwoord->omkerenpaginas);
            QVERIFY(ui.messages.empty());
        } else {
            QCOMPARE(ui.messages, std::vector<std::string>{message.toStdString()});
        }
    }

    // The menu item refuses an unsaved project, and in a saved one puts the image under the model.
    void theMenuItemImportsIntoASavedProject() {
        QTemporaryDir dir;
        MainWindow w(dir.path().toStdString(), (dir.path() + "/user").toStdString());
        auto choices = std::make_unique<Choices>();
        Choices& answers = *choices;
        w.setImportDialogs(std::move(choices));
        QImage plan(300, 200, QImage::Format_RGB32);
        plan.fill(Qt::white);
        QVERIFY(plan.save(dir.filePath("plan.png")));
        answers.file = dir.filePath("plan.png").toStdString();

        test::ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);
        QAction* import = w.action("importbitmap");
        QVERIFY(import->isEnabled());
        import->trigger();
        QCOMPARE(boxes.texts, QStringList{"Sla het model eerst op, voordat u een bitmap opent"});
        QCOMPARE(w.model().nrfiguren, 0);

        w.model().savebestand = dir.filePath("gebouw.zbr").toStdString();
        w.model().savepath = dir.path().toStdString() + "/";
        import->trigger();
        QCOMPARE(w.model().nrfiguren, 1);
        QVERIFY(w.model().figuren.at(1).w > 0);
        QCOMPARE(w.model().figuren.at(1).x, -250.0);
        QVERIFY(w.model().show_bitmaps);
    }

    void stopEndsAPdfImportBetweenPages_data() {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Stop pressed") << false;
        // Closing the window while it imports stops the import as it stops a calculation, and the
        // window stays open so that nothing of the project is lost.
        QTest::newRow("window closed") << true;
    }

    // The calculation's "Stop" shows while the pages are imported; pressed while the third page is
    // announced, it leaves the two pages imported before it as whole plans and nothing of the others.
    void stopEndsAPdfImportBetweenPages() {
        QFETCH(bool, byClosing);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("elders"));
        const QString pdf = dir.filePath("elders/plan.pdf");
        write_pdf(pdf, 4);
        Choices* choices = nullptr;
        const std::unique_ptr<MainWindow> w = windowIn(dir, choices);
        choices->file = pdf.toStdString();
        QPushButton* stop = w->calculationPanel().btn_stop;
        QVERIFY(stop->isHidden());
        bool shown = false;
        bool closed = false;
        QObject::connect(w->calculationPanel().ed_progress, &QLineEdit::textChanged, [&](const QString& text) {
            if (text != "Renderen (3s per Mb) pag: 3")
                return;
            shown = !stop->isHidden() && stop->isEnabled();
            if (byClosing)
                closed = w->close();
            else
                stop->click();
        });
        w->action("importbitmap")->trigger();

        QVERIFY(shown);
        QVERIFY(!closed);
        QCOMPARE(w->model().nrfiguren, 2);
        for (int i = 1; i <= 4; ++i) {
            const QString page = dir.filePath(QString("plan_p%1.jpg").arg(i));
            QCOMPARE(QFile::exists(page), i <= 2);
            if (i <= 2)
                QCOMPARE(w->model().figuren.at(i).naam, page.toStdString());
        }
        // The window is itself again: Stop hidden, the drawing and the calculation free.
        QVERIFY(stop->isHidden());
        QVERIFY(!w->model().busy());
        QVERIFY(w->calculationPanel().all_btn_all->isEnabled());
        QVERIFY(w->model().show_bitmaps);
    }

    // A page that fails with an error half-way through the import: the error is reported, the plan
    // placed before it stays, and the window is itself again: idle, drawing on its own layer, and
    // saveable. While the import ran it was busy with the import, not with a calculation.
    void anImportThatFailsHalfWayLeavesTheWindowIdleAndSaveable() {
        QTemporaryDir dir;
        Choices* choices = nullptr;
        auto pages = std::make_unique<DamagedPages>();
        pages->throwing = {2};
        const std::unique_ptr<MainWindow> w = windowImportingPdf(dir, std::move(pages), choices);
        w->show();
        w->model().Opties_3d.LockPlattegronden = true;
        bool importing = false;
        bool calculating = true;
        QObject::connect(w->calculationPanel().ed_progress, &QLineEdit::textChanged, [&](const QString& text) {
            if (text != "Renderen (3s per Mb) pag: 1")
                return;
            importing = w->model().busy();
            calculating = w->model().busycalc;
            w->action("importbitmap")->trigger(); // no second import inside the first
        });

        test::ModalAnswerer boxes;
        w->action("importbitmap")->trigger();
        QCOMPARE(boxes.texts, QStringList{"Import afgebroken door een fout: pagina 2 is beschadigd"});
        QVERIFY(importing);
        QVERIFY(!calculating);
        QCOMPARE(choices->asked, 1);
        QCOMPARE(w->model().nrfiguren, 1);
        QCOMPARE(w->model().figuren.at(1).naam, dir.filePath("plan_p1.jpg").toStdString());
        QVERIFY_WINDOW_SOUND(*w);

        const CalculationPanel& panel = w->calculationPanel();
        QVERIFY(!w->model().busy());
        QVERIFY(panel.btn_stop->isHidden());
        for (QWidget* control : std::initializer_list<QWidget*>{w->drawPanel(), w->toolBar(), w->pages().PageControl1,
                                                                panel.all_btn_all, panel.een_btn_all, panel.TrackBar1})
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(panel.ed_progress->text().isEmpty());
        const DrawState& state = w->drawState();
        QCOMPARE(lcPropGetHandle(state.hLcDrw, LC_PROP_DRW_LAYER),
                 lcDrwGetObjectByName(state.hLcDrw, LC_OBJ_LAYER, "tekenen"));

        w->action("opslaan1Click")->trigger();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(!w->model().tosave);
        Model saved;
        saved.init(dir.path().toStdString(), dir.filePath("user").toStdString());
        test::RecordingUi ui;
        ProjectData data;
        QVERIFY(read_inputfile(saved, ui, w->model().savebestand, data));
        QCOMPARE(saved.nrfiguren, 1);
        QVERIFY(saved.figuren.at(1).h > 0);
    }

    // Every page of a PDF that cannot be rendered is reported, all of them in one box.
    void thePagesThatCannotBeRenderedShareOneBox() {
        QTemporaryDir dir;
        Choices* choices = nullptr;
        auto pages = std::make_unique<DamagedPages>();
        pages->failing = {1, 3};
        const std::unique_ptr<MainWindow> w = windowImportingPdf(dir, std::move(pages), choices);
        test::ModalAnswerer boxes;
        w->action("importbitmap")->trigger();
        QCOMPARE(boxes.texts, QStringList{"Pagina 1 van plan.pdf kon niet worden omgezet naar een figuur\n"
                                          "Pagina 3 van plan.pdf kon niet worden omgezet naar een figuur"});
        QCOMPARE(boxes.messageLists, 1);
        QCOMPARE(w->model().nrfiguren, 1);
    }

    void anImageTooLargeToDecodeIsRefusedWithItsName() {
        QTemporaryDir dir;
        Choices* choices = nullptr;
        const std::unique_ptr<MainWindow> w = windowIn(dir, choices);
        QVERIFY(QDir(dir.path()).mkdir("elders"));
        choices->file = dir.filePath("elders/scan.jpg").toStdString();
        QVERIFY(test::write_oversized_jpeg(*choices->file, 60000, 50000));
        test::ModalAnswerer boxes;
        w->action("importbitmap")->trigger();
        QCOMPARE(boxes.texts, QStringList{QString("Figuur te groot om te openen (60000 x 50000 beeldpunten, >%1 Mb): scan.jpg")
                                              .arg(QImageReader::allocationLimit())});
        QCOMPARE(w->model().nrfiguren, 0);
        QVERIFY(!QFile::exists(dir.filePath("scan.jpg")));
    }
};

} // namespace zob

QTEST_MAIN(zob::FloorPlanImportWindowTest)
#include "floor_plan_import_window_test.moc"
