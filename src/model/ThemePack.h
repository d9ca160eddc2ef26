// The document of a theme pack (document type 2). So far it holds what the projects stored in it
// ask of it: whether it is the master theme pack or the layout theme pack that keeps the user's
// own layouts, and the roles its template sheets play. Its designs borrow its file, image
// manager, runner list and albums.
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

    // The role of a template sheet. The same values select the side of a sheet that a layout
    // operation works on: 2 and 256 the left page, 4 and 512 the right page, any other value (255
    // among them) the whole sheet.
    enum ThemePackElementType
    {
        // A whole cover sheet.
        CoverElement = 1,
        // A left single page; also the left half of a double page.
        LeftPageElement = 2,
        // A right single page; also the right half of a double page.
        RightPageElement = 4,
        // A whole content sheet: a double page, a calendar page, the sheet of a single-sheet product.
        SheetElement = 8,
        BackCoverElement = 128,
        // The halves of a cover made of two single covers.
        LeftCoverElement = 256,
        RightCoverElement = 512,
    };
    Q_ENUM(ThemePackElementType)

    ThemePack();
    ~ThemePack() override;

    bool isMasterThemePack() const { return (mFlags & MasterThemePackFlag) != 0; }
    bool isLayoutThemePack() const { return (mFlags & LayoutThemePackFlag) != 0; }
    int flags() const { return mFlags; }
    void setFlags(int flags) { mFlags = flags; }
    // The English title (the name the order statistics carry). Plain.
    QString titleEN() const { return mTitleEN; }
    void setTitleEN(const QString &title) { mTitleEN = title; }

    // The theme pack's XML form comes with the theme-pack documents.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;
    QList<ImageItem *> imageItemsWithIds(const QStringList &imageIds) const override;
    QString documentTitle() const override;

signals:
    void albumsChanged() override;

private:
    int mFlags = 0;
    QString mTitleEN;
};
