// Hover mix-in: the flag, the repaint and the registry of live objects.
#include "graphics/HoverGraphics.h"

#include <QGraphicsItem>
#include <QMutex>
#include <QSet>

namespace {

// Hover-aware graphics live on the GUI thread; render graphics made on a worker register too.
QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<const HoverGraphics *> &registry()
{
    static QSet<const HoverGraphics *> objects;
    return objects;
}

} // namespace

HoverGraphics::HoverGraphics()
{
    QMutexLocker lock(&registryMutex());
    registry().insert(this);
}

HoverGraphics::~HoverGraphics()
{
    QMutexLocker lock(&registryMutex());
    registry().remove(this);
}

void HoverGraphics::setHovered(bool hovered, bool &)
{
    if (hovered == mHovered)
        return;
    mHovered = hovered;
    if (auto *item = dynamic_cast<QGraphicsItem *>(this))
        item->update(QRectF());
}

bool HoverGraphics::hoverCursor(QCursor &)
{
    return false;
}

bool HoverGraphics::isRegistered(const HoverGraphics *graphics)
{
    QMutexLocker lock(&registryMutex());
    return registry().contains(graphics);
}
