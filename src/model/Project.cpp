// Project document: its sheets, product, counters and the parts the pages read.
#include "model/Project.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "model/Calendar.h"
#include "model/ImageItem.h"
#include "model/Pagination.h"
#include "model/Product.h"
#include "model/ProjectDesignStyle.h"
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
