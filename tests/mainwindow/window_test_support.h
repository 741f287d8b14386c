#pragma once

#include "mainwindow/file_dialogs.h"
#include "mainwindow/main_window.h"
#include "support/invariants.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <optional>
#include <string>

namespace zob::test {

// Answers the message boxes that open, in order, with the queued buttons, and records their texts.
class BoxAnswerer {
public:
    QStringList texts;

    BoxAnswerer() {
        QObject::connect(&poll_, &QTimer::timeout, [this] { press(); });
        poll_.start(5);
    }

    void answer(QMessageBox::StandardButton button) { queue_.push_back(button); }

private:
    void press() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || queue_.empty())
            return;
        texts << box->text();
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

// File dialogs that answer with the choices set beforehand.
class FakeDialogs : public FileDialogs {
public:
    std::optional<std::string> openChoice;
    std::optional<std::string> saveChoice;
    bool warningOk = true;
    int saveAsked = 0;

    std::optional<std::string> openFile(QWidget*, const std::string&) override { return openChoice; }
    std::optional<std::string> saveFile(QWidget*, const std::string&) override {
        ++saveAsked;
        return saveChoice;
    }
    bool confirmWarning(QWidget*, const std::string&) override { return warningOk; }
};

} // namespace zob::test

// One line after each operation of a window test: the window's model and drawing are sound.
#define QVERIFY_WINDOW_SOUND(w) QVERIFY_SOUND((w).model(), (w).drawState().hLcDrw)
