// The text style panel: controls, reading the formats of the edited texts, following the model
// and writing the changes.
#include "gui/TextStyleWidget.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/TextItemGraphics.h"
#include "gui/AlignmentToolButton.h"
#include "gui/ColorPicker.h"
#include "gui/ComboGrid.h"
#include "gui/DefaultItemStyleWidget.h"
#include "gui/DocumentManager.h"
#include "gui/DoubleSpinBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/FontFamilyComboBox.h"
#include "gui/FontSizeComboBox.h"
#include "gui/LineHeightComboBox.h"
#include "gui/SavedTextStyleChanger.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/TransparentWidget.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "util/BuiltInFonts.h"
#include "util/ResourceFactory.h"
#include "util/TextDocumentFunctions.h"
#include "util/Utilities.h"

#include <QBrush>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QKeySequence>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The choosers' mark for differing values; never a value to store.
const QString kMixed = QStringLiteral("--");
const QString kPlainTextBoxClass = QStringLiteral("TextItem");

constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
// The largest inner margin in millimetres.
constexpr double kMarginMaximumMm = 200.0;

QString translated(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// A cheap key of a format: formats with different keys differ; formats with equal keys are
// compared in full. It reads the properties in which the formats of a text mostly differ.
size_t formatKey(const QTextFormat &format)
{
    size_t key = qHash(format.type()) * 31 + qHash(format.propertyCount());
    key = key * 31 + qHash(format.doubleProperty(QTextFormat::FontPointSize));
    key = key * 31 + qHash(format.intProperty(QTextFormat::FontWeight));
    key = key * 31 + qHash(format.brushProperty(QTextFormat::ForegroundBrush).color().rgba());
    key = key * 31 + qHash(format.intProperty(QTextFormat::BlockAlignment));
    return key;
}

QTextCharFormat withoutObjectIndex(QTextCharFormat format);

// The format indexes of one document met so far: a short list searched in turn, a hash beyond.
class SeenFormatIndexes
{
public:
    // Whether `index` is new; it counts as met from now on.
    bool insert(int index)
    {
        if (mSet.isEmpty()) {
            if (std::find(mList.cbegin(), mList.cend(), index) != mList.cend())
                return false;
            if (mList.size() < kListLimit) {
                mList.append(index);
                return true;
            }
            mSet = QSet<int>(mList.cbegin(), mList.cend());
        }
        if (mSet.contains(index))
            return false;
        mSet.insert(index);
        return true;
    }

private:
    static constexpr qsizetype kListLimit = 32;
    QVarLengthArray<int, kListLimit> mList;
    QSet<int> mSet;
};

// Formats in the order of their first appearance, each once.
template <typename Format> class DistinctFormats
{
public:
    void add(const Format &format)
    {
        mOnlyFragments = false;
        // Formats of one document share their data, so comparing is cheap while the list is
        // short; a long list is searched through buckets of a key of the properties.
        if (mList.size() < kLinearLimit) {
            if (!mList.contains(format))
                append(format);
            return;
        }
        if (mList.constLast() == format)
            return;
        const QList<qsizetype> &bucket = mBuckets[formatKey(format)];
        for (qsizetype index : bucket) {
            if (mList.at(index) == format)
                return;
        }
        append(format);
    }
    // The format of a fragment of the one document the list is filled from. A document keeps
    // each distinct format once, under one index: an index seen before adds nothing, and while
    // the list holds only fragment formats a new index is a new format.
    void addFragment(const QTextFragment &fragment)
    {
        if (!mSeenIndexes.insert(fragment.charFormatIndex()))
            return;
        const QTextCharFormat format = fragment.charFormat();
        if (mOnlyFragments && !format.hasProperty(QTextFormat::ObjectIndex))
            append(format);
        else
            add(withoutObjectIndex(format));
    }
    QList<Format> list() const { return mList; }

private:
    void append(const Format &format)
    {
        mList.append(format);
        if (mList.size() == kLinearLimit) {
            for (qsizetype index = 0; index < mList.size(); ++index)
                mBuckets[formatKey(mList.at(index))].append(index);
        } else if (mList.size() > kLinearLimit) {
            mBuckets[formatKey(format)].append(mList.size() - 1);
        }
    }

    static constexpr qsizetype kLinearLimit = 32;
    QList<Format> mList;
    QHash<size_t, QList<qsizetype>> mBuckets;
    SeenFormatIndexes mSeenIndexes;
    bool mOnlyFragments = true;
};

QTextCharFormat withoutObjectIndex(QTextCharFormat format)
{
    // Cleared only where set: a format left alone keeps sharing the document's data, which
    // makes comparing it cheap.
    if (format.hasProperty(QTextFormat::ObjectIndex))
        format.clearProperty(QTextFormat::ObjectIndex);
    return format;
}

// The format a cursor at `position` reports.
QTextCharFormat charFormatAt(QTextDocument *document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position);
    return cursor.charFormat();
}

// Folds character formats into a summary one at a time. A value is compared only until the
// formats are found to differ in it; the family is read again only where the stored families
// differ from the format before (texts hold long lists of formats that share them), since the
// availability of bold and italic depends on every family.
class CharFormatSummary
{
public:
    explicit CharFormatSummary(TextFormatState &state) : mState(state) {}

