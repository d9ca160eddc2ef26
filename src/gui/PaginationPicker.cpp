// The page-number position chooser.
#include "gui/PaginationPicker.h"

#include "gui/RadioButton.h"
#include "util/Utilities.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPixmap>

namespace {

const QString kPicture = QStringLiteral(":/images/background_page_number_position.png");
const QString kButtonName = QStringLiteral("pagination");
// The buttons are 12 px squares.
constexpr int kButtonSize = 12;
constexpr int kHalfButton = kButtonSize / 2;

} // namespace

// One list serves both pages, which mirror each other: AlignRight stands for the outer edge, so on
// the left page it is the left side. The constructor and placeButtons both walk this list.
QList<Qt::Alignment> PaginationPicker::offeredPositions()
{
    return {Qt::AlignTop | Qt::AlignHCenter, Qt::AlignTop | Qt::AlignRight, Qt::AlignVCenter | Qt::AlignRight,
            Qt::AlignBottom | Qt::AlignRight, Qt::AlignBottom | Qt::AlignHCenter};
}

PaginationPicker::PaginationPicker(QWidget *parent) : QLabel(parent)
{
    const QPixmap picture = loadPixmap(kPicture);
    setPixmap(picture);
    // The label is as large as the picture's logical size.
    setFixedSize(picture.deviceIndependentSize().toSize());

    mLeftGroup = new QButtonGroup(this);
    mRightGroup = new QButtonGroup(this);
    mLeftGroup->setExclusive(true);
    mRightGroup->setExclusive(true);
    for (Qt::Alignment position : offeredPositions()) {
        // One exclusive group per page, so each page can show its own checked button. The
        // alignment's integer value is the id in both groups, which lets one id find the matching
        // pair.
        for (QButtonGroup *group : {mLeftGroup, mRightGroup}) {
            auto *button = new RadioButton(this);
            button->setObjectName(kButtonName);
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(kButtonSize, kButtonSize);
            group->addButton(button, int(position.toInt()));
        }
    }
    // Placing once is enough because the size is fixed; it needs that size and the buttons to
    // exist already.
    placeButtons();
    connect(mLeftGroup, &QButtonGroup::idClicked, this, &PaginationPicker::onPositionClicked);
    connect(mRightGroup, &QButtonGroup::idClicked, this, &PaginationPicker::onPositionClicked);
}

void PaginationPicker::placeButtons()
{
    const int width = this->width();
    // For a 200 x 100 picture r spans x 5 to 194 and y 3 to 94, the left page x 5 to 95 and the
    // right page 105 to 195. Centred buttons then start at x 44 and 144, outer ones at 5 and 182;
    // the rows start at y 3, 42 and 82.
    const QRect r = QRect(QPoint(0, 0), size()).adjusted(5, 3, -5, -5);
    QRect leftPage = r;
    leftPage.setRight(width / 2 - 5);
    QRect rightPage = leftPage;
    rightPage.moveLeft(width / 2 + 5);

    for (Qt::Alignment position : offeredPositions()) {
        int y = r.top();
        if (position & Qt::AlignVCenter)
            y = r.center().y() - kHalfButton;
        else if (position & Qt::AlignBottom)
            y = r.bottom() - kButtonSize;
        int leftX = r.left();
        int rightX = r.right() - kButtonSize;
        if (position & Qt::AlignHCenter) {
            leftX = leftPage.center().x() - kHalfButton;
            rightX = rightPage.center().x() - kHalfButton;
        }
        const int id = int(position.toInt());
        if (QAbstractButton *button = mLeftGroup->button(id))
            button->move(leftX, y);
        if (QAbstractButton *button = mRightGroup->button(id))
            button->move(rightX, y);
    }
}

// Does not emit positionChanged. A position that is not offered is stored, but the checked buttons
// stay as they were.
void PaginationPicker::setPosition(Qt::Alignment position)
{
    const int id = int(position.toInt());
    if (id == mPosition)
        return;
    mPosition = id;
    QAbstractButton *left = mLeftGroup->button(id);
    QAbstractButton *right = mRightGroup->button(id);
    if (left && right) {
        left->setChecked(true);
        right->setChecked(true);
    }
}

void PaginationPicker::onPositionClicked(int id)
{
    // A click on the position already chosen is no change and emits nothing.
    if (id == mPosition)
        return;
    // Checks the matching button on the other page too, and runs before the signal so that
    // listeners find the new position. The setChecked calls do not raise idClicked, so this slot
    // is not entered again.
    setPosition(Qt::Alignment::fromInt(id));
    emit positionChanged();
}
