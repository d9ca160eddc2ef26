// An image style that frames the photo with a border picture from the border resources.
#pragma once

#include "model/DefaultImageItemStyle.h"

#include <QString>

class BorderImageItemStyle : public DefaultImageItemStyle
{
    Q_OBJECT
    Q_PROPERTY(QString borderId READ borderId WRITE setBorderId)

public:
    BorderImageItemStyle();
    ~BorderImageItemStyle() override;

    virtual QString borderId() const;
    // Undoable ("StyleGroup changed").
    virtual void setBorderId(const QString &id);

protected:
    QString mBorderId;
};
