// A translator for tests: maps chosen (context, text) pairs, or a text in every context, to a
// marker that names both, so a test sees which context a translated text came from.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QTranslator>

namespace velmora::test {

class PairTranslator : public QTranslator
{
public:
    // The text that a mapped pair translates to.
    static QString marker(const QString &context, const QString &text);

    void map(const QByteArray &context, const QByteArray &text);
    void mapInEveryContext(const QByteArray &text);

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }

private:
    QSet<QByteArray> mPairs;
    QSet<QByteArray> mEverywhere;
};

} // namespace velmora::test
