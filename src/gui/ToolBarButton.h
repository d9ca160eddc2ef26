// A tool-bar button: an SVG picture with a caption under it and, on menu buttons, a small arrow
// above it. The push button's own text stays empty (the caption is in the label) and its own
// picture is never drawn: the style sheet's `filePath` goes on to the image button. The caption
// label carries the dynamic property "hovered" for the style sheet. Also the base of the side
// bar's tab buttons.
#pragma once

#include "gui/SvgImageButton.h"

#include <QFont>
#include <QString>

class QEnterEvent;
class QLabel;

class ToolBarButton : public SvgImageButton
{
    Q_OBJECT

public:
    // 62 px high; the caption reads "Lorum ipsum" until `setCaption`.
    explicit ToolBarButton(QWidget *parent = nullptr);

    // Empties the push button's own text and shows the caption in the label.
    void setCaption(const QString &caption);

    // At least the push button's own hint, and wide enough that the caption shows whole, on at
    // most two lines.
    QSize sizeHint() const override;

    // The icon path is the image button's.
    QString filePath() const override;
    void setFilePath(const QString &path) override;

    // "ToolBarMenuButtonIndicator": checkable, hidden on plain buttons.
    SvgImageButton *indicator() const { return mIndicator; }
    // "ToolBarButtonLabel".
    QLabel *captionLabel() const { return mCaptionLabel; }
    // "ToolBarButtonImageButton": checkable, draws the icon.
    SvgImageButton *imageButton() const { return mImageButton; }

public slots:
    // The button's own `toggled`: the label's "hovered", the image button and the indicator
    // follow `checked`.
    void onParentToggeled(bool checked);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void setHovered(bool hovered);

    // The width `sizeHint` found for a caption in a font, from a push-button hint.
    struct CaptionWidth
    {
        QString caption;
        QFont font;
        int base = -1;
        int width = 0;
    };
    mutable CaptionWidth mCaptionWidth;

    SvgImageButton *mIndicator = nullptr;
    QLabel *mCaptionLabel = nullptr;
    SvgImageButton *mImageButton = nullptr;
};
