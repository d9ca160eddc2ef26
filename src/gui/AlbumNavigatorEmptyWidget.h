// The hint above the album list while no album is linked: a rounded box saying "Add an image
// folder", in the colours of the album list's page style.
#pragma once

#include "gui/TransparentWidget.h"

class AlbumNavigatorEmptyWidget : public TransparentWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 120;

    explicit AlbumNavigatorEmptyWidget(QWidget *parent = nullptr);

    // The text box: 80 % of the width, centred, `textBoxTop` below the top edge.
    QRectF textBoxRect() const;
    int textBoxTop() const { return mTextBoxTop; }
    int textBoxHeight() const { return mTextBoxHeight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int mTextBoxTop = 20;
    int mTextBoxHeight = 25;
};
