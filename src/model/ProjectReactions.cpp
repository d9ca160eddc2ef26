// Project: what follows from every change of its tree (the modified flag, the reports of changed
// unique image ids, page captions and item content) and the view's zoom flag.
#include "model/Project.h"

#include "model/ImageItem.h"

#include <QSet>

namespace {

// The unique ids of the image boxes of an item that came or went, the members of its groups
// included.
void collectUniqueIds(const Item *item, QSet<QString> &ids)
{
    if (!item)
        return;
    if (const auto *box = qobject_cast<const ImageItem *>(item))
        ids.insert(box->imageUniqueId());
    const QList<Item *> children = item->items();
    for (const Item *child : children)
        collectUniqueIds(child, ids);
}

void collectUniqueIds(const QVariant &value, QSet<QString> &ids)
{
    collectUniqueIds(qobject_cast<const Item *>(value.value<QObject *>()), ids);
}

} // namespace

void Project::setDrawingViewScaling(bool scaling)
{
    if (mIsDrawingViewScaling == scaling)
        return;
    const bool old = mIsDrawingViewScaling;
    mIsDrawingViewScaling = scaling;
    handlePropertyChange(this, PropertyKey::isDrawingViewScaling, old, scaling);
}

void Project::onPropertyDidChange(PropertyObserver *, PropertyKeyType key, const QVariant &oldValue,
                                  const QVariant &newValue)
{
    // The view's zoom and a box entering or leaving editing change nothing that is stored.
    if (key == PropertyKey::isDrawingViewScaling || key == PropertyKey::isEditing)
        return;
    QSet<QString> ids;
    if (key == PropertyKey::imageUniqueId) {
        ids.insert(newValue.toString());
        ids.insert(oldValue.toString());
    } else if (key == PropertyKey::removeItem) {
        collectUniqueIds(oldValue, ids);
    } else if (key == PropertyKey::insertItem) {
        collectUniqueIds(newValue, ids);
    } else if (key == PropertyKey::startYear || key == PropertyKey::startMonth) {
        emit pageNumberStringsChanged();
    } else if (key == PropertyKey::imageHash || key == PropertyKey::htmlString ||
               key == PropertyKey::externalImageHash) {
        emitContentOfItemsChanged();
    }
    ids.remove(QString());
    if (!ids.isEmpty())
        emitUniqueImageIdsChanged(ids);
    // Every other change, recorded or not, undo and redo included, is a change of the document.
    if (key != PropertyKey::animationStateChanged)
        setModified(true);
}
