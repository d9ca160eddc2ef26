// The text style panel of the Details side bar: font family, size and colour, bold, italic,
// underline and strike-out, line height ("Line break:"), horizontal and vertical alignment, inner
// margins, background picture and saved text styles of text boxes; below them the box style panel
// in its text-box mode. For the spine text of a cover it keeps the font, style and alignment rows
// and adds the spine's background colour and the half turn of the spine text.
//
// Reading: from the whole text of the edited boxes, or, while a box is being edited, from the
// characters and paragraphs under its text cursor (every cursor move refreshes the panel once the
// panel has seen the box enter editing). Writing: every control change becomes a change set
// (`TextFormatState`) that `applyFormatState` writes into the model, to the text at the cursor
// while editing, else to the whole text and the style of every edited box, one undo step per kind
// of change.
#pragma once

#include "gui/PropertyWidget.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <memory>

class AlignmentToolButton;
class ColorPicker;
class ComboGrid;
class DefaultItemStyleWidget;
class DefaultTextItemStyle;
class DoubleSpinBox;
class FontFamilyComboBox;
class FontSizeComboBox;
class GraphicsScene;
class LineHeightComboBox;
class QAbstractButton;
class QButtonGroup;
class SavedTextStyleChanger;
class SideBarContainerWidget;
class SpineBackgroundColorStyle;
class SpineTextItem;
class TextItem;
class TextItemGraphics;

// One record in two roles: the summary of the edited texts, where a flag says that the texts
// differ in that value, and the change set of one control change, where a flag says that the
// value is to be applied.
struct TextFormatState
{
    bool familyFlag = false;
    QString family;
    bool sizeFlag = false;
    double size = -1.0;
    bool colorFlag = false;
    QColor color = QColor(Qt::transparent);
    bool boldFlag = false;
    bool bold = false;
    bool italicFlag = false;
    bool italic = false;
    bool underlineFlag = false;
    bool underline = false;
    bool strikeOutFlag = false;
    bool strikeOut = false;
    bool lineHeightFlag = false;
    double lineHeight = 1.0;
    bool horizontalAlignmentFlag = false;
    QSet<int> horizontalAlignments;
    bool verticalAlignmentFlag = false;
    QSet<int> verticalAlignments;
    bool backgroundColorFlag = false;
    QColor backgroundColor = QColor(Qt::transparent);
    QTextCharFormat charFormat;
    bool charFormatFlag = false;
    QTextBlockFormat blockFormat;
    bool blockFormatFlag = false;
    bool horizontalMarginFlag = false;
    double horizontalMargin = 0.0;
    bool verticalMarginFlag = false;
    double verticalMargin = 0.0;
    bool backgroundImageFlag = false;
    QString backgroundImageId;
    bool savedStyleFlag = false;
    int savedStyleIndex = 0;
    bool boldAvailable = true;
    bool italicAvailable = true;
    bool rotateRequest = false;
};

class TextStyleWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit TextStyleWidget(QWidget *parent = nullptr);
    ~TextStyleWidget() override;

    // The box style panel first, then the base.
    void setSelectionState(const EditorSelectionState &state) override;
    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // The summary of the edited texts.
    TextFormatState gatherFormatState() const;
    // The distinct formats under a cursor in the order of first appearance: with a selection
    // those the cursor reports at every position after the selection start up to its end (the
    // format before the position, the block of the position), without one the cursor's own.
    static QList<QTextCharFormat> charFormatsOfCursor(const QTextCursor &cursor);
    static QList<QTextBlockFormat> blockFormatsOfCursor(const QTextCursor &cursor);
    // The same for a selection from `start` to `end` (start < end) in `document`.
    static QList<QTextCharFormat> charFormatsOfRange(QTextDocument *document, int start, int end);
    static QList<QTextBlockFormat> blockFormatsOfRange(const QTextDocument *document, int start, int end);
    // The three steps that fill a summary, in this order.
    void summarizeCharFormats(const QList<QTextCharFormat> &formats, TextFormatState &state) const;
    void summarizeBlockFormats(const QList<QTextBlockFormat> &formats, TextFormatState &state) const;
    void summarizeItemStyles(TextFormatState &state) const;

    // Fills every control from a fresh summary; nothing while the panel updates.
    void updateControls();
    // Only the saved style chooser, from a fresh summary.
    void updateSavedTextStyle();
    // Follows a text box that enters or leaves editing.
    void setEditedTextItem(TextItem *item);
    // Writes a change set into the model; nothing while the panel updates.
    void applyFormatState(const TextFormatState &change);

    bool isTextUpdating() const { return mTextUpdating; }
    // The edited boxes that still exist, in order.
    QList<TextItem *> editedItems() const;
    TextItemGraphics *editor() const;
    SpineTextItem *spineTextItem() const;
    SpineBackgroundColorStyle *spineBackgroundStyle() const;
    // The style copy the saved style chooser holds (the panel's).
    const DefaultTextItemStyle *handedStyle() const { return mHandedStyle.get(); }

    // ---- the controls (tests)
    SideBarContainerWidget *section() const { return mSection; }
    AlignmentToolButton *leftButton() const { return mLeftButton; }
    AlignmentToolButton *rightButton() const { return mRightButton; }
    AlignmentToolButton *centerButton() const { return mCenterButton; }
    AlignmentToolButton *justifyButton() const { return mJustifyButton; }
    AlignmentToolButton *topButton() const { return mTopButton; }
    AlignmentToolButton *bottomButton() const { return mBottomButton; }
    AlignmentToolButton *vCenterButton() const { return mVCenterButton; }
    AlignmentToolButton *rotateButton() const { return mRotateButton; }
    AlignmentToolButton *boldButton() const { return mBoldButton; }
    AlignmentToolButton *italicButton() const { return mItalicButton; }
    AlignmentToolButton *underlineButton() const { return mUnderlineButton; }
    AlignmentToolButton *strikeOutButton() const { return mStrikeOutButton; }
    QButtonGroup *horizontalGroup() const { return mHorizontalGroup; }
    QButtonGroup *verticalGroup() const { return mVerticalGroup; }
    QButtonGroup *styleGroup() const { return mStyleGroup; }
    ColorPicker *textColorButton() const { return mTextColorButton; }
    ColorPicker *backgroundColorButton() const { return mBackgroundColorButton; }
    FontFamilyComboBox *familyBox() const { return mFamilyBox; }
    FontSizeComboBox *sizeBox() const { return mSizeBox; }
    LineHeightComboBox *lineHeightBox() const { return mLineHeightBox; }
    SavedTextStyleChanger *savedStyleChanger() const { return mSavedStyleChanger; }
    DoubleSpinBox *horizontalMarginBox() const { return mHorizontalMarginBox; }
    DoubleSpinBox *verticalMarginBox() const { return mVerticalMarginBox; }
    ComboGrid *backgroundImageGrid() const { return mBackgroundImageGrid; }
    DefaultItemStyleWidget *itemStylePanel() const { return mItemStylePanel; }
    QWidget *savedStyleRow() const { return mSavedStyleRow; }
    QWidget *lineHeightColumn() const { return mLineHeightColumn; }
    QWidget *backgroundColorRow() const { return mBackgroundColorRow; }
    QWidget *marginsRow() const { return mMarginsRow; }
    QWidget *backgroundImageRow() const { return mBackgroundImageRow; }
    QWidget *separatorLine() const { return mSeparatorLine; }

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void onAlignmentButtonsChanged(QAbstractButton *button);
    void onControlValueChanged();
    void onEditCursorPosChanged();

