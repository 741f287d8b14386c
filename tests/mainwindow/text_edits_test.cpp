/*
 * Puts text into edits of the main window the way a user does, with keys, mouse and clipboard, and
 * checks what the edits, their undo and the model hold afterwards. One group of tests works on an
 * empty window, one on a lone LimitedLineEdit, and one on a window with the example building. The
 * last group goes through selectFor, which stores a text in a record and then selects its object,
 * and showPageOf, which brings the field into view. The clipboard is shared by the whole process,
 * so a test that pastes fills or empties it first.
 */
#include "cad/lc_api.h"
#include "mainwindow/main_window.h"
#include "mainwindow/side_pages.h"
#include "mainwindow/text_edits.h"
#include "window_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace zob;

// An empty X clipboard hands out data without any format; the Qt shipped here crashes when that
// reaches a text edit.
class TextEditsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // The window gets its paths inside the temporary directory, which lives as long as the test
    // object, so whatever one test leaves there is still present for the next. The fake dialogs
    // stand in for real ones, which would wait for a user.
    std::unique_ptr<MainWindow> makeWindow() {
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              std::string(), std::make_unique<test::FakeDialogs>());
        w->show();
        // Only a warning, because QVERIFY contains a plain return and does not compile in a
        // function that returns a value.
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("the window was not exposed");
        return w;
    }

    static void emptyClipboard() {
        // The clipboard takes ownership of the mime data, so nothing deletes it here. The checks
        // that follow prove that the platform really reports no formats; when one fails, only this
        // helper returns and the calling test runs on.
        QApplication::clipboard()->setMimeData(new QMimeData);
        QVERIFY(QApplication::clipboard()->mimeData() != nullptr);
        QVERIFY(QApplication::clipboard()->mimeData()->formats().isEmpty());
    }

    // Every way a text reaches an edit from the clipboard: the paste key and the middle button.
    static void paste(QWidget* edit) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QWidget* area = edit;
        // A scroll area such as QPlainTextEdit receives its mouse events through its viewport, so
        // the click has to go there; a QLineEdit takes it itself.
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(edit))
            area = scroll->viewport();
        QTest::mouseClick(area, Qt::MiddleButton, {}, QPoint(5, 5));
    }

    // The example building, in a window active so that the user's keys reach it.
    std::unique_ptr<MainWindow> openExample() {
        // The file choice is set before the move, since the window owns the fake afterwards. The
        // path is joined to ZOB_TEST_DATA by the compiler, so that macro must be a string literal.
        auto fake = std::make_unique<test::FakeDialogs>();
        fake->openChoice = ZOB_TEST_DATA "/../../examples/kantoorgebouw.zbr";
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              std::string(), std::move(fake));
        w->show();
        w->OpenClick();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the window did not become active");
        return w;
    }

    // Selects the first object whose page holds the field, with the stored text put in its record; the
    // project page's fields get it as an open puts it in.
    static QLineEdit* selectFor(MainWindow& w, const QString& field, const QString& stored) {
        // The text goes into the record before the object is selected, because the selection is
        // what fills the page. Records count from 1, and an id of 0 means that none has been taken
        // yet, which also ends the loop at the first match. A field without a branch here, such as
        // ed_project, passes over all areas and keeps id 0.
        Model& m = w.model();
        int id = 0;
        for (int i = 1; i <= m.nrgebieden && id == 0; ++i) {
            Tgebied& g = m.gebieden[i];
            // Stairs are areas too, told apart by soort. With ed_Tnaam only a stair passes this
            // test, with other fields only an area that is not a stair.
            const bool stair = g.soort == "trappenhuis";
            if (g.deleted || stair != (field == "ed_Tnaam"))
                continue;
            if (field == "ed_Gnaam" || field == "ed_Tnaam")
                g.naam = stored.toStdString();
            else if (field == "combo_gefaseerd")
                g.ontruimingszone = stored.toStdString();
            else if (field == "combo_vultijd")
                g.vultijd = stored.toInt();
            else if (field == "combo_hellend")
                g.hellend = stored.toStdString();
            else
                continue;
            id = g.id;
        }
        // Connections are kept outside the area list and are selected by their viewid.
        if (field == "ed_Vnaam") {
            m.verbindingen[1].naam = stored.toStdString();
            id = m.verbindingen[1].viewid;
        }
        const DrawState& s = w.drawing().context.state;
        // Without an object to select, the text is set straight into the field. QLineEdit::setText
        // also clears the undo history, so a later undo cannot go back past the stored text.
        if (id > 0)
            lcBlockSelectEnt(model_space(s), lcDrwGetEntByID(s.hLcDrw, id), 1);
        else
            w.findChild<QLineEdit*>(field)->setText(stored);
        // findChild gives null when no combo box has this name, and the plain line edit is then
        // looked up instead. For a combo box the caller gets the line edit inside it, which holds
        // the text and the cursor.
        if (auto* combo = w.findChild<QComboBox*>(field))
            return combo->lineEdit();
        return w.findChild<QLineEdit*>(field);
    }

    // A field on a tab that is not current is hidden and cannot be clicked. When no tab holds the
    // field, the current page stays.
    static void showPageOf(MainWindow& w, QWidget* field) {
        QTabWidget* pages = w.pages().PageControl1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(field))
                pages->setCurrentIndex(i);
    }

    // QPlainTextEdit and QTextEdit are unrelated classes, so each needs its own cast. Anything
    // else must be a QLineEdit, as the last cast is not checked for null.
    static QString text(QWidget* edit) {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
            return plain->toPlainText();
        if (auto* rich = qobject_cast<QTextEdit*>(edit))
            return rich->toPlainText();
        return qobject_cast<QLineEdit*>(edit)->text();
    }

