// The document of a theme pack (document type 2). So far it holds what the projects stored in it
// ask of it: whether it is the master theme pack or the layout theme pack that keeps the user's
// own layouts. Its designs borrow its file, image manager, runner list and albums.
#pragma once

#include "model/Document.h"

#include <QObject>

class ThemePack : public QObject, public Document
{
    Q_OBJECT

public:
    // The flag of the master theme pack, whose designs follow the products' magnetic grids.
    static constexpr int MasterThemePackFlag = 1;
    // The flag of the layout theme pack ("My Layouts").
    static constexpr int LayoutThemePackFlag = 2;

    ThemePack();
    ~ThemePack() override;

    bool isMasterThemePack() const { return (mFlags & MasterThemePackFlag) != 0; }
    bool isLayoutThemePack() const { return (mFlags & LayoutThemePackFlag) != 0; }
    int flags() const { return mFlags; }
    void setFlags(int flags) { mFlags = flags; }

    // The theme pack's XML form comes with the theme-pack documents.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;
    QList<ImageItem *> imageItemsWithIds(const QStringList &imageIds) const override;
    QString documentTitle() const override;

signals:
    void albumsChanged() override;

private:
    int mFlags = 0;
};
