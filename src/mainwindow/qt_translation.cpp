/*
 * Loads Qt's Dutch catalogue from Qt's own translations folder; the application owns the
 * translator, which is deleted at once when loading fails.
 */
#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zob {

bool install_qt_dutch(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load("qt_nl", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zob
