// The window as a newcomer meets it: nothing of an old model's results left on screen, the overwrite
// question, the layout on small screens, the issues list, the about box, Dutch dialogs, the manual,
// the tool bar's pictures and the keyboard after a calculation.

#include "cad/canvas_widget.h"
#include "desktop_recorder.h"
#include "mainwindow/about_box.h"
#include "mainwindow/command_map.h"
#include "mainwindow/main_window.h"
#include "mainwindow/qt_translation.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace zob;
using zob::test::ModalAnswerer;
using zob::test::DesktopRecorder;
using zob::test::FakeDialogs;

// The tests share one temporary folder for as long as this object lives, so the user data under
// "user" and the files one test writes are still there for the next. Windows are not shared: a
// test that needs one makes it through makeWindow or computedWindow.
class NewcomerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    const std::string smallOffice = std::string(ZOB_TEST_DATA) + "/small_office.zbr";

    // The window takes ownership of the fake dialogs, so the raw pointer handed back through the
    // first argument is good only while that window lives. An empty programDir stands for the
    // temporary folder; a test that needs the real program folder names it.
    std::unique_ptr<MainWindow> makeWindow(FakeDialogs** dialogs = nullptr,
                                           std::string programDir = {}) {
        auto fake = std::make_unique<FakeDialogs>();
        if (dialogs)
            *dialogs = fake.get();
        return std::make_unique<MainWindow>(programDir.empty() ? dir.path().toStdString() : programDir,
                                            (dir.path() + "/user").toStdString(), std::string{}, std::move(fake));
    }

    // A window showing the small office computed, with the fire in Kantine at its last step.
    std::unique_ptr<MainWindow> computedWindow(FakeDialogs** dialogs) {
        // Here the caller's pointer is not optional: it is dereferenced below to choose the file
        // to open.
        auto w = makeWindow(dialogs);
        w->show();
        (*dialogs)->openChoice = smallOffice;
        w->OpenClick();
        w->calculationPanel().all_btn_all->click();
        const CalculationPanel& c = w->calculationPanel();
        // Index 2 is the third entry of the list. The slider is moved after the change of fire has
        // been handled, so its maximum is read for the chosen fire and not for an earlier one.
        c.combo_brand->setCurrentIndex(2);
        w->combo_brandChange();
        c.TrackBar1->setValue(c.TrackBar1->maximum());
        return w;
    }

    // The lookup goes by object name, and its result is used unchecked: renaming Memo1 in the
    // window breaks the tests here.
    static QString memo(MainWindow& w) { return w.findChild<QPlainTextEdit*>("Memo1")->toPlainText(); }

    // QVERIFY and QCOMPARE return from the function they stand in. A failure here is recorded, but
    // the calling test goes on with its next line.
    static void verifyNoResultsShown(MainWindow& w, const Calculation& calc) {
        const CalculationPanel& c = w.calculationPanel();
        QCOMPARE(c.combo_brand->count(), 0);
        QCOMPARE(c.TrackBar1->maximum(), 0);
        QCOMPARE(c.TrackBar1->value(), 0);
        QCOMPARE(c.lblTijd->text(), QString("00'00"));
        QVERIFY(c.ed_progress->text().isEmpty());
        QCOMPARE(c.progressbar1->value(), 0);
        QCOMPARE(w.model().brand_Gindex, 0);
        QVERIFY(calc.B0str.empty() && calc.B20str.empty() && calc.B60str.empty());
        QCOMPARE(calc.nrB60buren, 0);
    }

