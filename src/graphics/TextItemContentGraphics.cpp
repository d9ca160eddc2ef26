// The in-place text editor: loading from the model, formats, layout in the text area, spell marks,
// painting and the keys of editing.
#include "graphics/TextItemContentGraphics.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphicsEffect.h"
#include "graphics/PaintContext.h"
#include "graphics/TextItemGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/Project.h"
#include "model/PropertyObserver.h"
#include "model/TextItem.h"
#include "util/SpellChecker.h"
#include "util/TextDocumentFunctions.h"
#include "util/TextEditUndoTrackingCommand2.h"
#include "util/Utilities.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <utility>

namespace {

// Tables nested deeper than this take the layout seconds to minutes: such text is shown flat.
constexpr int kMaximumTableNesting = 8;

int tableNesting(const QString &html)
{
    int depth = 0;
    int deepest = 0;
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;
         at = html.indexOf(QLatin1Char('<'), at + 1)) {
        if (html.mid(at + 1, 5).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0)
            deepest = std::max(deepest, ++depth);
        else if (html.mid(at + 1, 6).compare(QLatin1String("/table"), Qt::CaseInsensitive) == 0)
            depth = std::max(0, depth - 1);
    }
    return deepest;
}

// The toolkit's word-or-anywhere wrapping looks for the end of a word over the whole rest of it at
// every line it breaks, so a word of many thousand characters (a megabyte pasted without spaces)
// takes it minutes. A document holding a word longer than this wraps anywhere instead, which breaks
// that word at the same places; its ordinary words may then break inside as well.
constexpr int kLongestWordWrappedAtItsEnd = 4000;

bool breaksLines(QChar c)
{
    return c.isSpace() && c != QChar::Nbsp && c.unicode() != 0x2007 && c.unicode() != 0x202F;
}

// Whether a block from `from` to `to` (the whole document by default) holds an overlong word.
bool hasOverlongWord(const QTextDocument *doc, int from = 0, int to = -1)
{
    QTextBlock block = doc->findBlock(from);
    const QTextBlock last = to < 0 ? doc->lastBlock() : doc->findBlock(to);
    for (; block.isValid(); block = block.next()) {
        if (block.length() > kLongestWordWrappedAtItsEnd) {
            int run = 0;
            for (const QChar c : block.text()) {
                run = breaksLines(c) ? 0 : run + 1;
                if (run > kLongestWordWrappedAtItsEnd)
                    return true;
            }
        }
        if (block == last)
            break;
    }
    return false;
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

bool isStandardKey(const QKeyEvent *event, QKeySequence::StandardKey key)
{
    return event && event->matches(key);
}

// The controller's edit command handler; none before the controller exists.
ActionHandler *actionHandler()
{
    return DocumentManager::hasInstance() ? DocumentManager::instance()->actionHandler() : nullptr;
}

} // namespace

// ---- document

TextItemDocument::TextItemDocument(QObject *parent) : QTextDocument(parent) {}

TextItemDocument *TextItemDocument::copyOf(const QTextDocument *source, QObject *parent)
{
    auto *copy = new TextItemDocument(parent);
    if (!source)
        return copy;
    copy->setDefaultFont(source->defaultFont());
    copy->setDefaultTextOption(source->defaultTextOption());
    copy->setDocumentMargin(source->documentMargin());
    copy->setTextWidth(source->textWidth());
    QTextCursor(copy).insertFragment(QTextDocumentFragment(source));
    return copy;
}

bool TextItemDocument::isProgramResource(const QUrl &name)
{
    return name.scheme() == QLatin1String("qrc") || name.toString().startsWith(QLatin1String(":/"));
}

