// Recoloured SVG content of the kit's controls: state, plain setters and loading.
#include "gui/AbstractSvgContentWidget.h"

#include <QFile>
#include <QSvgRenderer>

AbstractSvgContentWidget::AbstractSvgContentWidget()
{
    resetSvgContent();
}

AbstractSvgContentWidget::~AbstractSvgContentWidget()
{
    // Nothing can paint with the renderer any more, so it goes at once rather than later.
    delete mRenderer;
    mRenderer = nullptr;
    mDocument.clear();
}

QColor AbstractSvgContentWidget::svgHoverColor() const
{
    return mHoverColor;
}

void AbstractSvgContentWidget::setSvgHoverColor(const QColor &color)
{
    mHoverColor = color;
}

QColor AbstractSvgContentWidget::svgFillColor() const
{
    return mFillColor;
}

void AbstractSvgContentWidget::setSvgFillColor(const QColor &color)
{
    mFillColor = color;
}

QColor AbstractSvgContentWidget::svgDisabledColor() const
{
    return mDisabledColor;
}

void AbstractSvgContentWidget::setSvgDisabledColor(const QColor &color)
{
    mDisabledColor = color;
}

QString AbstractSvgContentWidget::filePath() const
{
    return mFilePath;
}

void AbstractSvgContentWidget::setFilePath(const QString &path)
{
    mFilePath = path;
    releaseRenderer();
    mDocument.clear();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        mDocument.setContent(file.readAll());
        file.close();
    } else {
        mDocument = QDomDocument();
    }
    mRenderer = new QSvgRenderer(mDocument.toByteArray(1));
}

double AbstractSvgContentWidget::padding() const
{
    return mPadding;
}

void AbstractSvgContentWidget::setPadding(double padding)
{
    mPadding = padding;
}

double AbstractSvgContentWidget::rotation() const
{
    return mRotation;
}

void AbstractSvgContentWidget::setRotation(double rotation)
{
    mRotation = rotation;
}

void AbstractSvgContentWidget::resetSvgContent()
{
    releaseRenderer();
    mRotation = 0.0;
    mHoverColor = QColor(Qt::transparent);
    mFillColor = QColor(Qt::transparent);
    mDisabledColor = QColor(Qt::transparent);
    mDocument = QDomDocument();
    mPadding = 0.0;
    mRotatesAroundContents = false;
}

void AbstractSvgContentWidget::releaseRenderer()
{
    // A paint in progress may still hold the old renderer.
    if (mRenderer)
        mRenderer->deleteLater();
    mRenderer = nullptr;
}
