// Item style base: shadow, own-property flags, shape, XML form, style choice and painting.
#include "model/ItemStyle.h"

#include "graphics/ItemGraphics.h"
#include "graphics/PaintContext.h"
#include "model/BackgroundColorItemStyle.h"
#include "model/BorderImageItemStyle.h"
#include "model/DefaultImageItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/Item.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineTextItemStyle.h"
#include "util/PropertyUndoCommand.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

namespace {

// Follows QVariant's rule for strings: empty text, "0" and "false" in any case give false and all
// other text gives true, so "no" would count as true.
bool textToBool(const QString &text)
{
    return QVariant(text).toBool();
}

// Marks a style id that names a border group instead of a class: a group "oak" gets the id
// "Border@@@oak". availableItemStyles builds such ids and createItemStyle takes them apart, so the
// two must agree on the separator.
const QString BorderStylePrefix = QStringLiteral("Border@@@");

} // namespace

ItemStyle::ItemStyle() = default;

ItemStyle::~ItemStyle() = default;

void ItemStyle::connectToRoot()
{
    if (mShapePath)
        mShapePath->connectToRoot();
}

ShapePath *ItemStyle::shapePath() const
{
    return mShapePath;
}

// Decides for one flag whether a shadow getter reads the project's design style. Null means that
// the style's own field counts: the flag is set, the style has no item, the item is of another
// class, or there is no project or design style.
const DefaultItemStyle *ItemStyle::overridingDesignStyle(quint64 flag) const
{
    if (usesOwnProperty(flag))
        return nullptr;
    const Item *owner = item();
    // Compares the exact class name, where qobject_cast would also let subclasses of the image box
    // through.
    if (!owner || qstrcmp(owner->metaObject()->className(), "ImageItem") != 0)
        return nullptr;
    const Project *project = owner->project();
    return project ? project->designStyle() : nullptr;
}

bool ItemStyle::hasShadow() const
{
    // Reads the design style's field directly, not its getter, so the lookup ends after one step.
    // The other shadow getters work the same way with a flag each, so one item can mix own and
    // design values.
    if (const ItemStyle *design = overridingDesignStyle(OverrideHasShadow))
        return design->mHasShadow;
    return mHasShadow;
}

// Writes only the style's own field and leaves the flag alone. For an image box with the flag
// clear, own true and design false, hasShadow() stays false until OverrideHasShadow is set;
// setOwnHasShadow does both.
void ItemStyle::setHasShadow(bool hasShadow)
{
    setUndoable(this, mHasShadow, hasShadow, PropertyKey::hasShadow, QT_TR_NOOP("has Shadow changed"));
}

QColor ItemStyle::shadowColor() const
{
    if (const ItemStyle *design = overridingDesignStyle(OverrideShadowColor))
        return design->mShadowColor;
    return mShadowColor;
}

void ItemStyle::setShadowColor(const QColor &color)
{
    setUndoable(this, mShadowColor, color, PropertyKey::shadowColor, QT_TR_NOOP("Shadow color changed"));
}

void ItemStyle::setOriginalShadowColor(const QColor &color)
{
    mOriginalShadowColor = color;
}

QColor ItemStyle::originalShadowColor() const
{
    return mOriginalShadowColor;
}

double ItemStyle::shadowOffsetX() const
{
    if (const ItemStyle *design = overridingDesignStyle(OverrideShadowOffsetX))
        return design->mShadowOffsetX;
    return mShadowOffsetX;
}

void ItemStyle::setShadowOffsetX(double offset)
{
    setUndoable(this, mShadowOffsetX, offset, PropertyKey::shadowOffsetX,
                QT_TR_NOOP("shadowXOffset changed"));
}

double ItemStyle::shadowOffsetY() const
{
    if (const ItemStyle *design = overridingDesignStyle(OverrideShadowOffsetY))
        return design->mShadowOffsetY;
    return mShadowOffsetY;
}

void ItemStyle::setShadowOffsetY(double offset)
{
    setUndoable(this, mShadowOffsetY, offset, PropertyKey::shadowOffsetY,
                QT_TR_NOOP("shadowYOffset changed"));
}

double ItemStyle::shadowBlurRadius() const
{
    if (const ItemStyle *design = overridingDesignStyle(OverrideShadowBlurRadius))
        return design->mShadowBlurRadius;
    return mShadowBlurRadius;
}

