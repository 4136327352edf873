#include <QDeadlineTimer>
#include <QTest>

template <class Predicate> bool WaitFor(Predicate done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

template <class Predicate> bool RunUntil(Predicate done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QTest::qWait(10);
    }
    return true;
}