private slots:
    // Three ways to lose a model are tried, each on a freshly computed window: a new project,
    // opening a file again and a file that cannot be read. The results must go in each case, while
    // the label lbl_uptodate differs: hidden after a new project, shown after a reopened one.
    void nieuwOpenAndAFailedLoadForgetTheResults() {
        FakeDialogs* dialogs = nullptr;
        auto w = computedWindow(&dialogs);
        // Without these two checks the test would also pass if the calculation had left no results
        // to forget.
        QVERIFY(w->model().brand_Gindex > 0);
        QVERIFY(!w->calculation().B60str.empty());

        w->nieuwClick();
        verifyNoResultsShown(*w, w->calculation());
        QVERIFY(w->calculationPanel().lbl_uptodate->isHidden());
        QVERIFY(memo(*w).contains(QRegularExpression("Aantal gebieden  : \\s*0")));

        // The new window is built before the assignment destroys the old one, and by then dialogs
        // already points at the new window's fake. A pointer kept from the first window would
        // dangle here.
        w = computedWindow(&dialogs);
        // The fake still holds the small office as its choice, so this opens the same file over
        // its own computed results. The memo must count its 3 areas again, but report the results
        // as not up to date.
        w->OpenClick();
        verifyNoResultsShown(*w, w->calculation());
        QVERIFY(!w->calculationPanel().lbl_uptodate->isHidden());
        QVERIFY(memo(*w).contains(QRegularExpression("Aantal gebieden  : \\s*3")));
        QVERIFY(memo(*w).contains("Resultaten niet actueel"));

        w = computedWindow(&dialogs);
        const QString broken = dir.path() + "/kapot.zbr";
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("dit is geen project\r\n");
        file.close();
        dialogs->openChoice = broken.toStdString();
        {
            // A message box blocks the call that shows it, so the answers are set before the
            // opening starts. Three are prepared, and how many get used is not checked. The block
            // ends the answerer before the results are examined.
            ModalAnswerer boxes;
            for (int i = 0; i < 3; ++i)
                boxes.answer(QMessageBox::Ok);
            w->OpenClick();
        }
        verifyNoResultsShown(*w, w->calculation());
        QVERIFY(memo(*w).contains(QRegularExpression("Aantal gebieden  : \\s*0")));
    }

    void overwriteQuestionOffersYesAndCancel() {
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        const QString target = dir.path() + "/bestaat.zbr";
        // Opening for writing creates the file with no content, and the temporary QFile closes it
        // at the end of the statement. The size of 0 serves again below as proof that Cancel wrote
        // nothing.
        QFile(target).open(QIODevice::WriteOnly);
        dialogs->saveChoice = target.toStdString();
        QMessageBox::StandardButtons offered;
        // The save below does not return while its question is open, so the timer has to be
        // started first; it fires inside the box's own event loop. A failed check in the lambda
        // leaves the lambda, not the test.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->text(), QString("Bestand overschrijven ?"));
            // The offered buttons are copied before the click, because the click closes the box
            // and the comparison comes after the save has returned.
            offered = box->standardButtons();
            box->button(QMessageBox::Cancel)->click();
        });
        w->opslaanals1Click();
        QCOMPARE(offered, QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(QFileInfo(target).size(), 0);
    }

    void sidePanelNeverOverlapsAtCommonScreenSizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    // The window is laid out at the row's size with the issues page in front. Then the parts of
    // the side panel are checked against each other, and after that the labels page by page.
    void sidePanelNeverOverlapsAtCommonScreenSizes() {
        QFETCH(QSize, size);
        FakeDialogs* dialogs = nullptr;
        auto w = computedWindow(&dialogs);
        w->pages().PageControl1->setCurrentWidget(w->pages().issues.panel_fout);
        w->resize(size);
        // Resizing only asks for a new layout; the events must be handled before sizes and
        // positions can be trusted. A minimum size larger than the row's would show up in the
        // comparison that follows.
        QApplication::processEvents();
        QCOMPARE(w->size(), size); // nothing forces the window beyond the screen

        QWidget* content = w->findChild<QWidget*>("gegevensinhoud");
        // The list must run from top to bottom, since each part is compared with the next one
        // only: four parts give three pairs. The page control comes first, hence the prepend.
        QList<QRect> parts;
        for (const char* name : {"panel_rekenen", "Panel6", "debugpanel"})
            parts << content->findChild<QWidget*>(name)->geometry();
        parts.prepend(w->pages().PageControl1->geometry());
        // QRect's bottom is top + height - 1, so parts that just touch pass: one at 0 with height
        // 100 has its bottom at 99, and the next may start at 100.
        for (int i = 0; i + 1 < parts.size(); ++i)
            QVERIFY2(parts[i].bottom() < parts[i + 1].top(), qPrintable(QString("part %1 overlaps the next").arg(i)));
        // No caption of any page is cut off ("Beschikbaarheid route s" on the area page was).
        QTabWidget* tabs = w->pages().PageControl1;
        // Each page is brought to the front and laid out before its labels are measured. Hidden
        // labels are passed over, and so are labels that wrap, as those may be narrower than their
        // text on one line.
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            for (QLabel* label : tabs->widget(page)->findChildren<QLabel*>())
                if (label->isVisibleTo(tabs) && !label->wordWrap())
                    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
        // The loop ends on the last page; going back puts the issues page in the saved picture.
        tabs->setCurrentWidget(w->pages().issues.panel_fout);

        // The pictures to look at, in the build folder.
        w->grab().save(QString("window_%1x%2.png").arg(size.width()).arg(size.height()));
    }

    void issuesListShowsWholeLinesAndStartsLeft() {
        auto w = makeWindow();
        w->show();
        w->resize(1280, 720);
        w->pages().PageControl1->setCurrentWidget(w->pages().issues.panel_fout);
        QListWidget* list = w->pages().issues.foutlist;
        const std::string longLine(200, 'x');
        w->showIssueLines({"1:  " + longLine});
        QApplication::processEvents();
        // The list is first scrolled fully to the right. The value above 0 proves that 200
        // characters do not fit, so the 0 after the second call can only come from the list being
        // filled anew.
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        QVERIFY(list->horizontalScrollBar()->value() > 0);
        w->showIssueLines({"1:  kort", "2:  " + longLine});
        QCOMPARE(list->horizontalScrollBar()->value(), 0);
        QCOMPARE(list->item(1)->toolTip(), QString::fromStdString("2:  " + longLine));
    }

    void aboutBoxShowsEveryText() {
        Taboutje about("X3.6a", "");
        about.show();
        QApplication::processEvents();
        for (QLabel* label : {about.Label1(), about.Label5()}) {
            QVERIFY(!label->text().isEmpty());
            QVERIFY(label->geometry().top() >= 0);
            QVERIFY(label->geometry().bottom() < about.height());
            // A wrapped text grows taller as its label gets narrower, so the height is held
            // against what the text needs at the label's actual width.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        }
        about.close();
    }

    void standardDialogsSpeakDutch() {
        QVERIFY(install_qt_dutch(*QCoreApplication::instance()));
        QMessageBox box(QMessageBox::Question, "Zobrelin", "Bestand overschrijven ?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The ampersand that marks a button's shortcut letter is taken out, so the test fixes the
        // word and not the choice of letter.
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString("Ja"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString("Nee"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QString("Annuleren"));
    }

    // First the file itself is checked, by its PDF signature and a size above 10000 bytes, so that
    // an empty or wrong file fails. Then both ways to open it are tried.
    void manualLiesNextToTheProgramAndF1OpensIt() {
        const QString manual = QString(ZOB_PROGRAM_DIR) + "/helpfileZobrelin.pdf";
        QFile pdf(manual);
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(manual));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 10000);

        DesktopRecorder desktop;
        // The handler replaces the desktop for file addresses in the whole process, so it is taken
        // away again before the recorder goes out of scope. F1 and the menu command must each
        // leave one entry, in that order.
        QDesktopServices::setUrlHandler("file", &desktop, "open");
        auto w = makeWindow(nullptr, ZOB_PROGRAM_DIR);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w->drawPanel(), Qt::Key_F1);
        w->action("helpClick")->trigger();
        QDesktopServices::unsetUrlHandler("file");
        const QUrl expected = QUrl::fromLocalFile(QDir::cleanPath(manual));
        QCOMPARE(desktop.opened, QList<QUrl>({expected, expected}));
    }

    // The buttons are walked in step with tool_commands(), so their order on the bar counts too.
    // The pictures are compared as PNG bytes in a set: two alike would leave 12 instead of 13.
    void toolBarButtonsCarryTellingPictures() {
        auto w = makeWindow();
        const QList<QAction*> buttons = w->toolBar()->actions();
        QCOMPARE(buttons.size(), 13);
        QSet<QByteArray> pictures;
        int i = 0;
        for (const ToolCommand& t : tool_commands()) {
            QAction* a = buttons[i++];
            QCOMPARE(a->text(), QString(t.caption));
            QCOMPARE(a->toolTip(), QString(t.hint));
            QVERIFY2(!a->icon().isNull(), t.command);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            a->icon().pixmap(24, 24).toImage().save(&buffer, "PNG");
            pictures << bytes;
        }
        QCOMPARE(pictures.size(), 13); // polygon and rectangle look different, as every other pair
    }

    void afterACalculationTheKeysGoToTheDrawingAndMenusAnswerEverywhere() {
        FakeDialogs* dialogs = nullptr;
        auto w = makeWindow(&dialogs);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        dialogs->openChoice = smallOffice;
        w->OpenClick();
        // The button gets the keyboard first, so that finding it on the canvas afterwards is the
        // work of the calculation.
        w->calculationPanel().all_btn_all->setFocus();
        w->calculationPanel().all_btn_all->click();
        // Only the canvas handles the drawing's keys.
        QWidget* canvas = w->drawPanel()->findChild<cad::CanvasWidget*>();
        QWidget* focus = QApplication::focusWidget();
        QCOMPARE(focus, canvas);

        // Ctrl+S saves whatever holds the keyboard: here, a model without file name asks for one (and
        // the test's fixture is never written).
        w->model().savebestand.clear();
        // Each widget in turn takes the focus and gets Ctrl+S, and the count must rise by exactly
        // one each time: a shortcut handled twice fails just as one that is not handled.
        int asked = dialogs->saveAsked;
        for (QWidget* target : std::initializer_list<QWidget*>{
                 w->drawPanel(), canvas, w->pages().issues.foutlist, w->pages().project.ed_project, w->statusLine()}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(dialogs->saveAsked, ++asked);
        }
    }
};

// Runs the private slots in the order they are declared; a slot whose name ends in _data supplies
// the rows for the slot it is named after.
QTEST_MAIN(NewcomerTest)
#include "newcomer_test.moc"
