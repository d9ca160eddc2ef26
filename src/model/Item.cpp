// Item base: geometry, rotation about the origin, children and stacking order, edit mode,
// movability, the XML form, preset recolouring and rendering alone.
#include "model/Item.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "model/BackgroundImageItem.h"
#include "model/DefaultItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/RootPropertyObserver.h"
#include "model/Sheet.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/ThemePack.h"
#include "model/ThemePackPreset.h"
#include "util/ItemUndoCommands.h"
#include "util/PropertyUndoCommand.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QMetaMethod>
#include <QMutex>
#include <QPainter>
#include <QTextCharFormat>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

// Whether the class declares its own root-change slot below Item (whose slot does nothing): only
// such items listen to the root, so that the thousands of items of a book are not each called
// for every change of the project.
bool hearsRootChanges(const QMetaObject *meta)
{
    static QMutex mutex;
    static QHash<const QMetaObject *, bool> known;
    // The cache is shared between threads, so the lock is held from the lookup to the insertion.
    const QMutexLocker locker(&mutex);
    const auto found = known.constFind(meta);
    if (found != known.cend())
        return found.value();
    static const QByteArray signature = QMetaObject::normalizedSignature(
        "onPropertyDidChange(PropertyObserver*,PropertyKeyType,QVariant,QVariant)");
    const int index = meta->indexOfMethod(signature.constData());
    // The search by signature also finds inherited slots, so the class that declares the found one
    // decides. An override that is not declared as a slot or invokable stays unseen here, and its
    // items would not be connected.
    const bool hears = index >= 0 && meta->method(index).enclosingMetaObject() != &Item::staticMetaObject;
    known.insert(meta, hears);
    return hears;
}

// Item levels of the reader on this thread (a layer is the first).
thread_local int t_itemReadDepth = 0;

// Booleans are written as 1 or 0, while the defaults in initFromNode are words, so the reading
// side has to understand both forms.
QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Item::Item() = default;

Item::~Item()
{
    // While the item is whole: its graphics tell their item when they go.
    removeAllGraphics();
}

void Item::initialize(const QPointF &pos, const QSizeF &size)
{
    // This runs first, so that the assignments below have the last word on the fields they set.
    initDefaults();
    moveToApplicationThread(this);
    mPos = pos;
    mSize = size;
    mRotation = 0.0;
    // The origin is a fraction of the size, not a distance: (0.5, 0.5) is the centre whatever the
    // size.
    mRotationOrigin = QPointF(0.5, 0.5);
    mGeometryLock = false;
    mIsMoving = false;
    mIsEditing = false;
    mIsResizing = false;
    mIsRotating = false;
    mIsShapeChanging = false;
    mIsOutstanding = false;
    mIsVisible = true;
    // A negative value means that no resting index is saved; saveToNode then writes the item where
    // it stands.
    mSavedZValue = -1;
    mUniqueId = QUuid::createUuid().toString();
    setItemStyle(ItemStyle::createDefaultItemStyle(this));
}

void Item::resetStyleOwnProperties()
{
    if (mItemStyle)
        mItemStyle->setUseOwnProperty(0);
}

// With undo active this only pushes a command that carries the old and the new style; the change
// itself is made in the branch for suspended undo. The other setters that push a
// PropertyUndoCommand are split in the same way.
void Item::setItemStyle(ItemStyle *style)
{
    if (style == mItemStyle)
        return;
    if (isUndoSuspended(this)) {
        // The replaced style is not deleted: the notification below still passes it on, and an
        // undo command may hold it in order to bring it back.
        ItemStyle *previous = mItemStyle;
        // Qt refuses to move an object that has a parent to another thread, so the move has to
        // come before setObserverParent.
        moveToApplicationThread(style);
        moveToApplicationThread(previous);
        mItemStyle = style;
        if (style) {
            setObserverParent(style, this);
            style->connectToRoot();
        }
        notifyPropertyDidChange(this, this, PropertyKey::itemStyle, QVariant::fromValue(previous),
                                QVariant::fromValue(style));
        return;
    }
    pushUndoCommand(this,
                    new PropertyUndoCommand(this, PropertyKey::itemStyle, QVariant::fromValue(mItemStyle),
                                            QVariant::fromValue(style), tr("ItemStyle Changed")));
}

