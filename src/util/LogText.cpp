// Short forms of values for log lines.
#include "util/LogText.h"

#include <QDebug>
#include <QVariant>

namespace LogText {

QString shortened(const QString &text)
{
    if (text.size() <= MaximumLength)
        return text;
    return text.left(MaximumLength) + QStringLiteral("...");
}

QString ofVariant(const QVariant &value)
{
    QString text;
    // A long text is cut before it is written out: the kept part of the line only ever shows its
    // beginning, and writing out a whole rich text costs far more than the change it reports.
    if (value.typeId() == QMetaType::QString) {
        const QString string = value.toString();
        if (string.size() > MaximumLength) {
            QDebug(&text).nospace() << QVariant(string.left(MaximumLength));
            return shortened(text);
        }
    }
    QDebug(&text).nospace() << value;
    return shortened(text);
}

} // namespace LogText
