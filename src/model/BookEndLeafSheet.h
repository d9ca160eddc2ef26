// The end leaf of a book: a spread that counts as one page.
#pragma once

#include "model/DoublePageSheet.h"

class BookEndLeafSheet : public DoublePageSheet
{
    Q_OBJECT

public:
    BookEndLeafSheet() = default;
};
