// The panel "Themepack" of the Details side bar: the descriptive data of the theme pack open for
// designing (its category, its titles in four languages, its version and the lowest application
// version for the desktop and for iOS) and its thumbnail, which is set by dropping a picture file
// onto the thumbnail label. Edits are written straight into the pack, are not undoable and mark it
// modified; the panel follows no model changes. The pack is kept guarded: once it is gone the
// controls write nothing. A dropped picture is checked and stored in the background; the label
// shows the new thumbnail once it is stored.
#pragma once

#include "gui/PropertyWidget.h"
#include "util/ImageRegisterPayload.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

class ComboBox;
class QHBoxLayout;
class QLineEdit;
class SideBarContainerWidget;
class ThemePack;
class ThumbnailLabel;

class ThemePackPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ThemePackPropertyWidget(QWidget *parent = nullptr);
    ~ThemePackPropertyWidget() override;

    // Takes the pack open in the application controller and fills the controls from it; nothing
    // when none is open.
    void updateFromSelection(const EditorSelectionState &state) override;
    // Connects the controls (not the project's property changes).
    void connectSignals() override;

    // Shows the picture in the thumbnail label, or the drop hint for a null picture.
    void showThumbnail(const QPixmap &pixmap);

    ThemePack *themePack() const;
    SideBarContainerWidget *section() const { return mSection; }
    ComboBox *categoryBox() const { return mCategoryBox; }
    // The edits in their order: titles EN, DE, FR, IT, version, lowest application version, iOS
    // version, lowest iOS application version.
    QList<QLineEdit *> edits() const;
    ThumbnailLabel *thumbnailLabel() const { return mThumbnailLabel; }

private slots:
    void onTitleEditingFinished();
    void onVersionEditingFinished();
    void onCurrentIndexChanged();
    void onPixmapUrlDropped(QUrl pixmapUrl);
    // The pack's background registration of a dropped picture has ended.
    void onThumbnailRegistered(ImageRegisterPayload payload);

private:
    void fillFromThemePack(ThemePack *pack);

    QPointer<ThemePack> mThemePack;
    // The thumbnail's image id when the last registration was started.
    QString mThumbnailIdBeforeDrop;
    ComboBox *mCategoryBox = nullptr;
    QLineEdit *mTitleENEdit = nullptr;
    QLineEdit *mTitleDEEdit = nullptr;
    QLineEdit *mTitleFREdit = nullptr;
    QLineEdit *mTitleITEdit = nullptr;
    QLineEdit *mVersionEdit = nullptr;
    QLineEdit *mMinVersionEdit = nullptr;
    QLineEdit *mVersionIosEdit = nullptr;
    QLineEdit *mMinVersionIosEdit = nullptr;
    ThumbnailLabel *mThumbnailLabel = nullptr;
    QHBoxLayout *mLayout = nullptr;
    SideBarContainerWidget *mSection = nullptr;
};
