#include "SignalRecorder.h"

#include <QCoreApplication>

namespace velmora::test {

QStringList SignalRecorder::names() const
{
    QStringList out;
    for (const Emission &e : m_emissions)
        out << e.name;
    return out;
}

int SignalRecorder::count(const QString &name) const
{
    int n = 0;
    for (const Emission &e : m_emissions)
        n += e.name == name ? 1 : 0;
    return n;
}

QVariantList SignalRecorder::lastArguments(const QString &name) const
{
    for (auto it = m_emissions.crbegin(); it != m_emissions.crend(); ++it)
        if (it->name == name)
            return it->arguments;
    return {};
}

bool SignalRecorder::waitFor(const QString &name, int times, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (count(name) < times) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(2);
    }
    return true;
}

} // namespace velmora::test