private:
    // Sets the panel's own updating flag for its lifetime when it was clear.
    class TextUpdatingGuard
    {
    public:
        explicit TextUpdatingGuard(TextStyleWidget *panel);
        ~TextUpdatingGuard();
        TextUpdatingGuard(const TextUpdatingGuard &) = delete;
        TextUpdatingGuard &operator=(const TextUpdatingGuard &) = delete;
        bool isOutermost() const { return mOutermost; }

    private:
        QPointer<TextStyleWidget> mPanel;
        bool mOutermost = false;
    };

    // The change set of the control that sent a change.
    TextFormatState changeOfSender(QObject *sender);
    // The saved style chooser from a summary (step 8 of the refresh).
    void showSavedStyle(const TextFormatState &state);
    // Whether the object is an edited box, or the style of one.
    bool isEditedItem(const QObject *object) const;
    bool isStyleOfEditedItem(const QObject *object) const;
    // The scene the panel reads graphics from.
    GraphicsScene *editorScene() const;
    // The scene's text graphics in editing, or null.
    TextItemGraphics *sceneTextEditor() const;
    void setEditor(TextItemGraphics *editor);

    bool mTextUpdating = false;
    // Set while `applyFormatState` writes into the model.
    bool mApplying = false;
    bool mSpineMode = false;
    int mDisplayUnit = 0;
    QList<QPointer<TextItem>> mEditedItems;
    QPointer<TextItemGraphics> mEditor;
    QPointer<GraphicsScene> mScene;
    QPointer<SpineBackgroundColorStyle> mSpineBackgroundStyle;
    QPointer<SpineTextItem> mSpineTextItem;
    std::unique_ptr<DefaultTextItemStyle> mHandedStyle;

    ColorPicker *mBackgroundColorButton = nullptr;
    SideBarContainerWidget *mSection = nullptr;
    AlignmentToolButton *mLeftButton = nullptr;
    AlignmentToolButton *mRightButton = nullptr;
    AlignmentToolButton *mCenterButton = nullptr;
    AlignmentToolButton *mJustifyButton = nullptr;
    AlignmentToolButton *mTopButton = nullptr;
    AlignmentToolButton *mBottomButton = nullptr;
    AlignmentToolButton *mVCenterButton = nullptr;
    AlignmentToolButton *mRotateButton = nullptr;
    QButtonGroup *mVerticalGroup = nullptr;
    QButtonGroup *mHorizontalGroup = nullptr;
    AlignmentToolButton *mBoldButton = nullptr;
    AlignmentToolButton *mItalicButton = nullptr;
    AlignmentToolButton *mUnderlineButton = nullptr;
    AlignmentToolButton *mStrikeOutButton = nullptr;
    QButtonGroup *mStyleGroup = nullptr;
    ColorPicker *mTextColorButton = nullptr;
    FontFamilyComboBox *mFamilyBox = nullptr;
    FontSizeComboBox *mSizeBox = nullptr;
    LineHeightComboBox *mLineHeightBox = nullptr;
    SavedTextStyleChanger *mSavedStyleChanger = nullptr;
    DoubleSpinBox *mHorizontalMarginBox = nullptr;
    DoubleSpinBox *mVerticalMarginBox = nullptr;
    ComboGrid *mBackgroundImageGrid = nullptr;
    DefaultItemStyleWidget *mItemStylePanel = nullptr;
    QWidget *mSavedStyleRow = nullptr;
    QWidget *mLineHeightColumn = nullptr;
    QWidget *mBackgroundColorRow = nullptr;
    QWidget *mMarginsRow = nullptr;
    QWidget *mBackgroundImageRow = nullptr;
    QWidget *mSeparatorLine = nullptr;
};
