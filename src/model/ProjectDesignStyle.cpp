// Project design style: the undoable setters, the page-part colours and the XML form.
#include "model/ProjectDesignStyle.h"

#include "model/Product.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "util/PropertyUndoCommand.h"
#include "util/TextDocumentFunctions.h"

#include <QLocale>

#include <cmath>

namespace {

// Stores the project-wide text and background defaults, with two ways of writing them. The setters
// go through the undo helpers, so an edit becomes a step of the project, while initForProduct and
// most of initFromNode write the members directly. The parent QObject links the style to its
// project: through it the code finds the product and decides which page parts exist. Setting one
// part's colour builds on the setters for the whole map and the mode, joined in one macro.
const QString kFontFamily = QStringLiteral("fontFamily");
const QString kFontSize = QStringLiteral("fontSize");
const QString kTextColor = QStringLiteral("textColor");
const QString kBackgroundColorMode = QStringLiteral("backgroundColorMode");
const QString kDefaultFontFamily = QStringLiteral("Arial");

// Setting defaults, reading and writing all walk this list, so the three cover the same page
// parts.
const DataTypes::BackgroundPosition kPositions[] = {DataTypes::FullPage, DataTypes::LeftPage,
                                                    DataTypes::RightPage, DataTypes::Spine};

// Alpha 0 marks a part as cleared. That differs from a part without an entry, which
// backgroundColorAt answers with opaque white.
const QColor kTransparent = QColor::fromRgba(0);

} // namespace

ProjectDesignStyle::ProjectDesignStyle() = default;

ProjectDesignStyle::~ProjectDesignStyle() = default;

int ProjectDesignStyle::backgroundColorMode() const
{
    return mBackgroundColorMode;
}

void ProjectDesignStyle::setBackgroundColorMode(int mode)
{
    setUndoable(this, mBackgroundColorMode, mode, PropertyKey::backgroundColorMode,
                QT_TR_NOOP("BackgroundColorMode changed"));
}

QString ProjectDesignStyle::fontFamily() const
{
    return mFontFamily;
}

void ProjectDesignStyle::setFontFamily(const QString &family)
{
    setUndoable(this, mFontFamily, family, PropertyKey::fontFamily, QT_TR_NOOP("FontFamily changed"));
}

double ProjectDesignStyle::fontSize() const
{
    return mFontSize;
}

void ProjectDesignStyle::setFontSize(double size)
{
    setUndoable(this, mFontSize, size, PropertyKey::fontSize, QT_TR_NOOP("FontSize changed"));
}

QColor ProjectDesignStyle::textColor() const
{
    return mTextColor;
}

void ProjectDesignStyle::setTextColor(const QColor &color)
{
    setUndoable(this, mTextColor, color, PropertyKey::textColor, QT_TR_NOOP("TextColor changed"));
}

void ProjectDesignStyle::setBackgroundColor(const BackgroundColorMap &colors)
{
    // An equal map ends here, so no empty step reaches the undo stack.
    if (mBackgroundColor == colors)
        return;
    if (isUndoSuspended(this)) {
        mBackgroundColor = colors;
        notifyPropertyDidChange(this, this, PropertyKey::backgroundColor, QVariant(), QVariant());
        return;
    }
    pushUndoCommand(this, new PropertyUndoCommand(
                              this, PropertyKey::backgroundColor, QVariant::fromValue(mBackgroundColor),
                              QVariant::fromValue(colors), tr("backgroundColor changed")));
}

QColor ProjectDesignStyle::backgroundColorAt(DataTypes::BackgroundPosition position) const
{
    return mBackgroundColor.value(position, QColor(Qt::white));
}

