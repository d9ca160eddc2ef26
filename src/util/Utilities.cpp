#include "util/Utilities.h"

#include "core/CryptoLibrary.h"
#include "util/DisplayRatio.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- threads -------------------------------------------------------------------------------

int currentThreadNumber()
{
    static QRecursiveMutex mutex;
    static QHash<QThread *, int> numbers;
    static int counter = 0;

    QMutexLocker lock(&mutex);
    QThread *thread = QThread::currentThread();
    const auto it = numbers.constFind(thread);
    if (it != numbers.constEnd())
        return it.value();
    const QCoreApplication *app = QCoreApplication::instance();
    const int number = (app && app->thread() == thread) ? 0 : ++counter;
    numbers.insert(thread, number);
    return number;
}

// ---- text ----------------------------------------------------------------------------------

QString withTrailingColon(const QString &text)
{
    return text.endsWith(QLatin1Char(':')) ? text : text + QLatin1Char(':');
}

QString withoutTrailingColon(const QString &text)
{
    return text.endsWith(QLatin1Char(':')) ? text.left(text.size() - 1) : text;
}

QString mnemonicFree(const QString &text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString firstString(const QVariant &value)
{
    const QStringList list = value.toStringList();
    return list.isEmpty() ? QString() : list.first();
}

namespace {

// The run at `position`: characters that are all digits or all not digits.
QStringView textRun(const QString &text, qsizetype &position)
{
    const qsizetype start = position;
    const bool digits = text.at(position).isDigit();
    while (position < text.size() && text.at(position).isDigit() == digits)
        ++position;
    return QStringView(text).mid(start, position - start);
}

} // namespace

int naturalCompare(const QString &a, const QString &b)
{
    if (a.isNull() || b.isNull())
        return 0;
    qsizetype i = 0;
    qsizetype j = 0;
    while (true) {
        const bool aDone = i >= a.size();
        const bool bDone = j >= b.size();
        if (aDone && bDone)
            return 0;
        if (aDone)
            return -1;
        if (bDone)
            return 1;
        const QStringView runA = textRun(a, i);
        const QStringView runB = textRun(b, j);
        int result = 0;
        if (runA.at(0).isDigit() && runB.at(0).isDigit()) {
            bool okA = false;
            bool okB = false;
            int numberA = runA.toInt(&okA);
            int numberB = runB.toInt(&okB);
            if (!okA)
                numberA = 0;
            if (!okB)
                numberB = 0;
            result = numberA < numberB ? -1 : (numberA > numberB ? 1 : 0);
        } else {
            result = runA.compare(runB, Qt::CaseSensitive);
        }
        if (result != 0)
            return result;
    }
}

QString colorToHexString(const QColor &color)
{
    return QString::number(color.rgba(), 16);
}

QString uniqueName(const QString &baseName, const QSet<QString> &takenNames)
{
    if (!takenNames.contains(baseName))
        return baseName;
    for (qint64 counter = 1;; ++counter) {
        const QString candidate = QStringLiteral("%1 %2").arg(baseName).arg(counter);
        if (!takenNames.contains(candidate))
            return candidate;
    }
}

// ---- identifiers and digests -----------------------------------------------------------------

QString createUniqueId(bool upperCase)
{
    QString text = QUuid::createUuid().toString(QUuid::WithBraces);
    if (upperCase) {
        text.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        return text.toUpper();
    }
    QString out;
    out.reserve(32);
    for (QChar c : text)
        if (c.isLetterOrNumber() || c == QLatin1Char('_'))
            out.append(c);
    return out;
}

QString md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString fileMd5(const QString &filePath)
{
    // Regular files only: a FIFO or a device would never reach its end.
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile())
        return QString();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QString();

    EVP_MD_CTX *ctx = Crypto::EVP_MD_CTX_new();
    if (!ctx || Crypto::EVP_DigestInit_ex(ctx, Crypto::EVP_md5(), nullptr) != 1) {
        Crypto::EVP_MD_CTX_free(ctx);
        return QString();
    }
    char block[8192];
    bool ok = true;
    for (;;) {
        const qint64 n = file.read(block, sizeof block);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (Crypto::EVP_DigestUpdate(ctx, block, size_t(n)) != 1) {
            ok = false;
            break;
        }
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (ok && Crypto::EVP_DigestFinal_ex(ctx, digest, &length) != 1)
        ok = false;
    Crypto::EVP_MD_CTX_free(ctx);
    if (!ok)
        return QString();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

// ---- images and drawing --------------------------------------------------------------------

QString hiDpiFileName(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || path.contains(QLatin1String("@2x.")))
        return path;
    return path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

namespace {

// The "@2x" variant of a built-in image on a high-resolution display when it exists.
QString displayImagePath(const QString &path)
{
    if (isHighDpiDisplay() && !path.contains(QLatin1String("@2x"))) {
        const QString hiDpi = hiDpiFileName(path);
        if (QFile::exists(hiDpi))
            return hiDpi;
    }
    return path;
}

} // namespace

QPixmap loadPixmap(const QString &path)
{
    const QString candidate = displayImagePath(path);
    QPixmap pixmap(candidate);
    if (pixmap.isNull() && candidate != path)
        pixmap = QPixmap(path);
    return pixmap;
}

QImage loadImage(const QString &path)
{
    const QString candidate = displayImagePath(path);
    QImage image(candidate);
    if (image.isNull() && candidate != path)
        image = QImage(path);
    return image;
}

double painterScaleFactor(const QPainter *painter)
{
    if (!painter)
        return 1.0;
    const QTransform t = painter->deviceTransform();
    return QLineF(t.map(QPointF(0, 0)), t.map(QPointF(10, 0))).length() / 10.0;
}

QLinearGradient gradientFromImageRow(const QPointF &start, const QPointF &end, const QImage &image, int step)
{
    QLinearGradient gradient(start, end);
    const int width = image.width();
    if (width <= 0 || image.height() <= 0 || step <= 0)
        return gradient;
    QGradientStops stops;
    for (int x = 0; x < width; x += step) {
        const double red = QColor(image.pixel(x, 0)).redF();
        QColor shade(0, 0, 0);
        shade.setAlphaF(float(1.0 - red));
        stops.append({double(x) / width, shade});
    }
    gradient.setStops(stops);
    return gradient;
}

// ---- geometry and numbers ------------------------------------------------------------------

double degreesToRadians(double degrees)
{
    return degrees * 3.141592653589793 / 180.0;
}

double radiansToDegrees(double radians)
{
    return radians * 180.0 / 3.141592653589793;
}

QPointF mirroredPoint(double axisX, const QPointF &point)
{
    return QPointF(2.0 * axisX - point.x(), point.y());
}

QLineF perpendicularThrough(const QPointF &point, const QLineF &line)
{
    QLineF normal(line.p1(), line.p1() + QPointF(line.dy(), -line.dx()));
    normal.translate(point - line.p1());
    return normal;
}

double pixelsPerInch(double millimeters, double pixelCount)
{
    return pixelCount / (millimeters / 25.4);
}

bool isFinite(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isFinite(const QRectF &rect)
{
    return isFinite(rect.topLeft()) && std::isfinite(rect.width()) && std::isfinite(rect.height());
}

double roundUpToMultiple(double value, double step)
{
    if (value == 0.0 || step == 0.0)
        return value;
    const double s = value > 0 ? 1.0 : -1.0;
    const double quotient = std::ceil(s * value / step);
    // A quotient that a 32-bit integer cannot hold leaves the value as it is.
    if (!std::isfinite(quotient) || quotient > double(std::numeric_limits<qint32>::max()) ||
        quotient < double(std::numeric_limits<qint32>::min()))
        return value;
    return double(qint32(quotient)) * step * s;
}

// ---- units ---------------------------------------------------------------------------------

namespace {

double unitFactor(int unit)
{
    switch (unit) {
    case DisplayUnitCentimeter:
        return 10.0;
    case DisplayUnitMeter:
        return 1000.0;
    case DisplayUnitInch:
        return 25.4;
    default:
        return 1.0;
    }
}

double normalizedAngle(double value)
{
    const double r = std::fmod(value, 360.0);
    double whole = r >= 0 ? std::trunc(r + 0.5) : std::trunc(r - 0.5);
    if (!std::isfinite(whole))
        return 0.0;
    if (whole < 0)
        whole += 360.0;
    if (whole >= 360.0)
        whole = 0.0;
    return whole;
}

} // namespace

QString unitSuffix(int unit)
{
    switch (unit) {
    case DisplayUnitCentimeter:
        return QCoreApplication::translate("Utilities", " cm");
    case DisplayUnitMeter:
        return QCoreApplication::translate("Utilities", " m");
    case DisplayUnitInch:
        return QCoreApplication::translate("Utilities", " in");
    case DisplayUnitDegree:
        return QStringLiteral(" \u00B0");
    default:
        return QCoreApplication::translate("Utilities", " mm");
    }
}

double unitToMillimeters(int unit, double value)
{
    if (unit == DisplayUnitDegree)
        return normalizedAngle(value);
    return value * unitFactor(unit);
}

double millimetersToUnit(int unit, double value)
{
    if (unit == DisplayUnitDegree)
        return normalizedAngle(value);
    return value / unitFactor(unit);
}

// ---- files and folders ---------------------------------------------------------------------

void ensureDir(const QString &folderPath)
{
    if (folderPath.isEmpty() || QFileInfo(folderPath).isDir())
        return;
    if (!QDir().mkpath(folderPath))
        qDebug() << Q_FUNC_INFO << "can not create directory:" << folderPath;
}

QString normalizedPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QDir::fromNativeSeparators(path)).normalized(QString::NormalizationForm_C);
}

bool isSameFilePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (normalizedPath(a) == normalizedPath(b))
        return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    if (canonicalA.isEmpty())
        return false;
    return canonicalA == QFileInfo(b).canonicalFilePath();
}