    void add(const QTextCharFormat &format)
    {
        TextFormatState &state = mState;
        const QVariant families = format.property(QTextFormat::FontFamilies);
        if (mFirst || families != mFamilies) {
            mFamilies = families;
            mFamily = firstFontFamily(format);
            if (state.boldAvailable)
                state.boldAvailable = hasFontStyle(mFamily, FontStyle::Bold);
            if (state.italicAvailable)
                state.italicAvailable = hasFontStyle(mFamily, FontStyle::Italic);
        }
        if (mFirst) {
            mFirst = false;
            mForeground = format.property(QTextFormat::ForegroundBrush);
            state.family = mFamily;
            state.size = format.fontPointSize();
            state.color = format.foreground().color();
            state.bold = format.fontWeight() == kBoldWeight;
            state.italic = format.fontItalic();
            state.underline = format.fontUnderline();
            state.strikeOut = format.fontStrikeOut();
            return;
        }
        if (!state.familyFlag)
            state.familyFlag = mFamily != state.family;
        if (!state.sizeFlag)
            state.sizeFlag = format.fontPointSize() != state.size;
        if (!state.colorFlag) {
            const QVariant foreground = format.property(QTextFormat::ForegroundBrush);
            if (foreground != mForeground) {
                mForeground = foreground;
                state.colorFlag = format.foreground().color() != state.color;
            }
        }
        if (!state.boldFlag)
            state.boldFlag = (format.fontWeight() == kBoldWeight) != state.bold;
        if (!state.italicFlag)
            state.italicFlag = format.fontItalic() != state.italic;
        if (!state.underlineFlag)
            state.underlineFlag = format.fontUnderline() != state.underline;
        if (!state.strikeOutFlag)
            state.strikeOutFlag = format.fontStrikeOut() != state.strikeOut;
    }

private:
    TextFormatState &mState;
    bool mFirst = true;
    QVariant mFamilies;
    QString mFamily;
    QVariant mForeground;
};

// Folds the formats of one document into a summary, each distinct fragment format once.
class DocumentSummarySink
{
public:
    explicit DocumentSummarySink(CharFormatSummary &summary) : mSummary(summary) {}
    void addFragment(const QTextFragment &fragment)
    {
        if (mSeen.insert(fragment.charFormatIndex()))
            mSummary.add(fragment.charFormat());
    }
    void add(const QTextCharFormat &format) { mSummary.add(format); }

private:
    CharFormatSummary &mSummary;
    SeenFormatIndexes mSeen;
};

// Hands `sink` the formats a selection from `start` to `end` in `document` reports, in the order
// of the positions: `addFragment` for the formats of fragments, `add` for others.
template <typename Sink> void walkCharFormats(QTextDocument *document, int start, int end, Sink &sink)
{
    // The positions after the selection start up to its end; a cursor at a position reports the
    // character before it, at the start of a paragraph with text the first character of that
    // paragraph, and at an empty paragraph the separator of the one before. Read from the
    // fragments, in the order of the positions.
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        const int blockStart = block.position();
        const int separator = blockStart + block.length() - 1;
        int first = std::max(start, blockStart);
        int last = std::min(end - 1, separator - 1);
        if (end == blockStart && block.length() > 1)
            first = last = blockStart;
        if (first <= last) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                const int from = fragment.position();
                const int to = from + fragment.length() - 1;
                if (to < first)
                    continue;
                if (from > last)
                    break;
                sink.addFragment(fragment);
            }
        }
        const QTextBlock next = block.next();
        if (separator >= start && separator <= end - 1 && next.isValid() && next.length() <= 1)
            sink.add(charFormatAt(document, separator + 1));
    }
}

// The whole text of the box, changed by `change` on a copy of its document in the scene, goes
// back into the box; a box without graphics or document keeps its text.
template <typename Change> void changeWholeText(TextItem *item, const GraphicsScene *scene, Change change)
{
    if (TextItemGraphics *graphics = scene ? item->textItemGraphics(scene) : nullptr)
        graphics->changeWholeText(change);
}

