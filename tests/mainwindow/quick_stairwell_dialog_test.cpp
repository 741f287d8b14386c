/*
 * Drives the dialog that asks for the values of a generated stairwell block, first on its own and
 * then through the main window. A zero-delay timer is queued before the call that opens the
 * dialog, because that call returns only once the dialog is closed; the timer's lambda then fills
 * fields and clicks buttons from inside it. The cases on the dialog alone pass a Model to ask and
 * read its auto_ members, with RecordingUi catching the messages. The window cases trigger an
 * action instead and count the areas and connections that were generated.
 */
#include "mainwindow/quick_stairwell_dialog.h"

#include "mainwindow/main_window.h"
#include "window_test_support.h"

#include "model/model.h"
#include "support/recording_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QAction>
#include <QPushButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace zob {

class QuickStairwellDialogTest : public QObject {
    Q_OBJECT

private:
    // Shows the dialog, sets the field to text (none when field is null), presses OK and, when the
    // dialog is still open after that, Cancel. Returns what ask returned; stillOpen tells whether OK
    // left the dialog open.
    static bool okWith(Tautotrapform& dialog, Model& model, const char* field, const char* text,
                       bool& stillOpen) {
        // Queued before ask, since nothing after ask runs until the dialog is closed. The lambda
        // may hold stillOpen by reference, and the two bare pointers, because okWith is still
        // waiting in ask when it runs.
        QTimer::singleShot(0, &dialog, [&dialog, field, text, &stillOpen] {
            if (field != nullptr)
                dialog.field(field)->setText(text);
            dialog.findChild<QPushButton*>("Button1")->click();
            // click() runs the button's handler before it returns, so an accepted dialog is
            // already hidden here and a refused one is still visible.
            stillOpen = dialog.isVisible();
            // A refused dialog has to be closed by hand, otherwise ask would not return and the
            // test would hang. It also makes ask return false, which the refusal cases rely on.
            if (stillOpen)
                dialog.findChild<QPushButton*>("Button2")->click();
        });
        return dialog.ask(model);
    }

private slots:
    void okOnTheDefaultsStoresTheStandardBlock() {
        test::RecordingUi ui;
        Tautotrapform dialog(ui);
        Model model;
        bool stillOpen = false;
        QVERIFY(okWith(dialog, model, nullptr, nullptr, stillOpen));
        QVERIFY(!stillOpen);
        QVERIFY(ui.messages.empty());
        QCOMPARE(model.auto_bouwlagen, 5);
        QCOMPARE(model.auto_nrtrappzone, 1);
        QCOMPARE(model.auto_trap.ToppBovenbordes, 2.5);
        QCOMPARE(model.auto_trap.ToppTussenbordes, 2.5);
        QCOMPARE(model.auto_trap.Tbreed, 1.2);
        QCOMPARE(model.auto_trap.Tbreed_corr, 1.2);
        QCOMPARE(model.auto_trap.Treden, 20);
        QCOMPARE(model.auto_tverbinding.breedheen, 1.2);
        QCOMPARE(model.auto_tverbinding.breedterug, 1.2);
        QCOMPARE(model.auto_tverbinding.brandwh, std::string("B30"));
        QCOMPARE(model.auto_fasering, false);
        QCOMPARE(model.auto_gebied.oppervlakte, 100.0);
        QCOMPARE(model.auto_gebied.personen, 75);
        QCOMPARE(model.auto_sluisaanwezig, true);
        QCOMPARE(model.auto_sluis.oppervlakte, 8.0);
        QCOMPARE(model.auto_sverbinding.breedheen, 1.2);
        QCOMPARE(model.auto_sverbinding.brandwh, std::string("B20"));
        QCOMPARE(dialog.windowTitle(), QString("Trap automatisch genereren"));
        // The dialog keeps what was typed for the next generation.
        dialog.field("Edit6")->setText("7");
        // The 7 was set while the dialog was closed and okWith gets no field to change, so 7
        // arrives only if opening the dialog again leaves its fields alone; a reset would give 5.
        QVERIFY(okWith(dialog, model, nullptr, nullptr, stillOpen));
        QCOMPARE(model.auto_bouwlagen, 7);
    }