void ItemStyle::setShadowBlurRadius(double radius)
{
    setUndoable(this, mShadowBlurRadius, radius, PropertyKey::shadowBlurRadius,
                QT_TR_NOOP("shadowBlurRadius changed"));
}

double ItemStyle::shadowOpacity() const
{
    if (const ItemStyle *design = overridingDesignStyle(OverrideShadowOpacity))
        return design->mShadowOpacity;
    return mShadowOpacity;
}

void ItemStyle::setShadowOpacity(double opacity)
{
    setUndoable(this, mShadowOpacity, opacity, PropertyKey::shadowOpacity,
                QT_TR_NOOP("Shadow opacity changed"));
}

quint64 ItemStyle::useOwnProperty() const
{
    return mUseOwnProperty;
}

void ItemStyle::setUseOwnProperty(quint64 flags)
{
    setUndoable(this, mUseOwnProperty, flags, PropertyKey::useOwnProperty,
                QT_TR_NOOP("Own property changed"));
}

bool ItemStyle::usesOwnProperty(quint64 flags) const
{
    // All the flags asked for must be set: with 0x100000 stored, asking for 0x300000 leaves
    // 0x100000, which differs, so the answer is false. Asking for no flag gives true.
    return (mUseOwnProperty & flags) == flags;
}

void ItemStyle::setOwnPropertyFlag(quint64 flags, bool on)
{
    setUseOwnProperty(on ? (mUseOwnProperty | flags) : (mUseOwnProperty & ~flags));
}

// Sets flag and value in one macro so that they are undone together; as two steps, one undo would
// leave the flag set with the old value. Capturing by reference works because setOwnValue runs the
// lambda before it returns. The other setOwn methods follow the same pattern.
void ItemStyle::setOwnHasShadow(bool hasShadow)
{
    setOwnValue(OverrideHasShadow, tr("has Shadow changed"), [&] { setHasShadow(hasShadow); });
}

void ItemStyle::setOwnShadowColor(const QColor &color)
{
    setOwnValue(OverrideShadowColor, tr("Shadow color changed"), [&] { setShadowColor(color); });
}

void ItemStyle::setOwnShadowOffsetX(double offset)
{
    setOwnValue(OverrideShadowOffsetX, tr("shadowXOffset changed"), [&] { setShadowOffsetX(offset); });
}

void ItemStyle::setOwnShadowOffsetY(double offset)
{
    setOwnValue(OverrideShadowOffsetY, tr("shadowYOffset changed"), [&] { setShadowOffsetY(offset); });
}

void ItemStyle::setOwnShadowBlurRadius(double radius)
{
    setOwnValue(OverrideShadowBlurRadius, tr("shadowBlurRadius changed"),
                [&] { setShadowBlurRadius(radius); });
}

void ItemStyle::setOwnShadowOpacity(double opacity)
{
    setOwnValue(OverrideShadowOpacity, tr("Shadow opacity changed"), [&] { setShadowOpacity(opacity); });
}

// Reads through the getters, so a value that the other style takes from its design style is copied
// as it shows and becomes an own value here. Each call below is a macro of its own. The shape and
// the original shadow colour are not copied.
void ItemStyle::copyStyleFrom(const ItemStyle *other)
{
    if (!other)
        return;
    setOwnHasShadow(other->hasShadow());
    setOwnShadowColor(other->shadowColor());
    setOwnShadowOffsetX(other->shadowOffsetX());
    setOwnShadowOffsetY(other->shadowOffsetY());
    setOwnShadowBlurRadius(other->shadowBlurRadius());
    setOwnShadowOpacity(other->shadowOpacity());
}

