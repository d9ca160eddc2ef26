// Image effect container: deep copies, assignment, comparison and the effects hash.
#include "model/ImageEffects/ImageEffectContainer.h"

#include "util/ImageEffectListModifyUndoCommand.h"
#include "util/Utilities.h"

#include "model/ImageEffects/ImageEffect.h"

#include <algorithm>

namespace {

// A container with this exact, untranslated name is compared by effect count and name alone in
// operator==, so the text must match what callers pass as the name.
const QString kCustomName = QStringLiteral("Custom");

// Needs lists of equal length, because b is read at the indexes of a; both callers compare the
// sizes first. Identical pointers, two nulls included, count as equal without isEqual, and a null
// in a against an effect in b counts as different.
bool sameEffects(const QList<ImageEffect *> &a, const QList<ImageEffect *> &b)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i) && !(a.at(i) && a.at(i)->isEqual(b.at(i))))
            return false;
    }
    return true;
}

} // namespace

ImageEffectContainer::ImageEffectContainer() = default;

ImageEffectContainer::ImageEffectContainer(bool builtIn, const QString &name) : mBuiltIn(builtIn), mName(name)
{
}

// The base is default-constructed, so the copy starts without parent and registers its own clones;
// a later change to one container does not show in the other.
ImageEffectContainer::ImageEffectContainer(const ImageEffectContainer &other)
    : PropertyObserver(), mBuiltIn(other.mBuiltIn), mName(other.mName)
{
    setEffects(other.mEffects);
}

ImageEffectContainer::~ImageEffectContainer() = default;

ImageEffectContainer &ImageEffectContainer::operator=(const ImageEffectContainer &other)
{
    // The self check also spares a comparison. A container that differs in the built-in flag alone
    // does not count as different, so its flag is not taken over.
    if (this == &other || !differsFrom(other))
        return *this;
    setEffects(other.mEffects);
    mBuiltIn = other.mBuiltIn;
    mName = other.mName;
    // Emitted after the list, flag and name are all in place, so that a listener reading the
    // container sees the finished state. Assignment records no undo step.
    emit changed();
    return *this;
}

bool ImageEffectContainer::operator==(const ImageEffectContainer &other) const
{
    if (mEffects.size() != other.mEffects.size())
        return false;
    if (mName != kCustomName && !sameEffects(mEffects, other.mEffects))
        return false;
    return mName == other.mName;
}

bool ImageEffectContainer::operator!=(const ImageEffectContainer &other) const
{
    if (mEffects.size() != other.mEffects.size())
        return true;
    if (!sameEffects(mEffects, other.mEffects))
        return true;
    return mName != other.mName;
}

bool ImageEffectContainer::differsFrom(const ImageEffectContainer &other) const
{
    // Goes by operator!= and not by a negated operator==: two containers named "Custom", one
    // holding a blur and the other a sepia effect, are equal for == but differ here, so assignment
    // still takes over the new effects.
    return *this != other;
}

QList<ImageEffect *> ImageEffectContainer::effects() const
{
    // The list is a copy, but its pointers are the container's own effects.
    return mEffects;
}

bool ImageEffectContainer::isBuiltIn() const
{
    return mBuiltIn;
}

QString ImageEffectContainer::name() const
{
    return mName;
}

void ImageEffectContainer::setName(const QString &name)
{
    mName = name;
}

void ImageEffectContainer::setEffects(const QList<ImageEffect *> &source)
{
    // The source may be this container's own list: work on a copy of it.
    const QList<ImageEffect *> effects = source;
    // The container moves before it adopts anything, since Qt requires parent and child to live in
    // the same thread.
    moveToApplicationThread(this);
    mEffects.clear();
    for (const ImageEffect *effect : effects) {
        if (ImageEffect *clone = effect ? effect->clone() : nullptr)
            adopt(clone, mEffects.size());
    }
}

void ImageEffectContainer::addEffect(ImageEffect *effect)
{
    appendEffects({effect});
}

void ImageEffectContainer::appendEffects(const QList<ImageEffect *> &effects)
{
    insertEffectsAt(int(mEffects.size()), effects);
}

void ImageEffectContainer::insertEffectsAt(int index, const QList<ImageEffect *> &effects)
{
    QList<QPair<int, ImageEffect *>> pairs;
    // The index advances for real effects alone: index 2 with A, null, B gives A at 2 and B at 3,
    // without a gap.
    for (ImageEffect *effect : effects) {
        if (effect)
            pairs.append(qMakePair(index++, effect));
    }
    insertEffects(pairs);
}

