// A widget embedded in the editor scene beside an edited item: a press on it does not end the
// item's editing.
#pragma once

#include <QGraphicsProxyWidget>

class WidgetProxyItem : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit WidgetProxyItem(QGraphicsItem *parent = nullptr)
        : QGraphicsProxyWidget(parent, Qt::WindowFlags())
    {
    }
};
