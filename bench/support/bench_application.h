#pragma once

#include <QApplication>
#include <malloc.h>

namespace zob::bench {

// The one QApplication of a widget benchmark, made on first use and offscreen unless a platform is
// given. Freed memory stays with the process between iterations: on this virtual machine a fresh page
// costs tens of microseconds, which would otherwise be measured instead of the code under test.
inline void ensure_application(const char* name) {
    if (QApplication::instance() != nullptr)
        return;
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    static QApplication app(argc, argv);
}

} // namespace zob::bench
