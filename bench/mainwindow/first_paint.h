#pragma once

// What the start-up benchmark's children share: the clock, and quitting once the shown window has
// been painted for the first time. A child writes "main <ns>" when main begins and "paint <ns>" when
// the first paint of its window is done, both on the monotonic clock the parent reads before it
// starts the child.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace zob::bench {

inline std::int64_t monotonic_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline void report(const char* what, std::int64_t ns) {
    std::printf("%s %lld\n", what, static_cast<long long>(ns));
    std::fflush(stdout);
}

// A paint of any widget of the window starts the window's first paint; the whole paint pass, child
// widgets and the flush included, is over when control is back in the event loop.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) : window_(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, [] {
                report("paint", monotonic_ns());
                QApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget& window_;
    bool seen_ = false;
};

} // namespace zob::bench
