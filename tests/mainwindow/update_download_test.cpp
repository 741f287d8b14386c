/*
 * Runs the update check against a small HTTP server inside the test process, with recorders in
 * place of the user's dialog and the desktop. A check fetches the list, asks only if the list
 * names a newer version, and returns true only after a yes, when the installer address has been
 * opened. A failed fetch ends in false without a question. Server and client share one thread, so
 * the server can answer only while the fetch runs the event loop.
 */
#include "desktop_recorder.h"
#include "mainwindow/update_download.h"
#include "support/recording_ui.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using namespace zob;
using zob::test::DesktopRecorder;

namespace {

// A web server on 127.0.0.1 that answers every request with one fixed response, or keeps silent.
class LocalServer : public QObject {
public:
    explicit LocalServer(QByteArray response, bool silent = false)
        : response_(std::move(response)), silent_(silent) {
        // No port is given, so the system picks a free one and test runs do not collide; address()
        // reads it back.
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Ties the socket's lifetime to this object instead of to server_.
                socket->setParent(this);
                // The connection is accepted but nothing is read or sent, so the client has only
                // its own time limit to end the wait.
                if (silent_)
                    continue;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The blank line ends the head of a request. The property keeps later data on
                    // the same socket from getting a second response.
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write(response_);
                    // Closes only after the pending bytes have been written, so a large body is
                    // not cut off.
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QUrl address() const {
        return QUrl(QString("http://127.0.0.1:%1/download/Zobrelinversies.txt").arg(server_.serverPort()));
    }

private:
    QTcpServer server_;
    QByteArray response_;
    bool silent_;
};

QByteArray http(const QByteArray& status, const QByteArray& body, const QByteArray& type = "text/plain") {
    // The length is taken from the body itself, so a response is refused for its status or size
    // and not for a wrong header.
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

const QByteArray kNewer = "Zobrelin versies:\r\nX3.7\r\nSneller rekenen\r\n";

} // namespace

class UpdateDownloadTest : public QObject {
    Q_OBJECT

    const QUrl installer{"https://download.example.org/download/Zobrelin.exe"};

private slots:
    void fetchesTheListIntoMemory() {
        LocalServer server(http("200 OK", kNewer));
        QCOMPARE(fetch_version_list(server.address(), std::chrono::seconds(5)), std::optional(kNewer.toStdString()));
    }

    void failuresAreSilent_data() {
        // The last row starts with a valid, newer list and is 42 bytes over the cap, the size of
        // kNewer, so only its length can make it fail.
        QTest::addColumn<QByteArray>("response");
        QTest::newRow("error page") << http("404 Not Found", "<html><body>Not found</body></html>", "text/html");
        QTest::newRow("10 MB body") << http("200 OK", QByteArray(10 * 1024 * 1024, 'x'));
        QTest::newRow("just over the cap") << http("200 OK", kNewer + QByteArray(kVersionListCap, 'x'));
    }

    void failuresAreSilent() {
        QFETCH(QByteArray, response);
        LocalServer server(response);
        test::RecordingUi ui;
        // The server answers each connection anew, so the same response serves both the bare fetch
        // and the full check.
        QVERIFY(!fetch_version_list(server.address(), std::chrono::seconds(5)));
        QVERIFY(!run_update_check({server.address(), installer}, "X3.6a", ui, std::chrono::seconds(5)));
        QVERIFY(ui.questions.empty());
    }

    void silentServerCostsAtMostTheTimeLimit() {
        LocalServer server("", true);
        test::RecordingUi ui;
        QElapsedTimer clock;
        clock.start();
        // No limit is passed, so this measures the default one; 1500 ms leaves some slack above
        // it.
        QVERIFY(!run_update_check({server.address(), installer}, "X3.6a", ui));
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(ui.questions.empty());
    }

    void noServer() {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        // The port was free a moment ago and nothing listens on it after close(). It must be read
        // before that, as a closed server reports port 0.
        const QUrl gone(QString("http://127.0.0.1:%1/download/Zobrelinversies.txt").arg(closed.serverPort()));
        closed.close();
        test::RecordingUi ui;
        QVERIFY(!run_update_check({gone, installer}, "X3.6a", ui));
        QVERIFY(ui.questions.empty());
    }

    void newerVersionAsksAndYesOpensTheInstaller() {
        DesktopRecorder desktop;
        // Sends https addresses to the recorder instead of a browser. The handler is removed again
        // before the recorder goes out of scope.
        QDesktopServices::setUrlHandler("https", &desktop, "open");
        LocalServer server(http("200 OK", kNewer));
        test::RecordingUi ui;
        // Used in order: the first check gets No and must open nothing, the second gets Yes and
        // must open the installer once.
        ui.answers = {Answer::No, Answer::Yes};
        QVERIFY(!run_update_check({server.address(), installer}, "X3.6a", ui, std::chrono::seconds(5)));
        QVERIFY(desktop.opened.isEmpty());
        QVERIFY(run_update_check({server.address(), installer}, "X3.6a", ui, std::chrono::seconds(5)));
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(desktop.opened, QList<QUrl>{installer});
        QCOMPARE(ui.questions.size(), 2u);
        QVERIFY(ui.questions[0].starts_with("Er is een nieuwe versie (X3.7) van Zobrelin beschikbaar\r\r"
                                            "op download.example.org: \"Zobrelin.exe\""));
    }

    void olderVersionAsksNothing() {
        LocalServer server(http("200 OK", "Zobrelin versies:\r\nX3.6\r\n"));
        test::RecordingUi ui;
        QVERIFY(!run_update_check({server.address(), installer}, "X3.6a", ui, std::chrono::seconds(5)));
        QVERIFY(ui.questions.empty());
    }

    void withoutAddressesThereIsNoCheck() {
        // Empty addresses switch the check off.
        test::RecordingUi ui;
        QVERIFY(!run_update_check({}, "X3.6a", ui));
        QVERIFY(ui.questions.empty());
    }
};

QTEST_MAIN(UpdateDownloadTest)
#include "update_download_test.moc"
