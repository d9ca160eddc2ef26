// The application clipboard: the animation flag and the held styles.
#include "util/ApplicationClipboard.h"

#include "core/Storable.h"
#include "core/XmlTree.h"
#include "model/ItemStyle.h"
#include "model/PropertyObserver.h"

#include <QCoreApplication>
#include <QDebug>

struct ApplicationClipboard::Staging
{
    ItemStyle *textStyle = nullptr;
    ItemStyle *imageStyle = nullptr;
};

namespace {

// The style's clipboard-mode XML under the document's "root".
QDomDocument styleDocument(ItemStyle *style)
{
    XmlTree written;
    Storable::saveToChildElement(style, Storable::createDocumentRoot(written), Storable::Clipboard);
    return written.toDomDocument();
}

ItemStyle *styleFromDocument(const QDomDocument &document)
{
    const QDomElement element = document.documentElement().firstChildElement();
    if (element.isNull())
        return nullptr;
    Storable *created = Storable::createFromClassName(element.tagName());
    auto *style = dynamic_cast<ItemStyle *>(created);
    if (!style) {
        delete created;
        return nullptr;
    }
    PropertyObserver::moveToApplicationThread(style);
    style->initFromNode(element, Storable::Clipboard);
    return style;
}

} // namespace

ApplicationClipboard::ApplicationClipboard() = default;

ApplicationClipboard::~ApplicationClipboard() = default;

ApplicationClipboard *ApplicationClipboard::instance()
{
    // Whichever thread asks first, the object belongs to the application's thread.
    static ApplicationClipboard *clipboard = [] {
        auto *created = new ApplicationClipboard;
        if (QCoreApplication *application = QCoreApplication::instance())
            created->moveToThread(application->thread());
        return created;
    }();
    return clipboard;
}

bool ApplicationClipboard::ensureBegun(const char *operation) const
{
    if (mStaging)
        return true;
    qWarning().noquote() << "ApplicationClipboard::begin() was not called" << operation;
    return false;
}

void ApplicationClipboard::begin()
{
    if (mStaging)
        qWarning() << "ApplicationClipboard clearing uncommited commit data";
    mStaging = std::make_unique<Staging>();
}

void ApplicationClipboard::setTextStyle(ItemStyle *style)
{
    if (ensureBegun(Q_FUNC_INFO))
        mStaging->textStyle = style;
}

void ApplicationClipboard::setImageStyle(ItemStyle *style)
{
    if (ensureBegun(Q_FUNC_INFO))
        mStaging->imageStyle = style;
}

void ApplicationClipboard::commit()
{
    if (!ensureBegun(Q_FUNC_INFO))
        return;
    const std::unique_ptr<Staging> staging = std::move(mStaging);
    bool styleChanged = false;
    if (staging->textStyle) {
        mTextStyleDocument = styleDocument(staging->textStyle);
        styleChanged = true;
    }
    if (staging->imageStyle) {
        mImageStyleDocument = styleDocument(staging->imageStyle);
        styleChanged = true;
    }
    if (styleChanged)
        emit clipboardChanged();
}

bool ApplicationClipboard::hasTextStyle() const
{
    return mTextStyleDocument.hasChildNodes();
}

bool ApplicationClipboard::hasImageStyle() const
{
    return mImageStyleDocument.hasChildNodes();
}

ItemStyle *ApplicationClipboard::textStyle() const
{
    return hasTextStyle() ? styleFromDocument(mTextStyleDocument) : nullptr;
}

ItemStyle *ApplicationClipboard::imageStyle() const
{
    return hasImageStyle() ? styleFromDocument(mImageStyleDocument) : nullptr;
}
