#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QTest>
#include <QUrl>

namespace zob::test {

// Stands in for the desktop (QDesktopServices::setUrlHandler): records the files and addresses the
// program hands it instead of opening them.
class DesktopRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// While it lives, the desktop has no program for the scheme: the desktop reports failure when the
// handler's slot cannot be called, and the slot named here does not exist.
class RefusingDesktop : public QObject {
    Q_OBJECT

public:
    explicit RefusingDesktop(const QString& scheme = "file") : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme_, this, "noProgramForThis");
    }
    ~RefusingDesktop() override { QDesktopServices::unsetUrlHandler(scheme_); }

    // The warning of the failed call, once per file the program tries to open.
    static void expectRefusal() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method .*noProgramForThis"));
    }

private:
    QString scheme_;
};

} // namespace zob::test