QRectF Item::boundingRect() const
{
    return QRectF(QPointF(0, 0), size());
}

QRectF Item::contentRect() const
{
    return boundingRect();
}

// The rotation is left out; mappedRect gives the upright rectangle that covers the turned item.
QRectF Item::geometry() const
{
    return QRectF(pos(), size());
}

QString Item::iconPath() const
{
    return QString();
}

bool Item::canStartEditing() const
{
    return false;
}

bool Item::contrastsWithBackground() const
{
    return true;
}

bool Item::showsEmptyPlaceholder() const
{
    return !hasContent() && !mIsEditing && !(mItemStyle && mItemStyle->hasVisibleFill());
}

// An item that belongs to no project yet counts as editable.
bool Item::isEditable() const
{
    const Project *owner = project();
    return !(owner && owner->isEditingLocked());
}

bool Item::isSelectable() const
{
    return !qobject_cast<ItemGroup *>(parentItem());
}

void Item::setIsEditing(bool editing)
{
    if (editing == mIsEditing)
        return;
    Project *owner = project();
    // The lift to the top and back is the editor's alone (the file keeps the box where it rests):
    // a project, and its theme pack, that had no changes still have none.
    ThemePack *pack = owner ? owner->owningThemePack() : nullptr;
    const bool projectWasModified = owner && owner->isModified();
    const bool packWasModified = pack && pack->isModified();
    // While undo is suspended, setZValue moves the item at once instead of pushing a command, so
    // starting or ending an edit leaves no step in the undo history.
    if (owner)
        owner->suspendUndo();
    if (editing) {
        // The resting index has to be saved before the lift, which overwrites it. Ending the edit
        // returns the item to this index, and saveToNode writes it there in the meantime.
        mSavedZValue = int(zValue());
        // setZValue limits the number to the last index: among 5 siblings, 99999 becomes 4, the
        // top.
        setZValue(99999);
    } else {
        setZValue(mSavedZValue);
    }
    const bool old = mIsEditing;
    mIsEditing = editing;
    emitPropertyDidChange(this, this, PropertyKey::isEditing, old, editing);
    if (owner)
        owner->resumeUndo();
    // Only a modification that arose here is taken back; a project that had changes before keeps
    // its flag. The pack is marked again if it had changes of its own, so that clearing the
    // project's flag cannot lose them.
    if (owner && !projectWasModified && owner->isModified()) {
        owner->setModified(false);
        if (packWasModified)
            pack->setModified(true);
    }
}

void Item::clearContent() {}

void Item::adaptToSheet(Sheet *) {}

void Item::applyDesignStyle(const ProjectDesignStyle *) {}

// Draws the item by itself in a temporary scene, with one scene unit to the millimetre and 72
// pixels to the inch. The size is first rounded to whole millimetres: 100.4 x 50 gives 283 x 142
// pixels. A size that is empty or not finite, or an item without graphics, gives a null pixmap.
QPixmap Item::renderToPixmap(bool applyRotation)
{
    constexpr double pixelsPerMillimetre = 72.0 / 25.4;
    const QSize pixels(qRound(std::round(mSize.width()) * pixelsPerMillimetre),
                       qRound(std::round(mSize.height()) * pixelsPerMillimetre));
    if (!std::isfinite(mSize.width()) || !std::isfinite(mSize.height()) || pixels.isEmpty())
        return QPixmap();

    GraphicsScene scene(GraphicsScene::ThumbnailContext);
    QGraphicsItem *itemGraphics = graphics(&scene);
    if (!itemGraphics)
        return QPixmap();
    // Position, rotation and parent are dropped so that the item exactly covers the scene
    // rectangle, which starts at (0, 0). The scene owns the graphics once they are added and
    // deletes them on return.
    itemGraphics->setTransform(QTransform());
    itemGraphics->setRotation(0);
    itemGraphics->setPos(0, 0);
    itemGraphics->setParentItem(nullptr);
    scene.addItem(itemGraphics);
    scene.setSceneRect(QRectF(QPointF(0, 0), mSize));

    QPixmap pixmap(pixels);
    pixmap.fill(QColor(0, 0, 0, 0));
    {
        // The painter lives in a block of its own because it must have finished before the pixmap
        // is transformed or returned.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(pixmap.rect()), QRectF(QPointF(0, 0), mSize), Qt::KeepAspectRatio);
    }
    // The turned pixmap grows to the rectangle around the rotated picture, so its size differs
    // from the one computed above.
    if (applyRotation && mRotation > 0)
        return pixmap.transformed(QTransform().rotate(mRotation), Qt::SmoothTransformation);
    return pixmap;
}

