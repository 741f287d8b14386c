/*
 * Drives the text prompt and the about window through their real widgets and checks what comes
 * back. The prompt tests queue the user's reaction first and then call ask, because the checks
 * straight after ask need the reaction to have run inside it. Text and repeat flag go in and out
 * by reference, while the combo box of the same prompt object keeps the history from one ask to
 * the next.
 */
#include "mainwindow/about_box.h"
#include "mainwindow/label_prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zob {

class LabelPromptTest : public QObject {
    Q_OBJECT

private:
    // Answers the prompt once it is shown: types text (unless null) and presses the named button, or
    // closes the window when button is null.
    static void answer(Tvraag_tekst& prompt, const char* text, const char* button) {
        // A zero timer fires once events are processed, so this has to be queued before ask. With
        // the prompt as context object, the call is dropped if the prompt is destroyed first.
        QTimer::singleShot(0, &prompt, [&prompt, text, button] {
            if (text != nullptr)
                prompt.combo_tekst()->setEditText(text);
            if (button != nullptr)
                prompt.findChild<QPushButton*>(button)->click();
            else
                prompt.close();
        });
    }

private slots:
    void okTakesTheTextAndKeepsEveryEntryInTheHistory() {
        Tvraag_tekst prompt;
        std::string tekst = "oud";
        bool herhaal = false;
        // "Hal" comes twice and the empty text last: three answers give three entries, so neither
        // a duplicate nor an empty text is filtered out.
        for (const char* text : {"Hal", "Hal", ""}) {
            answer(prompt, text, "Button1");
            prompt.ask(tekst, herhaal);
            QCOMPARE(tekst, std::string(text));
            QVERIFY(herhaal);
        }
        QCOMPARE(prompt.combo_tekst()->count(), 3);
        QCOMPARE(prompt.combo_tekst()->itemText(1), QString("Hal"));
        QCOMPARE(prompt.combo_tekst()->itemText(2), QString(""));
    }

    void cancelEmptiesTheTextAndClosingLeavesItAlone() {
        Tvraag_tekst prompt;
        std::string tekst = "Hal";
        bool herhaal = true;
        // With the box unticked, a flag that still reads true shows that neither way out copied
        // the check box.
        prompt.cb_herhaalfontsize()->setChecked(false);
        answer(prompt, "Trap", nullptr);
        prompt.ask(tekst, herhaal);
        QCOMPARE(tekst, std::string("Hal"));
        QVERIFY(herhaal);
        answer(prompt, "Trap", "Button2");
        prompt.ask(tekst, herhaal);
        QCOMPARE(tekst, std::string());
        QVERIFY(herhaal);
        QCOMPARE(prompt.combo_tekst()->count(), 0);
    }

    void enterIsOk() {
        Tvraag_tekst prompt;
        std::string tekst;
        bool herhaal = false;
        QTimer::singleShot(0, &prompt, [&prompt] {
            prompt.combo_tekst()->setEditText("Gang");
            // The key goes to the combo box, not to a button, so it tests the path of a user who
            // types and presses Return.
            QTest::keyClick(prompt.combo_tekst(), Qt::Key_Return);
        });
        prompt.ask(tekst, herhaal);
        QCOMPARE(tekst, std::string("Gang"));
        QCOMPARE(prompt.combo_tekst()->count(), 1);
    }

    void aboutBoxShowsTitleAndVersionAndClosesOnAKey() {
        Taboutje about("X3.6a", "");
        about.show();
        QCOMPARE(about.windowTitle(), QString("About"));
        QCOMPARE(about.Label1()->text(), QString("Rirezuzuzu Rizuza- zo derovidududazavadeze dadovurizaze"));
        QCOMPARE(about.Label5()->text(), QString("versie : X3.6a"));
        QCOMPARE(about.Button1()->text(), QString("Youtube instructievideo's (klik hier)"));
        QVERIFY(!about.Button1()->isEnabled()); // no address set
        QTest::keyClick(&about, Qt::Key_A);
        QVERIFY(!about.isVisible());
        // Closing only hid the window, so the same object is shown again for the mouse click.
        about.show();
        QTest::mouseClick(about.Label5(), Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }
};

} // namespace zob

QTEST_MAIN(zob::LabelPromptTest)
#include "label_prompt_test.moc"
