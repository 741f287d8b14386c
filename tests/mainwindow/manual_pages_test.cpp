// The manual's fields of each page of the side panel against the pages themselves: a field the manual
// names must be one the user can see on that page, and every field the user sees must stand in the
// manual.

#include "mainwindow/side_pages.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace zob {

namespace {

// The texts in double quotes of the manual's item of the page: the line that starts "- **page**:" and
// the lines indented below it.
QStringList captions_in_manual(const QString& manual, const QString& page) {
    const QString head = "- **" + page + "**:";
    QString item;
    bool inItem = false;
    for (const QString& line : manual.split('\n')) {
        if (line.startsWith(head))
            inItem = true;
        else if (inItem && !line.startsWith("  "))
            break;
        if (inItem)
            item += line + ' ';
    }
    static const QRegularExpression quoted("\"([^\"]+)\"");
    QStringList captions;
    for (auto match = quoted.globalMatch(item); match.hasNext();)
        captions << match.next().captured(1);
    captions.sort();
    captions.removeDuplicates();
    return captions;
}

// What the user reads on the rows of a page that are shown: a field's caption, or the text of a row of
// its own (a heading, a check box).
QStringList shown_captions(QWidget* page) {
    auto* form = qobject_cast<QFormLayout*>(page->layout());
    if (form == nullptr)
        return {"(the page has no rows)"};
    QStringList captions;
    for (int row = 0; row < form->rowCount(); ++row) {
        if (!form->isRowVisible(row))
            continue;
        QLayoutItem* caption = form->itemAt(row, QFormLayout::LabelRole);
        if (caption == nullptr)
            caption = form->itemAt(row, QFormLayout::SpanningRole);
        QWidget* w = caption != nullptr ? caption->widget() : nullptr;
        if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->text().isEmpty())
            captions << label->text();
        else if (auto* box = qobject_cast<QCheckBox*>(w))
            captions << box->text();
    }
    captions.sort();
    captions.removeDuplicates();
    return captions;
}

} // namespace

class ManualPagesTest : public QObject {
    Q_OBJECT

private slots:
    void theManualNamesTheFieldsThatThePageShows_data() {
        QTest::addColumn<QString>("page");
        for (const char* page : {"project", "gebied", "trappenhuis", "verbinding", "label"})
            QTest::newRow(page) << QString(page);
    }

    void theManualNamesTheFieldsThatThePageShows() {
        QFETCH(QString, page);
        QFile file(ZOB_TEST_DATA "/../../src/app/help/handleiding.md");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString manual = QString::fromUtf8(file.readAll());

        QWidget window;
        SidePages pages(&window);
        QWidget* panel = pages.project.panel_project;
        const SidePage kinds[] = {SidePage::gebied, SidePage::trappenhuis, SidePage::verbinding, SidePage::label};
        for (SidePage kind : kinds)
            if (page == pages.PageControl1->tabText(pages.PageControl1->indexOf(pages.panel(kind)))) {
                pages.build(kind);
                panel = pages.panel(kind);
            }
        QCOMPARE(pages.PageControl1->tabText(pages.PageControl1->indexOf(panel)), page);

        QCOMPARE(captions_in_manual(manual, page).join(" | "), shown_captions(panel).join(" | "));
    }
};

} // namespace zob

QTEST_MAIN(zob::ManualPagesTest)
#include "manual_pages_test.moc"
