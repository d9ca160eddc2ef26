// A group of items that are moved, resized and styled together.
#pragma once

#include "model/Item.h"

class ItemGroup : public Item
{
    Q_OBJECT

public:
    ItemGroup() = default;
};