int horizontalValue(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        return Qt::AlignLeft;
    if (alignment & Qt::AlignRight)
        return Qt::AlignRight;
    if (alignment & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (alignment & Qt::AlignJustify)
        return Qt::AlignJustify;
    return 0;
}

// A size or factor a control can show; −1 (the mixed entry) for anything else.
double shownPositive(bool mixed, double value)
{
    return mixed || !std::isfinite(value) || !(value > 0) ? -1.0 : value;
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

// ---- guard

TextStyleWidget::TextUpdatingGuard::TextUpdatingGuard(TextStyleWidget *panel) : mPanel(panel)
{
    if (panel && !panel->mTextUpdating) {
        panel->mTextUpdating = true;
        mOutermost = true;
    }
}

TextStyleWidget::TextUpdatingGuard::~TextUpdatingGuard()
{
    if (mOutermost && mPanel)
        mPanel->mTextUpdating = false;
}

// ---- construction

TextStyleWidget::TextStyleWidget(QWidget *parent) : PropertyWidget(parent)
{
    mDisplayUnit = UserDefault::displayUnit();

    mHorizontalMarginBox = new DoubleSpinBox;
    mHorizontalMarginBox->setToolTip(tr("change text indent left/right"));
    mVerticalMarginBox = new DoubleSpinBox;
    mVerticalMarginBox->setToolTip(tr("change text indent up/down"));
    for (DoubleSpinBox *box : {mHorizontalMarginBox, mVerticalMarginBox}) {
        box->setSuffix(unitSuffix(mDisplayUnit));
        box->setDecimals(1);
        box->setRange(0, millimetersToUnit(mDisplayUnit, kMarginMaximumMm));
        box->setSingleStep(1);
    }

    mBackgroundImageGrid = new ComboGrid(withoutTrailingColon(tr("Background Image:")),
                                         ResourceFactory::Background, false, this);
    mBackgroundImageGrid->setToolTip(tr("use preset text box styles"));

    mFamilyBox = new FontFamilyComboBox;
    mFamilyBox->setEditable(false);
    mFamilyBox->setMaximumWidth(100);
    mFamilyBox->setFocusPolicy(Qt::NoFocus);
    mSizeBox = new FontSizeComboBox;
    mTextColorButton = new ColorPicker;
    mLineHeightBox = new LineHeightComboBox;
    mSavedStyleChanger = new SavedTextStyleChanger;
    mBackgroundColorButton = new ColorPicker;

    const auto makeButton = [](const QString &toolTip, const char *name) {
        auto *button = new AlignmentToolButton;
        button->setFocusPolicy(Qt::NoFocus);
        if (!toolTip.isEmpty())
            button->setToolTip(toolTip);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    mLeftButton = makeButton(tr("left align"), "alignLeftButton");
    mRightButton = makeButton(tr("right align"), "alignRightButton");
    mCenterButton = makeButton(tr("centre"), "alignCenterButton");
    mJustifyButton = makeButton(tr("full justification"), "alignJustifyButton");
    mHorizontalGroup = new QButtonGroup(this);
    for (AlignmentToolButton *button : {mLeftButton, mCenterButton, mRightButton, mJustifyButton})
        mHorizontalGroup->addButton(button);

    mTopButton = makeButton(tr("aligned towards the top"), "alignTopButton");
    mVCenterButton = makeButton(tr("centred"), "alignVCenterButton");
    mBottomButton = makeButton(tr("aligned towards the bottom"), "alignBottomButton");
    mRotateButton = makeButton(tr("rotate by 180°"), "ItemWidgetToolButtonImageRotate");
    mVerticalGroup = new QButtonGroup(this);
    for (AlignmentToolButton *button : {mBottomButton, mVCenterButton, mTopButton, mRotateButton})
        mVerticalGroup->addButton(button);

    mBoldButton = makeButton(QString(), "boldButton");
    mItalicButton = makeButton(QString(), "italicButton");
    mUnderlineButton = makeButton(QString(), "underlineButton");
    mStrikeOutButton = makeButton(QString(), "strikeOutButton");
    mBoldButton->setShortcut(QKeySequence::Bold);
    mItalicButton->setShortcut(QKeySequence::Italic);
    mUnderlineButton->setShortcut(QKeySequence::Underline);
    mStyleGroup = new QButtonGroup(this);
    mStyleGroup->setExclusive(false);
    for (AlignmentToolButton *button : {mBoldButton, mItalicButton, mUnderlineButton, mStrikeOutButton}) {
        button->setCheckable(true);
        mStyleGroup->addButton(button);
    }

    auto *styleRow = new QHBoxLayout;
    styleRow->setContentsMargins(0, 0, 0, 0);
    styleRow->setSpacing(0);
    for (AlignmentToolButton *button : {mBoldButton, mItalicButton, mUnderlineButton, mStrikeOutButton})
        styleRow->addWidget(button);
    styleRow->addStretch();

    auto *alignmentRow = new QHBoxLayout;
    alignmentRow->setContentsMargins(0, 0, 0, 0);
    alignmentRow->setSpacing(0);
    for (AlignmentToolButton *button : {mLeftButton, mCenterButton, mRightButton, mJustifyButton})
        alignmentRow->addWidget(button);
    alignmentRow->addSpacing(10);
    for (AlignmentToolButton *button : {mTopButton, mVCenterButton, mBottomButton, mRotateButton})
        alignmentRow->addWidget(button);
    alignmentRow->addStretch();

    mSection = new SideBarContainerWidget(tr("Textstyle"), this);
    // 1. saved styles.
    mSavedStyleRow = mSection->addLabeledWidget(tr("Saved Text Style:"), mSavedStyleChanger);
    // 2. font.
    QHBoxLayout *fontRow = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    fontRow->addWidget(mFamilyBox);
    fontRow->addWidget(mSizeBox);
    fontRow->addWidget(mTextColorButton);
    mSection->addLabeledLayout(tr("Font:"), fontRow);
    // 3. style and line height.
    auto *styleAndLineHeight = new TransparentWidget;
    auto *styleAndLineHeightLayout = new QHBoxLayout(styleAndLineHeight);
    styleAndLineHeightLayout->setContentsMargins(0, 0, 0, 0);
    styleAndLineHeightLayout->setSpacing(10);
    styleAndLineHeightLayout->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledLayout(styleAndLineHeight, tr("Style:"), styleRow),
        0);
    mLineHeightColumn = NonHideAbleSideBarContainerWidget::createLabeledWidget(
        styleAndLineHeight, tr("Line break:"), mLineHeightBox, 0, 4);
    styleAndLineHeightLayout->addWidget(mLineHeightColumn, 1);
    mSection->addWrappedWidget(styleAndLineHeight);
    // 4. alignment.
    mSection->addLabeledLayout(tr("Alignment:"), alignmentRow);
    // 5. spine background colour.
    mBackgroundColorRow = mSection->addLabeledWidget(tr("BackgroundColor:"), mBackgroundColorButton);
    // 6. margins.
    mMarginsRow = new TransparentWidget;
    QHBoxLayout *marginsLayout = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    marginsLayout->setContentsMargins(24, 0, 0, 0);
    mMarginsRow->setLayout(marginsLayout);
    marginsLayout->addWidget(NonHideAbleSideBarContainerWidget::createLabeledWidget(
        mMarginsRow, tr("Horizontal Margin:"), mHorizontalMarginBox));
    marginsLayout->addWidget(NonHideAbleSideBarContainerWidget::createLabeledWidget(
        mMarginsRow, tr("Vertical Margin:"), mVerticalMarginBox));
    mSection->addWidget(mMarginsRow);
    // 7. separator, 8. background picture.
    mSeparatorLine = mSection->addHorizontalLine();
    mBackgroundImageRow = mSection->addWrappedWidget(mBackgroundImageGrid);

    setContainer(mSection);

    mItemStylePanel = new DefaultItemStyleWidget(this, true);
    mSection->addWidget(mItemStylePanel);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSection);

    mRotateButton->hide();
    mBackgroundColorRow->hide();
}

// The copy handed to the saved style chooser goes with the panel; the chooser holds it guarded.
TextStyleWidget::~TextStyleWidget() = default;

void TextStyleWidget::setSelectionState(const EditorSelectionState &state)
{
    mItemStylePanel->setSelectionState(state);
    PropertyWidget::setSelectionState(state);
}

void TextStyleWidget::connectSignals()
{
    for (AlignmentToolButton *button : {mBoldButton, mItalicButton, mUnderlineButton, mStrikeOutButton})
        connect(button, SIGNAL(clicked()), this, SLOT(onControlValueChanged()));
    connect(mSizeBox, SIGNAL(fontSizeChanged(int)), this, SLOT(onControlValueChanged()));
    connect(mLineHeightBox, SIGNAL(lineHeightChanged(double)), this, SLOT(onControlValueChanged()));
    connect(mTextColorButton, SIGNAL(colorChanged(QColor)), this, SLOT(onControlValueChanged()));
    connect(mFamilyBox, SIGNAL(fontFamilyChanged(QString)), this, SLOT(onControlValueChanged()));
    connect(mHorizontalGroup, SIGNAL(buttonClicked(QAbstractButton *)), this,
            SLOT(onAlignmentButtonsChanged(QAbstractButton *)));
    connect(mVerticalGroup, SIGNAL(buttonClicked(QAbstractButton *)), this,
            SLOT(onAlignmentButtonsChanged(QAbstractButton *)));
    connect(mBackgroundColorButton, SIGNAL(colorChanged(QColor)), this, SLOT(onControlValueChanged()));
    connect(mSavedStyleChanger, SIGNAL(changed()), this, SLOT(onControlValueChanged()));
    connect(mHorizontalMarginBox, SIGNAL(valueChanged(double)), this, SLOT(onControlValueChanged()));
    connect(mVerticalMarginBox, SIGNAL(valueChanged(double)), this, SLOT(onControlValueChanged()));
    connect(mBackgroundImageGrid, SIGNAL(idChanged()), this, SLOT(onControlValueChanged()));
    PropertyWidget::connectSignals();
}

// ---- helpers

QList<TextItem *> TextStyleWidget::editedItems() const
{
    QList<TextItem *> items;
    for (const QPointer<TextItem> &item : mEditedItems) {
        if (item)
            items.append(item.data());
    }
    return items;
}

TextItemGraphics *TextStyleWidget::editor() const
{
    return mEditor.data();
}

SpineTextItem *TextStyleWidget::spineTextItem() const
{
    return mSpineTextItem.data();
}

SpineBackgroundColorStyle *TextStyleWidget::spineBackgroundStyle() const
{
    return mSpineBackgroundStyle.data();
}

bool TextStyleWidget::isEditedItem(const QObject *object) const
{
    return std::any_of(mEditedItems.cbegin(), mEditedItems.cend(),
                       [object](const QPointer<TextItem> &item) { return item && item.data() == object; });
}

bool TextStyleWidget::isStyleOfEditedItem(const QObject *object) const
{
    return std::any_of(mEditedItems.cbegin(), mEditedItems.cend(), [object](const QPointer<TextItem> &item) {
        return item && item->itemStyle() && item->itemStyle() == object;
    });
}

GraphicsScene *TextStyleWidget::editorScene() const
{
    if (mScene)
        return mScene.data();
    const DrawingProjectWidget *editor = editorWidget();
    const DrawingView *view = editor ? editor->drawingView() : nullptr;
    return view ? qobject_cast<GraphicsScene *>(view->scene()) : nullptr;
}

TextItemGraphics *TextStyleWidget::sceneTextEditor() const
{
    const GraphicsScene *scene = editorScene();
    return scene ? qobject_cast<TextItemGraphics *>(scene->editingItemGraphics()) : nullptr;
}

void TextStyleWidget::setEditor(TextItemGraphics *editor)
{
    // The cursor is followed only from the box's entering editing on; another editor drops it.
    if (mEditor && mEditor.data() != editor)
        disconnect(mEditor.data(), &TextItemGraphics::cursorPositionChanged, this,
                   &TextStyleWidget::onEditCursorPosChanged);
    mEditor = editor;
}

// ---- reading

void TextStyleWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    if (!editorWidget())
        return;
    mScene = state.scene;
    mSection->setCollapsible(false);

    mEditedItems.clear();
    for (TextItem *item : state.selection.textItems(kPlainTextBoxClass))
        mEditedItems.append(item);
    if (state.editFlags.has(SceneFlags::Editing) && state.editFlags.has(SceneFlags::EditingTextBox)) {
        const TextItemGraphics *graphics = state.editFlags.editingTextItemGraphics();
        TextItem *edited = graphics ? graphics->textItem() : nullptr;
        // Listed once: the box being edited is usually selected as well.
        if (edited && qstrcmp(edited->metaObject()->className(), "SpineTextItem") != 0 &&
            !isEditedItem(edited))
            mEditedItems.append(edited);
    }

    TextItemGraphics *editor = nullptr;
    mSpineBackgroundStyle = nullptr;
    mSpineTextItem = nullptr;
    mItemStylePanel->show();
    mRotateButton->hide();
    mSpineMode = false;

    const int count = int(editedItems().size());
    if (count == 1) {
        mSection->setTitle(tr("Text box"));
        editor = sceneTextEditor();
    } else if (count == 0) {
        mSpineMode = true;
        mItemStylePanel->hide();
        mRotateButton->show();
        mSection->setTitle(tr("Spine box"));
        const QList<CoverSheet *> covers = state.selection.coverSheets();
        CoverSheet *cover = covers.isEmpty() ? nullptr : covers.constFirst();
        if (!cover) {
            const SpineTextItem *spine = state.selection.firstSpineTextItem();
            cover = spine ? qobject_cast<CoverSheet *>(spine->sheet()) : nullptr;
        }
        if (SpineTextItem *spine = cover ? cover->spineTextItem() : nullptr) {
            mSpineTextItem = spine;
            mEditedItems = {spine};
            mSpineBackgroundStyle = spine->spineBackgroundColorStyle();
            if (mSpineBackgroundStyle)
                mBackgroundColorButton->setColor(mSpineBackgroundStyle->color());
            editor = sceneTextEditor();
        }
    }
    setEditor(editor);

    mItemStylePanel->updateFromSelection(state);

    mBackgroundColorRow->setVisible(mSpineMode);
    for (QWidget *widget : {mLineHeightColumn, static_cast<QWidget *>(mLineHeightBox), mMarginsRow,
                            mSavedStyleRow, mBackgroundImageRow, mSeparatorLine})
        widget->setVisible(!mSpineMode);

    updateControls();
}