// Recolours the style and swaps the photo by lookup in the preset. The keys are the original
// colours as hex strings and the original image hash, not the current values, and whatever has no
// entry in the preset stays as it is. Shadow, fill and border are looked up only if the style
// shows them.
void Item::applyThemePackPreset(const ThemePackPreset *preset)
{
    if (!preset)
        return;
    if (ItemStyle *style = mItemStyle) {
        if (style->hasShadow()) {
            if (const ThemePackChangeElement *e =
                    preset->elementWithOriginalValue(colorToHexString(style->originalShadowColor())))
                style->setShadowColor(e->color());
        }
        if (auto *box = qobject_cast<DefaultItemStyle *>(style)) {
            if (box->hasVisibleFill()) {
                if (const ThemePackChangeElement *e =
                        preset->elementWithOriginalValue(colorToHexString(box->originalFillColor())))
                    box->setFillColor(e->color());
            }
            if (box->hasBorder()) {
                if (const ThemePackChangeElement *e =
                        preset->elementWithOriginalValue(colorToHexString(box->originalBorderColor())))
                    box->setBorderColor(e->color());
            }
        }
        if (auto *spine = qobject_cast<SpineBackgroundColorStyle *>(style)) {
            if (spine->hasVisibleFill()) {
                if (const ThemePackChangeElement *e =
                        preset->elementWithOriginalValue(colorToHexString(spine->originalColor())))
                    spine->setColor(e->color());
            }
        }
        if (auto *text = qobject_cast<DefaultTextItemStyle *>(style)) {
            if (const ThemePackChangeElement *e =
                    preset->elementWithOriginalValue(colorToHexString(text->originalTextColor()))) {
                // A format that holds nothing but the foreground is merged into the present one,
                // so the font and the other text attributes survive.
                QTextCharFormat colour;
                colour.setForeground(e->color());
                QTextCharFormat merged = text->format();
                merged.merge(colour);
                text->setFormat(merged);
            }
        }
    }
    if (auto *image = qobject_cast<ImageItem *>(this)) {
        // An image without an original hash is looked up by its current one. If both are empty
        // there is no lookup, as an empty key names no photo.
        const QString key =
            image->originalImageHash().isEmpty() ? image->imageHash() : image->originalImageHash();
        const ThemePackChangeElement *e = key.isEmpty() ? nullptr : preset->elementWithOriginalValue(key);
        if (e) {
            // A page background copies the replacement photo into the project first: from the
            // theme pack that holds the project, else from the project itself.
            if (auto *background = qobject_cast<BackgroundImageItem *>(image)) {
                Document *source = Project::themePackOf(this);
                if (!source)
                    source = project();
                background->registerImageData(e->value(), source, false);
            }
            image->setImageHash(e->value());
        }
    }
}

bool Item::allowsGeometryChange() const
{
    const Project *owner = project();
    if (owner && (owner->autoLayoutActive() || owner->isEditingLocked())) {
        // The comparison is by exact class name, so subclasses of the two boxes do not take this
        // path and follow their geometry lock like other items. For the two classes themselves
        // only the edit mode counts here, and their own lock is not asked.
        const QByteArray name = metaObject()->className();
        if (name == "ImageItem" || name == "TextItem")
            return mIsEditing;
    }
    return !mGeometryLock;
}

