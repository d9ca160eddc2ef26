// The theme-pack panel.
#include "gui/ThemePackPropertyWidget.h"

#include "core/SingleBackgroundThread.h"
#include "core/Version.h"
#include "gui/ComboBox.h"
#include "gui/DocumentManager.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/ThumbnailLabel.h"
#include "model/ThemePack.h"
#include "util/ThemePackManager.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>

#include <limits>
#include <memory>

namespace {

const char *const kDropHintPicture = ":/images/drop_thumbnail.png";
constexpr double kThumbnailSide = 100.0;

// Whether the picture file decodes at the thumbnail's size within the image reader's allocation
// limit, as the image manager will decode it for the preview. A reader that can decode at a smaller
// size (JPEG) allocates only that; the others allocate the whole picture first, so a picture
// declaring a gigantic size is refused here before anything is stored.
bool decodesAsThumbnail(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty()) {
        const int side = int(kThumbnailSide);
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    return !reader.read().isNull();
}

} // namespace

ThemePackPropertyWidget::ThemePackPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Themepack"), this);
    setContainer(mSection);
    mLayout = new QHBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addWidget(mSection);

    mCategoryBox = new ComboBox(this);
    // The table is fixed for the run of the program: filled once.
    if (const ThemePackManager *manager = ThemePackManager::instance()) {
        for (const ThemePackCategory &category : manager->categories(nullptr))
            mCategoryBox->addItem(category.name, category.key);
    }

    QLineEdit **edits[] = {&mTitleENEdit, &mTitleDEEdit,    &mTitleFREdit,    &mTitleITEdit,
                           &mVersionEdit, &mMinVersionEdit, &mVersionIosEdit, &mMinVersionIosEdit};
    for (QLineEdit **edit : edits) {
        *edit = new QLineEdit(this);
        // The edit's default limit (32767) would cut a longer stored title, and the next keystroke
        // would store the cut text.
        (*edit)->setMaxLength(std::numeric_limits<int>::max());
    }

    mThumbnailLabel = new ThumbnailLabel(this);

    mSection->addLabeledWidget(tr("Category:"), mCategoryBox);
    mSection->addLabeledWidget(tr("Title (EN):"), mTitleENEdit);
    mSection->addLabeledWidget(tr("Title (DE):"), mTitleDEEdit);
    mSection->addLabeledWidget(tr("Title (FR):"), mTitleFREdit);
    mSection->addLabeledWidget(tr("Title (IT):"), mTitleITEdit);
    mSection->addLabeledWidget(tr("Version:"), mVersionEdit);
    mSection->addLabeledWidget(tr("Min App Version:"), mMinVersionEdit);
    mSection->addLabeledWidget(tr("Version Ios:"), mVersionIosEdit);
    mSection->addLabeledWidget(tr("Min App Version Ios:"), mMinVersionIosEdit);
    mSection->addLabeledWidget(tr("Thumbnail:"), mThumbnailLabel);
}

ThemePackPropertyWidget::~ThemePackPropertyWidget() = default;

ThemePack *ThemePackPropertyWidget::themePack() const
{
    return mThemePack.data();
}

QList<QLineEdit *> ThemePackPropertyWidget::edits() const
{
    return {mTitleENEdit, mTitleDEEdit,    mTitleFREdit,    mTitleITEdit,
            mVersionEdit, mMinVersionEdit, mVersionIosEdit, mMinVersionIosEdit};
}

void ThemePackPropertyWidget::connectSignals()
{
    // The pack reports nothing to a project's root: the base's connection is left out.
    for (QLineEdit *edit : {mTitleENEdit, mTitleDEEdit, mTitleFREdit, mTitleITEdit})
        connect(edit, &QLineEdit::textEdited, this, &ThemePackPropertyWidget::onTitleEditingFinished,
                Qt::UniqueConnection);
    for (QLineEdit *edit : {mVersionEdit, mMinVersionEdit, mVersionIosEdit, mMinVersionIosEdit})
        connect(edit, &QLineEdit::editingFinished, this, &ThemePackPropertyWidget::onVersionEditingFinished,
                Qt::UniqueConnection);
    connect(mCategoryBox, &QComboBox::currentIndexChanged, this,
            &ThemePackPropertyWidget::onCurrentIndexChanged, Qt::UniqueConnection);
    connect(mThumbnailLabel, &ThumbnailLabel::onPixmapUrlDropped, this,
            &ThemePackPropertyWidget::onPixmapUrlDropped, Qt::UniqueConnection);
}

void ThemePackPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    runGuarded([this] {
        mThemePack = DocumentManager::hasInstance() ? DocumentManager::instance()->themePack() : nullptr;
        if (ThemePack *pack = mThemePack.data())
            fillFromThemePack(pack);
    });
}

