#pragma once

class QCoreApplication;

namespace zob {

// Loads Qt's own Dutch texts (standard buttons, file dialogs) into the application, so that the
// dialogs speak the program's language whatever the desktop's. False when the translation is not
// installed; the dialogs then stay in English.
bool install_qt_dutch(QCoreApplication& app);

} // namespace zob