bool Item::isGeometryEditable() const
{
    const Project *owner = project();
    // In designer mode the geometry stays editable even when the project is locked.
    return !(owner && owner->isEditingLocked()) || themePackDesignerMode();
}

bool Item::isMovable() const
{
    return allowsGeometryChange();
}

bool Item::isResizable() const
{
    return isGeometryEditable();
}

// Adds the position of the group that directly holds the item: (10, 5) in a group at (100, 50)
// gives (110, 55). The group's rotation plays no part.
QPointF Item::sheetPos() const
{
    if (const auto *group = qobject_cast<ItemGroup *>(parentItem()))
        return mPos + group->pos();
    return mPos;
}

void Item::setRotation(double rotation)
{
    if (mRotation == rotation)
        return;
    if (isUndoSuspended(this)) {
        const double old = mRotation;
        suspendChangeRecording(this);
        // The position is that of the turned top left corner, so it has to move for the rotation
        // origin to stay in place. The shift of the corner under the old angle is taken off and
        // the one under the new angle added. A 100 x 50 item at (0, 0) turned from 0 to 90 degrees
        // about its centre moves to (75, -25), and its centre stays at (50, 25). The first step
        // must therefore run before mRotation changes, and the second after it.
        QPointF position = mPos - transform().map(QPointF(0, 0));
        mRotation = rotation;
        position += transform().map(QPointF(0, 0));
        setPos(position);
        resumeChangeRecording(this);
        notifyPropertyDidChange(this, this, PropertyKey::rotation, old, rotation);
        return;
    }
    pushUndoCommand(this, new PropertyUndoCommand(this, PropertyKey::rotation, mRotation, rotation,
                                                  tr("Item rotation changed")));
}

QGraphicsItem *Item::createGraphics(GraphicsScene *scene)
{
    return adoptChildGraphics(new ItemGraphics(this, scene), scene);
}

// Hangs the graphics of the direct children under the new one. Each child is asked for its own
// graphics, which brings in its children in turn, so a whole subtree is assembled from the top
// item. A child without graphics is skipped.
QGraphicsItem *Item::adoptChildGraphics(QGraphicsItem *created, GraphicsScene *scene)
{
    for (Item *child : std::as_const(mItems)) {
        if (QGraphicsItem *childGraphics = child->graphics(scene))
            childGraphics->setParentItem(created);
    }
    return created;
}

// Connects the style, the item itself and then the subtree below it. The item must already hang in
// a tree with a root, which is why insertItem asks for the root before calling this.
void Item::connectToRoot()
{
    if (mItemStyle)
        mItemStyle->connectToRoot();
    // Unique: the tree is connected again after every undo and redo of a removal.
    if (hearsRootChanges(metaObject()))
        mRootListening.listen(rootObserver(this), this, rootChangesHeard());
    for (Item *child : std::as_const(mItems))
        child->connectToRoot();
}

void Item::onPropertyDidChange(PropertyObserver *, PropertyKeyType, const QVariant &, const QVariant &) {}

QPointF Item::pos() const
{
    return mPos;
}

void Item::setPos(const QPointF &pos)
{
    setUndoable(this, mPos, pos, PropertyKey::pos, QT_TR_NOOP("Item position changed"));
}

QSizeF Item::size() const
{
    return mSize;
}

void Item::setSize(const QSizeF &size)
{
    setUndoable(this, mSize, size, PropertyKey::size, QT_TR_NOOP("Item size changed"));
}

double Item::rotation() const
{
    return mRotation;
}

QPointF Item::rotationOrigin() const
{
    return mRotationOrigin;
}

void Item::setRotationOrigin(const QPointF &origin)
{
    setUndoable(this, mRotationOrigin, origin, PropertyKey::rotationOrigin,
                QT_TR_NOOP("Item rotation origin changed"));
}

QList<Item *> Item::items() const
{
    return mItems;
}

bool Item::geometryLock() const
{
    return mGeometryLock;
}

void Item::setGeometryLock(bool locked)
{
    setUndoable(this, mGeometryLock, locked, PropertyKey::geometryLock,
                QT_TR_NOOP("Item geometry lock changed"));
}

