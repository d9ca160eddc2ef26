/*
 * Supplies the defaults a stack page starts from: hooks that do nothing or permit leaving, and
 * navigation requests that are passed on to the owning stack. The stack is held by a guarded
 * pointer, so those requests do nothing once it is gone. The time noted by viewDidAppear is what
 * trackPageTime measures from. Painting runs from paintEvent through hasEmptyIndication to
 * paintEmptyIndication, so a subclass switches the empty picture on by overriding that test and
 * supplies its own text through emptyIndicationText.
 */
#include "gui/NavigationPage.h"

#include "core/ApplicationConstants.h"
#include "core/Clock.h"
#include "gui/NavigationWidget.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/Utilities.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kIconTop = 10;
constexpr int kTextGap = 10;
constexpr int kTextPixelSize = 12;
constexpr double kTextBoxWidthShare = 0.8;
constexpr int kTextLineHeight = 25;
constexpr double kTextBoxRadius = 8.0;

} // namespace

NavigationPage::NavigationPage(NavigationWidget *navigationWidget, NavigationPage *openerPage)
    : StyleAbleWidget(navigationWidget), mNavigationWidget(navigationWidget), mOpenerPage(openerPage)
{
    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    // The stack shows a page when it is pushed, not when the stack itself is shown.
    hide();
}

// Tells the stack to drop its reference, so that it does not keep a pointer to a deleted page.
NavigationPage::~NavigationPage()
{
    if (mNavigationWidget)
        mNavigationWidget->forgetPage(this);
}

QScrollArea *NavigationPage::addSideBarScrollArea()
{
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("sideBarScrollArea"));
    area->setFixedWidth(sideBarWidth());
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    // The stretch of 1 gives this area the spare height, because setContentWidget adds its widget
    // with no stretch.
    mLayout->addWidget(area, 1);
    return area;
}

void NavigationPage::setContentWidget(QWidget *widget)
{
    // Setting the current widget again must end here, since the code below would delete it and
    // then add it. Null passes through and just removes the old content.
    if (widget && widget == mContentWidget)
        return;
    // The pointer is guarded, so content already deleted elsewhere reads as null and is not
    // deleted twice.
    if (mContentWidget) {
        mLayout->removeWidget(mContentWidget);
        delete mContentWidget.data();
    }
    mContentWidget = widget;
    if (widget)
        mLayout->addWidget(widget);
}

void NavigationPage::refreshTitle()
{
    if (mNavigationWidget)
        mNavigationWidget->refreshTitle();
}

QString NavigationPage::title() const
{
    return QString();
}

void NavigationPage::viewWillAppear() {}

void NavigationPage::viewWillDisappear() {}

QWidget *NavigationPage::titleBarWidget()
{
    return nullptr;
}

bool NavigationPage::showsBackButton() const
{
    return true;
}

void NavigationPage::viewDidAppear()
{
    mAppearedAt = Clock::currentDateTime();
}

void NavigationPage::trackPageTime(const QString &action)
{
    const QDateTime now = Clock::currentDateTime();
    // A page that has never appeared reports 0, and a clock that was set back cannot produce a
    // negative time.
    const qint64 elapsedMs = mAppearedAt.isValid() ? std::max<qint64>(0, mAppearedAt.msecsTo(now)) : 0;
    // Adding 999 rounds up: 0 ms stays 0, 1 ms and 1000 ms give 1, and 1001 ms gives 2.
    const qint64 seconds = (elapsedMs + 999) / 1000;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App, action, QString::number(seconds),
                                                  -1);
    // Consecutive calls therefore measure adjoining spans, and no time is counted twice.
    mAppearedAt = now;
}

void NavigationPage::viewWillAnimateIn() {}

void NavigationPage::viewWillAnimateOut() {}

bool NavigationPage::canPop()
{
    return true;
}

void NavigationPage::onNextButtonClicked() {}

// A page without a stack reports that nothing is running.
bool NavigationPage::animationIsRunning() const
{
    return mNavigationWidget && mNavigationWidget->animationIsRunning();
}

bool NavigationPage::hasEmptyIndication() const
{
    return false;
}

void NavigationPage::navigateBack() {}

void NavigationPage::paintEmptyIndication(QPainter *painter, const QString &text)
{
    // Tested here as well as in paintEvent because this method is public and can be called
    // directly.
    if (!painter || !hasEmptyIndication())
        return;
    const QString shown = text.isEmpty() ? defaultEmptyIndicationText() : text;
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->save();
    const QRect bounds = rect();
    const ApplicationStyle style = pageStyle();

    const QPixmap icon = loadPixmap(emptyIndicationIconPath());
    // The width serves for both sides, so the icon is drawn as a square. A missing picture gives
    // side 0, and the text box moves up to 20.
    const int iconSide = int(icon.deviceIndependentSize().width());
    const QRect iconRect(bounds.width() / 2 - iconSide / 2, kIconTop, iconSide, iconSide);
    if (!icon.isNull())
        painter->drawPixmap(iconRect, icon);

    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(kTextPixelSize);
    const double boxWidth = kTextBoxWidthShare * bounds.width();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(shown);
    // Estimates the wrapped lines from the unwrapped width. On a page 300 wide the box is 240, so
    // text of 500 needs 3 lines and a height of 75. A page without width counts as one line, which
    // avoids dividing by zero.
    const int lines = boxWidth > 0 ? int(std::ceil(textWidth / boxWidth)) : 1;
    const QRectF textBox(bounds.width() / 2.0 - boxWidth / 2.0, iconRect.top() + iconSide + kTextGap,
                         boxWidth, std::max(1, lines) * kTextLineHeight);

    painter->setOpacity(1.0);
    painter->setPen(Qt::NoPen);
    painter->setBrush(style.color(QStringLiteral("$controlBackgroundColor")));
    painter->drawRoundedRect(textBox, kTextBoxRadius, kTextBoxRadius);

    painter->setFont(font);
    painter->setPen(style.color(QStringLiteral("$controlForegroundColor")));
    painter->setBrush(Qt::NoBrush);
    painter->drawText(textBox, int(Qt::AlignCenter | Qt::TextWordWrap), shown);
    painter->restore();
}

QString NavigationPage::emptyIndicationText() const
{
    return QString();
}

ApplicationStyle NavigationPage::pageStyle() const
{
    return ApplicationStyleLoader::instance()->currentStyle();
}

bool NavigationPage::canClose()
{
    return true;
}

QString NavigationPage::defaultEmptyIndicationText()
{
    return QStringLiteral("please override emptyindication text");
}

QString NavigationPage::emptyIndicationIconPath()
{
    return QStringLiteral(":/images/empty_list_icon.png");
}

// A pop requested by the page is always animated, unlike the two methods below, where the caller
// decides.
void NavigationPage::popNavigationStack()
{
    if (mNavigationWidget)
        mNavigationWidget->pop(true);
}

void NavigationPage::pushNewWidgetToNavigationStack(NavigationPage *widget, bool animated)
{
    if (mNavigationWidget)
        mNavigationWidget->push(widget, animated);
}

void NavigationPage::returnToFirstPageInStack(bool animated)
{
    if (mNavigationWidget)
        mNavigationWidget->returnToFirstPageInStack(animated);
}

void NavigationPage::paintEvent(QPaintEvent *event)
{
    // The styled background comes first, so the empty indication is painted over it.
    StyleAbleWidget::paintEvent(event);
    if (!hasEmptyIndication())
        return;
    QPainter painter(this);
    paintEmptyIndication(&painter, emptyIndicationText());
}
