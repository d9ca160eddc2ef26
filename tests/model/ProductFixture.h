// A catalogue product written as XML from a few chosen values, read as the product manager reads
// it. Defaults: a page of 211 x 156 with crop box (3, 3, 205, 150), a cover of 430 x 310 with crop
// box (10, 10, 410, 290) and base spine 5, pages 16 to 400 in steps of 2, base price 21.90 and
// step price 10.25 in both currencies, a default content paper of 0.148 mm and a default frame
// thickness of 20 mm.
#pragma once

#include "core/Storable.h"
#include "model/Product.h"
#include "model/ProductGroup.h"

#include <QDomDocument>
#include <QString>

#include <memory>

namespace velmora::test {

struct ProductFixture
{
    QString id = QStringLiteral("fixture");
    QString type = QStringLiteral("book");
    QString marketingType = QStringLiteral("books");
    QString sort = QStringLiteral("1001");
    // The "productgroup" name, and the English title and description (the catalogue keeps the
    // format there); an empty title or description writes no element.
    QString group = QStringLiteral("g");
    QString title;
    QString description;
    QString basePrice = QStringLiteral("21.90@CHF;21.90@EUR");
    QString stepPrice = QStringLiteral("10.25@CHF;10.25@EUR");
    // "scaleprice" elements inside "price".
    QString scalePrices;
    int pageMin = 16;
    int pageMax = 400;
    int pageStep = 2;
    bool withCover = true;
    // The product's theme-pack key; none when empty.
    QString themePackKey;
    // Whether the product is designed from theme-pack layouts ("useTemplate"); none written when false.
    bool useTemplate = false;
    QString baseSpineWidth = QStringLiteral("5");
    // The option elements; the default gives a content paper and a frame thickness.
    QString attributes =
        QStringLiteral(R"(<contentPaper id="matt" paperwidth="0.148" priceaddperpage="0.10@CHF;0.10@EUR"/>)"
                       R"(<contentPaper id="glossy" paperwidth="0.21"/>)"
                       R"(<framethickness id="slim" framewidth="20" default="1"/>)");

    // The "dimensions" element of the page sheet.
    QString pageDimensions =
        QStringLiteral(R"(<dimensions><width>211</width><height>156</height>)"
                       R"(<cropbox><left>3</left><top>3</top><width>205</width><height>150</height>)"
                       R"(</cropbox></dimensions>)");

    // A page of the given size with 3 mm of bleed on every side.
    void setPageSize(double width, double height)
    {
        pageDimensions =
            QStringLiteral("<dimensions><width>%1</width><height>%2</height><cropbox><left>3</left>"
                           "<top>3</top><width>%3</width><height>%4</height></cropbox></dimensions>")
                .arg(width)
                .arg(height)
                .arg(width - 6)
                .arg(height - 6);
    }

    QString xml() const
    {
        const QString cover =
            withCover ? QStringLiteral(
                            R"(<sheet type="cover"><dimensions><width>430</width><height>310</height>)"
                            R"(<cropbox><left>10</left><top>10</top><width>410</width><height>290</height>)"
                            R"(</cropbox></dimensions><cover><basespinewidth>%1</basespinewidth></cover>)"
                            R"(</sheet>)")
                            .arg(baseSpineWidth)
                      : QString();
        QString texts;
        if (!title.isEmpty())
            texts += QStringLiteral("<title><en>%1</en></title>").arg(title.toHtmlEscaped());
        if (!description.isEmpty())
            texts +=
                QStringLiteral("<description><en>%1</en></description>").arg(description.toHtmlEscaped());
        if (useTemplate)
            texts += QStringLiteral("<useTemplate>true</useTemplate>");
        return QStringLiteral(
                   R"(<product id="%12" productgroup="%14" marketingType="%1" type="%2" sort="%3">%15)"
                   R"(%16<price><baseprice>%4</baseprice>%5</price>)"
                   R"(<attributes>%6</attributes><sheets>%7)"
                   R"(<sheet type="page">%13<page><default>%8</default><min>%8</min><max>%9</max>)"
                   R"(<step>%10</step><stepprice>%11</stepprice></page></sheet></sheets></product>)")
            .arg(marketingType, type, sort, basePrice, scalePrices, attributes, cover)
            .arg(pageMin)
            .arg(pageMax)
            .arg(pageStep)
            .arg(stepPrice, id, pageDimensions, group.toHtmlEscaped(), texts,
                 themePackKey.isEmpty()
                     ? QString()
                     : QStringLiteral("<themePackKey>%1</themePackKey>").arg(themePackKey));
    }

    std::unique_ptr<Product> make() const
    {
        QDomDocument document;
        Storable::parseDocument(xml().toUtf8(), &document);
        return std::make_unique<Product>(document.documentElement(), QStringLiteral("fixture"));
    }
};

// The catalogue's type text of a kind value.
inline QString productTypeText(int kind)
{
    static const char *const texts[] = {"unknown",
                                        "book",
                                        "softcoverbook",
                                        "materialcoverbook",
                                        "wired",
                                        "calendar",
                                        "booklet",
                                        "realphoto",
                                        "canvas",
                                        "cardfolded",
                                        "realphotoplus",
                                        "poster",
                                        "acryl",
                                        "aludibond",
                                        "forex",
                                        "flyer",
                                        "cup",
                                        "photocard",
                                        "flatbook",
                                        "flatbookplus",
                                        "realphotocalendar",
                                        "gift",
                                        "gallery",
                                        "photoprint",
                                        "photoprint-wood",
                                        "photostrip",
                                        "monthlyplannercalendar",
                                        "signature_flat",
                                        "cube_flat",
                                        "deskcalendar",
                                        "familyplannercalendar",
                                        "adventcalendar",
                                        "stylecalendar"};
    return QString::fromLatin1(texts[kind]);
}

inline std::unique_ptr<Product> makeProductOfKind(int kind,
                                                  const QString &marketingType = QStringLiteral("books"))
{
    ProductFixture fixture;
    fixture.type = productTypeText(kind);
    fixture.marketingType = marketingType;
    return fixture.make();
}

} // namespace velmora::test