QList<QTextCharFormat> TextStyleWidget::charFormatsOfCursor(const QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return {cursor.charFormat()};
    return charFormatsOfRange(cursor.document(), cursor.selectionStart(), cursor.selectionEnd());
}

QList<QTextCharFormat> TextStyleWidget::charFormatsOfRange(QTextDocument *document, int start, int end)
{
    if (!document)
        return {};
    DistinctFormats<QTextCharFormat> formats;
    walkCharFormats(document, start, end, formats);
    return formats.list();
}

QList<QTextBlockFormat> TextStyleWidget::blockFormatsOfCursor(const QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return {cursor.blockFormat()};
    return blockFormatsOfRange(cursor.document(), cursor.selectionStart(), cursor.selectionEnd());
}

QList<QTextBlockFormat> TextStyleWidget::blockFormatsOfRange(const QTextDocument *document, int start,
                                                              int end)
{
    if (!document)
        return {};
    DistinctFormats<QTextBlockFormat> formats;
    const QTextBlock last = document->findBlock(end);
    for (QTextBlock block = document->findBlock(start + 1); block.isValid(); block = block.next()) {
        formats.add(block.blockFormat());
        if (block == last || block.position() > end)
            break;
    }
    return formats.list();
}

TextFormatState TextStyleWidget::gatherFormatState() const
{
    TextFormatState state;
    QList<QTextCharFormat> charFormats;
    QList<QTextBlockFormat> blockFormats;
    const TextItemGraphics *editor = mEditor.data();
    const TextItem *editedBox = editor ? editor->textItem() : nullptr;
    if (editor && editedBox) {
        const DefaultTextItemStyle *style = editedBox->textItemStyle();
        const QTextCharFormat styleFormat = style ? style->format() : QTextCharFormat();
        const QTextBlockFormat styleBlockFormat = style ? style->blockFormat() : QTextBlockFormat();
        const QTextDocument *document = editor->document();
        if (!document || document->isEmpty()) {
            charFormats = {styleFormat};
            blockFormats = {styleBlockFormat};
        } else {
            const QTextCursor cursor = editor->textCursor();
            charFormats = charFormatsOfCursor(cursor);
            blockFormats = blockFormatsOfCursor(cursor);
            if (charFormats.isEmpty()) {
                qDebug().noquote() << "can not get textCharFormat from textCursor()!!!";
                charFormats.append(styleFormat);
                blockFormats.append(styleBlockFormat);
            }
        }
    } else {
        // The formats of each box go into the summary at once: the boxes' lists are not joined.
        CharFormatSummary summary(state);
        const GraphicsScene *scene = editorScene();
        for (TextItem *item : editedItems()) {
            if (!item->htmlString().isEmpty()) {
                const TextItemGraphics *graphics = scene ? item->textItemGraphics(scene) : nullptr;
                QTextDocument *document = graphics ? graphics->document() : nullptr;
                if (!document)
                    continue;
                // The whole document, as a cursor that selects it reads it.
                const int end = document->characterCount() - 1;
                if (end <= 0) {
                    const QTextCursor cursor(document);
                    summary.add(cursor.charFormat());
                    blockFormats.append(cursor.blockFormat());
                    continue;
                }
                DocumentSummarySink sink(summary);
                walkCharFormats(document, 0, end, sink);
                blockFormats.append(blockFormatsOfRange(document, 0, end));
            } else if (const DefaultTextItemStyle *style = item->textItemStyle()) {
                summary.add(style->format());
                blockFormats.append(style->blockFormat());
            }
        }
    }

    summarizeCharFormats(charFormats, state);
    summarizeBlockFormats(blockFormats, state);
    summarizeItemStyles(state);
    if (mSpineBackgroundStyle)
        state.backgroundColor = mSpineBackgroundStyle->color();
    return state;
}

