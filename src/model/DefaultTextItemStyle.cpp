// Text style: getters and undoable setters of alignment, formats, margins and background image.
#include "model/DefaultTextItemStyle.h"

#include "model/PropertyKeys.h"

DefaultTextItemStyle::DefaultTextItemStyle() = default;

DefaultTextItemStyle::~DefaultTextItemStyle() = default;

Qt::Alignment DefaultTextItemStyle::alignment() const
{
    return mAlignment;
}

void DefaultTextItemStyle::setAlignment(Qt::Alignment alignment)
{
    setUndoable(this, mAlignment, alignment, PropertyKey::alignment, QT_TR_NOOP("alignment changed"));
}

Qt::Alignment DefaultTextItemStyle::vAlignment() const
{
    return mVAlignment;
}

void DefaultTextItemStyle::setVAlignment(Qt::Alignment alignment)
{
    setUndoable(this, mVAlignment, alignment, PropertyKey::vAlignment, QT_TR_NOOP("vAlignment changed"));
}

QTextCharFormat DefaultTextItemStyle::format() const
{
    return mFormat;
}

void DefaultTextItemStyle::setFormat(const QTextCharFormat &format)
{
    setUndoable(this, mFormat, format, PropertyKey::format, QT_TR_NOOP("Text Format changed"));
}

QTextBlockFormat DefaultTextItemStyle::blockFormat() const
{
    return mBlockFormat;
}

void DefaultTextItemStyle::setBlockFormat(const QTextBlockFormat &format)
{
    setUndoable(this, mBlockFormat, format, PropertyKey::blockFormat, QT_TR_NOOP("Line break changed"));
}

double DefaultTextItemStyle::horizontalMargin() const
{
    return mHorizontalMargin;
}

void DefaultTextItemStyle::setHorizontalMargin(double margin)
{
    setUndoable(this, mHorizontalMargin, margin, PropertyKey::horizontalMargin,
                QT_TR_NOOP("Horizontal Margin changed"));
}

double DefaultTextItemStyle::verticalMargin() const
{
    return mVerticalMargin;
}

void DefaultTextItemStyle::setVerticalMargin(double margin)
{
    setUndoable(this, mVerticalMargin, margin, PropertyKey::verticalMargin,
                QT_TR_NOOP("Vertical Margin changed"));
}

QString DefaultTextItemStyle::backgroundImageId() const
{
    return mBackgroundImageId;
}

void DefaultTextItemStyle::setBackgroundImageId(const QString &id)
{
    setUndoable(this, mBackgroundImageId, id, PropertyKey::backgroundImageId,
                QT_TR_NOOP("Background Image changed"));
}

void DefaultTextItemStyle::setOriginalTextColor(const QColor &color)
{
    mOriginalTextColor = color;
}

QColor DefaultTextItemStyle::originalTextColor() const
{
    return mOriginalTextColor;
}
