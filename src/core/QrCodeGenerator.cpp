/*
 * Encodes a text as a QR symbol, writes the symbol as an SVG document and paints that document
 * into a one-bit image. Control runs from createImage through renderImage to svgText, and a step
 * that fails hands back a null image or an empty string, which its caller passes on. No state is
 * kept between calls.
 */
#include "core/QrCodeGenerator.h"

#include <QDebug>
#include <QPainter>
#include <QSvgRenderer>

#include <qrcodegen.hpp>

#include <exception>

QrCodeGenerator::QrCodeGenerator(QObject *parent) : QObject(parent) {}

QImage QrCodeGenerator::createImage(const QString &text, quint16 size, quint16 border, int level) const
{
    // Indexed by `level`, so the order must follow the enumerators from Low = 0 to High = 3; the
    // range check below keeps the index inside the array.
    static constexpr qrcodegen::QrCode::Ecc kLevels[] = {
        qrcodegen::QrCode::Ecc::LOW, qrcodegen::QrCode::Ecc::MEDIUM, qrcodegen::QrCode::Ecc::QUARTILE,
        qrcodegen::QrCode::Ecc::HIGH};
    if (level < Low || level > High) {
        qWarning() << "QrCodeGenerator::createImage - unknown error-correction level" << level;
        return QImage();
    }
    const QByteArray bytes = text.toUtf8();
    try {
        // Throws when the text does not fit the largest symbol. The library may also pick a higher
        // correction level than asked for when the symbol does not grow by it.
        const qrcodegen::QrCode symbol = qrcodegen::QrCode::encodeText(bytes.constData(), kLevels[level]);
        return renderImage(symbol, border, size);
    } catch (const std::exception &error) {
        qWarning() << "QrCodeGenerator::createImage - no QR code:" << error.what();
    } catch (...) {
        qWarning() << "QrCodeGenerator::createImage - no QR code";
    }
    return QImage();
}

QImage QrCodeGenerator::renderImage(const qrcodegen::QrCode &symbol, quint16 border, quint16 size) const
{
    if (size == 0) {
        qWarning() << "QrCodeGenerator::renderImage - image size 0";
        return QImage();
    }
    const QString svg = svgText(symbol, border);
    if (svg.isEmpty())
        return QImage();
    QSvgRenderer renderer(svg.toUtf8());
    QImage image(size, size, QImage::Format_Mono);
    if (image.isNull()) {
        qWarning() << "QrCodeGenerator::renderImage - cannot allocate the image";
        return QImage();
    }
    // A new QImage has uninitialised pixels, so they are set before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image;
}

QString QrCodeGenerator::svgText(const qrcodegen::QrCode &symbol, quint16 border) const
{
    const int modules = symbol.getSize();
    // The second test is the stricter one for real symbols: with 21 modules the border may be at
    // most (32767 - 21) / 2 = 16373.
    if (border > MaximumBorder || 2 * int(border) > 32767 - modules) {
        qWarning() << "QrCodeGenerator::svgText - Border too large:" << border;
        return QString();
    }
    const QByteArray extent = QByteArray::number(modules + 2 * int(border));
    QByteArray text;
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
            "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    text += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " + extent + " " +
            extent + "\" stroke=\"none\">\n";
    text += "\t<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
    text += "\t<path d=\"";
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (!symbol.getModule(x, y))
                continue;
            // Module (0, 0) is the corner of a finder pattern and so dark; it comes first and is
            // the one square without a separator before it.
            if (x != 0 || y != 0)
                text += ' ';
            // With a border of 1, module (0, 0) becomes "M1,1h1v1h-1z".
            text += 'M' + QByteArray::number(x + border) + ',' + QByteArray::number(y + border) + "h1v1h-1z";
        }
    }
    text += "\" fill=\"#000000\"/>\n";
    text += "</svg>\n";
    return QString::fromUtf8(text);
}
