// Records the emissions of several signals in the order they happened, with arguments.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <type_traits>

namespace velmora::test {

class SignalRecorder : public QObject
{
public:
    struct Emission
    {
        QString name;
        QVariantList arguments;
    };

    // Records every emission of `signal` of `sender` under `name`.
    template <typename Func>
    void record(const QString &name, const typename QtPrivate::FunctionPointer<Func>::Object *sender, Func signal)
    {
        using Args = typename QtPrivate::FunctionPointer<Func>::Arguments;
        QObject::connect(sender, signal, this, Maker<Args>::make(this, name), Qt::DirectConnection);
    }

    const QList<Emission> &emissions() const { return m_emissions; }
    QStringList names() const;
    int count(const QString &name) const;
    QVariantList lastArguments(const QString &name) const;
    void clear() { m_emissions.clear(); }

    // Spins the event loop until `name` was recorded `times` times or the time-out ran out.
    bool waitFor(const QString &name, int times = 1, int timeoutMs = 5000);

private:
    void add(const QString &name, QVariantList args) { m_emissions.append({name, std::move(args)}); }

    template <typename List>
    struct Maker;
    template <typename... Args>
    struct Maker<QtPrivate::List<Args...>>
    {
        static auto make(SignalRecorder *recorder, QString name)
        {
            return [recorder, name](Args... args) {
                recorder->add(name, QVariantList{QVariant::fromValue<std::decay_t<Args>>(args)...});
            };
        }
    };

    QList<Emission> m_emissions;
};

} // namespace velmora::test
