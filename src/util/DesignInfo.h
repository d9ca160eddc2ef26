// One design of the design list: its title in the user's language, its thumbnail address and the
// address of its web page. A plain value.
#pragma once

#include <QString>
#include <QUrl>

struct DesignInfo
{
    QString title;
    QUrl thumbnailUrl;
    QUrl targetUrl;
};