void ImageEffectContainer::insertEffects(const QList<QPair<int, ImageEffect *>> &effects)
{
    QList<QPair<int, ImageEffect *>> pairs;
    for (const QPair<int, ImageEffect *> &pair : effects) {
        if (pair.second)
            pairs.append(pair);
    }
    if (pairs.isEmpty() || pushListStep(pairs, DataTypes::AddCommand))
        return;
    moveToApplicationThread(this);
    // The limit grows with the list: for three effects, an index of 10 becomes 3 for the first
    // pair and 4 for the next. Negative indexes become 0.
    for (const QPair<int, ImageEffect *> &pair : std::as_const(pairs))
        adopt(pair.second, std::clamp<qsizetype>(pair.first, 0, mEffects.size()));
    emit changed();
}

void ImageEffectContainer::removeEffect(ImageEffect *effect)
{
    removeEffectList({effect});
}

void ImageEffectContainer::removeEffectList(const QList<ImageEffect *> &effects)
{
    QList<QPair<int, ImageEffect *>> pairs;
    for (ImageEffect *effect : effects) {
        if (effect)
            pairs.append(qMakePair(int(mEffects.indexOf(effect)), effect));
    }
    removeEffects(pairs);
}

void ImageEffectContainer::removeEffects(const QList<QPair<int, ImageEffect *>> &effects)
{
    if (effects.isEmpty() || pushListStep(effects, DataTypes::RemoveCommand))
        return;
    // The indexes in the pairs are not used here; effects are found by pointer.
    for (const QPair<int, ImageEffect *> &pair : effects) {
        ImageEffect *effect = pair.second;
        // An effect of another container stays where it is.
        if (effect && mEffects.removeAll(effect) > 0 && effect->parent() == this)
            setObserverParent(effect, nullptr);
    }
    emit changed();
}

void ImageEffectContainer::moveEffects(const QList<QPair<int, ImageEffect *>> &effects,
                                       QList<QPair<int, ImageEffect *>> *reverse)
{
    if (effects.isEmpty() || pushListStep(effects, DataTypes::MoveCommand))
        return;
    for (const QPair<int, ImageEffect *> &pair : effects) {
        const qsizetype from = mEffects.indexOf(pair.second);
        if (from < 0)
            continue;
        // Example: A, B, C with the pairs (2, A), (0, C) becomes B, C, A and then C, B, A, and
        // `reverse` holds (1, C), (0, A). Applying those in order leads back to A, B, C.
        if (reverse)
            reverse->prepend(qMakePair(int(from), pair.second));
        mEffects.move(from, std::clamp<qsizetype>(pair.first, 0, mEffects.size() - 1));
    }
    emit changed();
}

bool ImageEffectContainer::pushListStep(const QList<QPair<int, ImageEffect *>> &effects, int action)
{
    if (isUndoSuspended(this))
        return false;
    // A step names only effects of this list when it removes or moves: undoing a removal puts its
    // effects in, and one of another list would be taken from there.
    QList<QPair<int, ImageEffect *>> pairs;
    for (const QPair<int, ImageEffect *> &pair : effects) {
        if (action == DataTypes::AddCommand || mEffects.contains(pair.second))
            pairs.append(pair);
    }
    if (!pairs.isEmpty())
        pushUndoCommand(this, new ImageEffectListModifyUndoCommand(
                                  this, pairs, DataTypes::ContainerModifyCommand(action)));
    // True even when no step was pushed, which tells the caller to leave the list alone. A pushed
    // step calls the operation again with undo suspended, and the check at the top then lets it
    // change the list.
    return true;
}

void ImageEffectContainer::adopt(ImageEffect *effect, qsizetype index)
{
    // Moved while still without its new parent, because Qt refuses to move an object that has one.
    // The index must lie between 0 and the list's size; callers see to that and emit changed()
    // themselves.
    moveToApplicationThread(effect);
    setObserverParent(effect, this);
    mEffects.insert(index, effect);
}

QString ImageEffectContainer::effectsHash() const
{
    QByteArray data;
    for (const ImageEffect *effect : mEffects) {
        if (!effect->enabled())
            continue;
        data += effect->className().toLocal8Bit();
        data += effect->valuesData();
    }
    // Without this a container with nothing enabled would get the digest of empty input instead of
    // an empty text.
    if (data.isEmpty())
        return QString();
    return md5Hex(data);
}

void ImageEffectContainer::unrootedPropertyDidChange(PropertyObserver *, PropertyKeyType, const QVariant &,
                                                     const QVariant &)
{
    emit changed();
}