void TextStyleWidget::summarizeCharFormats(const QList<QTextCharFormat> &formats,
                                           TextFormatState &state) const
{
    CharFormatSummary summary(state);
    for (const QTextCharFormat &format : formats)
        summary.add(format);
}

void TextStyleWidget::summarizeBlockFormats(const QList<QTextBlockFormat> &formats,
                                            TextFormatState &state) const
{
    bool first = true;
    for (const QTextBlockFormat &format : formats) {
        const double factor = lineHeightFactor(format);
        if (first) {
            state.lineHeight = factor;
            first = false;
        } else if (factor != state.lineHeight) {
            state.lineHeightFlag = true;
        }
        if (const int value = horizontalValue(format.alignment()))
            state.horizontalAlignments.insert(value);
    }
    for (const TextItem *item : editedItems()) {
        const DefaultTextItemStyle *style = item->textItemStyle();
        if (!style)
            continue;
        if (formats.isEmpty())
            state.horizontalAlignments.insert(int(style->alignment()));
        state.verticalAlignments.insert(int(style->vAlignment()));
    }
    state.horizontalAlignmentFlag = state.horizontalAlignments.size() != 1;
    state.verticalAlignmentFlag = state.verticalAlignments.size() != 1;
}

void TextStyleWidget::summarizeItemStyles(TextFormatState &state) const
{
    const GraphicsScene *scene = editorScene();
    bool first = true;
    bool indexesAgree = true;
    for (const TextItem *item : editedItems()) {
        const DefaultTextItemStyle *style = item->textItemStyle();
        if (!style)
            continue;
        const double horizontal = style->horizontalMargin();
        const double vertical = style->verticalMargin();
        const QString image = style->backgroundImageId();
        if (first) {
            state.horizontalMargin = horizontal;
            state.verticalMargin = vertical;
            state.backgroundImageId = image;
            state.savedStyleIndex = item->savedTextStyleIndex(scene);
            first = false;
            continue;
        }
        state.horizontalMarginFlag = state.horizontalMarginFlag || horizontal != state.horizontalMargin;
        state.verticalMarginFlag = state.verticalMarginFlag || vertical != state.verticalMargin;
        state.backgroundImageFlag = state.backgroundImageFlag || image != state.backgroundImageId;
        if (indexesAgree && item->savedTextStyleIndex(scene) != state.savedStyleIndex) {
            state.savedStyleFlag = true;
            indexesAgree = false;
        }
    }
}

