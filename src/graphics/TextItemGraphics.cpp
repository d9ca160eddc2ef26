// Text box graphics: editing, the model's reactions, drops, the shadow and the overflow warning.
#include "graphics/TextItemGraphics.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/PaintContext.h"
#include "graphics/TextItemContentGraphics.h"
#include "graphics/WarningOverlayGraphics.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/TextItem.h"
#include "util/SpellChecker.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextDocument>
#include <QUndoStack>

#include <algorithm>
#include <memory>

TextItemGraphics::TextItemGraphics(TextItem *item, GraphicsScene *scene, QGraphicsItem *parent)
    : ItemGraphics(item, scene, parent)
{
    // The year of a calendar's year text.
    hearKeysOfOtherObjects({PropertyKey::startYear});
    mContent = new TextItemContentGraphics(this);
    mContent->updateFromItem();
}

TextItemGraphics::~TextItemGraphics() = default;

bool TextItemGraphics::changeWholeText(const std::function<void(QTextCursor &)> &change)
{
    TextItem *item = textItem();
    const QString html = item ? changedWholeText(change) : QString();
    if (html.isNull())
        return false;
    item->setHtmlString(html);
    return true;
}

QString TextItemGraphics::changedWholeText(const std::function<void(QTextCursor &)> &change) const
{
    const QTextDocument *shown = textItem() ? document() : nullptr;
    if (!shown)
        return QString();
    const std::unique_ptr<QTextDocument> copy(shown->clone());
    QTextCursor cursor(copy.get());
    cursor.select(QTextCursor::Document);
    change(cursor);
    QString html = copy->toHtml();
    if (html.isNull())
        html = QStringLiteral("");
    return html;
}

QString TextItemGraphics::changeShownWholeText(const std::function<void(QTextCursor &)> &change)
{
    return mContent && textItem() ? mContent->changeWholeDocument(change) : QString();
}

void TextItemGraphics::holdUpdates()
{
    ++mHolds;
}

void TextItemGraphics::releaseUpdates()
{
    if (mHolds <= 0 || --mHolds > 0 || !mUpdatePending)
        return;
    mUpdatePending = false;
    if (mContent && textItem())
        mContent->updateFromItem();
}

void TextItemGraphics::updateFromItem()
{
    if (mHolds > 0) {
        mUpdatePending = true;
        return;
    }
    mContent->updateFromItem();
}

QRectF TextItemGraphics::textAreaRect() const
{
    const TextItem *text = textItem();
    return text ? text->textRect() : QRectF();
}

TextItem *TextItemGraphics::textItem() const
{
    return qobject_cast<TextItem *>(item());
}

QTextDocument *TextItemGraphics::document() const
{
    if (!mContent) {
        qDebug() << "document is null";
        return nullptr;
    }
    return mContent->document();
}

QTextCursor TextItemGraphics::textCursor() const
{
    return mContent ? mContent->textCursor() : QTextCursor();
}

void TextItemGraphics::setTextCursor(const QTextCursor &cursor)
{
    if (mContent)
        mContent->setTextCursor(cursor);
}

void TextItemGraphics::setCursorAt(const QPointF &scenePos, bool selectMisspelledWord)
{
    if (!mContent || mContent->textCursor().hasSelection())
        return;
    QTextDocument *doc = mContent->document();
    const int hit = doc->documentLayout()->hitTest(mContent->mapFromScene(scenePos), Qt::FuzzyHit);
    if (hit < 0)
        return;
    QTextCursor cursor(doc);
    cursor.setPosition(hit);
    cursor.select(QTextCursor::WordUnderCursor);
    const QString word = cursor.selectedText();
    const bool wrong = selectMisspelledWord && !word.isEmpty() &&
                       UserDefault::instance()->spellCheckLanguage() != 0 && !SpellChecker::isCorrect(word);
    if (!wrong)
        cursor.setPosition(hit);
    mContent->setTextCursor(cursor);
    emit cursorPositionChanged();
}

bool TextItemGraphics::textOverlaps(TextItemGraphics *other) const
{
    if (!other || !mContent || !other->mContent)
        return false;
    const QRectF mine = mContent->documentRect();
    const QRectF theirs =
        mContent->mapFromItem(other->mContent, other->mContent->documentRect()).boundingRect();
    return mine.intersects(theirs);
}