void ProjectDesignStyle::setBackgroundColorAt(DataTypes::BackgroundPosition position, const QColor &color,
                                              bool setMode)
{
    if (!hasBackgroundPosition(position))
        return;
    // The change is made on a copy: setBackgroundColor compares it with the stored map and needs
    // the old one intact for the undo command.
    BackgroundColorMap colors = mBackgroundColor;
    int mode = PageSidesMode;
    // Red for FullPage gives FullPage red, both sides transparent and mode 1; red for LeftPage
    // gives LeftPage red, FullPage transparent and mode 0, while RightPage and Spine keep their
    // colours.
    if (position == DataTypes::FullPage) {
        for (DataTypes::BackgroundPosition side : {DataTypes::LeftPage, DataTypes::RightPage}) {
            if (hasBackgroundPosition(side))
                colors.insert(side, kTransparent);
        }
        mode = FullPageMode;
    } else {
        colors.insert(DataTypes::FullPage, kTransparent);
    }
    colors.insert(position, color);

    // The macro makes colour and mode one undo step. A style without a project skips it, but both
    // setters still run.
    Project *owner = project();
    if (owner)
        owner->beginMacro(tr("BackgroundColorMode changed"));
    setBackgroundColor(colors);
    if (setMode)
        setBackgroundColorMode(mode);
    if (owner)
        owner->endMacro();
}

bool ProjectDesignStyle::hasBackgroundPosition(DataTypes::BackgroundPosition position) const
{
    // Only the two sides depend on the product. Without a parent project or a product every
    // position counts as present.
    if (position != DataTypes::LeftPage && position != DataTypes::RightPage)
        return true;
    const Project *owner = project();
    const Product *product = owner ? owner->product() : nullptr;
    return !(product && product->isFlatSheetProduct());
}

void ProjectDesignStyle::initForProduct(const Product *product)
{
    DefaultItemStyle::initDefaults();
    mFontFamily = kDefaultFontFamily;
    mFontSize = product ? product->defaultTextPointSize() : 12.0;
    mTextColor = QColor(Qt::black);
    // The positions are judged by the parent project's product, not by the `product` argument, so
    // the style needs its parent before this call for flat sheets to go without side entries.
    for (DataTypes::BackgroundPosition position : kPositions) {
        if (hasBackgroundPosition(position))
            mBackgroundColor.insert(position, kTransparent);
    }
    mBackgroundColorMode = FullPageMode;
}

bool ProjectDesignStyle::usesOwnProperty(quint64) const
{
    return true;
}

Project *ProjectDesignStyle::project() const
{
    // Null when the style has no parent or the parent is no Project; callers check for it.
    return qobject_cast<Project *>(parent());
}

void ProjectDesignStyle::initFromNode(const QDomElement &element, SaveMode mode)
{
    DefaultItemStyle::initFromNode(element, mode);
    mFontFamily = element.attribute(kFontFamily, kDefaultFontFamily);
    // Text that is no number counts as 0, which the lower bound turns into 1.
    mFontSize = boundedReadFontSize(element.attribute(kFontSize, QStringLiteral("12")).toDouble());
    mTextColor = loadColorFromElement(element, kTextColor, QColor(Qt::black));
    // A missing attribute and text that is no number both come out as 0, the page-sides mode.
    setBackgroundColorMode(element.attribute(kBackgroundColorMode, QStringLiteral("0")).toInt());
    for (DataTypes::BackgroundPosition position : kPositions) {
        if (hasBackgroundPosition(position))
            mBackgroundColor.insert(
                position, loadColorFromElement(element, backgroundPositionName(position), kTransparent));
    }
}

void ProjectDesignStyle::saveToNode(XmlElement &element, SaveMode mode)
{
    DefaultItemStyle::saveToNode(element, mode);
    element.setAttribute(kFontFamily, mFontFamily);
    // The shortest form that reads back to the same double is written, so 10.1 is stored as "10.1"
    // and saving loses no precision.
    element.setAttribute(kFontSize, QString::number(mFontSize, 'g', QLocale::FloatingPointShortest));
    saveColorToElement(element, mTextColor, kTextColor);
    element.setAttribute(kBackgroundColorMode, QString::number(mBackgroundColorMode));
    for (DataTypes::BackgroundPosition position : kPositions) {
        if (hasBackgroundPosition(position))
            saveColorToElement(element, mBackgroundColor.value(position), backgroundPositionName(position));
    }
}
