// Start-up probe, loaded with LD_PRELOAD into Wendrel and into the minimal window alike, so
// that both are measured by the same code without either program knowing of it.
//
// With WENDREL_PROBE set, it installs an application-wide event filter as soon as the
// QApplication exists. On the first paint event of the top-level QMainWindow it queues a
// zero-time timer; that timer fires once the whole first frame (the window and every child)
// has been painted and handed to the window system. It then prints
//     painted <CLOCK_MONOTONIC nanoseconds>
// and, with WENDREL_PROBE=rss, waits WENDREL_PROBE_IDLE_MS (default 1000) more milliseconds
// of idle event loop and prints
//     rss <resident set size in KiB>
// before ending the process at once.

#include "ResidentSize.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

class FirstPaintProbe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && qobject_cast<QMainWindow *>(watched)
            && static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            QTimer::singleShot(0, this, &FirstPaintProbe::painted);
        }
        return false;
    }

private:
    void painted()
    {
        std::printf("painted %lld\n", monotonicNs());
        std::fflush(stdout);
        if (qgetenv("WENDREL_PROBE") != "rss")
            std::_Exit(0);
        bool ok = false;
        int idle = qEnvironmentVariableIntValue("WENDREL_PROBE_IDLE_MS", &ok);
        if (!ok)
            idle = 1000;
        QTimer::singleShot(idle, this, [] {
            std::printf("rss %ld\n", residentKiB());
            std::fflush(stdout);
            std::_Exit(0);
        });
    }

    bool m_seen = false;
};

void installProbe()
{
    if (qEnvironmentVariableIsSet("WENDREL_PROBE"))
        QCoreApplication::instance()->installEventFilter(new FirstPaintProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
