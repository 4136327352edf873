#include <QTest>

template <class Predicate> bool WaitFor(Predicate done, int ms)
{
    return QTest::qWaitFor(done, ms);
}
