// Fixtures of the graphics tests: a project whose change-signal receivers can be counted, and a
// project of one poster sheet (200 × 100, crop box inset 3) connected to its root.
#pragma once

#include "ProductFixture.h"

#include "model/Item.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/RootListenerCount.h"
#include "model/Sheet.h"

#include <QRectF>

#include <memory>

class CountedProject : public Project
{
public:
    // The connections of the change signal and the listeners that its one listening connection calls.
    int changeReceivers() const
    {
        return receivers(SIGNAL(propertyDidChange(PropertyObserver *, PropertyKeyType, QVariant, QVariant))) +
               rootListenerCount(this);
    }
};

struct PosterTree
{
    PosterTree()
    {
        product = velmora::test::makeProductOfKind(1);
        project.setProduct(product.get());
        sheet = new Sheet;
        sheet->initialize(Sheet::Poster, QSizeF(200, 100), QRectF(3, 3, 194, 94));
        project.addSheet(sheet);
        project.connectToRoot();
    }
    ~PosterTree() { project.setProduct(nullptr); }
    PosterTree(const PosterTree &) = delete;
    PosterTree &operator=(const PosterTree &) = delete;

    // Adds an item of the class to the sheet's content layer, outside the undo history.
    template <class T = Item> T *add(const QRectF &rect, bool locked = false)
    {
        auto *item = new T;
        item->initialize(rect.topLeft(), rect.size());
        item->setGeometryLock(locked);
        project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        project.resumeUndo();
        return item;
    }

    std::unique_ptr<Product> product;
    CountedProject project;
    Sheet *sheet = nullptr;
};
