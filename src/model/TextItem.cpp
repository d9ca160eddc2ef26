// Text box: its text, kinds and placeholders, the design style, alignment on a new style, the
// text rectangle, saved text styles and its XML form.
#include "model/TextItem.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/TextItemGraphics.h"
#include "model/Calendar.h"
#include "model/DefaultTextItemStyle.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/Sheet.h"
#include "util/PropertyUndoCommand.h"
#include "util/TextDocumentFunctions.h"

#include <QDebug>
#include <QDomDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

const QString kHtmlString = QStringLiteral("htmlString");
const QString kText = QStringLiteral("text");
const QString kTypeNumber = QStringLiteral("typeNumber");
const QString kHasTextOverFlow = QStringLiteral("hasTextOverFlow");

std::function<Project *()> &activeProjectHook()
{
    static std::function<Project *()> hook;
    return hook;
}

std::function<void(TextItem *)> &appearanceHook()
{
    static std::function<void(TextItem *)> hook;
    return hook;
}

// A document holding `html`; the whole of it selected by the returned cursor.
QTextCursor selectAll(QTextDocument &document, const QString &html)
{
    document.setHtml(html);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    return cursor;
}

} // namespace

TextItem::TextItem() = default;

TextItem::~TextItem() = default;

QString TextItem::htmlString() const
{
    return mHtmlString;
}

void TextItem::setHtmlString(const QString &html)
{
    setUndoable(this, mHtmlString, html, PropertyKey::htmlString, QT_TR_NOOP("Text edited"));
}

void TextItem::setHtmlStringNoUndo(const QString &html)
{
    const QString old = mHtmlString;
    mHtmlString = html;
    emitPropertyDidChange(this, this, PropertyKey::htmlString, old, mHtmlString);
}

int TextItem::typeNumber() const
{
    return mTypeNumber;
}

void TextItem::setTypeNumber(int typeNumber)
{
    setUndoable(this, mTypeNumber, typeNumber, PropertyKey::typeNumber, QT_TR_NOOP("type number changed"));
}

void TextItem::setHasTextOverFlow(bool overflows)
{
    mHasTextOverFlow = overflows;
}

bool TextItem::showsPlaceholderText() const
{
    return mTypeNumber != FreeText && !hasContent();
}

QTextCharFormat TextItem::charFormat() const
{
    if (const DefaultTextItemStyle *style = textItemStyle())
        return style->format();
    return {};
}

double TextItem::documentMargin() const
{
    return 3.0;
}

bool TextItem::drawsPlaceholderText(GraphicsScene *scene) const
{
    if (!scene || scene->isRenderScene() || scene->displayMode() != GraphicsScene::SingleSheetMode)
        return false;
    if (UserDefault::instance()->previewDrawingMode())
        return false;
    return !mIsEditing && !hasContent() && !showsEmptyPlaceholder() && mTypeNumber != CalendarYearText;
}

void TextItem::initialize(const QPointF &pos, const QSizeF &size)
{
    Item::initialize(pos, size);
    mTypeNumber = FreeText;
    mHasTextOverFlow = false;
}

QString TextItem::htmlWithMergedCharFormat(const QString &html, const QTextCharFormat &format)
{
    QTextDocument document;
    // A document only read back: no history of the merge.
    document.setUndoRedoEnabled(false);
    return htmlWithMergedCharFormat(html, format, document);
}