QVariant TextItemDocument::standInResource(int type)
{
    // Something empty, never nothing: a document left without an answer reads the named file
    // itself. For a picture an empty one, for a style sheet no rules.
    if (type == QTextDocument::ImageResource) {
        QImage nothing(1, 1, QImage::Format_ARGB32_Premultiplied);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    return QByteArray();
}

QVariant TextItemDocument::loadResource(int type, const QUrl &name)
{
    // Only the program's own resources: a file named by stored or pasted rich text stays unread.
    if (isProgramResource(name))
        return QTextDocument::loadResource(type, name);
    return standInResource(type);
}

// ---- editor

TextItemContentGraphics::TextItemContentGraphics(TextItemGraphics *owner)
    : QGraphicsTextItem(owner), mOwner(owner), mTextItem(owner ? owner->textItem() : nullptr)
{
    setDocument(new TextItemDocument(this));
    connect(document(), &QTextDocument::contentsChange, this,
            &TextItemContentGraphics::onDocumentContentsChange);
    setScale(millimetersPerPixel());
    QFont current = font();
    current.setHintingPreference(QFont::PreferNoHinting);
    setFont(current);
    setAcceptDrops(false);
    setAcceptHoverEvents(false);
    setFlags(QGraphicsItem::ItemUsesExtendedStyleOption);
    setTextInteractionFlags(Qt::NoTextInteraction);
    if (isEditorScene()) {
        connect(UserDefault::instance(), &UserDefault::spellCheckLanguageChanged, this,
                &TextItemContentGraphics::onSpellCheckLanguageChanged);
        connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
                &TextItemContentGraphics::onPreviewDrawingModeChanged);
    }
}

TextItemContentGraphics::~TextItemContentGraphics() = default;

TextItem *TextItemContentGraphics::textItem() const
{
    // The owner lets go of a model item that left the tree.
    return mOwner && mOwner->item() ? mTextItem.data() : nullptr;
}

bool TextItemContentGraphics::isEditorScene() const
{
    const GraphicsScene *scene = mOwner ? mOwner->graphicsScene() : nullptr;
    return scene && scene->context() == GraphicsScene::EditorContext;
}

void TextItemContentGraphics::connectDocument(bool connected)
{
    QTextDocument *doc = document();
    if (connected) {
        connect(doc, &QTextDocument::contentsChanged, this,
                &TextItemContentGraphics::onDocumentContentsChanged, Qt::UniqueConnection);
        connect(doc, &QTextDocument::undoCommandAdded, this,
                &TextItemContentGraphics::onDocumentUndoCommandAdded, Qt::UniqueConnection);
    } else {
        disconnect(doc, &QTextDocument::contentsChanged, this,
                   &TextItemContentGraphics::onDocumentContentsChanged);
        disconnect(doc, &QTextDocument::undoCommandAdded, this,
                   &TextItemContentGraphics::onDocumentUndoCommandAdded);
    }
}

void TextItemContentGraphics::selectWholeDocument(QTextCursor &cursor) const
{
    cursor = QTextCursor(document());
    cursor.select(QTextCursor::Document);
}