QString canonicalLongPath(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String(".") || path == QLatin1String(".."))
        return path;
    if (path.size() == 2 && path.endsWith(QLatin1Char(':')))
        return path.toUpper();
    // One stable form per file: the cleaned absolute path, links left as they are.
    const QString native = QDir::fromNativeSeparators(path);
    return QDir::cleanPath(QDir::isAbsolutePath(native) ? native : QDir::current().absoluteFilePath(native));
}

namespace {

QMutex g_removeHookMutex;
std::function<bool(const QString &)> g_removeHook;

bool removalAllowed(const QString &entryPath)
{
    QMutexLocker lock(&g_removeHookMutex);
    return !g_removeHook || g_removeHook(entryPath);
}

} // namespace

void setRemoveEntryHookForTesting(std::function<bool(const QString &)> hook)
{
    QMutexLocker lock(&g_removeHookMutex);
    g_removeHook = std::move(hook);
}

namespace {

// Works on the raw bytes of entry names, so that names which are not valid UTF-8 are removed too.
bool removeDirectoryBytes(const QByteArray &folder)
{
    DIR *dir = opendir(folder.constData());
    if (!dir)
        return false;
    QList<QByteArray> folders;
    QList<QByteArray> others;
    while (const dirent *entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat st = {};
        if (lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            folders.append(path);
        else
            others.append(path);
    }
    closedir(dir);
    std::sort(folders.begin(), folders.end());
    std::sort(others.begin(), others.end());

    for (const QByteArray &path : std::as_const(folders)) {
        if (!removalAllowed(QFile::decodeName(path)) || !removeDirectoryBytes(path))
            return false;
    }
    // Links, also links to folders, are removed as links: what they point at stays.
    for (const QByteArray &path : std::as_const(others)) {
        if (!removalAllowed(QFile::decodeName(path)) || unlink(path.constData()) != 0)
            return false;
    }
    return removalAllowed(QFile::decodeName(folder)) && rmdir(folder.constData()) == 0;
}

} // namespace

bool removeDirectory(const QString &folderPath)
{
    if (folderPath.isEmpty())
        return false;
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath()));
    struct stat st = {};
    if (lstat(folder.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    // A link or a file is not a folder to empty.
    if (!S_ISDIR(st.st_mode))
        return false;
    return removeDirectoryBytes(folder);
}

QStringList imageFileFilters(bool wildcards)
{
    QStringList filters;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats) {
        const QString name = QString::fromLatin1(format).toLower();
        if (name == QLatin1String("pdf"))
            continue;
        filters << (wildcards ? QLatin1String("*.") + name : name);
    }
    return filters;
}

