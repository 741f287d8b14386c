#pragma once

#include "mainwindow/label_prompt.h"
#include "mainwindow/message_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <optional>

namespace zob::test {

// Answers the modal dialogs of the window as they open, polling every 5 ms: the label prompt with
// labelText and Ok; a message box with the next queued button (a button the box lacks rejects it), or
// with Ok when nothing is queued; a box of several messages, which has only Ok, with Ok, taking the
// next queued button if there is one. Records the message texts in order, those of a box of several
// messages as one text with a line each.
class ModalAnswerer {
public:
    QStringList texts;
    // How many of the texts came in a box of several messages.
    int messageLists = 0;
    QString labelText;
    // The prompt's "herhaal font size" as the user sets it; untouched when empty.
    std::optional<bool> repeatHeight;

    ModalAnswerer() {
        QObject::connect(&poll_, &QTimer::timeout, [this] { answer(); });
        poll_.start(5);
    }

    void answer(QMessageBox::StandardButton button) { queue_.push_back(button); }

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* prompt = qobject_cast<Tvraag_tekst*>(modal); prompt && prompt->isVisible()) {
            prompt->combo_tekst()->setEditText(labelText);
            if (repeatHeight)
                prompt->cb_herhaalfontsize()->setChecked(*repeatHeight);
            prompt->findChild<QPushButton*>("Button1")->click();
            return;
        }
        if (auto* list = qobject_cast<MessageList*>(modal); list && list->isVisible()) {
            texts << list->text();
            ++messageLists;
            if (!queue_.empty())
                queue_.pop_front();
            list->accept();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        if (queue_.empty()) {
            box->accept();
            return;
        }
        QAbstractButton* button = box->button(queue_.front());
        queue_.pop_front();
        if (button)
            button->click();
        else
            box->reject();
    }

    QTimer poll_;
    std::deque<QMessageBox::StandardButton> queue_;
};

} // namespace zob::test
