#pragma once

#include <QList>
#include <QObject>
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

} // namespace zob::test
