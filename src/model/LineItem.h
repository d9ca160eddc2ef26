// A line, or a grid of parallel lines, with line types at its ends.
#pragma once

#include "model/Item.h"

#include <QColor>
#include <QString>

class LineItem : public Item
{
    Q_OBJECT
    Q_PROPERTY(Qt::PenStyle penStyle READ penStyle WRITE setPenStyle)
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(int horizontalCount READ horizontalCount WRITE setHorizontalCount)
    Q_PROPERTY(int verticalCount READ verticalCount WRITE setVerticalCount)
    Q_PROPERTY(double lineOpacity READ lineOpacity WRITE setLineOpacity)
    Q_PROPERTY(QString lineTypeStart READ lineTypeStart WRITE setLineTypeStart)
    Q_PROPERTY(QString lineTypeEnd READ lineTypeEnd WRITE setLineTypeEnd)
    Q_PROPERTY(Qt::PenCapStyle capStyle READ capStyle WRITE setCapStyle)
    Q_PROPERTY(double horizontalMargin READ horizontalMargin WRITE setHorizontalMargin)
    Q_PROPERTY(double verticalMargin READ verticalMargin WRITE setVerticalMargin)

public:
    // Invalid line colour and empty line types.
    LineItem();
    ~LineItem() override;

    // A solid, opaque black line 1 mm thick: one segment in one row, square caps, plain ends, no
    // margins; then the item set-up.
    void initialize(const QPointF &pos, const QSizeF &size) override;
    // A line always shows something.
    bool hasContent() const override;
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;

    // Reads the line attributes (a missing one takes the reader's default, a text that is not a
    // number reads as 0), then the item part.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    // Writes all line attributes, then the item part.
    void saveToNode(XmlElement &element, SaveMode mode) override;

    // Every setter is undoable in the context "LineItem"; doubles compare exactly, so a NaN
    // always records a step.
    virtual Qt::PenStyle penStyle() const;
    virtual void setPenStyle(Qt::PenStyle style);
    virtual double lineHeight() const;
    virtual void setLineHeight(double height);
    virtual QColor lineColor() const;
    virtual void setLineColor(const QColor &color);
    virtual int horizontalCount() const;
    virtual void setHorizontalCount(int count);
    virtual int verticalCount() const;
    virtual void setVerticalCount(int count);
    virtual double lineOpacity() const;
    virtual void setLineOpacity(double opacity);
    virtual QString lineTypeStart() const;
    virtual void setLineTypeStart(const QString &lineType);
    virtual QString lineTypeEnd() const;
    virtual void setLineTypeEnd(const QString &lineType);
    virtual Qt::PenCapStyle capStyle() const;
    virtual void setCapStyle(Qt::PenCapStyle style);
    virtual double horizontalMargin() const;
    virtual void setHorizontalMargin(double margin);
    virtual double verticalMargin() const;
    virtual void setVerticalMargin(double margin);

    static constexpr PropertyKeyType penStylePropertyKey() { return PropertyKey::penStyle; }
    static constexpr PropertyKeyType lineHeightPropertyKey() { return PropertyKey::lineHeight; }
    static constexpr PropertyKeyType lineColorPropertyKey() { return PropertyKey::lineColor; }
    static constexpr PropertyKeyType horizontalCountPropertyKey() { return PropertyKey::horizontalCount; }
    static constexpr PropertyKeyType verticalCountPropertyKey() { return PropertyKey::verticalCount; }
    static constexpr PropertyKeyType lineOpacityPropertyKey() { return PropertyKey::lineOpacity; }
    static constexpr PropertyKeyType lineTypeStartPropertyKey() { return PropertyKey::lineTypeStart; }
    static constexpr PropertyKeyType lineTypeEndPropertyKey() { return PropertyKey::lineTypeEnd; }
    static constexpr PropertyKeyType capStylePropertyKey() { return PropertyKey::capStyle; }
    static constexpr PropertyKeyType horizontalMarginPropertyKey() { return PropertyKey::horizontalMargin; }
    static constexpr PropertyKeyType verticalMarginPropertyKey() { return PropertyKey::verticalMargin; }

protected:
    Qt::PenStyle mPenStyle = Qt::NoPen;
    double mLineHeight = 0.0;
    QColor mLineColor;
    int mHorizontalCount = 0;
    int mVerticalCount = 0;
    double mLineOpacity = 0.0;
    QString mLineTypeStart;
    QString mLineTypeEnd;
    Qt::PenCapStyle mCapStyle = Qt::FlatCap;
    double mHorizontalMargin = 0.0;
    double mVerticalMargin = 0.0;
};
