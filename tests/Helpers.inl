#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

template <class Predicate> bool WaitFor(Predicate done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}