private slots:
    void everyTextEditOfTheWindowIsGuarded() {
        auto w = makeWindow();
        const auto plain = w->findChildren<QPlainTextEdit*>();
        // Without this check the loop would pass on a window in which no edit was found at all.
        // The QTextEdit loop has no such demand: a window may have none of them.
        QVERIFY(!plain.isEmpty());
        for (QPlainTextEdit* edit : plain)
            QVERIFY2(dynamic_cast<GuardedPlainTextEdit*>(edit), qPrintable(edit->objectName()));
        for (QTextEdit* edit : w->findChildren<QTextEdit*>())
            QVERIFY2(dynamic_cast<GuardedTextEdit*>(edit), qPrintable(edit->objectName()));
    }

    void pasteFromAnEmptyClipboardChangesNothing() {
        auto w = makeWindow();
        emptyClipboard();
        QList<QWidget*> edits;
        for (QPlainTextEdit* edit : w->findChildren<QPlainTextEdit*>())
            edits << edit;
        // Hidden line edits are left out because they cannot take the focus that the paste keys
        // need. The plain text edits are all tried, shown or not.
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            if (edit->isVisible())
                edits << edit;
        w->pages().project.memo_omschrijving->setPlainText("Eerste regel");
        // The flag is lowered after the memo is filled, since that change may raise it; from here
        // on only a paste could do so.
        w->model().tosave = false;
        for (QWidget* edit : edits) {
            const QString before = text(edit);
            paste(edit);
            QCOMPARE(text(edit), before);
        }
        QVERIFY(!w->model().tosave);
    }

    // The counterpart of the empty clipboard: text that is really there must still arrive and mark
    // the model as changed.
    void pasteOfTextStillWorks() {
        auto w = makeWindow();
        QPlainTextEdit* memo = w->pages().project.memo_omschrijving;
        memo->clear();
        QApplication::clipboard()->setText("Plakregel");
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), QString("Plakregel"));
        QVERIFY(w->model().tosave);
    }

    // The limit of a field holds for what the user types or pastes; a longer text the program put in
    // stays whole until the user shortens it.
    void typingStopsAtTheLimitButStoredTextsStayWhole_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("edited");
        // One character over the limit of 15 that the test gives its field, so the field starts
        // out too long and a single backspace makes it exactly full.
        const QString stored = "Kantoor BG noord"; // 16 characters
        QTest::newRow("typed past the limit") << "" << "end" << "Kantoor BG noord en zuid" << "Kantoor BG noor" << true;
        QTest::newRow("key at the end of a long text") << stored << "end" << "X" << stored << false;
        QTest::newRow("key at the start of a long text") << stored << "home" << "X" << stored << false;
        // Backspace takes 16 characters to 15, which is full, so "a" and "b" are both refused. The
        // row still counts as edited because of the backspace.
        QTest::newRow("long text shortened, then full") << stored << "backspace" << "ab" << "Kantoor BG noor" << true;
        // The first key replaces the selected 16 characters, leaving a text of 1 with room for the
        // rest of the word.
        QTest::newRow("long text replaced") << stored << "selectAll" << "Nieuw" << "Nieuw" << true;
        // "N" replaces the whole text, and one undo must bring back all 16 characters although
        // that is over the limit.
        QTest::newRow("replacement undone") << stored << "undo" << "N" << stored << true;
        // The first 15 characters go in, with the space after "lange" as the fifteenth.
        QTest::newRow("paste cut at the limit") << "" << "paste" << "Een heel lange naam die niet past"
                                                << "Een heel lange " << true;
        QTest::newRow("paste into a long text") << stored << "paste" << "abc" << stored << false;
    }
    void typingStopsAtTheLimitButStoredTextsStayWhole() {
        QFETCH(QString, stored);
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, edited);
        LimitedLineEdit field(15);
        field.setText(stored);
        // QLineEdit's own maxLength would cut the text here; this field must keep all 16
        // characters when the program sets them.
        QCOMPARE(field.text(), stored);
        field.show();
        field.activateWindow();
        // QApplication::focusWidget() is null until one of the application's windows is active, so
        // the wait has to come before the keys.
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.setFocus();
        // textEdited reports changes by the user and not setText, so the stored text leaves no
        // trace in the spy. A refused key or paste must not emit it either, which the last
        // comparison checks.
        QSignalSpy edits(&field, &QLineEdit::textEdited);
        QWidget* focus = QApplication::focusWidget();
        QCOMPARE(focus, &field);
        if (action == "home")
            QTest::keyClick(focus, Qt::Key_Home);
        else if (action == "end")
            QTest::keyClick(focus, Qt::Key_End);
        else if (action == "backspace")
            QTest::keyClick(focus, Qt::Key_Backspace);
        else if (action == "selectAll" || action == "undo")
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        if (action == "paste") {
            QApplication::clipboard()->setText(typed);
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(focus, typed);
        }
        if (action == "undo")
            QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field.text(), expected);
        QCOMPARE(!edits.isEmpty(), edited);
    }

    // A paste or typing that the limit cuts is one step of the field's undo like any other, and leaves
    // the cursor after what went in.
    void whatTheLimitCutsIsUndoneLikeAnyEdit_data() {
        // The expected texts follow from the room left: 15 characters for the names, 12 for the
        // combo boxes and 60 for the project fields. The cursor column is the position just behind
        // the inserted part, not the end of the text.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");
        const QString zone = "noordvleugel-oost"; // 17 characters
        const QString name = "Entree noord-oost zijde"; // 23 characters
        const QString project = QString("Nieuwbouw kantoor ").repeated(4); // 72 characters
        // "Hal " takes 4 of the 15, so the first 11 characters of the name fit and the cursor ends
        // at 15.
        QTest::newRow("area name, pasted at the end")
            << "ed_Gnaam" << "Hal " << "end" << "Ctrl+V" << name << "Hal Entree noor" << 15;
        // Here 12 characters fit in front of "Hal", and the cursor stops at 12, between the two
        // parts.
        QTest::newRow("area name, pasted at the start")
            << "ed_Gnaam" << "Hal" << "home" << "Ctrl+V" << name << "Entree noordHal" << 12;
        QTest::newRow("area name, typed at the end")
            << "ed_Gnaam" << "Hal " << "end" << "typed" << name << "Hal Entree noor" << 15;
        // The selected "T1" gives up its place, so the full 15 characters are available to the
        // paste.
        QTest::newRow("stair name, pasted over all")
            << "ed_Tnaam" << "T1" << "all" << "Ctrl+V" << name << "Entree noord-oo" << 15;
        QTest::newRow("connection name, pasted from the menu")
            << "ed_Vnaam" << "D1 " << "end" << "menu" << name << "D1 Entree noord" << 15;
        QTest::newRow("zone, pasted at the end")
            << "combo_gefaseerd" << "2" << "end" << "Ctrl+V" << zone << "2noordvleuge" << 12;
        QTest::newRow("zone, typed at the end")
            << "combo_gefaseerd" << "2" << "end" << "typed" << zone << "2noordvleuge" << 12;
        // The stored text passes through toInt into the record, so it must be a number that reads
        // back the same. "90" leaves room for 10 more digits.
        QTest::newRow("filling time, pasted at the end")
            << "combo_vultijd" << "90" << "end" << "Ctrl+V" << "1234567890123" << "901234567890" << 12;
        QTest::newRow("sloping floor, pasted over all")
            << "combo_hellend" << "NEE" << "all" << "Ctrl+V" << zone << "noordvleugel" << 12;
        // "Kantoor" is 7 characters, and 53 more reach 60.
        QTest::newRow("project, pasted at the end")
            << "ed_project" << "Kantoor" << "end" << "Ctrl+V" << project << "Kantoor" + project.left(53) << 60;
        QTest::newRow("variant, pasted from the menu at the start")
            << "ed_variant" << "B" << "home" << "menu" << project << project.left(59) + "B" << 59;
    }
    void whatTheLimitCutsIsUndoneLikeAnyEdit() {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, where);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, cursor);
        auto w = openExample();
        QLineEdit* edit = selectFor(*w, field, stored);
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(edit->text(), stored);
        showPageOf(*w, edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        // In an editable combo box the box itself has the focus and hands the keys on to its line
        // edit. Sending keys to the focus widget takes the same way as a real key press.
        QWidget* focus = QApplication::focusWidget();
        if (where == "end")
            QTest::keyClick(focus, Qt::Key_End);
        else if (where == "home")
            QTest::keyClick(focus, Qt::Key_Home);
        else
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        // Taken after the cursor has been moved, because undo must restore this position as well
        // as the text: 4 for "Hal " at its end.
        const int before = edit->cursorPosition();

        QApplication::clipboard()->setText(text);
        if (how == "Ctrl+V") {
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        } else if (how == "menu") {
            // Through the window, which turns the right button into the context menu.
            QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, edit->mapTo(w.get(), QPoint(2, 2)));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            // The menu's paste is the action that runs the edit's paste.
            QAction* paste = nullptr;
            // Matched on the start only, since a menu text can carry its shortcut behind a tab.
            // The test depends on the untranslated Qt texts.
            for (QAction* action : menu->actions())
                if (action->text().startsWith("&Paste"))
                    paste = action;
            QVERIFY(paste);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
            // An open menu would take the undo keys that follow.
            QVERIFY(!QApplication::activePopupWidget());
        } else {
            QTest::keyClicks(focus, text);
        }
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(edit->cursorPosition(), cursor);

        // One undo must remove the whole insertion, also when it was typed key by key, and the
        // redo after it must give the same cut text again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(edit->text(), stored);
        QCOMPARE(edit->cursorPosition(), before);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(edit->text(), expected);
    }

    // Undo in a zone longer than its box gives back what the user deleted, and the limit holds after
    // it; the box applies what it shows at once.
    void undoInALongStoredTextGivesItBack() {
        auto w = openExample();
        const QString zone = "noordvleugel-oost"; // 17 characters, the box takes 12
        QLineEdit* edit = selectFor(*w, "combo_gefaseerd", zone);
        // selectFor does not tell which area it used, so the area is found again by the zone just
        // stored in it.
        int area = 1;
        while (area <= w->model().nrgebieden && w->model().gebieden[area].ontruimingszone != zone.toStdString())
            ++area;
        QVERIFY(area <= w->model().nrgebieden);
        showPageOf(*w, edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_End);
        QTest::keyClick(focus, Qt::Key_Backspace);
        // Moving left between the two deletions makes them separate undo steps. The first removes
        // the "t", leaving 16 characters; the second removes the "o" before the "s", leaving 15,
        // which is still over the limit of 12.
        QTest::keyClick(focus, Qt::Key_Left);
        QTest::keyClick(focus, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("noordvleugel-os"));

        // Only the second deletion comes back. The box grows from 15 to 16 characters, so the
        // limit must not block an undo, and the model has to follow at once.
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(edit->text(), QString("noordvleugel-oos"));
        QCOMPARE(QString::fromStdString(w->model().gebieden[area].ontruimingszone), edit->text());
        // At 16 characters there is no room, so the paste is refused. It must not leave an undo
        // step either: the next undo has to return the "t" and not undo an empty paste.
        QApplication::clipboard()->setText("xyz");
        QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString("noordvleugel-oos"));
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(edit->text(), zone);
        QCOMPARE(QString::fromStdString(w->model().gebieden[area].ontruimingszone), zone);
    }

    // A box of the panel shows the start of a zone longer than it, also when the next selection puts
    // in the zone it already showed, with the cursor left at its end.
    void aBoxShowsTheStartOfTheTextPutIn() {
        auto w = openExample();
        const QString zone = "noordvleugel-oost";
        QLineEdit* edit = selectFor(*w, "combo_gefaseerd", zone);
        QCOMPARE(edit->text(), zone);
        // QLineEdit leaves the cursor at the end after setText, which would show the tail of a
        // long text. Position 0 brings the start into view.
        QCOMPARE(edit->cursorPosition(), 0);
        showPageOf(*w, edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(edit->cursorPosition(), zone.size());

        Model& m = w->model();
        int other = m.nrgebieden;
        // Looks from the last area down for an ordinary one that does not have the zone yet, which
        // passes over the area selectFor has just filled.
        while (other > 0 && (m.gebieden[other].soort != "gebied" || m.gebieden[other].ontruimingszone == zone.toStdString()))
            --other;
        QVERIFY(other > 0);
        m.gebieden[other].ontruimingszone = zone.toStdString();
        const DrawState& s = w->drawing().context.state;
        // The box already shows this same text, so its content does not change; the cursor must
        // still go from 17 back to 0.
        lcBlockSelectEnt(model_space(s), lcDrwGetEntByID(s.hLcDrw, m.gebieden[other].id), 1);
        QVERIFY_WINDOW_SOUND(*w);
        QCOMPARE(edit->text(), zone);
        QCOMPARE(edit->cursorPosition(), 0);
    }
};

// Supplies main() with a QApplication and runs the private slots. A slot whose name ends in _data
// fills the table for the test of the same name. The moc include is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TextEditsTest)
#include "text_edits_test.moc"
