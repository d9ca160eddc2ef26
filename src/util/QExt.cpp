// SVG outline reader: the document is parsed with the project's bounded DOM reader, path data
// with a parser of the SVG path grammar (numbers, implicit repeats, elliptic arcs as cubics).
#include "util/QExt.h"

#include "core/Storable.h"

#include <QDebug>
#include <QFile>
#include <QtMath>

#include <cmath>

namespace {

// Library files are a few kilobytes; anything far larger is not an outline of ours.
constexpr qint64 MaximumSvgFileBytes = 16 * 1024 * 1024;

class PathDataReader
{
public:
    explicit PathDataReader(const QString &text) : mText(text) {}

    bool atEnd()
    {
        skipSeparators(false);
        return mPos >= mText.size();
    }

    void skipSeparators(bool comma)
    {
        while (mPos < mText.size()) {
            const QChar c = mText.at(mPos);
            if (c.isSpace() || (comma && c == QLatin1Char(','))) {
                ++mPos;
                if (c == QLatin1Char(','))
                    comma = false;
            } else {
                break;
            }
        }
    }

    bool peekCommand(QChar *command)
    {
        skipSeparators(false);
        if (mPos >= mText.size())
            return false;
        const QChar c = mText.at(mPos);
        if (c.isLetter() && c != QLatin1Char('e') && c != QLatin1Char('E')) {
            *command = c;
            ++mPos;
            return true;
        }
        return false;
    }

    bool nextIsNumber()
    {
        skipSeparators(true);
        if (mPos >= mText.size())
            return false;
        const QChar c = mText.at(mPos);
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.');
    }

    // One number of the SVG grammar: sign, digits, fraction, exponent. Finite only.
    bool number(double *value)
    {
        skipSeparators(true);
        const qsizetype start = mPos;
        qsizetype p = mPos;
        auto digits = [&]() {
            const qsizetype from = p;
            while (p < mText.size() && mText.at(p).isDigit())
                ++p;
            return p > from;
        };
        if (p < mText.size() && (mText.at(p) == QLatin1Char('-') || mText.at(p) == QLatin1Char('+')))
            ++p;
        bool any = digits();
        if (p < mText.size() && mText.at(p) == QLatin1Char('.')) {
            ++p;
            any = digits() || any;
        }
        if (!any)
            return false;
        if (p < mText.size() && (mText.at(p) == QLatin1Char('e') || mText.at(p) == QLatin1Char('E'))) {
            qsizetype q = p + 1;
            if (q < mText.size() && (mText.at(q) == QLatin1Char('-') || mText.at(q) == QLatin1Char('+')))
                ++q;
            const qsizetype digitsFrom = q;
            while (q < mText.size() && mText.at(q).isDigit())
                ++q;
            if (q > digitsFrom)
                p = q;
        }
        bool ok = false;
        const double v = mText.mid(start, p - start).toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return false;
        mPos = p;
        *value = v;
        return true;
    }

    // An arc flag: a single "0" or "1", which may be written without separator.
    bool flag(bool *value)
    {
        skipSeparators(true);
        if (mPos >= mText.size())
            return false;
        const QChar c = mText.at(mPos);
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return false;
        *value = c == QLatin1Char('1');
        ++mPos;
        return true;
    }

private:
    const QString &mText;
    qsizetype mPos = 0;
};

// An elliptic arc from `from` to `to` in endpoint form, appended as cubic segments of at most an
// eighth turn each (the endpoint-to-centre conversion of the SVG implementation notes).
void appendArc(QPainterPath &path, const QPointF &from, double rx, double ry, double angleDegrees,
               bool largeArc, bool sweep, const QPointF &to)
{
    if (from == to)
        return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double phi = qDegreesToRadians(angleDegrees);
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2;
    const double dy = (from.y() - to.y()) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double factor = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0;
    if (largeArc == sweep)
        factor = -factor;
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    if (!sweep && delta > 0)
        delta -= 2 * M_PI;
    else if (sweep && delta < 0)
        delta += 2 * M_PI;
    // End points far beyond any page overflow the conversion (the radii grow to infinity and the
    // angles to NaN): such an arc cannot be drawn as one and is drawn as its chord.
    if (!std::isfinite(delta) || !std::isfinite(theta1) || !std::isfinite(cx) || !std::isfinite(cy) ||
        !std::isfinite(rx) || !std::isfinite(ry)) {
        path.lineTo(to);
        return;
    }
    // Eighth turns keep the cubics within a few micrometres of the ellipse at library sizes.
    const int segments = std::max(1, int(std::ceil(std::fabs(delta) / (M_PI / 4) - 1e-9)));
    const double step = delta / segments;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto point = [&](double t) {
        const double ex = rx * std::cos(t);
        const double ey = ry * std::sin(t);
        return QPointF(cosPhi * ex - sinPhi * ey + cx, sinPhi * ex + cosPhi * ey + cy);
    };
    auto derivative = [&](double t) {
        const double ex = -rx * std::sin(t);
        const double ey = ry * std::cos(t);
        return QPointF(cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey);
    };
    double t = theta1;
    for (int i = 0; i < segments; ++i) {
        const double t2 = t + step;
        const QPointF p1 = point(t);
        const QPointF p2 = i == segments - 1 ? to : point(t2);
        path.cubicTo(p1 + k * derivative(t), point(t2) - k * derivative(t2), p2);
        t = t2;
    }
}

} // namespace

