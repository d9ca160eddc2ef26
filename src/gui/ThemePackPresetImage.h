// One image element of a preset in the theme preset editor: the picture (75 x 75, over a
// checkerboard) and its image hash below it. An editable one takes a dropped background or
// sticker of a theme pack: its hash becomes the element's value and the pack is marked modified.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class ThemePack;
class ThemePackChangeElement;

class ThemePackPresetImage : public QWidget
{
    Q_OBJECT

public:
    ThemePackPresetImage(bool editable, ThemePackChangeElement *element, QWidget *parent = nullptr);

    // Draws the element's image from the pack's image store into the picture label; an image
    // the store does not hold leaves the picture empty.
    void updateImage();

    bool isEditable() const { return mEditable; }
    ThemePackChangeElement *element() const { return mElement.data(); }
    QLabel *nameLabel() const { return mNameLabel; }
    QLabel *imageLabel() const { return mImageLabel; }
    QLabel *gridLabel() const { return mGridLabel; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setBorderStyle(const QString &styleSheet);

    bool mEditable = false;
    QPointer<ThemePackChangeElement> mElement;
    QPointer<ThemePack> mThemePack;
    QLabel *mNameLabel = nullptr;
    QLabel *mImageLabel = nullptr;
    QLabel *mGridLabel = nullptr;
};