QString ItemStyle::dumpUseOwnPropertyFlags(quint64 flags)
{
    static const QList<QPair<quint64, const char *>> names{
        {OverrideFontFamily, "OverrideFontFamily"},
        {OverrideFontSize, "OverrideFontSize"},
        {OverrideFontColor, "OverrideFontColor"},
        {OverrideBorderLineType, "OverrideBorderLineType"},
        {OverrideBorderWidth, "OverrideBorderWidth"},
        {OverrideBorderColor, "OverrideBorderColor"},
        {OverrideHasRoundCorners, "OverrideHasRoundCorners"},
        {OverrideRoundCornerValue, "OverrideRoundCornerValue"},
        {OverrideHasShadow, "OverrideHasShadow"},
        {OverrideShadowColor, "OverrideShadowColor"},
        {OverrideShadowOffsetX, "OverrideShadowOffsetX"},
        {OverrideShadowOffsetY, "OverrideShadowOffsetY"},
        {OverrideShadowBlurRadius, "OverrideShadowBlurRadius"},
        {OverrideShadowOpacity, "OverrideShadowOpacity"},
        {OverrideBackgroundColorFullPage, "OverrideBackgroundColorFullPage"},
        {OverrideBackgroundColorLeftPage, "OverrideBackgroundColorLeftPage"},
        {OverrideBackgroundColorRightPage, "OverrideBackgroundColorRightPage"},
    };
    QStringList lines;
    if (flags == 0) {
        lines << QStringLiteral("UseOwnPropertyEnum: None");
    } else {
        lines << QStringLiteral("UseOwnPropertyEnum flags set:");
        // Bits without an entry in the table are left out: 0x100001 lists only OverrideHasShadow,
        // and 0x1 alone gives just the heading. A new flag needs an entry above to show up.
        for (const auto &entry : names)
            if (flags & entry.first)
                lines << QStringLiteral(" - ") + QLatin1String(entry.second);
    }
    const QString text = lines.join(QLatin1Char('\n'));
    qDebug().noquote() << text;
    return text;
}

QPainterPath ItemStyle::outlinePath() const
{
    return mShapePath ? mShapePath->path() : QPainterPath();
}

void ItemStyle::attachTo(Item *item)
{
    setObserverParent(this, item);
    connectToRoot();
}

QRectF ItemStyle::adjustBoundingRect(const QRectF &rect) const
{
    return rect;
}

Item *ItemStyle::item() const
{
    return qobject_cast<Item *>(parent());
}

QString ItemStyle::shapeId() const
{
    return mShapePath ? mShapePath->shapeId() : QString();
}

void ItemStyle::setShapeId(const QString &shapeId)
{
    setShapePath(ShapePath::create(shapeId));
}

void ItemStyle::setShapePath(ShapePath *shape)
{
    // Compares pointers, not shape ids: a different object with the same id still counts as a
    // change.
    if (shape == mShapePath)
        return;
    // The shape is assigned only in this branch. With undo active the call just pushes a command
    // holding both pointers, so the member changes when the property is written with undo
    // suspended.
    if (isUndoSuspended(this)) {
        ShapePath *previous = mShapePath;
        moveToApplicationThread(shape);
        mShapePath = shape;
        if (shape) {
            setObserverParent(shape, this);
            shape->connectToRoot();
        }
        notifyPropertyDidChange(this, this, PropertyKey::shapePath, QVariant::fromValue(previous),
                                QVariant::fromValue(shape));
        return;
    }
    pushUndoCommand(this,
                    new PropertyUndoCommand(this, PropertyKey::shapePath, QVariant::fromValue(mShapePath),
                                            QVariant::fromValue(shape), tr("Shape Changed")));
}

// Writes the fields directly, without undo steps or notifications. A style that is not read from
// XML needs this, as the member initialisers leave blur radius and opacity at 0 and the shape
// null.
void ItemStyle::initDefaults()
{
    moveToApplicationThread(this);
    mHasShadow = false;
    mShadowColor = QColor(Qt::black);
    mOriginalShadowColor = QColor(Qt::black);
    mShadowOffsetX = 0.0;
    mShadowOffsetY = 0.0;
    mShadowBlurRadius = 7.0;
    mShadowOpacity = 1.0;
    mUseOwnProperty = 0;
    // Keeps a shape that is already there, so running the defaults again resets the shadow but not
    // the outline.
    if (!mShapePath) {
        mShapePath = ShapePath::create(QString());
        setObserverParent(mShapePath, this);
    }
}

bool ItemStyle::appendInitFromNodeStorableChild(Storable *child)
{
    auto *shape = dynamic_cast<ShapePath *>(child);
    if (!shape)
        return Storable::appendInitFromNodeStorableChild(child);
    // A second shape element replaces the first.
    delete mShapePath;
    mShapePath = shape;
    setObserverParent(shape, this);
    return true;
}