void TextItemContentGraphics::updateFromItem()
{
    TextItem *text = textItem();
    if (!text)
        return;
    setAcceptHoverEvents(false);
    setAcceptDrops(false);
    // While the editor takes input it keeps the focus and input-method flags that the text
    // interaction gave it: a reload during editing must not leave the keyboard with nowhere to go.
    QGraphicsItem::GraphicsItemFlags flags = QGraphicsItem::ItemUsesExtendedStyleOption;
    if (textInteractionFlags() != Qt::NoTextInteraction)
        flags |= QGraphicsItem::ItemIsFocusable;
    if (textInteractionFlags() & Qt::TextEditable)
        flags |= QGraphicsItem::ItemAcceptsInputMethod;
    setFlags(flags);
    QTextDocument *doc = document();
    const bool embossing = qobject_cast<EmbossingTextItem *>(text) != nullptr;

    if (const Project *project = text->project()) {
        QTextOption option = doc->defaultTextOption();
        const double tab = project->tabStopDistance();
        if (std::isfinite(tab) && tab >= 0 && option.tabStopDistance() != tab) {
            option.setTabStopDistance(tab);
            doc->setDefaultTextOption(option);
        }
    }

    const bool editor = isEditorScene();
    if (editor)
        connectDocument(false);
    // A document changed in place to the text the box now holds is laid out already.
    const QString changedInPlace = std::exchange(mChangedInPlace, QString());
    const bool shown = text->hasContent() && !changedInPlace.isNull() && changedInPlace == text->htmlString() &&
                       doc->toHtml() == changedInPlace;
    // Laid out once, when the update's changes are all made: with a null page size the layout
    // only forgets the changed blocks, and giving the size back lays the whole document out.
    const QSizeF pageSize = doc->pageSize();
    if (!shown)
        doc->setPageSize(QSizeF(0, 0));
    if (text->hasContent()) {
        const QString html = text->htmlString();
        if (!shown && doc->toHtml() != html) {
            if (tableNesting(html) > kMaximumTableNesting) {
                // Parsed apart (never laid out), then shown as its plain text.
                qWarning().noquote()
                    << "TextItemContentGraphics::updateFromItem - tables nested too deeply, shown flat";
                TextItemDocument parsed;
                parsed.setHtml(html);
                doc->setPlainText(parsed.toPlainText());
            } else {
                doc->setHtml(html);
            }
        }
        if (embossing) {
            applyStyleFormats();
            applyAlignment();
        } else {
            uniformFormatCheck();
        }
    } else {
        doc->clear();
        if (embossing)
            applyStyleFormats();
        if (text->typeNumber() == TextItem::CalendarYearText)
            insertPlaceholderText();
        applyAlignment();
    }
    doc->setDocumentMargin(finiteOrZero(text->documentMargin()));
    if (!shown)
        doc->setPageSize(pageSize);
    applyOpacity();
    layoutStep();
    if (editor)
        connectDocument(true);
}

QString TextItemContentGraphics::changeWholeDocument(const std::function<void(QTextCursor &)> &change)
{
    TextItem *text = textItem();
    if (!text || text->isEditing())
        return QString();
    QTextDocument *doc = document();
    const bool editor = isEditorScene();
    if (editor)
        connectDocument(false);
    // Like a load, the change leaves the document without a history of its own.
    const bool undoRedo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    {
        QTextCursor cursor(doc);
        // Inside an edit block the cursor computes no horizontal position (that would lay the
        // line out at once), and the layout follows the whole change once, at its end.
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        change(cursor);
        cursor.endEditBlock();
    }
    doc->setUndoRedoEnabled(undoRedo);
    if (editor)
        connectDocument(true);
    QString html = doc->toHtml();
    if (html.isNull())
        html = QStringLiteral("");
    // Only a text the box does not hold yet is followed by the update that finds it shown.
    mChangedInPlace = html != text->htmlString() ? html : QString();
    return html;
}

void TextItemContentGraphics::applyStyleFormats()
{
    TextItem *text = textItem();
    if (mUpdatingFormat || !text)
        return;
    mUpdatingFormat = true;
    const QTextCharFormat format = text->charFormat();
    QFont editorFont = format.font();
    editorFont.setHintingPreference(QFont::PreferNoHinting);
    setFont(editorFont);
    QTextCursor cursor;
    selectWholeDocument(cursor);
    cursor.setCharFormat(format);
    cursor.setBlockFormat(text->blockFormat());
    if (document()->isEmpty())
        setTextCursor(cursor);
    mUpdatingFormat = false;
}

void TextItemContentGraphics::applyAlignment()
{
    TextItem *text = textItem();
    const DefaultTextItemStyle *style = text ? text->textItemStyle() : nullptr;
    if (mUpdatingFormat || !style)
        return;
    mUpdatingFormat = true;
    QTextBlockFormat alignment;
    alignment.setAlignment(style->alignment());
    QTextCursor cursor;
    selectWholeDocument(cursor);
    cursor.mergeBlockFormat(alignment);
    mUpdatingFormat = false;
}