QFileInfoList imageFilesInDirectory(const QString &folderPath)
{
    if (folderPath.isEmpty() || !QFileInfo(folderPath).isDir())
        return {};
    // The suffixes are compared directly: matching a wildcard per image format against every
    // name costs several times the listing itself. "*.png" takes what ends in ".png", in any case.
    const QStringList suffixes = imageFileFilters(false);
    QFileInfoList images = QDir(folderPath).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    images.removeIf([&suffixes](const QFileInfo &info) {
        const QString name = info.fileName();
        for (const QString &suffix : suffixes) {
            const qsizetype dot = name.size() - suffix.size() - 1;
            if (dot >= 0 && name.at(dot) == QLatin1Char('.') && name.endsWith(suffix, Qt::CaseInsensitive))
                return false;
        }
        return true;
    });
    return images;
}

// ---- dialogs -------------------------------------------------------------------------------

namespace {

// Escape closes the question without an answer, whatever buttons it has.
class EscapeCloses : public QObject
{
public:
    explicit EscapeCloses(QMessageBox *box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_box->reject();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMessageBox *m_box;
};

} // namespace

int askWithButtons(QWidget *parent, const QString &title, const QString &text, const QString &firstButtonText,
                   const QString &secondButtonText)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(title);
    box.setText(text);
    QAbstractButton *first = box.addButton(
        firstButtonText.isEmpty() ? QCoreApplication::translate("QPlatformTheme", "OK") : firstButtonText,
        QMessageBox::AcceptRole);
    QAbstractButton *second = nullptr;
    if (!secondButtonText.isEmpty())
        second = box.addButton(secondButtonText, QMessageBox::ActionRole);
    box.installEventFilter(new EscapeCloses(&box));
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == first)
        return 0;
    if (clicked && clicked == second)
        return 1;
    return -1;
}