namespace qExt {

QPainterPath pathFromSvgPathData(const QString &data, bool *complete)
{
    QPainterPath path;
    PathDataReader reader(data);
    QPointF current;
    QPointF subpathStart;
    QPointF lastControl;
    QChar previous;
    QChar command;
    bool ok = true;
    bool haveCommand = false;
    while (ok && !reader.atEnd()) {
        QChar next;
        if (reader.peekCommand(&next)) {
            command = next;
            haveCommand = true;
        } else if (!haveCommand || !reader.nextIsNumber()) {
            ok = false;
            break;
        }
        const bool relative = command.isLower();
        const QChar upper = command.toUpper();
        const QPointF base = relative ? current : QPointF();
        double v[7];
        auto read = [&](int count) {
            for (int i = 0; i < count; ++i)
                if (!reader.number(&v[i]))
                    return false;
            return true;
        };
        switch (upper.toLatin1()) {
        case 'Z':
            path.closeSubpath();
            current = subpathStart;
            haveCommand = false; // numbers may not follow Z
            break;
        case 'M':
            if (!(ok = read(2)))
                break;
            current = base + QPointF(v[0], v[1]);
            path.moveTo(current);
            subpathStart = current;
            command = relative ? QLatin1Char('l') : QLatin1Char('L'); // implicit repeats are lines
            break;
        case 'L':
            if (!(ok = read(2)))
                break;
            current = base + QPointF(v[0], v[1]);
            path.lineTo(current);
            break;
        case 'H':
            if (!(ok = read(1)))
                break;
            current.setX((relative ? current.x() : 0) + v[0]);
            path.lineTo(current);
            break;
        case 'V':
            if (!(ok = read(1)))
                break;
            current.setY((relative ? current.y() : 0) + v[0]);
            path.lineTo(current);
            break;
        case 'C':
            if (!(ok = read(6)))
                break;
            lastControl = base + QPointF(v[2], v[3]);
            current = base + QPointF(v[4], v[5]);
            path.cubicTo(base + QPointF(v[0], v[1]), lastControl, current);
            break;
        case 'S': {
            if (!(ok = read(4)))
                break;
            const QChar p = previous.toUpper();
            const QPointF first =
                (p == QLatin1Char('C') || p == QLatin1Char('S')) ? 2 * current - lastControl : current;
            lastControl = base + QPointF(v[0], v[1]);
            current = base + QPointF(v[2], v[3]);
            path.cubicTo(first, lastControl, current);
            break;
        }
        case 'Q':
            if (!(ok = read(4)))
                break;
            lastControl = base + QPointF(v[0], v[1]);
            current = base + QPointF(v[2], v[3]);
            path.quadTo(lastControl, current);
            break;
        case 'T': {
            if (!(ok = read(2)))
                break;
            const QChar p = previous.toUpper();
            lastControl =
                (p == QLatin1Char('Q') || p == QLatin1Char('T')) ? 2 * current - lastControl : current;
            current = base + QPointF(v[0], v[1]);
            path.quadTo(lastControl, current);
            break;
        }
        case 'A': {
            bool largeArc = false;
            bool sweep = false;
            if (!(ok = read(3) && reader.flag(&largeArc) && reader.flag(&sweep) && reader.number(&v[3]) &&
                       reader.number(&v[4])))
                break;
            const QPointF to = base + QPointF(v[3], v[4]);
            appendArc(path, current, v[0], v[1], v[2], largeArc, sweep, to);
            current = to;
            break;
        }
        default:
            ok = false;
            break;
        }
        if (ok)
            previous = upper == QLatin1Char('M') ? QLatin1Char('M') : upper;
    }
    if (complete)
        *complete = ok;
    return path;
}

QPainterPath pathFromSvgPoints(const QString &points, bool closed, bool *complete)
{
    PathDataReader reader(points);
    QPolygonF polygon;
    bool ok = true;
    while (!reader.atEnd()) {
        double x = 0;
        double y = 0;
        if (!reader.number(&x) || !reader.number(&y)) {
            ok = false;
            break;
        }
        polygon << QPointF(x, y);
    }
    QPainterPath path;
    if (!polygon.isEmpty()) {
        path.addPolygon(polygon);
        if (closed)
            path.closeSubpath();
    }
    if (complete)
        *complete = ok;
    return path;
}

QPainterPath singlePathFromSvg(const QString &fileName)
{
    QFile file(fileName);
    QDomDocument document;
    // Read by the size checked (a read of the bound itself would first allocate all of it).
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaximumSvgFileBytes ||
        !Storable::parseDocument(file.read(file.size()), &document)) {
        qDebug() << "qExt::singlePathFromSvg(): can not load svg file" << fileName;
        return QPainterPath();
    }
    // The first outline element in document order.
    QDomElement outline;
    QList<QDomElement> pending{document.documentElement()};
    while (!pending.isEmpty() && outline.isNull()) {
        const QDomElement element = pending.takeFirst();
        const QString tag = element.tagName();
        if (tag == QLatin1String("path") || tag == QLatin1String("polygon") ||
            tag == QLatin1String("polyline")) {
            outline = element;
            break;
        }
        const QList<QDomElement> children = Storable::childElements(element);
        for (qsizetype i = children.size() - 1; i >= 0; --i)
            pending.prepend(children.at(i));
    }
    if (outline.isNull()) {
        qDebug() << "qExt::singlePathFromSvg(): empty polygon in svg! filename:" << fileName;
        return QPainterPath();
    }
    QPainterPath path;
    if (outline.tagName() == QLatin1String("path"))
        path = pathFromSvgPathData(outline.attribute(QStringLiteral("d")));
    else
        path = pathFromSvgPoints(outline.attribute(QStringLiteral("points")),
                                 outline.tagName() == QLatin1String("polygon"));
    if (path.isEmpty()) {
        qDebug() << "qExt::singlePathFromSvg(): can create path from svg! filename:" << fileName;
        return QPainterPath();
    }
    path.translate(-path.boundingRect().topLeft());
    return path;
}

} // namespace qExt