// Moving, resizing, rotating and shape changing are passing states of the user's action. They are
// set without an undo step, are not written to the XML and start as false after reading.
void Item::setIsMoving(bool moving)
{
    mIsMoving = moving;
}

bool Item::isEditing() const
{
    return mIsEditing;
}

void Item::setIsResizing(bool resizing)
{
    mIsResizing = resizing;
}

void Item::setIsRotating(bool rotating)
{
    mIsRotating = rotating;
}

void Item::setIsShapeChanging(bool changing)
{
    mIsShapeChanging = changing;
}

bool Item::isVisible() const
{
    return mIsVisible;
}

void Item::setIsVisible(bool visible)
{
    setUndoable(this, mIsVisible, visible, PropertyKey::isVisible, QT_TR_NOOP("Visible changed"));
}

ItemStyle *Item::itemStyle() const
{
    return mItemStyle;
}

// Set without an undo step like the passing states, but this flag is saved and read back.
void Item::setIsOutstanding(bool outstanding)
{
    mIsOutstanding = outstanding;
}

bool Item::canEditContent() const
{
    return false;
}

bool Item::hasContent() const
{
    return false;
}

double Item::x() const
{
    return pos().x();
}

// Goes through setPos, so a change of one coordinate is recorded as a change of the whole
// position. The setters for y, width and height work the same way.
void Item::setX(double x)
{
    setPos(QPointF(x, pos().y()));
}

double Item::y() const
{
    return pos().y();
}

void Item::setY(double y)
{
    setPos(QPointF(pos().x(), y));
}

double Item::width() const
{
    return size().width();
}

void Item::setWidth(double width)
{
    setSize(QSizeF(width, size().height()));
}

double Item::height() const
{
    return size().height();
}

void Item::setHeight(double height)
{
    setSize(QSizeF(size().width(), height));
}

// The stacking order is not stored in the item: it is the index in the parent's list, with 0 at
// the bottom. An item without a parent reports -1.
double Item::zValue() const
{
    const Item *parent = parentItem();
    return parent ? double(parent->mItems.indexOf(const_cast<Item *>(this))) : -1.0;
}

// Moves the item within its parent's list. The target is limited to the valid indexes, so among 4
// siblings 9 becomes 3 and -2 becomes 0. Without a parent, or if the limited target is the current
// place, nothing happens and no command is pushed.
void Item::setZValue(int z)
{
    Item *parent = parentItem();
    if (!parent)
        return;
    const int current = int(parent->mItems.indexOf(this));
    if (current < 0)
        return;
    const int count = int(parent->mItems.size());
    const int target = std::max(0, std::min(z, count - 1));
    if (target == current)
        return;
    if (isUndoSuspended(this)) {
        parent->mItems.move(current, target);
        // The graphics follow the list order.
        for (int i = 0; i < parent->mItems.size(); ++i) {
            // Moving one item shifts all those between the two indexes, so the siblings are
            // renumbered as well, each with all the graphics it has cached.
            const QList<QGraphicsItem *> all = parent->mItems.at(i)->graphicsCache().values();
            for (QGraphicsItem *g : all) {
                if (g)
                    g->setZValue(i);
            }
        }
        emitPropertyDidChange(this, parent, PropertyKey::reorderItem, current, target);
        notifyPropertyDidChange(this, this, PropertyKey::zValue, double(current), double(target));
        return;
    }
    // The command holds the limited target rather than the requested number, so undo and redo work
    // with indexes that exist.
    pushUndoCommand(this, new PropertyUndoCommand(this, PropertyKey::zValue, double(current), double(target),
                                                  tr("Item zValue changed")));
}

void Item::setZValueProperty(double z)
{
    // NaN has to be sorted out before the clamp, which cannot order it. The clamp then keeps the
    // conversion to int in range, as it is undefined for larger values.
    if (!std::isfinite(z))
        return;
    setZValue(int(std::clamp(z, double(INT_MIN), double(INT_MAX))));
}