void TextStyleWidget::updateControls()
{
    TextUpdatingGuard guard(this);
    if (!guard.isOutermost())
        return;
    const TextFormatState state = gatherFormatState();

    if (state.familyFlag)
        mFamilyBox->setCurrentIndex(-1);
    else
        mFamilyBox->setFontFamily(state.family);
    mSizeBox->setFontSize(shownPositive(state.sizeFlag, state.size));
    mTextColorButton->setColor(state.colorFlag ? QColor(Qt::transparent) : state.color);
    if (mSpineBackgroundStyle)
        mBackgroundColorButton->setColor(state.backgroundColor);

    mBoldButton->setEnabled(state.boldAvailable);
    mBoldButton->setChecked(!state.boldFlag && state.boldAvailable && state.bold);
    mItalicButton->setEnabled(state.italicAvailable);
    mItalicButton->setChecked(!state.italicFlag && state.italicAvailable && state.italic);
    mUnderlineButton->setChecked(!state.underlineFlag && state.underline);
    mStrikeOutButton->setChecked(!state.strikeOutFlag && state.strikeOut);

    mLineHeightBox->setLineHeight(shownPositive(state.lineHeightFlag, state.lineHeight));

    for (QAbstractButton *button : mHorizontalGroup->buttons())
        button->setDown(false);
    if (!state.horizontalAlignmentFlag) {
        switch (*state.horizontalAlignments.cbegin()) {
        case Qt::AlignLeft:
            mLeftButton->setDown(true);
            break;
        case Qt::AlignRight:
            mRightButton->setDown(true);
            break;
        case Qt::AlignHCenter:
            mCenterButton->setDown(true);
            break;
        case Qt::AlignJustify:
            mJustifyButton->setDown(true);
            break;
        default:
            break;
        }
    }
    for (QAbstractButton *button : mVerticalGroup->buttons())
        button->setDown(false);
    if (!state.verticalAlignmentFlag) {
        switch (*state.verticalAlignments.cbegin()) {
        case Qt::AlignTop:
            mTopButton->setDown(true);
            break;
        case Qt::AlignBottom:
            mBottomButton->setDown(true);
            break;
        case Qt::AlignVCenter:
            mVCenterButton->setDown(true);
            break;
        default:
            break;
        }
    }

    mHorizontalMarginBox->setValue(
        state.horizontalMarginFlag ? 0.0
                                   : finiteOrZero(millimetersToUnit(mDisplayUnit, state.horizontalMargin)));
    mVerticalMarginBox->setValue(
        state.verticalMarginFlag ? 0.0 : finiteOrZero(millimetersToUnit(mDisplayUnit, state.verticalMargin)));
    mBackgroundImageGrid->setCurrentId(state.backgroundImageFlag ? kMixed : state.backgroundImageId);
    showSavedStyle(state);

    mBackgroundImageGrid->updateGeometry();
    triggerAnimation();
}

void TextStyleWidget::updateSavedTextStyle()
{
    // The chooser reads only the boxes' saved-style indexes: no walk of their documents.
    TextFormatState state;
    summarizeItemStyles(state);
    showSavedStyle(state);
}

void TextStyleWidget::showSavedStyle(const TextFormatState &state)
{
    const QList<TextItem *> items = editedItems();
    std::unique_ptr<DefaultTextItemStyle> copy;
    int index = SavedStyleChanger::Mixed;
    if (!state.savedStyleFlag && !items.isEmpty()) {
        copy.reset(DefaultTextItemStyle::clone(items.constFirst()->textItemStyle()));
        index = state.savedStyleIndex;
    }
    // The chooser takes the new copy before the one it held goes.
    mSavedStyleChanger->setTextStyle(index, copy.get());
    mHandedStyle = std::move(copy);
}

// ---- following the model

void TextStyleWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant,
                                          QVariant)
{
    if (!property)
        return;
    const bool item = isEditedItem(property);
    const bool style = !item && isStyleOfEditedItem(property);
    const bool spineBackground = mSpineBackgroundStyle && property == mSpineBackgroundStyle.data();
    if (!item && !style && !spineBackground)
        return;

    const bool shownKey =
        propertyKey == PropertyKey::alignment || propertyKey == PropertyKey::vAlignment ||
        propertyKey == PropertyKey::format || propertyKey == PropertyKey::blockFormat ||
        propertyKey == PropertyKey::horizontalMargin || propertyKey == PropertyKey::verticalMargin ||
        propertyKey == PropertyKey::backgroundImageId || propertyKey == PropertyKey::htmlString;
    if ((item || style) && shownKey)
        updateControls();
    else if (spineBackground && propertyKey == PropertyKey::color)
        updateControls();
    else if (style && !mApplying)
        // While a change is applied, its last step refreshes the chooser once for all styles.
        updateSavedTextStyle();

    if (propertyKey == PropertyKey::isEditing) {
        if (auto *text = qobject_cast<TextItem *>(property))
            setEditedTextItem(text);
    }
}

void TextStyleWidget::setEditedTextItem(TextItem *item)
{
    if (mEditor) {
        disconnect(mEditor.data(), &TextItemGraphics::cursorPositionChanged, this,
                   &TextStyleWidget::onEditCursorPosChanged);
        mEditor = nullptr;
    }
    if (item && item->isEditing()) {
        const QList<TextItem *> items = editedItems();
        if (!items.contains(item) || items.size() != 1) {
            qDebug().noquote() << "should be a assert instead of a debug message";
            return;
        }
        const GraphicsScene *scene = editorScene();
        mEditor = scene ? item->textItemGraphics(scene) : nullptr;
        if (mEditor)
            connect(mEditor.data(), &TextItemGraphics::cursorPositionChanged, this,
                    &TextStyleWidget::onEditCursorPosChanged, Qt::UniqueConnection);
    }
    updateControls();
}

void TextStyleWidget::onEditCursorPosChanged()
{
    updateControls();
}

// ---- changes

