// The document of one product design and the undo root of its object tree: its sheets are its
// children.
#pragma once

#include "model/RootPropertyObserver.h"

class Project : public RootPropertyObserver
{
    Q_OBJECT

public:
    Project();
    ~Project() override;
};