void Item::insertItem(int index, Item *child)
{
    if (!child)
        return;
    if (isUndoSuspended(this)) {
        // A child has one parent at a time, so it leaves its former one first. That can be this
        // very item, so the index is limited only afterwards: moving one of 3 children to index 3
        // leaves 2 in the list, and the child goes in at 2.
        if (Item *previous = child->parentItem())
            previous->removeItem(child);
        const int at = std::clamp(index, 0, int(mItems.size()));
        mItems.insert(at, child);
        setObserverParent(child, this);
        addChildGraphics(child);
        emitPropertyDidChange(this, this, PropertyKey::insertItem, QVariant(), QVariant::fromValue(child));
        // A tree still being built has no root to listen to. Its items are connected together once
        // its top is inserted below a root, because connectToRoot walks down the children.
        if (rootObserver(this))
            child->connectToRoot();
        return;
    }
    // The exact class name keeps subclasses such as BackgroundImageItem out of the count. Only
    // this path, which pushes the command, counts; the branch for suspended undo does not.
    if (qstrcmp(child->metaObject()->className(), "ImageItem") == 0) {
        if (Project *owner = project()) {
            if (owner->autoLayoutActive())
                owner->setCountImagesWithAutoLayout(owner->countImagesWithAutoLayout() + 1);
            else
                owner->setCountImagesWithoutAutoLayout(owner->countImagesWithoutAutoLayout() + 1);
        }
    }
    pushUndoCommand(this, new AddItemUndoCommand(child, this, index));
}

void Item::addItem(Item *child)
{
    insertItem(int(mItems.size()), child);
}

// Takes a direct child out of the list without deleting it; afterwards it has no parent, and
// whoever holds it is responsible for it. A null pointer or an item that is not a child is
// ignored.
void Item::removeItem(Item *child)
{
    if (!child || !mItems.contains(child))
        return;
    if (isUndoSuspended(this)) {
        mItems.removeOne(child);
        // Sent while the child still has its parent, so that listeners can look up its layer,
        // sheet and project. The removeItem message below follows when the child is detached and
        // its graphics are gone.
        emitPropertyDidChange(this, child, PropertyKey::beforeRemoveItem, QVariant::fromValue(child),
                              QVariant());
        setObserverParent(child, nullptr);
        child->removeAllGraphics();
        emitPropertyDidChange(this, this, PropertyKey::removeItem, QVariant::fromValue(child), QVariant());
        return;
    }
    // The index goes into the command so that undo can put the child back at its old place in the
    // stacking order.
    pushUndoCommand(this, new RemoveItemUndoCommand(child, this, int(mItems.indexOf(child))));
}

Item *Item::parentItem() const
{
    return qobject_cast<Item *>(parentObserver(this));
}

Layer *Item::layer() const
{
    // Layer is final, so the exact class stands for the cast: painting asks every box
    // for its layer many times a frame, and a cast walks the box's whole class chain first.
    if (metaObject() == &Layer::staticMetaObject)
        return static_cast<Layer *>(const_cast<Item *>(this));
    // Each parent is looked at once; most items lie in their layer directly.
    for (const Item *current = this; current; current = current->parentItem()) {
        QObject *up = current->parent();
        if (up && up->metaObject() == &Layer::staticMetaObject)
            return static_cast<Layer *>(up);
    }
    return nullptr;
}

Sheet *Item::sheet() const
{
    const Layer *owner = layer();
    return owner ? qobject_cast<Sheet *>(owner->parent()) : nullptr;
}

// Climbs from the layer to the sheet to the project and gives null as soon as one level is
// missing, as for an item not inserted yet. Callers have to expect that.
Project *Item::project() const
{
    const Sheet *owner = sheet();
    return owner ? owner->project() : nullptr;
}

bool Item::isOnMaterialCoverSheet() const
{
    const Sheet *owner = sheet();
    // The test goes by class name up the inheritance chain, so a subclass of that sheet counts as
    // well.
    return owner && owner->inherits("MaterialCoverSheet");
}

