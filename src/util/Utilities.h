// General helpers shared by the whole program: thread numbers, label texts, identifiers and
// digests, pixmap loading, geometry and unit conversions, paths and folders, a question box.
#pragma once

#include <QColor>
#include <QFileInfoList>
#include <QLineF>
#include <QLinearGradient>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cmath>

#include <functional>

class QImage;
class QPainter;
class QWidget;

// Unit in which the panels show lengths and angles; the model keeps millimetres and degrees.
enum DisplayUnit : int {
    DisplayUnitMillimeter = 0,
    DisplayUnitCentimeter = 1,
    DisplayUnitMeter = 2,
    DisplayUnitInch = 3,
    DisplayUnitDegree = 4,
};

// Threads
int currentThreadNumber();

// Text
QString withTrailingColon(const QString &text);
QString withoutTrailingColon(const QString &text);
// The text shown as it stands in a menu entry, button or check box: "&" would start a mnemonic.
QString mnemonicFree(const QString &text);
QString firstString(const QVariant &value);
QString colorToHexString(const QColor &color);
QString uniqueName(const QString &baseName, const QSet<QString> &takenNames);
// Negative, 0 or positive: the texts compared run by run, digit runs as numbers (a run beyond
// 32 bits counts as 0), other runs by code units. 0 when either text is null.
int naturalCompare(const QString &a, const QString &b);

// Identifiers and digests
QString createUniqueId(bool upperCase);
QString md5Hex(const QByteArray &bytes);
QString fileMd5(const QString &filePath);

// Images and drawing (GUI thread)
QString hiDpiFileName(const QString &path);
QPixmap loadPixmap(const QString &path);
// The same choice of file as loadPixmap, as an image for any thread.
QImage loadImage(const QString &path);
double painterScaleFactor(const QPainter *painter);
QLinearGradient gradientFromImageRow(const QPointF &start, const QPointF &end, const QImage &image, int step);

// Geometry and numbers
double degreesToRadians(double degrees);
double radiansToDegrees(double radians);
QPointF mirroredPoint(double axisX, const QPointF &point);
QLineF perpendicularThrough(const QPointF &point, const QLineF &line);
double pixelsPerInch(double millimeters, double pixelCount);
double roundUpToMultiple(double value, double step);
// Whether every coordinate is a finite number (geometry from files can hold anything).
// The value when it is a finite number, else the fallback.
inline double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}
bool isFinite(const QPointF &point);
bool isFinite(const QRectF &rect);

// Units
QString unitSuffix(int unit);
double unitToMillimeters(int unit, double value);
double millimetersToUnit(int unit, double value);

// Files and folders
void ensureDir(const QString &folderPath);
QString normalizedPath(const QString &path);
bool isSameFilePath(const QString &a, const QString &b);
QString canonicalLongPath(const QString &path);
bool removeDirectory(const QString &folderPath);
QStringList imageFileFilters(bool wildcards);
QFileInfoList imageFilesInDirectory(const QString &folderPath);

// Test seam: called before each entry that removeDirectory deletes; returning false makes
// that removal fail. An empty function restores normal behaviour.
void setRemoveEntryHookForTesting(std::function<bool(const QString &entryPath)> hook);

// Dialogs (GUI thread)
int askWithButtons(QWidget *parent, const QString &title, const QString &text, const QString &firstButtonText,
                   const QString &secondButtonText);
