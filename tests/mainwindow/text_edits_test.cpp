#include "mainwindow/main_window.h"
#include "mainwindow/text_edits.h"
#include "window_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace zob;

// An empty X clipboard hands out data without any format; the Qt shipped here crashes when that
// reaches a text edit.
class TextEditsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    std::unique_ptr<MainWindow> makeWindow() {
        auto w = std::make_unique<MainWindow>(dir.path().toStdString(), (dir.path() + "/user").toStdString(),
                                              std::string(), std::make_unique<test::FakeDialogs>());
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("the window was not exposed");
        return w;
    }

    static void emptyClipboard() {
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
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(edit))
            area = scroll->viewport();
        QTest::mouseClick(area, Qt::MiddleButton, {}, QPoint(5, 5));
    }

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
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            if (edit->isVisible())
                edits << edit;
        w->pages().project.memo_omschrijving->setPlainText("Eerste regel");
        w->model().tosave = false;
        for (QWidget* edit : edits) {
            const QString before = text(edit);
            paste(edit);
            QCOMPARE(text(edit), before);
        }
        QVERIFY(!w->model().tosave);
    }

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
};

QTEST_MAIN(TextEditsTest)
#include "text_edits_test.moc"