void TextItemContentGraphics::applyOpacity()
{
    TextItem *text = textItem();
    const DefaultTextItemStyle *style = text ? text->textItemStyle() : nullptr;
    if (mUpdatingFormat || !style)
        return;
    mUpdatingFormat = true;
    const double value = style->opacity();
    setOpacity(std::isfinite(value) ? value : 1.0);
    mUpdatingFormat = false;
}

void TextItemContentGraphics::insertPlaceholderText()
{
    TextItem *text = textItem();
    if (!text)
        return;
    const QString placeholder = text->placeholderText();
    if (placeholder.isEmpty() || !document()->isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.insertText(placeholder);
    selectWholeDocument(cursor);
    if (const DefaultTextItemStyle *style = text->textItemStyle())
        cursor.setCharFormat(style->format());
    cursor.setBlockFormat(text->blockFormat());
}

void TextItemContentGraphics::uniformFormatCheck()
{
    TextItem *text = textItem();
    DefaultTextItemStyle *style = text ? text->textItemStyle() : nullptr;
    QTextCharFormat uniform;
    if (!style || !collectCharFormats(document(), &uniform) || isSameCharFormat(uniform, style->format()))
        return;
    const QStringList families = uniform.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.constFirst().isEmpty()) {
        // The model is written only from the editor (the GUI thread); render scenes just draw.
        if (isEditorScene())
            style->setFormatDirect(uniform);
        return;
    }
    const QTextCharFormat format = text->charFormat();
    QFont editorFont = format.font();
    editorFont.setHintingPreference(QFont::PreferNoHinting);
    setFont(editorFont);
    QTextCursor cursor;
    selectWholeDocument(cursor);
    cursor.setCharFormat(format);
    // The editor's cursor goes to the end with that format, not selecting the text: a selection
    // is painted highlighted, on screen and in every rendered page, and typing would replace it.
    cursor.clearSelection();
    setTextCursor(cursor);
}

void TextItemContentGraphics::setWrapsAnywhere(bool anywhere)
{
    QTextDocument *doc = document();
    QTextOption option = doc->defaultTextOption();
    // Documents that wrap otherwise (single-line inputs) are left alone.
    if (anywhere == mWrapsAnywhere ||
        (option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere && !mWrapsAnywhere))
        return;
    mWrapsAnywhere = anywhere;
    option.setWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
}

void TextItemContentGraphics::onDocumentContentsChange(int position, int removed, int added)
{
    Q_UNUSED(removed)
    // Runs before the layout of the change: a pasted or loaded overlong word is never laid out
    // at its end. Only a change of the whole text can end the wrapping anywhere here; a word
    // shortened by editing ends it at the next layout step.
    if (hasOverlongWord(document(), position, position + added))
        setWrapsAnywhere(true);
    else if (position == 0 && added >= document()->characterCount())
        setWrapsAnywhere(false);
}

void TextItemContentGraphics::layoutStep()
{
    TextItem *text = textItem();
    if (!text)
        return;
    QTextDocument *doc = document();
    const QRectF area = text->textRect();
    const double pixels = pixelsPerMillimeter();
    const double mmPerPixel = millimetersPerPixel();
    // Borders and margins wider than the box leave no room, never a negative one.
    const double availableWidth = std::max(0.0, finiteOrZero(area.width() * pixels));
    const double availableHeight = std::max(0.0, finiteOrZero(area.height() * pixels));
    if (mWrapsAnywhere && !hasOverlongWord(doc))
        setWrapsAnywhere(false);
    if (doc->textWidth() != availableWidth)
        doc->setTextWidth(availableWidth);

    const QSizeF size = doc->size();
    double width = size.width();
    double height = size.height();
    const double margin = doc->documentMargin();
    if (margin > 0) {
        width -= 2 * margin + 1;
        height -= 2 * margin + 1;
    }
    const bool overflow = height > availableHeight || width > availableWidth;

    const QSizeF content(availableWidth, std::min(size.height(), availableHeight));
    if (content != mContentSize) {
        prepareGeometryChange();
        mContentSize = content;
    }

    const DefaultTextItemStyle *style = text->textItemStyle();
    const Qt::Alignment vertical = style ? style->vAlignment() : Qt::AlignTop;
    const double free = availableHeight - size.height();
    double offset = 0;
    if (free > 0) {
        if (vertical & Qt::AlignVCenter)
            offset = free * 0.5 * mmPerPixel;
        else if (vertical & Qt::AlignBottom)
            offset = free * mmPerPixel;
    }
    QPointF position = area.topLeft() + QPointF(0, offset);
    if (!isFinite(position))
        position = QPointF();
    if (pos() != position)
        setPos(position);

    if (isEditorScene())
        text->setHasTextOverFlow(overflow);
    if (mOwner)
        mOwner->checkOutstandingErrors();
    spellCheck();
}

