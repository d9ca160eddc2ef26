// The table row of one album: its cover, its name and a description that joins the source's
// name with the image count or a connection problem. In the album list it refreshes its album
// in the background the first time it becomes visible and offers a trash button (while hovered)
// that unlinks the album; in a source's album list (check mode) a click toggles its check box,
// which adds the album to or removes it from the table's selected links.
//
// The click timer and the removal question hold the cell through guarded pointers: a table
// reload deletes every cell, also while the question is open or a click is pending.
#pragma once

#include "gui/TableViewCell.h"
#include "services/AlbumRefreshPayloads.h"
#include "util/AlbumLink.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>

class AnimationLabel;
class CheckBox;
class Document;
class ListWidgetDescriptionLabel;
class ListWidgetHeadlineLabel;
class SvgImageButton;

class AlbumCell : public TableViewCell
{
    Q_OBJECT

public:
    enum AlbumCellFlag
    {
        // A removal question is open.
        Removing = 0x2,
        // A pick row: clicks toggle the check box.
        CheckMode = 0x4,
        // After an unlink the cell removes its row from the table.
        RemovesOwnRow = 0x8,
        // The album is in the document's album list (found by `setTableContext`).
        AlreadyLinked = 0x10,
        // A cover load failed: the placeholder cover stands from then on.
        NoCover = 0x20,
    };

    // The cover's side.
    static constexpr int kCoverSide = 50;
    // How long a click in check mode waits for a second one.
    static constexpr int kClickIntervalMs = 200;

    // `document` (not owned) gives the album list and the thumbnails; the album is copied.
    AlbumCell(Document *document, const AlbumLink &album, QAbstractScrollArea *table);
    ~AlbumCell() override;

    // Makes the children and fills them (the table binds the cell to its row).
    void setTableContext(QListWidgetItem *item, TableView *table, int row) override;
    // The first time: starts the album refresh, or in check mode the cover load.
    void cellDidBecomeVisible() override;

    int flags() const { return mFlags; }
    bool testFlag(AlbumCellFlag flag) const { return (mFlags & flag) != 0; }
    void setFlag(AlbumCellFlag flag, bool on = true);
    // The refresh state (`AlbumRefreshResult`; 0 before the first answer).
    int state() const { return mState; }
    AlbumLink albumLink() const { return mAlbumLink; }
    QPixmap cover() const { return mCover; }
    bool loadStarted() const { return mLoadStarted; }

    AnimationLabel *coverLabel() const { return mCoverLabel; }
    ListWidgetHeadlineLabel *nameLabel() const { return mNameLabel; }
    ListWidgetDescriptionLabel *descriptionLabel() const { return mDescriptionLabel; }
    SvgImageButton *deleteButton() const { return mDeleteButton; }
    CheckBox *checkBox() const { return mCheckBox; }
    QTimer *clickTimer() { return &mClickTimer; }

    // "%1 image" with 1, "%1 images" with "--" for 0, else "%1 images" with the number.
    static QString imageCountText(int count);
    // The name of a photo source (`AlbumLink::AlbumSourceType`); empty for other types.
    static QString sourceName(int sourceType);

public slots:
    void onPixmapLoaded(LinkPixmapLoadPayload payload) override;
    void onDeleteButtonClicked();
    void onCheckBoxClicked();
    void onAlbumRefreshed(AlbumRefreshPayload payload);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The description, cover and pulse of the current state.
    void updateContent();
    // Hides the trash button (the mouse left, or the removal question ended).
    void leaveHandling();
    // Adds the album to the table's selected links, or removes it.
    void updateSelection(bool checked);
    void toggleCheckBox();

    int mFlags = 0;
    Document *mDocument = nullptr;
    AlbumLink mAlbumLink;
    int mState = 0;
    QPixmap mCover;
    AnimationLabel *mCoverLabel = nullptr;
    ListWidgetHeadlineLabel *mNameLabel = nullptr;
    SvgImageButton *mDeleteButton = nullptr;
    CheckBox *mCheckBox = nullptr;
    ListWidgetDescriptionLabel *mDescriptionLabel = nullptr;
    QTimer mClickTimer;
    bool mDoubleClicked = false;
    bool mLoadStarted = false;
};
