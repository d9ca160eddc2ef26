// QR code pictures of a text: the symbol as SVG text, rendered into a square monochrome image.
//
// The Google Photos picker page shows its link this way (200 x 200 pixels, a border of one
// module, error-correction level M). Failures give a null image and a warning; no exception of
// the QR code library leaves this class.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

namespace qrcodegen {
class QrCode;
}

class QrCodeGenerator : public QObject
{
public:
    // The library's error-correction levels: L, M, Q and H.
    enum ErrorCorrectionLevel
    {
        Low = 0,
        Medium = 1,
        Quartile = 2,
        High = 3
    };

    // The largest border: beyond it the view box of a symbol would no longer fit 16 bits.
    static constexpr int MaximumBorder = 16383;

    explicit QrCodeGenerator(QObject *parent = nullptr);

    // The symbol of `text` (its UTF-8 bytes) at `level` (0 to 3), rendered `size` x `size`
    // pixels with a white border of `border` modules. A null image (and a warning) for a level
    // outside 0 to 3, a text too long for the largest symbol, a border too large or a size of 0.
    QImage createImage(const QString &text, quint16 size, quint16 border, int level) const;
    // `symbol` with a border of `border` modules painted into a `size` x `size` image in
    // `QImage::Format_Mono`, white outside the dark modules.
    QImage renderImage(const qrcodegen::QrCode &symbol, quint16 border, quint16 size) const;
    // The SVG document of `symbol`: six lines, each ended by a line feed, with one unit square
    // per dark module, moved by the border. Empty (and a warning) when the border is too large.
    QString svgText(const qrcodegen::QrCode &symbol, quint16 border) const;
};
