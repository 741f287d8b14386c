#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace zob {

// The messages of one operation in one box: one message a line in a list that scrolls, so that an open
// or a run that reports hundreds of them asks for a single Ok.
class MessageList : public QDialog {
    Q_OBJECT

public:
    MessageList(const QStringList& messages, QWidget* parent = nullptr);

    // The messages as shown, one a line.
    QString text() const;

private:
    QPlainTextEdit* lines_ = nullptr;
};

} // namespace zob
