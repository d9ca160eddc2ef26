// The broken-installation overlay.
#include "gui/NoMasterThemepackOverlayWidget.h"

#include "core/ApplicationConstants.h"
#include "gui/DocumentManager.h"
#include "gui/FlatImageButton.h"
#include "gui/HighlightButton.h"
#include "gui/PixelWidget.h"
#include "util/ExternalUrl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

NoMasterThemepackOverlayWidget::NoMasterThemepackOverlayWidget(QWidget *parent) : StyleAbleWidget(parent)
{
    setObjectName(QStringLiteral("NoMasterThemepackOverlayWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    // With no automatic spacing, the gaps are exactly those added by hand below: 10 pixels around
    // the headline, the separator and the buttons, none between the two description lines.
    layout->setSpacing(0);

    layout->addSpacing(10);
    auto *headline = new QLabel(tr("Installation failure"), this);
    headline->setObjectName(QStringLiteral("NoMasterThemepackHeadline"));
    headline->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    headline->setWordWrap(true);
    layout->addWidget(headline);
    layout->addSpacing(10);
    auto *separator = new PixelWidget(PixelWidget::Horizontal, this);
    separator->setObjectName(QStringLiteral("DataProtectionSeparator"));
    layout->addWidget(separator);
    layout->addSpacing(10);
    // Both lines carry the same object name, so one style rule selected by that name reaches both.
    for (const QString &text : {tr("It seems that your installtion is broken."), tr("Try reinstall")}) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("NoMasterThemepackDescription"));
        layout->addWidget(label);
    }
    layout->addSpacing(10);
    mDownloadButton = new FlatImageButton(tr("Download a new copy"), this);
    // The alignment keeps the button at its own preferred width at the left; without it the layout
    // would stretch the button over the whole column.
    layout->addWidget(mDownloadButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addSpacing(10);
    mQuitButton = new HighlightButton(tr("Quit Application"), this);
    layout->addWidget(mQuitButton, 0, Qt::AlignRight | Qt::AlignVCenter);

    // Passing this as the context ends the connection with the overlay, though the lambda itself
    // captures nothing and touches no member.
    connect(mDownloadButton, &QAbstractButton::clicked, this,
            [] { ExternalUrl::open(QUrl(downloadPageUrl())); });
    connect(mQuitButton, &QAbstractButton::clicked, this, [] { DocumentManager::requestQuit(); });
}