// The rotation about the origin in the item's own coordinates, without its position. QTransform
// applies the last call to a point first: the point is shifted so that the origin lies at (0, 0),
// turned, and shifted back. For a 100 x 50 item with origin (0.5, 0.5) the point (50, 25) stays
// fixed at every angle.
QTransform Item::transform() const
{
    const double dx = mSize.width() * mRotationOrigin.x();
    const double dy = mSize.height() * mRotationOrigin.y();
    QTransform result;
    result.translate(dx, dy);
    result.rotate(mRotation);
    result.translate(-dx, -dy);
    return result;
}

// Maps the item's own coordinates to those of its parent. It turns about the top left corner and
// needs no rotation origin, because setRotation has already worked the origin into the position.
QTransform Item::placement() const
{
    const QPointF origin = pos();
    QTransform result;
    result.translate(origin.x(), origin.y());
    result.rotate(mRotation);
    return result;
}

// The upright rectangle around the turned item: 100 x 50 at (75, -25) with 90 degrees covers (25,
// -25) with a size of 50 x 100.
QRectF Item::mappedRect() const
{
    return placement().mapRect(QRectF(QPointF(0, 0), size()));
}

// With a crop box that starts at (3, 3), the point (10, 10) becomes (13, 13), and mapToCropBox
// reverses it. Without a sheet both give (0, 0), not the point unchanged.
QPointF Item::mapFromCropBox(const QPointF &point) const
{
    const Sheet *owner = sheet();
    return owner ? point + owner->cropBox().topLeft() : QPointF(0, 0);
}

QPointF Item::mapToCropBox(const QPointF &point) const
{
    const Sheet *owner = sheet();
    return owner ? point - owner->cropBox().topLeft() : QPointF(0, 0);
}

// Gathers the hashes of the item and its whole subtree. A photo used several times appears once,
// and boxes without an image add nothing.
QSet<QString> Item::imageHashes() const
{
    QSet<QString> hashes;
    if (const auto *image = qobject_cast<const ImageItem *>(this)) {
        if (!image->imageHash().isEmpty())
            hashes.insert(image->imageHash());
    }
    for (const Item *child : std::as_const(mItems))
        hashes.unite(child->imageHashes());
    return hashes;
}

QString Item::debugDescription() const
{
    const Project *owner = project();
    QString fileName = QStringLiteral("--");
    QString title = QStringLiteral("--");
    if (owner) {
        fileName = owner->dbFile() ? QFileInfo(owner->dbFile()->fileName()).fileName() : QString();
        title = owner->product() ? owner->product()->title() : QString();
    }
    const Sheet *owningSheet = sheet();
    const Layer *owningLayer = layer();
    const QRectF rect = geometry();
    // Writes the fewest digits that still read back as the same number.
    auto number = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    const QString coordinates =
        QStringLiteral("QRectF(%1, %2 %3x%4)")
            .arg(number(rect.x()), number(rect.y()), number(rect.width()), number(rect.height()));
    const Item *parent = parentItem();
    const int index = parent ? int(parent->mItems.indexOf(const_cast<Item *>(this))) : -1;
    // All values go into a single arg call, so a percent sign with a digit in a file name or title
    // is not taken for a placeholder. The title is passed last but stands second in the text, as
    // its placeholder is %8.
    return QStringLiteral("p(%1, %8) s(%2) l(%3) %4(index(%5) coord(%6) content(%7))")
        .arg(fileName, owningSheet ? owningSheet->displayName() : QString(),
             QString::number(owningLayer ? int(owningLayer->type()) : -1), className(),
             QString::number(index), coordinates, boolText(hasContent()), title);
}

