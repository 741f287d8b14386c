#include "update_download.h"

#include "update_check.h"

#include <QDesktopServices>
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
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QEventLoop loop;
    QByteArray body;
    bool tooLong = false;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->read(cap + 1 - body.size());
        if (body.size() > cap) {
            tooLong = true;
            loop.quit();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (tooLong || !reply->isFinished()) {
        reply->abort();
        return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    body += reply->read(cap + 1 - body.size());
    if (body.size() > cap)
        return std::nullopt;
    return body.toStdString();
}

bool run_update_check(const UpdateAddresses& addresses, const std::string& versie, UserInterface& ui,
                      std::chrono::milliseconds timeout) {
    if (addresses.versionList.isEmpty() || addresses.installer.isEmpty())
        return false;
    const auto list = fetch_version_list(addresses.versionList, timeout);
    if (!list)
        return false;
    const auto question = update_question(*list, versie, addresses.installer.host().toStdString());
    if (!question || ui.question(*question, false) != Answer::Yes)
        return false;
    ui.processEvents();
    QDesktopServices::openUrl(addresses.installer);
    return true;
}

} // namespace zob
