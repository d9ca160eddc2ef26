// The style of text boxes: alignment, character and paragraph format, margins, background image.
// Its XML attributes follow those of the box style: "alignment", "vAlignment", "textColor",
// "fontSize", "fontFamily", "bold" (the weight), "italic", "underline", "strikeout", "lineHeight"
// (the factor), "horizontalMargin", "verticalMargin", "backgroundImageId", "originalTextColor".
#pragma once

#include "model/DefaultItemStyle.h"

#include <QMarginsF>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class StretchImageDefinition;

class DefaultTextItemStyle : public DefaultItemStyle
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(Qt::Alignment vAlignment READ vAlignment WRITE setVAlignment)
    Q_PROPERTY(QTextCharFormat format READ format WRITE setFormat)
    Q_PROPERTY(QTextBlockFormat blockFormat READ rawBlockFormat WRITE setBlockFormat)
    Q_PROPERTY(double horizontalMargin READ horizontalMargin WRITE setHorizontalMargin)
    Q_PROPERTY(double verticalMargin READ verticalMargin WRITE setVerticalMargin)
    Q_PROPERTY(QString backgroundImageId READ backgroundImageId WRITE setBackgroundImageId)
    Q_PROPERTY(QColor originalTextColor READ originalTextColor WRITE setOriginalTextColor)

public:
    DefaultTextItemStyle();
    ~DefaultTextItemStyle() override;

    // All setters below are undoable except setOriginalTextColor, which only stores.
    virtual Qt::Alignment alignment() const;
    virtual void setAlignment(Qt::Alignment alignment);
    virtual Qt::Alignment vAlignment() const;
    virtual void setVAlignment(Qt::Alignment alignment);
    virtual QTextCharFormat format() const;
    virtual void setFormat(const QTextCharFormat &format);
    // The stored paragraph format.
    virtual QTextBlockFormat rawBlockFormat() const;
    virtual void setBlockFormat(const QTextBlockFormat &format);
    virtual double horizontalMargin() const;
    virtual void setHorizontalMargin(double margin);
    virtual double verticalMargin() const;
    virtual void setVerticalMargin(double margin);
    virtual QString backgroundImageId() const;
    virtual void setBackgroundImageId(const QString &id);
    virtual void setOriginalTextColor(const QColor &color);

    QColor originalTextColor() const;

    // The stored paragraph format with its alignment set to `alignment`: the form in which it is
    // applied to text.
    QTextBlockFormat blockFormat() const;
    // Plain assignments, without notification or undo step.
    void setFormatDirect(const QTextCharFormat &format);
    void setBlockFormatDirect(const QTextBlockFormat &format);
    // The content margins (left, top, right, bottom) of the background picture: the offsets of its
    // resource definition; 0 without a picture or for an id that names no background.
    QMarginsF backgroundImageMargins() const;

    // The line height factor of the block format (a proportional height of factor x 100); 1 for
    // a format without one.
    double lineHeightFactor() const;
    // Same alignments, text brush, point size, first font family, weight, italic, underline,
    // strike-out, line height factor, margins, original text colour and background picture.
    // Fill, border, shadow, opacities, stencil and shape do not count.
    bool hasSameTextStyle(const DefaultTextItemStyle *other) const;

    // A deep copy of the style, of its class, read back from its clipboard form; owned by the
    // caller. Null for null.
    static DefaultTextItemStyle *clone(const DefaultTextItemStyle *style);

    // A new text style: left and top aligned, 12 pt black "Arial" of weight 400, line height 1.
    void initDefaults() override;
    // Nothing during the effect's capture pass; else the background picture stretched over the
    // item (an image in render scenes, a pixmap in the editor), then the box painting.
    void paint(PaintContext &context) override;
    // The shadow as own values (the border is not copied); from a text style the own font family,
    // size and colour flags are set one after the other. The character format is not copied.
    void copyStyleFrom(const ItemStyle *other) override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

protected:
    // The background resource named by backgroundImageId, or null.
    const StretchImageDefinition *backgroundDefinition() const;

    Qt::Alignment mAlignment;
    Qt::Alignment mVAlignment;
    QTextCharFormat mFormat;
    QTextBlockFormat mBlockFormat;
    double mHorizontalMargin = 0.0;
    double mVerticalMargin = 0.0;
    QString mBackgroundImageId;
    QColor mOriginalTextColor;
};