void Item::initFromNode(const QDomElement &element, SaveMode mode)
{
    // Raised before the children are read, as initFromNodeNamedChild compares it with the limit.
    // The guard lowers it on every way out, including an exception, so the next reading on this
    // thread starts from the right level.
    ++t_itemReadDepth;
    struct DepthGuard
    {
        ~DepthGuard() { --t_itemReadDepth; }
    } guard;

    ThemePackElement::initFromNode(element, mode);
    // The fields are assigned directly rather than through the setters, so reading them makes no
    // undo steps and sends no notifications.
    mPos = loadPointFromElement(element, QStringLiteral("pos"));
    mSize = loadSizeFromElement(element, QStringLiteral("size"));
    mRotation = numberFromText(element.attribute(QStringLiteral("rotation"), QStringLiteral("0")));
    mRotationOrigin = loadPointFromElement(element, QStringLiteral("rotationOrigin"));
    mGeometryLock =
        Storable::booleanFromText(element.attribute(QStringLiteral("geometryLock"), QStringLiteral("false")));
    mIsVisible =
        Storable::booleanFromText(element.attribute(QStringLiteral("isVisible"), QStringLiteral("true")));
    mIsOutstanding = Storable::booleanFromText(
        element.attribute(QStringLiteral("isOutstanding"), QStringLiteral("false")));
    mIsMoving = false;
    mIsEditing = false;
    mIsResizing = false;
    mIsRotating = false;
    mIsShapeChanging = false;
    mSavedZValue = -1;
    initChildrenFromNode(element, mode);
    // Drawn anew at each reading, so two items read from the same element do not share an
    // identifier.
    mUniqueId = QUuid::createUuid().toString();
}

bool Item::initFromNodeNamedChild(const QString &tagName, const QDomElement &, SaveMode)
{
    // The counter is the level of the item being read, and its child items would lie one level
    // deeper. When it has reached the maximum, they are the first ones too deep.
    if (t_itemReadDepth < MaximumItemNestingDepth)
        return false;
    // Too deep: an item element is skipped here, with everything inside it.
    std::unique_ptr<Storable> probe(createFromClassName(tagName));
    // The instance is made only to learn whether the tag names an item. Anything else, such as a
    // style, returns false and is read as usual, so the deepest permitted item still gets its
    // style.
    if (!dynamic_cast<Item *>(probe.get()))
        return false;
    qWarning().noquote() << "Item::initFromNodeNamedChild - items nested deeper than"
                         << MaximumItemNestingDepth << "levels, element" << tagName << "skipped";
    return true;
}

void Item::saveToNode(XmlElement &element, SaveMode mode)
{
    ThemePackElement::saveToNode(element, mode);
    savePointToElement(element, mPos, QStringLiteral("pos"));
    saveSizeToElement(element, mSize, QStringLiteral("size"));
    element.setAttribute(QStringLiteral("rotation"), numberToText(mRotation));
    savePointToElement(element, mRotationOrigin, QStringLiteral("rotationOrigin"));
    element.setAttribute(QStringLiteral("geometryLock"), boolText(mGeometryLock));
    element.setAttribute(QStringLiteral("isVisible"), boolText(mIsVisible));
    element.setAttribute(QStringLiteral("isOutstanding"), boolText(mIsOutstanding));
    // A box being edited stands at the top for the editor only; it is written where it rests.
    QList<Item *> children = mItems;
    // The loop runs over the real list while only the copy is rearranged, so saving does not
    // disturb the order on screen.
    for (Item *child : std::as_const(mItems)) {
        if (!child->mIsEditing || child->mSavedZValue < 0)
            continue;
        children.removeOne(child);
        // The child has been taken out first, so the index is limited to the shortened list. If b
        // rests at 1 and the list stands as a, c, d, b, then a, b, c, d is written.
        children.insert(std::clamp(qsizetype(child->mSavedZValue), qsizetype(0), children.size()), child);
    }
    for (Item *child : std::as_const(children))
        saveToChildElement(child, element, mode);
    if (mItemStyle)
        saveToChildElement(mItemStyle, element, mode);
}

// Takes over a child object built by the reader; true means that it has found its place. Items are
// added at the end, so the order of the elements becomes the stacking order. Whatever is neither
// an item nor a style goes to the base class.
bool Item::appendInitFromNodeStorableChild(Storable *child)
{
    if (auto *item = dynamic_cast<Item *>(child)) {
        addItem(item);
        return true;
    }
    if (auto *style = dynamic_cast<ItemStyle *>(child)) {
        setItemStyle(style);
        return true;
    }
    return ThemePackElement::appendInitFromNodeStorableChild(child);
}

Item *cloneItem(const Item *item)
{
    return Storable::createCopy(item);
}

Item *createItemFromClassName(const QString &className)
{
    return Storable::createOfClass<Item>(className);
}