void TextItemContentGraphics::spellCheck()
{
    mSpellErrorLines.clear();
    // Marks are drawn only in the editor, and only with a language.
    if (!isEditorScene() || UserDefault::instance()->spellCheckLanguage() == 0)
        return;
    QTextDocument *doc = document();
    const QString plain = doc->toPlainText();
    if (plain.isEmpty())
        return;
    static const QRegularExpression boundary(QStringLiteral("\\b"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression nonWord(QStringLiteral("\\W"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    const QStringList pieces = plain.split(boundary, Qt::SkipEmptyParts);
    QStringList wrong;
    QSet<QString> asked;
    QString previous;
    for (const QString &piece : pieces) {
        if (piece == previous)
            continue;
        previous = piece;
        QString cleaned = piece;
        cleaned.replace(nonWord, QStringLiteral(" "));
        const QStringList words = cleaned.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            if (asked.contains(word))
                continue;
            asked.insert(word);
            if (!SpellChecker::isCorrect(word))
                wrong.append(word);
        }
    }
    const QTextDocument::FindFlags flags = QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords;
    for (const QString &word : std::as_const(wrong)) {
        QTextCursor found = doc->find(word, 0, flags);
        while (!found.isNull()) {
            const QTextBlock block = doc->findBlock(found.selectionStart());
            const QTextLayout *layout = block.layout();
            if (layout && layout->lineCount() > 0) {
                const int start = found.selectionStart() - block.position();
                const int end = found.selectionEnd() - block.position();
                const QTextLine first = layout->lineForTextPosition(start);
                const QTextLine last = layout->lineForTextPosition(end);
                const int firstIndex = first.isValid() ? first.lineNumber() : 0;
                const int lastIndex = last.isValid() ? last.lineNumber() : layout->lineCount() - 1;
                const QPointF origin = layout->position();
                for (int index = firstIndex; index <= lastIndex && index < layout->lineCount(); ++index) {
                    const QTextLine line = layout->lineAt(index);
                    const double x1 = index == firstIndex ? line.cursorToX(start) : line.x();
                    const double x2 =
                        index == lastIndex ? line.cursorToX(end) : line.x() + line.naturalTextWidth();
                    const double y = line.rect().bottom();
                    mSpellErrorLines.append(QLineF(QPointF(x1, y) + origin, QPointF(x2, y) + origin));
                }
            }
            found = doc->find(word, found, flags);
        }
    }
}

QRectF TextItemContentGraphics::documentRect() const
{
    const QTextDocument *doc = document();
    const double margin = doc->documentMargin();
    return QRectF(margin, margin, doc->idealWidth(), doc->size().height());
}

void TextItemContentGraphics::setCursorAtScenePos(const QPointF &scenePos)
{
    const int hit = document()->documentLayout()->hitTest(mapFromScene(scenePos), Qt::FuzzyHit);
    if (hit < 0)
        return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(hit);
    setTextCursor(cursor);
    if (mOwner)
        emit mOwner->cursorPositionChanged();
}

void TextItemContentGraphics::repairCursorFormat()
{
    TextItem *text = textItem();
    if (!text)
        return;
    const QTextCursor current = textCursor();
    const QTextCharFormat format = current.charFormat();
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? QString() : families.constFirst();
    if (format.fontPointSize() != 0 && !family.isEmpty() && !family.startsWith(QLatin1Char('.')))
        return;
    QTextCursor left = current;
    QTextCursor repaired = current;
    if (left.movePosition(QTextCursor::Left)) {
        repaired.setBlockCharFormat(left.blockCharFormat());
        repaired.setCharFormat(left.charFormat());
    } else {
        repaired.setCharFormat(text->charFormat());
        repaired.setBlockFormat(text->blockFormat());
    }
    setTextCursor(repaired);
}

// ---- painting

QRectF TextItemContentGraphics::boundingRect() const
{
    return QRectF(QPointF(0, 0), mContentSize);
}

QPainterPath TextItemContentGraphics::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void TextItemContentGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                    QWidget *widget)
{
    TextItem *text = textItem();
    if (!painter || !text || !mOwner || !PropertyObserver::parentObserver(text))
        return;
    QTextDocument *doc = document();
    const GraphicsScene *scene = mOwner->graphicsScene();
    const int context = scene ? scene->context() : int(GraphicsScene::ThumbnailContext);
    const ItemGraphicsEffect *effect = mOwner->itemEffect();

    // 1. The effect's capture of its source: the text alone.
    if (effect && effect->isEnabled() && effect->isGrabbingSource()) {
        if (doc->isEmpty())
            return;
        painter->save();
        QAbstractTextDocumentLayout::PaintContext paintContext;
        paintContext.cursorPosition = -1;
        if (option && option->exposedRect.isValid()) {
            painter->setClipRect(option->exposedRect, Qt::IntersectClip);
            paintContext.clip = option->exposedRect;
        }
        doc->documentLayout()->draw(painter, paintContext);
        painter->restore();
        return;
    }

    // 2. Embossing prints black, whatever its colour on screen.
    if (context == GraphicsScene::OrderPdfContext && qobject_cast<EmbossingTextItem *>(text)) {
        TextItemDocument *copy = TextItemDocument::copyOf(doc);
        QTextCharFormat black;
        black.setForeground(QBrush(Qt::black));
        QTextCursor cursor(copy);
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(black);
        painter->save();
        QAbstractTextDocumentLayout::PaintContext paintContext;
        paintContext.clip = boundingRect();
        painter->setClipRect(boundingRect(), Qt::IntersectClip);
        copy->documentLayout()->draw(painter, paintContext);
        painter->restore();
        delete copy;
        return;
    }

    // 3. The text, without focus or selection frame.
    if (!text->drawsPlaceholderText(const_cast<GraphicsScene *>(scene))) {
        painter->save();
        painter->setRenderHint(QPainter::TextAntialiasing);
        painter->setRenderHint(QPainter::Antialiasing);
        QStyleOptionGraphicsItem plain;
        if (option)
            plain = *option;
        else
            plain.exposedRect = boundingRect();
        plain.state = QStyle::State_None;
        QGraphicsTextItem::paint(painter, &plain, widget);
        painter->restore();
    }

    // 4. The marks of misspelled words.
    if (context == GraphicsScene::EditorContext && !UserDefault::instance()->previewDrawingMode() &&
        (text->hasContent() || !doc->isEmpty()) && UserDefault::instance()->spellCheckLanguage() != 0 &&
        !mSpellErrorLines.isEmpty()) {
        painter->save();
        painter->setPen(QPen(QBrush(Qt::red), 1.5, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
        const double bottom = boundingRect().height();
        for (const QLineF &line : std::as_const(mSpellErrorLines)) {
            if (line.y1() <= bottom)
                painter->drawLine(line);
        }
        painter->restore();
    }
}

// ---- slots

void TextItemContentGraphics::onDocumentContentsChanged()
{
    // An undo or redo of typing brings the text back with the formats it had.
    if (!mInsertingParagraph && !TextEditUndoTrackingCommand2::isReplaying(document())) {
        if (document()->isEmpty())
            applyStyleFormats();
        else
            uniformFormatCheck();
    }
    layoutStep();
}

void TextItemContentGraphics::onDocumentUndoCommandAdded()
{
    if (mOwner)
        TextEditUndoTrackingCommand2::pushDocumentStep(mOwner);
}

void TextItemContentGraphics::onSpellCheckLanguageChanged()
{
    update();
    if (mOwner)
        mOwner->checkOutstandingErrors();
}

void TextItemContentGraphics::onPreviewDrawingModeChanged()
{
    // The mode is one for all open projects: a text being typed (perhaps in another project's
    // editor) keeps what was typed; ending the editing reloads it anyway.
    if (const TextItem *text = textItem(); text && text->isEditing()) {
        update();
        return;
    }
    updateFromItem();
}

// ---- events

bool TextItemContentGraphics::sceneEvent(QEvent *event)
{
    const bool editable = textInteractionFlags() & Qt::TextEditable;
    if (editable && event &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool copy = isStandardKey(key, QKeySequence::Copy);
        const bool cut = isStandardKey(key, QKeySequence::Cut);
        if (copy || cut || isStandardKey(key, QKeySequence::Undo) || isStandardKey(key, QKeySequence::Redo) ||
            isStandardKey(key, QKeySequence::Paste)) {
            // The key press itself runs the command; the window's shortcuts stay in charge of
            // undo, redo and paste.
            if (event->type() == QEvent::KeyPress) {
                ActionHandler *handler = actionHandler();
                if (handler && copy)
                    handler->onCopy();
                else if (handler && cut)
                    handler->onCut();
            }
            event->ignore();
            return true;
        }
    }
    if (editable && event && event->type() == QEvent::FocusOut) {
        setFocus(Qt::OtherFocusReason);
        event->accept();
        return true;
    }
    return QGraphicsTextItem::sceneEvent(event);
}

void TextItemContentGraphics::focusOutEvent(QFocusEvent *event)
{
    QGraphicsTextItem::focusOutEvent(event);
}

void TextItemContentGraphics::keyPressEvent(QKeyEvent *event)
{
    if (isStandardKey(event, QKeySequence::Undo) || isStandardKey(event, QKeySequence::Redo)) {
        event->accept();
        return;
    }
    if (isStandardKey(event, QKeySequence::SelectAll) && document()->isEmpty())
        return;
    if (isStandardKey(event, QKeySequence::InsertParagraphSeparator)) {
        mInsertingParagraph = true;
        QTextCursor block = textCursor();
        block.beginEditBlock();
        QTextBlockFormat marker;
        marker.setProperty(QTextFormat::BlockCodeLanguage, QStringLiteral("language-dummy"));
        block.mergeBlockFormat(marker);
        QGraphicsTextItem::keyPressEvent(event);
        QTextCursor after = textCursor();
        QTextBlockFormat format = after.blockFormat();
        format.clearProperty(QTextFormat::BlockCodeLanguage);
        after.mergeBlockFormat(format);
        block.endEditBlock();
        mInsertingParagraph = false;
        layoutStep();
    } else {
        QGraphicsTextItem::keyPressEvent(event);
    }
    repairCursorFormat();
    if (mOwner)
        emit mOwner->cursorPositionChanged();
}

void TextItemContentGraphics::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsTextItem::mousePressEvent(event);
    if (mOwner)
        emit mOwner->cursorPositionChanged();
}

void TextItemContentGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsTextItem::mouseMoveEvent(event);
    if (mOwner && event && (event->buttons() & Qt::LeftButton))
        emit mOwner->cursorPositionChanged();
}

void TextItemContentGraphics::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsTextItem::mouseDoubleClickEvent(event);
    if (mOwner)
        emit mOwner->cursorPositionChanged();
}
