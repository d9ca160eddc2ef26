// The photo-count filter row of the layout switcher.
#include "gui/FilterButtonToggle.h"

#include "gui/FlatImageButton.h"

#include <QHBoxLayout>
#include <QSignalMapper>

FilterButtonToggle::FilterButtonToggle(QWidget *parent) : QWidget(parent)
{
    mMapper = new QSignalMapper(this);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    for (int index = 0; index < ButtonCount; ++index) {
        QString text;
        QString name = QStringLiteral("filterButton");
        if (index == 0) {
            text = tr("All");
            name = QStringLiteral("filterButtonFirst");
        } else if (index == ButtonCount - 1) {
            text = QString::number(index) + QLatin1Char('+');
            name = QStringLiteral("filterButtonLast");
        } else {
            text = QString::number(index);
        }
        auto *button = new FlatImageButton(text, this);
        button->setCheckable(true);
        button->setObjectName(name);
        layout->addWidget(button);
        mButtons.append(button);
        connect(button, &QAbstractButton::clicked, mMapper, qOverload<>(&QSignalMapper::map));
        mMapper->setMapping(button, index);
    }
    connect(mMapper, &QSignalMapper::mappedInt, this, &FilterButtonToggle::onButtonMapped);
    mButtons.first()->setChecked(true);
}

void FilterButtonToggle::setCurrentIndex(int index)
{
    if (index < 0 || index >= mButtons.size())
        return;
    onButtonMapped(index);
}

int FilterButtonToggle::currentIndex() const
{
    for (int index = 0; index < mButtons.size(); ++index) {
        if (mButtons.at(index)->isChecked())
            return index;
    }
    return -1;
}

void FilterButtonToggle::onButtonMapped(int index)
{
    if (index < 0 || index >= mButtons.size())
        return;
    for (FlatImageButton *button : std::as_const(mButtons))
        button->setChecked(false);
    mButtons.at(index)->setChecked(true);
    emit filterSelected(index);
}
