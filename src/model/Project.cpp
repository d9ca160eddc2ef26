// Project document: its sheets, product, counters and the parts the pages read.
#include "model/Project.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "model/Calendar.h"
#include "model/ImageItem.h"
#include "model/Pagination.h"
#include "model/Product.h"
#include "model/ProjectDesignStyle.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "util/ProjectAttributeUndoCommand.h"

#include <QFileInfo>

#include <algorithm>

Project::Project() : Document(DbFile::ProjectDocument)
{
    createFileObjects();
}

Project::Project(DbFile *file) : Document(file) {}

Project::~Project()
{
    releaseFileObjects();
    for (const QList<ReferenceLine *> &lines : std::as_const(mReferenceLines))
        qDeleteAll(lines);
}

void Project::initFromNode(const QDomElement &, SaveMode) {}

void Project::saveToNode(QDomElement &, SaveMode) {}

QList<ImageItem *> Project::imageItemsWithIds(const QStringList &) const
{
    return {};
}

QString Project::documentTitle() const
{
    const DbFile *file = dbFile();
    if (!file)
        return QString();
    return QFileInfo(file->isReadOnly() ? file->openedPath() : file->fileName()).baseName();
}

void Project::connectToRoot()
{
    if (!undoStack())
        createUndoStack();
    for (Sheet *sheet : std::as_const(mSheets))
        sheet->connectToRoot();
}

int Project::productType() const
{
    return mProduct ? int(mProduct->productType()) : 0;
}

bool Project::isEditingLocked() const
{
    return productType() == 31 && !themePackDesignerMode();
}

void Project::insertSheet(int index, Sheet *sheet)
{
    if (!sheet || mSheets.contains(sheet))
        return;
    const int at = std::clamp(index, 0, int(mSheets.size()));
    mSheets.insert(at, sheet);
    sheet->setProject(this);
    if (undoStack())
        sheet->connectToRoot();
    connect(sheet, &QObject::destroyed, this, [this, sheet] { mSheets.removeAll(sheet); });
    emit didModifySheetList({at}, nullptr);
}

void Project::addSheet(Sheet *sheet)
{
    insertSheet(int(mSheets.size()), sheet);
}

int Project::pageCount(const QList<Sheet *> &sheets)
{
    int count = 0;
    for (const Sheet *sheet : sheets)
        count += sheet ? sheet->pageCount() : 0;
    return count;
}

void Project::setAttribute(ProductAttributeKey key, const AttributeValue &value)
{
    const AttributeValue old = mAttributes.value(key);
    if (mAttributes.contains(key) && old.attributeKey() == value.attributeKey() && old.id() == value.id())
        return;
    if (isUndoSuspended()) {
        mAttributes.insert(key, value);
        handlePropertyChange(this, PropertyKey::attribute, QVariant::fromValue(old),
                             QVariant::fromValue(value));
        return;
    }
    pushUndoCommand(new ProjectAttributeUndoCommand(this, key, old, value));
}

void Project::setCalendar(Calendar *calendar)
{
    if (calendar == mCalendar)
        return;
    delete mCalendar;
    mCalendar = calendar;
    if (!calendar)
        return;
    calendar->setProject(this);
    connect(calendar, &QObject::destroyed, this, [this, calendar] {
        if (mCalendar == calendar)
            mCalendar = nullptr;
    });
}

void Project::setPagination(Pagination *pagination)
{
    if (pagination == mPagination)
        return;
    delete mPagination;
    mPagination = pagination;
    if (pagination)
        setObserverParent(pagination, this);
}

void Project::setDesignStyle(ProjectDesignStyle *style)
{
    if (style == mDesignStyle)
        return;
    delete mDesignStyle;
    mDesignStyle = style;
    if (style)
        setObserverParent(style, this);
}

ThemePack *Project::themePackOf(const QObject *observer)
{
    const auto *project = qobject_cast<const Project *>(rootObserver(observer));
    return project ? qobject_cast<ThemePack *>(project->mThemePack.data()) : nullptr;
}

void Project::setThemePack(ThemePack *themePack)
{
    mThemePack = themePack;
}

void Project::setOptimizeImageInPdfForHash(const QString &hash, bool optimize)
{
    for (Sheet *sheet : std::as_const(mSheets)) {
        const QList<Item *> items = sheet->itemsOfClass(QString());
        for (Item *item : items) {
            auto *image = qobject_cast<ImageItem *>(item);
            if (image && image->imageHash() == hash && image->optimizeImageInPdf() != optimize)
                image->setOptimizeImageInPdf(optimize);
        }
    }
}

MagneticGridDefinition Project::magnetDefinitionFor(const Sheet *sheet) const
{
    const int type = sheet ? sheet->type() : Sheet::DoublePage;
    const bool cover = type == Sheet::Cover || type == Sheet::BackCover || type == Sheet::SingleCover;
    const MagneticGridDefinition &own = cover ? mCoverMagnetDefinition : mMagnetDefinition;
    if (!own.isEmpty())
        return own;
    if (!mProduct)
        return MagneticGridDefinition();
    return cover ? mProduct->coverMagneticGrid() : mProduct->pageMagneticGrid();
}

void Project::setMagnetDefinition(const MagneticGridDefinition &definition, bool cover)
{
    (cover ? mCoverMagnetDefinition : mMagnetDefinition) = definition;
    const QList<Sheet *> sheets = mSheets;
    for (Sheet *sheet : sheets)
        sheet->invalidateMagneticGrid();
}

void Project::addReferenceLine(int sheetType, ReferenceLine *line)
{
    if (!line)
        return;
    mReferenceLines[sheetType].append(line);
    handlePropertyChange(this, PropertyKey::referenceLines,
                         QVariant::fromValue(static_cast<ReferenceLine *>(nullptr)),
                         QVariant::fromValue(line));
}

QList<ReferenceLine *> Project::referenceLines(int sheetType) const
{
    if (!UserDefault::instance()->rulerActive())
        return {};
    QList<int> kinds;
    if (productType() == int(Product::ProductType::CardFolded))
        kinds = {Sheet::FirstAndLast, Sheet::DoublePage};
    else if (sheetType == Sheet::FirstPage || sheetType == Sheet::DoublePage || sheetType == Sheet::LastPage)
        kinds = {Sheet::DoublePage, Sheet::FirstPage, Sheet::LastPage};
    else
        kinds = {sheetType};
    QList<ReferenceLine *> lines;
    for (int kind : std::as_const(kinds))
        lines.append(mReferenceLines.value(kind));
    return lines;
}
