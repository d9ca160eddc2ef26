// Catalogue products for cart tests and helpers for the cart folder: a book with a separate cover
// and every kind of add-on, a fixed-sheet calendar with a minimum order quantity of 2, and a
// canvas with frame thicknesses and orientations.
#pragma once

#include "ProductFixture.h"

#include "core/ApplicationFolders.h"
#include "core/Storable.h"
#include "model/Product.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>

namespace velmora::test {

// A fixture product with an extern product code (a child element the fixture does not write).
inline std::unique_ptr<Product> makeCartProduct(const ProductFixture &fixture, const QString &productCode)
{
    QString xml = fixture.xml();
    xml.replace(QStringLiteral("<price>"),
                QStringLiteral("<externProductCode>%1</externProductCode><price>").arg(productCode));
    QDomDocument document;
    Storable::parseDocument(xml.toUtf8(), &document);
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("fixture"));
}

// "cartbook": pages 16 to 400 in steps of 2, 21.90 plus 10.25 per step. Without `offersChoices` the
// gift box and the shared project can only be declined.
inline std::unique_ptr<Product> makeCartBook(const QString &id = QStringLiteral("cartbook"),
                                             const QString &type = QStringLiteral("book"),
                                             bool offersChoices = true, int minimumQuantity = 1)
{
    ProductFixture fixture;
    fixture.id = id;
    fixture.type = type;
    fixture.attributes = QStringLiteral(
        R"(<contentPaper id="matt" default="1" cartkey="paper" carttag="matt" paperwidth="0.148" priceaddperpage="0.10@CHF;0.08@EUR"/>)"
        R"(<contentPaper id="glossy" cartkey="paper" carttag="glossy" carttagcoverpaper="glossycover" paperwidth="0.2"/>)"
        R"(<coverPaper id="std" default="1" cartkey="coverpaper" carttag="standard"/>)"
        R"(<coating id="none" default="1"/>)"
        R"(<coating id="linen" cartkey="coating" carttag="linen" carttagcoverpaper="lincover"/>)"
        R"(<endleaf id="white" default="1" cartkey="endLeaf" carttag="white"/>)"
        R"(<endleaf id="black" cartkey="endLeaf" carttag="black" priceaddperproduct="2.00@CHF;1.50@EUR"/>)"
        R"(<embossingBox id="box" default="1" cartkey="embossing" carttag="embossing_tag" productCode="EB-1" priceaddperbox="1.50@CHF;1.20@EUR" maxChars="40"/>)"
        R"(<embossingFont id="DI/16" default="1" fontFamily="Times" pointSize="16" pointSizeDisplay="16"/>)"
        R"(<embossingFont id="GR/28" fontFamily="Arial" pointSize="28" pointSizeDisplay="28"/>)"
        R"(<embossingColor id="gold" default="1" carttag="gold"/>)"
        R"(<embossingColor id="silver" carttag="silver"/>)"
        R"(<barcode id="normal-barcode" default="1" carttag="normal"/>)"
        R"(<barcode id="no-barcode" carttag="none"/>)"
        R"(<giftBox id="no-giftbox" default="1"/>)"
        R"(<giftBox id="giftbox" cartkey="giftbox" carttag="yes"/>)"
        R"(<sharedProject id="sharedProject-false" default="1"/>)"
        R"(<sharedProject id="sharedProject-true" cartkey="shared" carttag="yes"/>)"
        R"(<serverImageEnhancement id="serverImageEnhancement-false" default="1"/>)"
        R"(<serverImageEnhancement id="serverImageEnhancement-true"/>)"
        R"(<size id="12" default="1"/>)");
    if (!offersChoices) {
        fixture.attributes.remove(
            QStringLiteral(R"(<giftBox id="giftbox" cartkey="giftbox" carttag="yes"/>)"));
        fixture.attributes.remove(
            QStringLiteral(R"(<sharedProject id="sharedProject-true" cartkey="shared" carttag="yes"/>)"));
    }
    if (minimumQuantity != 1)
        fixture.attributes +=
            QStringLiteral(R"(<orderQuantity id="q" default="1" hidden="1" min="%1" step="1" max="-1"/>)")
                .arg(minimumQuantity);
    return makeCartProduct(fixture, QStringLiteral("BK.A4"));
}

// "cartcalendar": 14 sheets, 30.00 each copy, at least 2 copies.
inline std::unique_ptr<Product> makeCartCalendar()
{
    ProductFixture fixture;
    fixture.id = QStringLiteral("cartcalendar");
    fixture.type = QStringLiteral("calendar");
    fixture.marketingType = QStringLiteral("calendars");
    fixture.withCover = false;
    fixture.pageMin = 14;
    fixture.pageMax = 14;
    fixture.basePrice = QStringLiteral("30.00@CHF;25.00@EUR");
    fixture.stepPrice = QStringLiteral("0@CHF;0@EUR");
    fixture.attributes =
        QStringLiteral(R"(<size id="30" default="1"/>)"
                       R"(<orderQuantity id="q" default="1" hidden="1" min="2" step="1" max="-1"/>)");
    return makeCartProduct(fixture, QStringLiteral("CAL.A4"));
}

// "cartcanvas": a wall picture (one sheet), 50.00 each.
inline std::unique_ptr<Product> makeCartCanvas()
{
    ProductFixture fixture;
    fixture.id = QStringLiteral("cartcanvas");
    fixture.type = QStringLiteral("canvas");
    fixture.marketingType = QStringLiteral("wallpictures");
    fixture.withCover = false;
    fixture.pageMin = 1;
    fixture.pageMax = 1;
    fixture.basePrice = QStringLiteral("50.00@CHF;40.00@EUR");
    fixture.stepPrice = QStringLiteral("0@CHF;0@EUR");
    fixture.attributes = QStringLiteral(
        R"(<framethickness id="slim" default="1" framewidth="20" productCode="FT20" cartkey="frame" carttag="slim"/>)"
        R"(<framethickness id="thick" framewidth="40" productCode="FT40" cartkey="frame" carttag="thick"/>)"
        R"(<orientation id="landscape" default="1" carttag="landscape"/>)"
        R"(<orientation id="portrait" carttag="portrait"/>)"
        R"(<size id="7" default="1"/>)");
    return makeCartProduct(fixture, QStringLiteral("CV.30"));
}

inline QString cartFile(const QString &name)
{
    return cartDirectory() + QLatin1Char('/') + name;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empties the cart folder.
inline void clearCartFolder()
{
    QDir(cartDirectory()).removeRecursively();
    QDir().mkpath(cartDirectory());
}

} // namespace velmora::test
