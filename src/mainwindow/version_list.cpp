/*
 * Makes an asynchronous Qt download look like a plain call, by running a local event loop until
 * the reply finishes, grows too long or runs out of time.
 */
#include "version_list.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace zob {

std::optional<std::string> fetch_version_list(const QUrl& address, std::chrono::milliseconds timeout,
                                              qint64 cap) {
    if (!address.isValid() || address.isEmpty())
        return std::nullopt;
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    // Declared after the manager and so destroyed before it, while the manager, its parent, still
    // exists.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QEventLoop loop;
    QByteArray body;
    bool tooLong = false;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        // Asks for at most one byte beyond cap, which is enough to tell a list that is too long.
        body += reply->read(cap + 1 - body.size());
        if (body.size() > cap) {
            tooLong = true;
            loop.quit();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Bounds the whole wait; the transfer timeout starts again whenever data moves.
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (tooLong || !reply->isFinished()) {
        reply->abort();
        return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    // Picks up bytes that the readyRead handler has not taken.
    body += reply->read(cap + 1 - body.size());
    if (body.size() > cap)
        return std::nullopt;
    return body.toStdString();
}

} // namespace zob