TextFormatState TextStyleWidget::changeOfSender(QObject *sender)
{
    TextFormatState change;
    if (sender == mFamilyBox) {
        const QString family = mFamilyBox->fontFamily();
        if (family.isEmpty())
            return change;
        change.familyFlag = true;
        change.family = family;
        change.charFormat.setFontFamilies({family});
        change.charFormatFlag = true;
        // A family without bold (italic) takes those away from the text.
        const bool hasBold = hasFontStyle(family, FontStyle::Bold);
        mBoldButton->setEnabled(hasBold);
        if (!hasBold) {
            mBoldButton->setChecked(false);
            change.boldFlag = true;
            change.bold = false;
            change.charFormat.setFontWeight(kNormalWeight);
        }
        const bool hasItalic = hasFontStyle(family, FontStyle::Italic);
        mItalicButton->setEnabled(hasItalic);
        if (!hasItalic) {
            mItalicButton->setChecked(false);
            change.italicFlag = true;
            change.italic = false;
            change.charFormat.setFontItalic(false);
        }
    } else if (sender == mSizeBox) {
        const double size = mSizeBox->fontSize();
        if (!(size > 0))
            return change;
        change.sizeFlag = true;
        change.size = size;
        change.charFormat.setFontPointSize(size);
        change.charFormatFlag = true;
    } else if (sender == mTextColorButton) {
        change.colorFlag = true;
        change.color = mTextColorButton->color();
        change.charFormat.setForeground(QBrush(change.color));
        change.charFormatFlag = true;
    } else if (sender == mBoldButton) {
        change.boldFlag = true;
        change.bold = mBoldButton->isChecked();
        change.charFormat.setFontWeight(change.bold ? kBoldWeight : kNormalWeight);
        change.charFormatFlag = true;
    } else if (sender == mItalicButton) {
        change.italicFlag = true;
        change.italic = mItalicButton->isChecked();
        change.charFormat.setFontItalic(change.italic);
        change.charFormatFlag = true;
    } else if (sender == mUnderlineButton) {
        change.underlineFlag = true;
        change.underline = mUnderlineButton->isChecked();
        change.charFormat.setFontUnderline(change.underline);
        change.charFormatFlag = true;
    } else if (sender == mStrikeOutButton) {
        change.strikeOutFlag = true;
        change.strikeOut = mStrikeOutButton->isChecked();
        change.charFormat.setFontStrikeOut(change.strikeOut);
        change.charFormatFlag = true;
    } else if (sender == mLineHeightBox) {
        const double factor = mLineHeightBox->lineHeight();
        if (!(factor > 0) || !std::isfinite(factor))
            return change;
        change.lineHeightFlag = true;
        change.lineHeight = factor;
        setLineHeightFactor(factor, change.blockFormat);
        change.blockFormatFlag = true;
    } else if (sender == mBackgroundColorButton) {
        change.backgroundColorFlag = true;
        change.backgroundColor = mBackgroundColorButton->color();
    } else if (sender == mHorizontalMarginBox) {
        change.horizontalMarginFlag = true;
        change.horizontalMargin = unitToMillimeters(mDisplayUnit, mHorizontalMarginBox->value());
    } else if (sender == mVerticalMarginBox) {
        change.verticalMarginFlag = true;
        change.verticalMargin = unitToMillimeters(mDisplayUnit, mVerticalMarginBox->value());
    } else if (sender == mBackgroundImageGrid) {
        const QString id = mBackgroundImageGrid->currentId();
        if (id == kMixed)
            return change;
        change.backgroundImageFlag = true;
        change.backgroundImageId = id;
    } else if (sender == mSavedStyleChanger) {
        const int index = mSavedStyleChanger->index();
        if (index < 0)
            return change;
        change.savedStyleFlag = true;
        change.savedStyleIndex = index;
    }
    return change;
}

void TextStyleWidget::onControlValueChanged()
{
    if (mTextUpdating)
        return;
    const TextFormatState change = changeOfSender(sender());
    applyFormatState(change);
    if (change.savedStyleFlag)
        updateControls();
    triggerAnimation();
}

void TextStyleWidget::onAlignmentButtonsChanged(QAbstractButton *button)
{
    if (!button)
        return;
    auto *group = qobject_cast<QButtonGroup *>(sender());
    if (!group)
        group = button->group();
    if (!group)
        return;
    for (QAbstractButton *other : group->buttons())
        other->setDown(false);
    button->setDown(true);

    TextFormatState change;
    if (group == mHorizontalGroup) {
        change.horizontalAlignmentFlag = true;
        if (button == mLeftButton)
            change.horizontalAlignments.insert(Qt::AlignLeft);
        else if (button == mCenterButton)
            change.horizontalAlignments.insert(Qt::AlignHCenter);
        else if (button == mRightButton)
            change.horizontalAlignments.insert(Qt::AlignRight);
        else
            change.horizontalAlignments.insert(Qt::AlignJustify);
    } else if (button == mRotateButton) {
        change.rotateRequest = true;
    } else {
        change.verticalAlignmentFlag = true;
        if (button == mTopButton)
            change.verticalAlignments.insert(Qt::AlignTop);
        else if (button == mVCenterButton)
            change.verticalAlignments.insert(Qt::AlignVCenter);
        else
            change.verticalAlignments.insert(Qt::AlignBottom);
    }
    applyFormatState(change);
}

