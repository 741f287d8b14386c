#include "mainwindow/main_window.h"
#include "mainwindow/scale_dialog.h"
#include "mainwindow/window_test_support.h"
#include "support/recording_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace zob {

namespace {

// The import's questions answered beforehand.
class Choices : public ImportDialogs {
public:
    std::optional<std::string> file;
    std::optional<std::string> chooseFile() override { return file; }
    std::optional<PdfSchaal> askScale() override { return PdfSchaal{}; }
};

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

        test::BoxAnswerer boxes;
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
};

} // namespace zob

QTEST_MAIN(zob::FloorPlanImportWindowTest)
#include "floor_plan_import_window_test.moc"
