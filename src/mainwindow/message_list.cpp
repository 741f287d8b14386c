/*
 * Puts a batch of messages as lines into one read-only text field, beside an information icon and
 * above a single Ok button. The constructor fills the field first and measures its text
 * afterwards, so a short list gets a small box while a long or wide one is capped and scrolls. The
 * field is the one place that keeps the messages: text() reads them back from it.
 */
#include "message_list.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace zob {

namespace {

// Enough lines to read a handful of messages at once; the rest scroll.
constexpr int kShownLines = 16;
// Wide enough for the longest fixed text with a connection's name.
constexpr int kShownCharacters = 100;

} // namespace

MessageList::MessageList(const QStringList& messages, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Zobrelin");
    auto* icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    lines_ = new QPlainTextEdit;
    lines_->setObjectName("meldingen");
    lines_->setReadOnly(true);
    lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines_->setPlainText(messages.join('\n'));

    const QFontMetrics metrics(lines_->font());
    int widest = 0;
    // The field's text is measured, not the messages, since a message with a line break of its own
    // takes up several lines.
    for (const QString& line : lines_->toPlainText().split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int frame = 2 * lines_->frameWidth() + 2 * static_cast<int>(lines_->document()->documentMargin());
    // Three lines make a field three lines high; 300 lines make one of sixteen, and the rest
    // scrolls.
    const int shown = std::min(static_cast<int>(lines_->document()->blockCount()), kShownLines);
    // Room for both scroll bars is counted in beforehand, so that a bar does not cover text when
    // it appears.
    lines_->setMinimumSize(std::min(widest, kShownCharacters * metrics.averageCharWidth()) + frame +
                               2 * metrics.averageCharWidth() +
                               lines_->verticalScrollBar()->sizeHint().width(),
                           shown * metrics.lineSpacing() + frame +
                               lines_->horizontalScrollBar()->sizeHint().height());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(lines_, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row, 1);
    column->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}

QString MessageList::text() const {
    return lines_->toPlainText();
}

} // namespace zob