void TextStyleWidget::applyFormatState(const TextFormatState &change)
{
    TextUpdatingGuard guard(this);
    if (!guard.isOutermost())
        return;
    mApplying = true;
    const auto applied = qScopeGuard([this] { mApplying = false; });
    DrawingProjectWidget *editorPage = editorWidget();
    QPointer<Project> project = editorPage ? editorPage->project() : nullptr;
    const GraphicsScene *scene = editorScene();
    const auto beginMacro = [&project](const QString &text) {
        if (project)
            project->beginMacro(text);
    };
    const auto endMacro = [&project] {
        if (project)
            project->endMacro();
    };
    // The editor and its box, looked up again at every step: a change may end the editing.
    const auto editedBox = [this]() -> TextItem * { return mEditor ? mEditor->textItem() : nullptr; };
    const auto documentIsEmpty = [this] {
        const QTextDocument *document = mEditor ? mEditor->document() : nullptr;
        return !document || document->isEmpty();
    };

    // 1. character format.
    if (change.charFormatFlag) {
        beginMacro(tr("Text Format Changed"));
        const quint64 flag = change.familyFlag  ? quint64(ItemStyle::OverrideFontFamily)
                             : change.sizeFlag  ? quint64(ItemStyle::OverrideFontSize)
                             : change.colorFlag ? quint64(ItemStyle::OverrideFontColor)
                                                : 0;
        if (mEditor) {
            if (DefaultTextItemStyle *style = editedBox() ? editedBox()->textItemStyle() : nullptr) {
                if (flag)
                    style->setOwnPropertyFlag(flag, true);
                if (documentIsEmpty()) {
                    QTextCharFormat merged = style->format();
                    merged.merge(change.charFormat);
                    style->setFormat(merged);
                }
            }
            if (mEditor) {
                QTextCursor cursor = mEditor->textCursor();
                cursor.mergeCharFormat(change.charFormat);
                mEditor->setTextCursor(cursor);
            }
            // A size still being typed keeps the focus in its field: the next key is part of it.
            if (change.sizeFlag && !mSizeBox->isTyping() && editorPage && editorPage->drawingView())
                editorPage->drawingView()->setFocus(Qt::OtherFocusReason);
        } else {
            for (TextItem *item : editedItems()) {
                DefaultTextItemStyle *style = item->textItemStyle();
                if (!style)
                    continue;
                if (flag)
                    style->setOwnPropertyFlag(flag, true);
                QTextCharFormat merged = style->format();
                merged.merge(change.charFormat);
                style->setFormat(merged);
                // Only a change that carries a colour names the original text colour.
                if (themePackDesignerMode() && change.colorFlag)
                    style->setOriginalTextColor(change.color);
                if (!item->htmlString().isEmpty())
                    changeWholeText(item, scene, [&change](QTextCursor &cursor) {
                        cursor.mergeCharFormat(change.charFormat);
                    });
            }
        }
        endMacro();
    }

    // 2. paragraph format (line height).
    if (change.blockFormatFlag) {
        if (mEditor) {
            DefaultTextItemStyle *style = editedBox() ? editedBox()->textItemStyle() : nullptr;
            if (style && documentIsEmpty()) {
                QTextBlockFormat merged = style->rawBlockFormat();
                merged.merge(change.blockFormat);
                style->setBlockFormat(merged);
            }
            if (mEditor) {
                QTextCursor cursor = mEditor->textCursor();
                cursor.mergeBlockFormat(change.blockFormat);
                mEditor->setTextCursor(cursor);
            }
        } else {
            beginMacro(tr("Line break changed"));
            for (TextItem *item : editedItems()) {
                DefaultTextItemStyle *style = item->textItemStyle();
                if (!style)
                    continue;
                QTextBlockFormat merged = style->blockFormat();
                merged.merge(change.blockFormat);
                style->setBlockFormat(merged);
                if (!item->htmlString().isEmpty())
                    changeWholeText(item, scene, [&change](QTextCursor &cursor) {
                        cursor.mergeBlockFormat(change.blockFormat);
                    });
            }
            endMacro();
        }
    }

    // 3. horizontal alignment.
    if (change.horizontalAlignmentFlag && !change.horizontalAlignments.isEmpty()) {
        const Qt::Alignment alignment = Qt::Alignment(*change.horizontalAlignments.cbegin());
        QTextBlockFormat aligned;
        aligned.setAlignment(alignment);
        beginMacro(translated("DefaultTextItemStyle", "alignment changed"));
        if (mEditor) {
            if (DefaultTextItemStyle *style = editedBox() ? editedBox()->textItemStyle() : nullptr)
                style->setAlignment(alignment);
            if (mEditor) {
                QTextCursor cursor = mEditor->textCursor();
                cursor.mergeBlockFormat(aligned);
                mEditor->setTextCursor(cursor);
            }
        } else {
            for (TextItem *item : editedItems()) {
                DefaultTextItemStyle *style = item->textItemStyle();
                if (!style)
                    continue;
                style->setAlignment(alignment);
                if (!item->htmlString().isEmpty())
                    changeWholeText(item, scene,
                                    [&aligned](QTextCursor &cursor) { cursor.mergeBlockFormat(aligned); });
            }
        }
        endMacro();
    }

    // 4. vertical alignment, also while editing.
    if (change.verticalAlignmentFlag && !change.verticalAlignments.isEmpty()) {
        const Qt::Alignment alignment = Qt::Alignment(*change.verticalAlignments.cbegin());
        beginMacro(translated("DefaultTextItemStyle", "vAlignment changed"));
        for (TextItem *item : editedItems()) {
            if (DefaultTextItemStyle *style = item->textItemStyle())
                style->setVAlignment(alignment);
        }
        endMacro();
    }

    // 5. spine background colour (its own step).
    if (change.backgroundColorFlag && mSpineBackgroundStyle)
        mSpineBackgroundStyle->setColor(change.backgroundColor);

    // 6. half turn of the spine text.
    if (change.rotateRequest && mSpineTextItem) {
        if (auto *cover = qobject_cast<CoverSheet *>(mSpineTextItem->sheet()))
            cover->setSpineTextRotatedBy180(!cover->spineTextRotatedBy180());
    }

    // 7.-9. margins and background picture of the boxes.
    const auto forEveryStyle = [&](const char *text, auto write) {
        beginMacro(translated("DefaultTextItemStyle", text));
        for (TextItem *item : editedItems()) {
            if (DefaultTextItemStyle *style = item->textItemStyle())
                write(style);
        }
        endMacro();
    };
    if (change.horizontalMarginFlag)
        forEveryStyle(
            QT_TRANSLATE_NOOP("DefaultTextItemStyle", "Horizontal Margin changed"),
            [&change](DefaultTextItemStyle *style) { style->setHorizontalMargin(change.horizontalMargin); });
    if (change.verticalMarginFlag)
        forEveryStyle(
            QT_TRANSLATE_NOOP("DefaultTextItemStyle", "Vertical Margin changed"),
            [&change](DefaultTextItemStyle *style) { style->setVerticalMargin(change.verticalMargin); });
    if (change.backgroundImageFlag)
        forEveryStyle(QT_TRANSLATE_NOOP("DefaultTextItemStyle", "Background Image changed"),
                      [&change](DefaultTextItemStyle *style) {
                          style->setBackgroundImageId(change.backgroundImageId);
                      });

    // 10. saved text style.
    if (change.savedStyleFlag) {
        beginMacro(tr("Text style changed"));
        for (TextItem *item : editedItems())
            item->setSavedTextStyleIndex(change.savedStyleIndex);
        endMacro();
    }

    // 11. always.
    mApplying = false;
    updateSavedTextStyle();
    DocumentManager::instance()->copyItemAppearance();
}