QString TextItem::htmlWithMergedCharFormat(const QString &html, const QTextCharFormat &format,
                                           QTextDocument &scratch)
{
    scratch.setHtml(html);
    QTextCursor cursor(&scratch);
    // Inside an edit block the cursor computes no horizontal position, which would shape the text.
    cursor.beginEditBlock();
    // The selection of the whole document, set by position: moving to the end would make the
    // first block's line layout and scan its text for its direction.
    cursor.setPosition(scratch.characterCount() - 1, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
    cursor.endEditBlock();
    return scratch.toHtml();
}

void TextItem::resetStyleOwnProperties()
{
    Item::resetStyleOwnProperties();
    const Project *owner = project();
    applyDesignStyle(owner ? owner->designStyle() : nullptr);
}

void TextItem::applyDesignStyle(const ProjectDesignStyle *design)
{
    DefaultTextItemStyle *style = textItemStyle();
    if (!design || !style)
        return;
    QTextCharFormat format;
    format.setFontFamilies(QStringList{design->fontFamily()});
    format.setFontPointSize(design->fontSize());
    format.setForeground(QBrush(design->textColor()));
    QTextCharFormat merged = style->format();
    merged.merge(format);
    style->setFormat(merged);
    if (hasContent())
        setHtmlString(htmlWithMergedCharFormat(mHtmlString, format));
}

void TextItem::setItemStyle(ItemStyle *style)
{
    // The undo command of the change writes the style through this setter again: only the
    // outermost call re-aligns the text.
    if (mChangingStyle) {
        Item::setItemStyle(style);
        return;
    }
    if (PropertyUndoCommand::isReplaying(this, PropertyKey::itemStyle)) {
        mRestoringStyle = true;
        Item::setItemStyle(style);
        mRestoringStyle = false;
        if (hasContent())
            copyTextItemAppearance(this);
        return;
    }
    const bool recording = !isUndoSuspended(this);
    const QString before = mHtmlString;
    mChangingStyle = true;
    Item::setItemStyle(style);
    mChangingStyle = false;
    if (!hasContent())
        return;
    QTextDocument document;
    QTextCursor cursor = selectAll(document, htmlString());
    cursor.mergeBlockFormat(blockFormat());
    const QString html = document.toHtml();
    if (recording && mHtmlString != before) {
        // The graphics have put the new style's format over the text without a step of their
        // own: the text's step starts from the text as it was.
        mHtmlString = before;
        if (html == before)
            setHtmlStringNoUndo(html);
    }
    setHtmlString(html);
    copyTextItemAppearance(this);
}

bool TextItem::hasContent() const
{
    return !mHtmlString.isEmpty();
}

QString TextItem::iconPath() const
{
    return QStringLiteral(":/images/baseline-title-24px.svg");
}

bool TextItem::canEditContent() const
{
    return !themePackDesignerMode();
}

bool TextItem::canStartEditing() const
{
    return !themePackDesignerMode();
}

bool TextItem::contrastsWithBackground() const
{
    const ItemStyle *style = itemStyle();
    if (!style || !style->hasShadow())
        return true;
    const Sheet *page = sheet();
    if (!page)
        return true;
    bool hasBackgroundImage = false;
    QColor background = page->backgroundColorUnderItem(this, hasBackgroundImage);
    if (!background.isValid())
        background = QColor(Qt::white);
    return charFormat().foreground().color() != background || hasBackgroundImage;
}

bool TextItem::showsEmptyPlaceholder() const
{
    if (mTypeNumber == CalendarYearText)
        return false;
    const DefaultTextItemStyle *style = textItemStyle();
    if (style && !style->backgroundImageId().isEmpty())
        return false;
    return Item::showsEmptyPlaceholder();
}

bool TextItem::isEditable() const
{
    const Project *owner = project();
    if (owner && owner->autoLayoutActive())
        return false;
    return Item::isEditable();
}

void TextItem::clearContent()
{
    if (!hasContent())
        return;
    beginMacro(this, tr("Text removed"));
    setHtmlString(QString());
    endMacro(this);
}

void TextItem::assignText(const QString &html)
{
    if (html.isEmpty()) {
        clearContent();
        return;
    }
    beginMacro(this, tr("Text assigned"));
    QTextDocument document;
    QTextCursor cursor = selectAll(document, html);
    cursor.setCharFormat(charFormat());
    setHtmlString(document.toHtml());
    endMacro(this);
}

void TextItem::adaptToSheet(Sheet *sheet)
{
    Item::adaptToSheet(sheet);
    const Project *owner = sheet ? sheet->project() : nullptr;
    if (!owner || owner->designStyle() || qstrcmp(metaObject()->className(), "TextItem") != 0)
        return;
    DefaultTextItemStyle *style = textItemStyle();
    const Product *product = owner->product();
    if (!style || !product)
        return;
    QTextCharFormat format = style->format();
    if (format.fontPointSize() != 12)
        return;
    format.setFontPointSize(product->defaultTextPointSize());
    style->setFormat(format);
}

bool TextItem::allowsGeometryChange() const
{
    return Item::allowsGeometryChange() && !mIsEditing;
}

bool TextItem::isResizable() const
{
    if (const Project *owner = project(); owner && owner->autoLayoutActive())
        return false;
    return Item::isResizable();
}

QGraphicsItem *TextItem::createGraphics(GraphicsScene *scene)
{
    return adoptChildGraphics(new TextItemGraphics(this, scene), scene);
}

void TextItem::initFromNode(const QDomElement &element, SaveMode mode)
{
    Item::initFromNode(element, mode);
    if (element.hasAttribute(kText))
        mHtmlString = element.attribute(kText);
    else if (element.hasAttribute(kHtmlString))
        mHtmlString = element.attribute(kHtmlString);
    bool ok = false;
    const int kind = element.attribute(kTypeNumber).toInt(&ok);
    mTypeNumber = ok ? kind : FreeText;
    mHasTextOverFlow =
        Storable::booleanFromText(element.attribute(kHasTextOverFlow, QStringLiteral("false")));
}

bool TextItem::initFromNodeNamedChild(const QString &tagName, const QDomElement &child, SaveMode mode)
{
    if (tagName == kHtmlString) {
        mHtmlString = child.text();
        return true;
    }
    return Item::initFromNodeNamedChild(tagName, child, mode);
}

void TextItem::saveToNode(XmlElement &element, SaveMode mode)
{
    Item::saveToNode(element, mode);
    appendChildElement(element, kHtmlString).appendCDataSection(mHtmlString);
    element.setAttribute(kTypeNumber, mTypeNumber);
    element.setAttribute(kHasTextOverFlow, mHasTextOverFlow ? QStringLiteral("1") : QStringLiteral("0"));
}

DefaultTextItemStyle *TextItem::textItemStyle() const
{
    return qobject_cast<DefaultTextItemStyle *>(itemStyle());
}

QTextBlockFormat TextItem::blockFormat() const
{
    if (const DefaultTextItemStyle *style = textItemStyle())
        return style->blockFormat();
    return {};
}

TextItemGraphics *TextItem::textItemGraphics(const GraphicsScene *scene) const
{
    auto *found = dynamic_cast<TextItemGraphics *>(cachedGraphics(scene));
    if (!found)
        qDebug().noquote() << "must noooot be null!!";
    return found;
}

QString TextItem::placeholderText() const
{
    switch (mTypeNumber) {
    case SpineText:
        return tr("You can enter the spinetext here");
    case HeadlineText:
        return tr("You can enter the headline here");
    case BodyText:
        return tr("You can enter text here. Lorem ipsum dolor sit amet, consectetuer adipiscing elit. "
                  "Aenean commodo ligula eget dolor. Aenean massa.");
    case CalendarYearText: {
        const Project *owner = project();
        const Calendar *calendar = owner ? owner->calendar() : nullptr;
        return calendar ? QString::number(calendar->startYear()) : QString();
    }
    default:
        return tr("You can enter the title here");
    }
}

QString TextItem::plainText(QTextDocument *document) const
{
    if (document)
        return document->toPlainText();
    QTextDocument temporary;
    temporary.setHtml(mHtmlString);
    return temporary.toPlainText();
}

QRectF TextItem::textRect() const
{
    const QRectF bounds = boundingRect();
    const DefaultTextItemStyle *style = textItemStyle();
    if (!style)
        return bounds;
    const double border = style->hasBorder() ? qMax(0.0, style->borderWidth()) : 0.0;
    const double horizontal = qMax(0.0, style->horizontalMargin());
    const double vertical = qMax(0.0, style->verticalMargin());
    const QMarginsF picture = style->backgroundImageMargins();
    return bounds.adjusted(qMax(qMax(0.0, picture.left()), border) + horizontal,
                           qMax(qMax(0.0, picture.top()), border) + vertical,
                           -(qMax(qMax(0.0, picture.right()), border) + horizontal),
                           -(qMax(qMax(0.0, picture.bottom()), border) + vertical));
}

int TextItem::savedTextStyleIndex(const GraphicsScene *scene) const
{
    const DefaultTextItemStyle *style = textItemStyle();
    if (qstrcmp(metaObject()->className(), "TextItem") != 0 || !style)
        return 0;
    // The style is looked up first: most styles match no saved one, and then the text need
    // not be read.
    const int index = savedTextStyleIndex(style);
    if (index == 0)
        return 0;
    if (hasContent()) {
        if (!scene || !cachedGraphics(scene))
            return 0;
        QTextDocument document;
        document.setHtml(mHtmlString);
        QTextCharFormat uniform;
        if (!collectCharFormats(&document, &uniform))
            return 0;
    }
    return index;
}

int TextItem::savedTextStyleIndex(const DefaultTextItemStyle *style)
{
    return UserDefault::instance()->indexOfSavedTextStyle(style);
}

void TextItem::setSavedTextStyleIndex(int index)
{
    if (index < 0)
        return;
    if (index == 0) {
        qDebug().noquote() << "want to assign default style?";
        setItemStyle(ItemStyle::createDefaultItemStyle(this));
        return;
    }
    const SavedTextStyle record = UserDefault::instance()->savedTextStyle(index);
    if (record.data.isEmpty()) {
        qDebug().noquote() << "TextItem::setSavedTextStyleIndex(): data is empty!";
        return;
    }
    // Damaged bytes would recreate the default style in the record's place.
    DefaultTextItemStyle *style =
        isReadableSavedTextStyleData(record.data) ? createSavedTextStyle(record) : nullptr;
    if (!style) {
        qDebug().noquote() << "TextItem::setSavedTextStyleIndex(): can not create DefaultTextItemStyle!";
        return;
    }
    PropertyObserver::moveToApplicationThread(style);
    setItemStyle(style);
}

Project *TextItem::activeProject()
{
    const std::function<Project *()> &hook = activeProjectHook();
    return hook ? hook() : nullptr;
}

void TextItem::setActiveProjectHook(std::function<Project *()> hook)
{
    activeProjectHook() = std::move(hook);
}

void TextItem::copyTextItemAppearance(TextItem *item)
{
    const std::function<void(TextItem *)> &hook = appearanceHook();
    if (hook && item)
        hook(item);
}

void TextItem::setCopyTextItemAppearanceHook(std::function<void(TextItem *)> hook)
{
    appearanceHook() = std::move(hook);
}