void ItemStyle::initFromNode(const QDomElement &element, SaveMode mode)
{
    // The children are read before the check below: a stored shape arrives through
    // appendInitFromNodeStorableChild, and only when none came is the default shape made.
    initChildrenFromNode(element, mode);
    if (!mShapePath) {
        mShapePath = ShapePath::create(QString());
        setObserverParent(mShapePath, this);
    }
    mHasShadow = textToBool(element.attribute(QStringLiteral("hasShadow"), QStringLiteral("0")));
    mShadowColor = loadColorFromElement(element, QStringLiteral("shadowColor"), QColor(Qt::black));
    // Falls back to the shadow colour just read, so the line above has to come first.
    mOriginalShadowColor = loadColorFromElement(element, QStringLiteral("originalShadowColor"), mShadowColor);
    // The presence of shadowXOffset alone picks the older form; shadowOffsetX and shadowBlurRadius
    // are then not read. saveToNode writes only the newer names, so a style leaves the older form
    // once it is saved.
    if (element.hasAttribute(QStringLiteral("shadowXOffset"))) {
        // Older files stored the offsets in pixels at 300 dpi and no blur radius.
        mShadowOffsetX = numberFromText(element.attribute(QStringLiteral("shadowXOffset"))) / 300.0 / 25.4;
        mShadowOffsetY =
            numberFromText(element.attribute(QStringLiteral("shadowYOffset"), QStringLiteral("0.0"))) /
            300.0 / 25.4;
        mShadowBlurRadius = 7.0;
    } else {
        mShadowOffsetX =
            numberFromText(element.attribute(QStringLiteral("shadowOffsetX"), QStringLiteral("0.0")));
        mShadowOffsetY =
            numberFromText(element.attribute(QStringLiteral("shadowOffsetY"), QStringLiteral("0.0")));
        mShadowBlurRadius =
            numberFromText(element.attribute(QStringLiteral("shadowBlurRadius"), QStringLiteral("7.0")));
    }
    mShadowOpacity =
        numberFromText(element.attribute(QStringLiteral("shadowOpacity"), QStringLiteral("1.0")));
    bool ok = false;
    // Missing and unreadable differ. A missing attribute gives 66165774, the sum of the font,
    // border, round corner and shadow flags without the three page background flags. Text that is
    // no decimal number gives 0, so an image box then takes its shadow from the design style.
    const quint64 flags =
        element.attribute(QStringLiteral("useOwnProperty"), QString::number(ReadDefaultUseOwnProperty))
            .toULongLong(&ok);
    mUseOwnProperty = ok ? flags : 0;
}

// Writes the fields, not the getters' results: design style values in effect are not stored with
// the item, and the saved flags tell which of the fields count.
void ItemStyle::saveToNode(XmlElement &element, SaveMode mode)
{
    if (mShapePath)
        saveToChildElement(mShapePath, element, mode);
    element.setAttribute(QStringLiteral("hasShadow"), mHasShadow ? QStringLiteral("1") : QStringLiteral("0"));
    saveColorToElement(element, mShadowColor, QStringLiteral("shadowColor"));
    saveColorToElement(element, mOriginalShadowColor, QStringLiteral("originalShadowColor"));
    element.setAttribute(QStringLiteral("shadowOffsetX"), numberToText(mShadowOffsetX));
    element.setAttribute(QStringLiteral("shadowOffsetY"), numberToText(mShadowOffsetY));
    element.setAttribute(QStringLiteral("shadowBlurRadius"), numberToText(mShadowBlurRadius));
    element.setAttribute(QStringLiteral("shadowOpacity"), numberToText(mShadowOpacity));
    element.setAttribute(QStringLiteral("useOwnProperty"), QString::number(mUseOwnProperty));
}

bool ItemStyle::hasVisibleFill() const
{
    return false;
}

void ItemStyle::paint(PaintContext &context)
{
    if (!context.hasImageManager())
        return;
    context.itemGraphics->paintContent(context);
    context.itemGraphics->paintHints(context);
}

