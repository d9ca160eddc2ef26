// The page-number position chooser: a picture of an open double page with small round buttons at
// the offered positions (top centre, top outer, vertical centre outer, bottom outer, bottom
// centre), one on the left page and one on the right page. Both pages' buttons always show the
// same position; a click reports a new one with `positionChanged`.
#pragma once

#include <QLabel>
#include <QList>
#include <QtGlobal>

class QButtonGroup;
class RadioButton;

class PaginationPicker : public QLabel
{
    Q_OBJECT

public:
    // The positions offered, in their order (vertical flag combined with centre or right, right
    // standing for the outer edge of each page).
    static QList<Qt::Alignment> offeredPositions();

    explicit PaginationPicker(QWidget *parent = nullptr);

    // The current position; 0 before one was set or clicked.
    Qt::Alignment position() const { return Qt::Alignment::fromInt(mPosition); }
    // Selects the position without signal. A position the picture does not offer is stored, and
    // the buttons are left as they were.
    void setPosition(Qt::Alignment position);

    QButtonGroup *leftGroup() const { return mLeftGroup; }
    QButtonGroup *rightGroup() const { return mRightGroup; }

signals:
    void positionChanged();

private slots:
    void onPositionClicked(int id);

private:
    void placeButtons();

    int mPosition = 0;
    QButtonGroup *mLeftGroup = nullptr;
    QButtonGroup *mRightGroup = nullptr;
};
