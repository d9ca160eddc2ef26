// Sheet base: construction state, the accessors of its properties and their undoable setters.
#include "model/Sheet.h"

#include "model/Project.h"

#include <QMetaType>

#include <utility>

Sheet::Sheet()
{
    // Registered by every construction; only the first one changes anything.
    qRegisterMetaType<Sheet::BackgroundMode>();
}

Sheet::~Sheet() = default;

int Sheet::mode() const
{
    return mMode;
}

void Sheet::setMode(int mode)
{
    setUndoable(this, mMode, mode, PropertyKey::mode, QT_TR_NOOP("BackgroundMode changed"));
}

int Sheet::backgroundColorMode() const
{
    return mBackgroundColorMode;
}

void Sheet::setBackgroundColorMode(int mode)
{
    setUndoable(this, mBackgroundColorMode, mode, PropertyKey::backgroundColorMode,
                QT_TR_NOOP("BackgroundColorMode changed"));
}

void Sheet::initialize(int type, const QSizeF &size, const QRectF &cropBox)
{
    mType = type;
    mSize = size;
    mCropBox = cropBox;
}

void Sheet::setType(int type)
{
    mType = type;
}

QList<Layer *> Sheet::layers() const
{
    return mLayers;
}

QSizeF Sheet::size() const
{
    return mSize;
}

void Sheet::setSize(const QSizeF &size)
{
    setUndoable(this, mSize, size, PropertyKey::size, QT_TR_NOOP("Sheet size changed"));
}

void Sheet::setCropBox(const QRectF &cropBox)
{
    mCropBox = cropBox;
}

void Sheet::setSheetId(QString sheetId)
{
    mSheetId = std::move(sheetId);
}

bool Sheet::rightPaginationVisible() const
{
    return mRightPaginationVisible;
}

void Sheet::setRightPaginationVisible(bool visible)
{
    setUndoable(this, mRightPaginationVisible, visible, PropertyKey::rightPaginationVisible,
                QT_TR_NOOP("Right Pagination Visible Changed"));
}

bool Sheet::leftPaginationVisible() const
{
    return mLeftPaginationVisible;
}

void Sheet::setLeftPaginationVisible(bool visible)
{
    setUndoable(this, mLeftPaginationVisible, visible, PropertyKey::leftPaginationVisible,
                QT_TR_NOOP("Left Pagination Visible Changed"));
}

QColor Sheet::leftPaginationColor() const
{
    return mLeftPaginationColor;
}

void Sheet::setLeftPaginationColor(const QColor &color)
{
    setUndoable(this, mLeftPaginationColor, color, PropertyKey::leftPaginationColor,
                QT_TR_NOOP("Left Pagination Color Changed"));
}

QColor Sheet::rightPaginationColor() const
{
    return mRightPaginationColor;
}

void Sheet::setRightPaginationColor(const QColor &color)
{
    setUndoable(this, mRightPaginationColor, color, PropertyKey::rightPaginationColor,
                QT_TR_NOOP("Right Pagination Color Changed"));
}

void Sheet::setUsedThemePackPreset(QString preset)
{
    mUsedThemePackPreset = std::move(preset);
}

QString Sheet::themepackSheetHash() const
{
    return mThemepackSheetHash;
}

quint64 Sheet::useOwnProperty() const
{
    return mUseOwnProperty;
}

void Sheet::setUseOwnProperty(quint64 flags)
{
    setUndoable(this, mUseOwnProperty, flags, PropertyKey::useOwnProperty,
                QT_TR_NOOP("Own property changed"));
}

Project *Sheet::project() const
{
    return qobject_cast<Project *>(parent());
}

void Sheet::initFromNode(const QDomElement &, SaveMode) {}

void Sheet::saveToNode(QDomElement &, SaveMode) {}