void ThemePackPropertyWidget::fillFromThemePack(ThemePack *pack)
{
    mCategoryBox->setCurrentIndex(mCategoryBox->findData(pack->category()));
    showThumbnail(pack->previewPixmap(kThumbnailSide));
    const QString texts[] = {pack->titleEN(),
                             pack->titleDE(),
                             pack->titleFR(),
                             pack->titleIT(),
                             pack->version().toString(),
                             pack->minVersion().toString(),
                             pack->versionIos().toString(),
                             pack->minVersionIos().toString()};
    const QList<QLineEdit *> all = edits();
    for (int i = 0; i < all.size(); ++i) {
        all.at(i)->clear();
        all.at(i)->setText(texts[i]);
    }
}

void ThemePackPropertyWidget::showThumbnail(const QPixmap &pixmap)
{
    mThumbnailLabel->setPixmap(pixmap.isNull() ? loadPixmap(QString::fromLatin1(kDropHintPicture)) : pixmap);
}

void ThemePackPropertyWidget::onTitleEditingFinished()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    ThemePack *pack = mThemePack.data();
    if (!edit || !pack)
        return;
    runGuarded([&] {
        const QString text = edit->text();
        if (edit == mTitleENEdit)
            pack->setTitleEN(text);
        else if (edit == mTitleDEEdit)
            pack->setTitleDE(text);
        else if (edit == mTitleFREdit)
            pack->setTitleFR(text);
        else if (edit == mTitleITEdit)
            pack->setTitleIT(text);
        else
            return;
        pack->setModified(true);
    });
}

void ThemePackPropertyWidget::onVersionEditingFinished()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    ThemePack *pack = mThemePack.data();
    if (!edit || !pack)
        return;
    runGuarded([&] {
        Version stored;
        void (ThemePack::*setter)(const Version &) = nullptr;
        if (edit == mVersionEdit) {
            stored = pack->version();
            setter = &ThemePack::setVersion;
        } else if (edit == mMinVersionEdit) {
            stored = pack->minVersion();
            setter = &ThemePack::setMinVersion;
        } else if (edit == mVersionIosEdit) {
            stored = pack->versionIos();
            setter = &ThemePack::setVersionIos;
        } else if (edit == mMinVersionIosEdit) {
            stored = pack->minVersionIos();
            setter = &ThemePack::setMinVersionIos;
        } else {
            return;
        }
        const QString text = edit->text();
        if (!isValidVersion(text)) {
            edit->setText(stored.toString());
            return;
        }
        (pack->*setter)(Version(text));
        pack->setModified(true);
    });
}

void ThemePackPropertyWidget::onCurrentIndexChanged()
{
    ThemePack *pack = mThemePack.data();
    const int index = mCategoryBox->currentIndex();
    if (!pack || index < 0)
        return;
    runGuarded([&] {
        pack->setCategory(mCategoryBox->itemData(index).toString());
        pack->setModified(true);
    });
}

void ThemePackPropertyWidget::onPixmapUrlDropped(QUrl pixmapUrl)
{
    ThemePack *pack = mThemePack.data();
    if (!pack || !ThumbnailLabel::isAcceptableUrl(pixmapUrl))
        return;
    // Decoding, storing and the first rendition of a large picture take far longer than a step of
    // the GUI thread may: the check runs on a thread of its own, the registration in the pack's
    // background jobs, and only the preview is read here once the picture is stored.
    const QString path = pixmapUrl.toLocalFile();
    auto decodable = std::make_shared<bool>(false);
    QPointer<ThemePack> target(pack);
    SingleBackgroundThread::runInBackground(
        QThread::NormalPriority, [path, decodable] { *decodable = decodesAsThumbnail(path); },
        [this, target, pixmapUrl, decodable] {
            ThemePack *current = mThemePack.data();
            if (!current || current != target.data())
                return;
            if (!*decodable) {
                qInfo().noquote()
                    << "ThemePackPropertyWidget::onPixmapUrlDropped - the picture can not be decoded:"
                    << pixmapUrl.fileName();
                return;
            }
            mThumbnailIdBeforeDrop = current->thumbnailImageId();
            current->setThumbnail(pixmapUrl, this, SLOT(onThumbnailRegistered(ImageRegisterPayload)));
        },
        nullptr, this);
}

void ThemePackPropertyWidget::onThumbnailRegistered(ImageRegisterPayload payload)
{
    ThemePack *pack = mThemePack.data();
    if (!pack || payload.refId != pack->documentId() || !payload.isValid())
        return;
    // The picture is stored in the pack's working file: the pack must be saved to keep it.
    if (pack->thumbnailImageId() != mThumbnailIdBeforeDrop)
        pack->setModified(true);
    showThumbnail(pack->previewPixmap(kThumbnailSide));
}