ItemStyle *ItemStyle::createDefaultItemStyle(const Item *item)
{
    if (!item)
        return nullptr;
    // Matches the exact class name, so a subclass of ImageItem with a class name of its own gets
    // no image style but falls to the last branch.
    const QByteArray name = item->metaObject()->className();
    ItemStyle *style = nullptr;
    if (name == "CalendarItem")
        return nullptr;
    if (name == "SpineTextItem")
        style = new SpineTextItemStyle;
    else if (name == "TextItem" || name == "EmbossingTextItem")
        style = new DefaultTextItemStyle;
    else if (name == "SpineBackgroundImageItem")
        style = new SpineBackgroundColorStyle;
    else if (name == "ImageItem")
        style = new DefaultImageItemStyle;
    else
        // Background images, lines, groups, stickers and every other class.
        style = new BackgroundColorItemStyle;
    style->initDefaults();
    return style;
}

QList<QPair<QString, QString>> ItemStyle::availableItemStyles(const QString &className)
{
    // The chooser texts are shared with the resource choosers, hence the common context.
    const auto text = [](const char *source) { return QCoreApplication::translate("QObject", source); };
    if (className == QLatin1String("BackgroundImageItem"))
        return {{QStringLiteral("BackgroundColorItemStyle"),
                 text(QT_TRANSLATE_NOOP("QObject", "Background Style"))}};
    if (className == QLatin1String("SpineTextItem"))
        return {{QStringLiteral("SpineTextItemStyle"), text(QT_TRANSLATE_NOOP("QObject", "Spine Style"))}};
    if (className == QLatin1String("TextItem"))
        return {
            {QStringLiteral("DefaultTextItemStyle"), text(QT_TRANSLATE_NOOP("QObject", "Default Style"))}};
    if (className != QLatin1String("ImageItem"))
        return {};
    // The border choices are gathered once from the registry and kept; the style panels and
    // thumbnails may ask from several threads.
    static QMutex mutex;
    static QList<QPair<QString, QString>> borderStyles;
    static quint64 gatheredFrom = 0;
    const ResourceFactory *factory = ResourceFactory::instance();
    QMutexLocker locker(&mutex);
    // Rebuilds the list when the registry's serial differs from the one it was made from. The
    // serial is stored before the groups are read, so one that moves on during gathering causes
    // another rebuild on the next call.
    if (gatheredFrom != factory->serial()) {
        gatheredFrom = factory->serial();
        borderStyles.clear();
        for (const ResourceFactory::Group &group : factory->groups(ResourceFactory::Border)) {
            // Left out of the chooser only; createItemStyle has no such test.
            if (group.name == QLatin1String("photostrip"))
                continue;
            borderStyles << qMakePair(BorderStylePrefix + group.name, group.title);
        }
    }
    QList<QPair<QString, QString>> styles{
        {QStringLiteral("DefaultImageItemStyle"), text(QT_TRANSLATE_NOOP("QObject", "Default Style"))}};
    // Still under the lock, which the locker holds until the method returns, so no other thread
    // can clear the list during the copy.
    styles << borderStyles;
    return styles;
}

ItemStyle *ItemStyle::createItemStyle(const QString &styleId)
{
    if (styleId.startsWith(BorderStylePrefix)) {
        // Takes what follows the last separator, 3 being its length: "Border@@@oak" gives "oak". A
        // group name must therefore not contain the separator itself.
        const QString groupName = styleId.mid(styleId.lastIndexOf(QStringLiteral("@@@")) + 3);
        const ResourceFactory::Group group =
            ResourceFactory::instance()->group(ResourceFactory::Border, groupName);
        // A group that is unknown or holds no border gives no style: a border style naming no
        // border would only stand in for the style it replaced.
        if (group.definitions.isEmpty() || !group.definitions.first())
            return nullptr;
        auto *style = new BorderImageItemStyle;
        style->initWithBorderId(group.definitions.first()->fileName);
        return style;
    }
    ItemStyle *style = createItemStyleFromClassName(styleId);
    if (!style)
        return nullptr;
    moveToApplicationThread(style);
    style->initDefaults();
    return style;
}

ItemStyle *cloneItemStyle(const ItemStyle *style)
{
    // Until the copy is attached to an item its getters return its own fields, even where the
    // original showed design style values.
    return Storable::createCopy(style);
}

ItemStyle *createItemStyleFromClassName(const QString &className)
{
    return Storable::createOfClass<ItemStyle>(className);
}