    // The range rows lie just outside the limits: 1 and 101 for 2 to 100 floors, 0 and 21 for 1 to
    // 20 stairwells. The other rows hold text that does not parse, which the message quotes after
    // the field's caption.
    void refusedFieldsKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("one floor") << "Edit6" << "1" << "Toegestaan aantal bouwlagen tussen 2 en 100";
        QTest::newRow("101 floors") << "Edit6" << "101" << "Toegestaan aantal bouwlagen tussen 2 en 100";
        // An empty field gets the range message and not the one about an invalid number.
        QTest::newRow("no floors") << "Edit6" << "" << "Toegestaan aantal bouwlagen tussen 2 en 100";
        QTest::newRow("no stairwell") << "Edit9" << "0" << "Toegestaan aantal trappen per gebied tussen 1 en 20";
        QTest::newRow("21 stairwells") << "Edit9" << "21"
                                       << "Toegestaan aantal trappen per gebied tussen 1 en 20";
        QTest::newRow("floors no number") << "Edit6" << "vijf" << "Geen geldig getal bij \"Aantal bouwlagen\": vijf";
        // 20.5 is a number, but steps are counted whole, so it gets the same message as text.
        QTest::newRow("steps not whole") << "Edit5" << "20.5" << "Geen geldig getal bij \"Aantal treden []\": 20.5";
        // The comma is not the reason for this refusal, as "1,4" is accepted in the same field;
        // the trailing letter is.
        QTest::newRow("width no number")
            << "Edit4" << "1,2m" << "Geen geldig getal bij \"Breedte trap [m]\": 1,2m";
        QTest::newRow("lock area no number")
            << "Edit7" << "acht" << "Geen geldig getal bij \"Oppervlakte [m2]\": acht";
    }

    void refusedFieldsKeepTheDialogOpen() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        test::RecordingUi ui;
        Tautotrapform dialog(ui);
        Model model;
        // Set to 3 because an accepted dialog would store its default of 1. The other members
        // checked below start at 0, which differs from their defaults of 5 and 75.
        model.auto_nrtrappzone = 3;
        bool stillOpen = false;
        // Named locals keep the bytes alive while the lambda in okWith reads them through plain
        // pointers.
        const QByteArray name = field.toLatin1();
        const QByteArray value = text.toUtf8();
        QVERIFY(!okWith(dialog, model, name.constData(), value.constData(), stillOpen));
        QVERIFY(stillOpen);
        // Comparing the whole list also proves that one refusal gives exactly one message.
        QCOMPARE(ui.messages, std::vector<std::string>{message.toStdString()});
        // Nothing of a refused dialog reaches the model.
        QCOMPARE(model.auto_bouwlagen, 0);
        QCOMPARE(model.auto_nrtrappzone, 3);
        QCOMPARE(model.auto_gebied.personen, 0);
    }

    void aDecimalCommaIsADecimal() {
        test::RecordingUi ui;
        Tautotrapform dialog(ui);
        Model model;
        bool stillOpen = false;
        QVERIFY(okWith(dialog, model, "Edit4", "1,4", stillOpen));
        QCOMPARE(model.auto_trap.Tbreed, 1.4);
    }

    void withoutLockItsDoorKeepsItsValuesAndThePanelHides() {
        test::RecordingUi ui;
        Tautotrapform dialog(ui);
        Model model;
        // Both values differ from the dialog's own defaults for the lock door, 1.2 and B20, so
        // overwriting them would be noticed.
        model.auto_sverbinding.breedheen = 0.9;
        model.auto_sverbinding.brandwh = "B60";
        // isVisible() is true only when the parents are visible too, so the dialog must be shown
        // before the panel can be checked. It is hidden again before ask opens it.
        dialog.show();
        QVERIFY(dialog.Panel1()->isVisible());
        dialog.cb_sluis()->setChecked(false);
        QVERIFY(!dialog.Panel1()->isVisible());
        dialog.hide();
        dialog.field("Edit8")->setText("geen getal"); // not read without a lock
        // The lock's surface is stored even without a lock, so the 6 must arrive although the door
        // width in Edit8 is skipped.
        dialog.field("Edit7")->setText("6");
        bool stillOpen = false;
        QVERIFY(okWith(dialog, model, nullptr, nullptr, stillOpen));
        QCOMPARE(model.auto_sluisaanwezig, false);
        QCOMPARE(model.auto_sluis.oppervlakte, 6.0);
        QCOMPARE(model.auto_sverbinding.breedheen, 0.9);
        QCOMPARE(model.auto_sverbinding.brandwh, std::string("B60"));
    }

    // The menu item and the tool bar button run the generator with the window's one dialog, which keeps
    // its values between generations.
    void menuAndToolBarGenerateBlocks() {
        QTemporaryDir dir;
        MainWindow w(dir.path().toStdString(), (dir.path() + "/user").toStdString());
        // The dialog is made when first used.
        Tautotrapform* dialog = nullptr;
        // The dialog does not exist yet, so the lambda finds it by object name once the action has
        // opened it. The pointer is kept for the second generation.
        QTimer::singleShot(0, &w, [&w, &dialog] {
            dialog = w.findChild<Tautotrapform*>("autotrapform");
            QVERIFY(dialog != nullptr);
            dialog->field("Edit6")->setText("3");
            dialog->findChild<QPushButton*>("Button1")->click();
        });
        w.action("miQuickTrapClick")->trigger();
        QVERIFY(dialog != nullptr);
        // A floor takes one area plus two for each stairwell, so three floors with one stairwell
        // give 3 * (1 + 2 * 1) = 9.
        QCOMPARE(w.model().nrgebieden, 9);
        // The space at the end belongs to the stored name, and the comparison is exact.
        QCOMPARE(w.model().gebieden.at(7).naam, std::string("V1_2 "));
        // Only OK is clicked this time. Edit6 still holds 3, so nine more areas bring the total to
        // 18, and the second block starts at index 10.
        QTimer::singleShot(0, dialog, [dialog] { dialog->findChild<QPushButton*>("Button1")->click(); });
        w.action("btQuickTrapClick")->trigger();
        QCOMPARE(w.findChildren<Tautotrapform*>().size(), 1);
        QCOMPARE(w.model().nrgebieden, 18);
        QCOMPARE(w.model().gebieden.at(10).naam, std::string("BG2"));
        QVERIFY(w.action("toolbutton10")->isEnabled());
    }

    // A negative surface, width, number of steps or persons is refused as the side panel refuses it;
    // a negative number of persons would also be saved into a file that cannot be opened again.
    void negativeValuesAreRefusedInTheWindow_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("persons") << "ed_Gpersonen" << "-5"
                                 << "Het veld \"Aantal personen\" mag niet negatief zijn: \"-5\".";
        // The message repeats the text as it was typed, with its comma, and not the parsed number.
        QTest::newRow("area") << "ed_Goppervlakte" << "-0,5"
                              << "Het veld \"Oppervlakte [m2]\" mag niet negatief zijn: \"-0,5\".";
        QTest::newRow("landing") << "Edit1" << "-2.5"
                                 << "Het veld \"Oppervlakte hoofdbordes  [m2]\" mag niet negatief zijn: \"-2.5\".";
        QTest::newRow("half landing") << "Edit3" << "-1"
                                      << "Het veld \"Oppervlakte tussenbordes [m2]\" mag niet negatief zijn: \"-1\".";
        QTest::newRow("stair width") << "Edit4" << "-1.2"
                                     << "Het veld \"Breedte trap [m]\" mag niet negatief zijn: \"-1.2\".";
        QTest::newRow("steps") << "Edit5" << "-20" << "Het veld \"Aantal treden []\" mag niet negatief zijn: \"-20\".";
        QTest::newRow("door") << "Edit2" << "-1"
                              << "Het veld \"Breedte toegangsdeur [m]\" mag niet negatief zijn: \"-1\".";
        QTest::newRow("lock area") << "Edit7" << "-8" << "Het veld \"Oppervlakte [m2]\" mag niet negatief zijn: \"-8\".";
        QTest::newRow("lock door") << "Edit8" << "-0.9"
                                   << "Het veld \"Breedte toegangsdeur [m]\" mag niet negatief zijn: \"-0.9\".";
    }

    void negativeValuesAreRefusedInTheWindow() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QTemporaryDir dir;
        MainWindow w(dir.path().toStdString(), (dir.path() + "/user").toStdString());
        test::ModalAnswerer boxes;
        bool stillOpen = false;
        QTimer::singleShot(0, &w, [&w, &field, &text, &stillOpen] {
            auto* dialog = w.findChild<Tautotrapform*>("autotrapform");
            QVERIFY(dialog != nullptr);
            // Twenty stairwells is the highest number allowed, so the single refusal comes from
            // the negative field alone.
            dialog->field("Edit9")->setText("20");
            dialog->field(field.toLatin1().constData())->setText(text);
            dialog->findChild<QPushButton*>("Button1")->click();
            stillOpen = dialog->isVisible();
            if (stillOpen)
                dialog->findChild<QPushButton*>("Button2")->click();
        });
        w.action("btQuickTrapClick")->trigger();
        QVERIFY(stillOpen);
        // One box with exactly this text: the check stops at the field that is wrong and reports
        // nothing else.
        QCOMPARE(boxes.texts, QStringList{message});
        QCOMPARE(w.model().nrgebieden, 0);
        QCOMPARE(w.model().nrverbindingen, 0);
    }

    // The smallest values the dialog takes make a block that is saved and opened again unchanged.
    void aBlockOfTheSmallestValuesIsSavedAndOpenedAgain() {
        QTemporaryDir dir;
        auto dialogs = std::make_unique<test::FakeDialogs>();
        // Taken before the pointer is moved into the window. The object itself stays where it is,
        // so the reference is valid as long as the window lives.
        test::FakeDialogs& files = *dialogs;
        MainWindow w(dir.path().toStdString(), (dir.path() + "/user").toStdString(), {}, std::move(dialogs));
        QTimer::singleShot(0, &w, [&w] {
            auto* dialog = w.findChild<Tautotrapform*>("autotrapform");
            QVERIFY(dialog != nullptr);
            dialog->field("Edit9")->setText("20");
            // The number of floors is not in this list because zero is refused there; it keeps its
            // default of 5.
            for (const char* name : {"ed_Gpersonen", "ed_Goppervlakte", "Edit1", "Edit3", "Edit4", "Edit5", "Edit2",
                                     "Edit7", "Edit8"})
                dialog->field(name)->setText("0");
            dialog->findChild<QPushButton*>("Button1")->click();
        });
        w.action("btQuickTrapClick")->trigger();
        const Model& m = w.model();
        // Five floors of 1 + 2 * 20 = 41 areas make 205. The number of connections is only
        // remembered, to be compared after reopening.
        QCOMPARE(m.nrgebieden, 5 * (1 + 2 * 20));
        const int verbindingen = m.nrverbindingen;

        files.saveChoice = (dir.path() + "/sneltrap.zbr").toStdString();
        w.opslaan1Click();
        // With the changes saved, OpenClick has no reason to ask whether to save them first, so
        // any box below would come from reading the file.
        QVERIFY(!w.model().tosave);
        files.openChoice = files.saveChoice;
        // Made after saving, so that it collects only what opening the file reports; m refers to
        // the window's own model and shows the reopened data.
        test::ModalAnswerer boxes;
        w.OpenClick();
        QCOMPARE(boxes.texts, QStringList{});
        QCOMPARE(m.nrgebieden, 5 * (1 + 2 * 20));
        QCOMPARE(m.nrverbindingen, verbindingen);
        QCOMPARE(m.gebieden[1].personen, 0);
        QCOMPARE(m.gebieden[1].naam.substr(0, 2), std::string("BG"));
    }

    void cancelStoresNothing() {
        test::RecordingUi ui;
        Tautotrapform dialog(ui);
        Model model;
        // OK on the same untouched fields would store 5 floors and a lock, so 0 and false show
        // that Cancel copied nothing.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.findChild<QPushButton*>("Button2")->click(); });
        QVERIFY(!dialog.ask(model));
        QCOMPARE(model.auto_bouwlagen, 0);
        QCOMPARE(model.auto_sluisaanwezig, false);
    }
};

} // namespace zob

// Creates the application object and runs the private slots in order. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(zob::QuickStairwellDialogTest)
#include "quick_stairwell_dialog_test.moc"
