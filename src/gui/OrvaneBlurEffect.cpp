#include "gui/OrvaneBlurEffect.h"

#include "graphics/GraphicsScene.h"

#include <QDebug>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QScopeGuard>

#include <mutex>
#include <optional>

namespace {
constexpr double kBlurRadius = 15.0;
} // namespace

OrvaneBlurEffect::OrvaneBlurEffect(QWidget *source, QWidget *parent)
    : StyleAbleWidget(parent), mSource(source)
{
}

void OrvaneBlurEffect::refreshBlur()
{
    mBlurredPixmap = QPixmap();
    if (!isVisible() || !mSource)
        return;
    qDebug().noquote() << "OrvaneBlurEffect::refreshBlur -" << mSource->objectName();
    mBlurredPixmap = blurPixmap(mSource->grab(), 0);
}

QPixmap OrvaneBlurEffect::blurPixmap(const QPixmap &pixmap, int margin)
{
    if (pixmap.isNull())
        return QPixmap();
    // Made and destroyed under the scene-list lock, as every scene of the program.
    std::optional<QGraphicsScene> blurScene;
    {
        const std::lock_guard lock(GraphicsScene::sceneListMutex());
        blurScene.emplace();
    }
    const auto release = qScopeGuard([&blurScene] {
        const std::lock_guard lock(GraphicsScene::sceneListMutex());
        blurScene.reset();
    });
    QGraphicsScene &scene = *blurScene;
    auto *item = scene.addPixmap(pixmap);
    auto *blur = new QGraphicsBlurEffect();
    blur->setBlurRadius(kBlurRadius);
    blur->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
    item->setGraphicsEffect(blur);

    QPixmap result(pixmap.size() + QSize(margin, margin));
    result.fill(Qt::transparent);
    QPainter painter(&result);
    scene.render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
    return result;
}

void OrvaneBlurEffect::setVisible(bool visible)
{
    StyleAbleWidget::setVisible(visible);
    if (visible)
        refreshBlur();
}

void OrvaneBlurEffect::paintEvent(QPaintEvent *event)
{
    if (!mBlurredPixmap.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(rect(), mBlurredPixmap);
    }
    StyleAbleWidget::paintEvent(event);
}