void TextItemGraphics::setEditing(bool editing, const QPointF &hitPos, bool doubleClick)
{
    TextItem *text = textItem();
    if (!text || !mContent || text->isEditing() == editing)
        return;
    ItemGraphics::setEditing(editing, hitPos, doubleClick);
    QTextDocument *doc = mContent->document();
    if (editing) {
        setAcceptHoverEvents(false);
        setFlag(QGraphicsItem::ItemIsFocusable, false);
        mContent->updateFromItem();
        mContent->setTextInteractionFlags(Qt::TextEditorInteraction);
        mContent->setFocus(Qt::MouseFocusReason);
        doc->clearUndoRedoStacks();
        mContent->setCursorAtScenePos(hitPos);
        if (doc->isEmpty()) {
            QTextCursor cursor = mContent->textCursor();
            cursor.setCharFormat(text->charFormat());
            cursor.setBlockFormat(text->blockFormat());
            mContent->setTextCursor(cursor);
            doc->setDefaultFont(text->charFormat().font());
            doc->setDefaultStyleSheet(QStringLiteral("style=\"color:#000000;\""));
        }
        // Only what the user changes from here on is stored when the editing ends.
        doc->setModified(false);
        return;
    }
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    mContent->setTextInteractionFlags(Qt::NoTextInteraction);
    mContent->clearFocus();
    QTextCursor cursor = mContent->textCursor();
    cursor.clearSelection();
    mContent->setTextCursor(cursor);
    if (Project *project = text->project()) {
        if (QUndoStack *stack = project->textEditUndoStack())
            stack->clear();
    }
    QString html = doc->isEmpty() ? QString() : doc->toHtml();
    html.remove(QChar(0));
    if (doc->isModified() && html != text->htmlString())
        text->setHtmlString(html);
    if (!qobject_cast<EmbossingTextItem *>(text))
        TextItem::copyTextItemAppearance(text);
    mContent->updateFromItem();
}

void TextItemGraphics::handleDrop(QGraphicsSceneDragDropEvent *event)
{
    TextItem *text = textItem();
    if (!event || !event->mimeData() || !event->mimeData()->hasText() || !mContent || !text)
        return;
    const QString dropped = event->mimeData()->text();
    QTextCursor cursor = mContent->textCursor();
    if (!text->isEditing()) {
        // Only an editing session stores what its editor shows: outside one the drop is stored
        // at once, as one step.
        const int position = cursor.position();
        changeWholeText([&dropped, position](QTextCursor &whole) {
            whole.setPosition(std::min(position, whole.document()->characterCount() - 1));
            whole.insertText(dropped);
        });
        return;
    }
    cursor.insertText(dropped);
    mContent->setTextCursor(cursor);
}

void TextItemGraphics::paintContent(PaintContext &context)
{
    QPainter *painter = context.painter;
    if (!painter || !context.hasImageManager() || context.effectSourcePass || !context.hasEffectImage)
        return;
    const QTransform world = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(context.effectOffset, context.effectImage);
    painter->setWorldTransform(world);
}

void TextItemGraphics::paintHints(PaintContext &context)
{
    ItemGraphics::paintHints(context);
    const TextItem *text = textItem();
    if (!text || context.sceneContext != GraphicsScene::EditorContext ||
        UserDefault::instance()->previewDrawingMode())
        return;
    const bool concerned =
        text->hasContent() || text->isEditing() || text->typeNumber() == TextItem::CalendarYearText;
    if (concerned && text->hasTextOverFlow() && warningOverlay())
        warningOverlay()->paintWarning(context, QString());
}

bool TextItemGraphics::showsHoverFrame()
{
    const TextItem *text = textItem();
    if (text && qstrcmp(text->metaObject()->className(), "TextItem") == 0)
        return !isSelected();
    return true;
}

QRectF TextItemGraphics::boundingRect() const
{
    return shape().boundingRect();
}

void TextItemGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                           const QVariant &oldValue, const QVariant &newValue)
{
    ItemGraphics::onPropertyDidChange(property, key, oldValue, newValue);
    TextItem *text = textItem();
    if (!text || !mContent)
        return;
    if (property == text) {
        if (key == PropertyKey::size) {
            mContent->layoutStep();
        } else if (key == PropertyKey::htmlString) {
            if (text->isEditing())
                qDebug() << "onPropChange Text item htmlChange during editing";
            updateFromItem();
        } else if (key == PropertyKey::itemStyle) {
            if (!text->hasContent() && !text->isEditing()) {
                mContent->updateFromItem();
            } else if (text->isRestoringStyle()) {
                // An undo or redo: the text's own step brings back the text that went with it.
                updateFromItem();
            } else if (const DefaultTextItemStyle *style = text->textItemStyle()) {
                QTextCursor cursor(mContent->document());
                cursor.select(QTextCursor::Document);
                cursor.mergeCharFormat(style->format());
                const QTextDocument *doc = mContent->document();
                text->setHtmlStringNoUndo(doc->isEmpty() ? QString() : doc->toHtml());
            }
        }
        return;
    }
    const DefaultTextItemStyle *style = text->textItemStyle();
    if (style && property == style) {
        if (key == PropertyKey::borderLineType || key == PropertyKey::borderWidth ||
            key == PropertyKey::vAlignment || key == PropertyKey::horizontalMargin ||
            key == PropertyKey::verticalMargin || key == PropertyKey::backgroundImageId) {
            mContent->layoutStep();
        } else if (key == PropertyKey::opacity) {
            mContent->applyOpacity();
        } else if (key == PropertyKey::alignment) {
            if (text->showsPlaceholderText() || qobject_cast<EmbossingTextItem *>(text))
                mContent->applyAlignment();
            mContent->layoutStep();
        } else if (key == PropertyKey::format || key == PropertyKey::blockFormat) {
            if (!text->isEditing())
                updateFromItem();
        }
        return;
    }
    if (key == PropertyKey::startYear && text->typeNumber() == TextItem::CalendarYearText)
        mContent->updateFromItem();
}
