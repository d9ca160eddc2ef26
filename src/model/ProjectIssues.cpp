/*
 * Runs the order check inside the constructor: it makes one blank issue slot per code in display
 * order, lets check() fill them and then drops the slots that stayed blank. check() first gathers
 * the items of the sheets and counts the photos, then judges item by item, and last applies the
 * rules that concern whole sheets or the whole project. Findings go through addIssue(), which
 * finds the slot by code and groups items by sheet with lookup tables that are valid only until
 * the blank slots are removed. An empty title marks a slot as not raised, so the order in which
 * findings arrive has no effect on the order of the issues.
 */
#include "model/ProjectIssues.h"

#include "model/AttributeValue.h"
#include "model/AttributeValueKey.h"
#include "model/BackgroundImageItem.h"
#include "model/Calendar.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <utility>

namespace {

// Run for its side effect at program start: the type is then known to Qt under the name
// "IssueItem", which queued signals need to carry it.
[[maybe_unused]] const int kIssueItemMetaType = qRegisterMetaType<IssueItem>("IssueItem");

// The display order of the issues; it mixes errors and warnings.
constexpr int kDisplayOrder[] = {ProjectIssues::NoCalendarium,       ProjectIssues::PreviousYearCalendarium,
                                 ProjectIssues::NoContent,           ProjectIssues::InvalidPageCount,
                                 ProjectIssues::EmbossingEmpty,      ProjectIssues::EmbossingOutstanding,
                                 ProjectIssues::ImageBoxOutstanding, ProjectIssues::EmbossingOverlap,
                                 ProjectIssues::EmptySpineText,      ProjectIssues::TextOverflow,
                                 ProjectIssues::EmptyTextBox,        ProjectIssues::LowResolution,
                                 ProjectIssues::LoadingError,        ProjectIssues::EmptyImageBox,
                                 ProjectIssues::ImageUsedTwice,      ProjectIssues::EmptySheet};

// Compared with className() for an exact match, where qobject_cast would accept derived classes
// too.
const QString kImageItemClass = QStringLiteral("ImageItem");
const QString kTextItemClass = QStringLiteral("TextItem");
const QString kBackgroundImageItemClass = QStringLiteral("BackgroundImageItem");
const QString kCalendarStyleNone = QStringLiteral("CalendarStyleNone");

// Product kinds whose sheets are listed by their caption alone.
bool listsCaptionsOnly(Product::ProductType kind)
{
    using Kind = Product::ProductType;
    switch (kind) {
    case Kind::Calendar:
    case Kind::Canvas:
    case Kind::CardFolded:
    case Kind::Poster:
    case Kind::RealPhotoCalendar:
    case Kind::MonthlyPlannerCalendar:
    case Kind::DeskCalendar:
    case Kind::FamilyPlannerCalendar:
    case Kind::AdventCalendar:
    case Kind::StyleCalendar:
        return true;
    default:
        return false;
    }
}

// A box in the content layer makes the sheet non-empty even when the box itself has no photo or
// text. A background counts only when it has content.
bool isEmptySheet(const Sheet *sheet)
{
    const Layer *content = sheet->contentLayer();
    if (content && !content->items().isEmpty())
        return false;
    for (const DataTypes::BackgroundPosition position :
         {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
        // Positions the sheet does not have are passed over before their background is asked for.
        if (!sheet->hasPagePosition(position))
            continue;
        const BackgroundImageItem *background = sheet->backgroundImageItem(position);
        if (background && background->hasContent())
            return false;
    }
    return true;
}

} // namespace

// The slots are made before check() because addIssue() ignores a code without a slot. The first
// code in the order, NoCalendarium, gets position 0, the last, EmptySheet, position 15.
ProjectIssues::ProjectIssues(Project *project) : mProject(project)
{
    if (!mProject)
        return;
    for (const int code : kDisplayOrder) {
        mIssueIndex.insert(code, int(mIssues.size()));
        mIssues.append(IssueInfo(code));
        mEntryIndex.append(QHash<const Sheet *, int>());
    }
    check();
    // Removing keeps the order of the remaining issues but moves them: if EmptySheet alone was
    // raised, it goes from position 15 to 0. The positions in the lookup tables no longer fit
    // after this, so they are emptied.
    mIssues.erase(std::remove_if(mIssues.begin(), mIssues.end(),
                                 [](const IssueInfo &issue) { return issue.title.isEmpty(); }),
                  mIssues.end());
    mIssueIndex.clear();
    mEntryIndex.clear();
    mPageLabels.clear();
}

// Blank slots are gone once the constructor is through, so an error code in the list means that
// the error was raised.
bool ProjectIssues::hasErrors() const
{
    return std::any_of(mIssues.cbegin(), mIssues.cend(),
                       [](const IssueInfo &issue) { return issue.isError(); });
}

// A code listed in the display order needs a text here. With the empty default its slot would
// still look blank after it was raised, and the constructor would drop it.
QString ProjectIssues::title(int code)
{
    switch (code) {
    case InvalidPageCount:
        return QObject::tr("Invalid page count");
    case TextOverflow:
        return QObject::tr("Has text over flow");
    case EmbossingOutstanding:
        return QObject::tr("Embossed text may not be placed in the cropping or on the spine.");
    case EmbossingEmpty:
        return QObject::tr("Embossed text may not be empty.");
    case EmbossingOverlap:
        return QObject::tr("Embossed text may not be placed over another Embossed text.");
    case LoadingError:
        return QObject::tr("Has loading Error");
    case EmptySpineText:
        return QObject::tr("Empty spine box recognized.");
    case EmptyTextBox:
        return QObject::tr("The project contains empty text boxes.");
    case LowResolution:
        return QObject::tr("Has low resolution");
    case EmptyImageBox:
        return QObject::tr("Has empty image box");
    case NoContent:
        return QObject::tr("Your project doesn't contain any content (neither image nor text boxes).");
    case NoCalendarium:
        return QObject::tr("Your Calendar doesn't have a calendarium!");
    case PreviousYearCalendarium:
        return QObject::tr("Your project contains a calendarium from a previous year!");
    case ImageUsedTwice:
        return QObject::tr("Image is used more than once!");
    case EmptySheet:
        return QObject::tr("Sheet is Empty");
    case ImageBoxOutstanding:
        return QObject::tr("Imagebox should not be placed in the cropping.");
    default:
        return {};
    }
}

// Records one finding. The first one for a code sets the title and, for the project-wide codes, a
// description line; later ones add to the sheet entries. Callers pass an item, whose sheet is then
// looked up, or a sheet alone, or neither when the finding concerns the whole project.
void ProjectIssues::addIssue(int code, Item *item, Sheet *sheet)
{
    const auto found = mIssueIndex.constFind(code);
    if (found == mIssueIndex.cend())
        return;
    const int position = found.value();
    IssueInfo &issue = mIssues[position];
    if (issue.title.isEmpty()) {
        issue.title = title(code);
        const Product *product = mProject->product();
        const Calendar *calendar = mProject->calendar();
        // These four codes are raised with neither item nor sheet, so the description line made
        // here remains their single entry.
        switch (code) {
        case InvalidPageCount:
            issue.items.append(IssueItem(
                QObject::tr(
                    "Your product has an invalid pagecount. This is caused by production limitations. "
                    "Please change your pagecount. Valid pagecounts are divideable by %1")
                    .arg(product ? product->pageCountStep() : 0),
                true));
            break;
        case PreviousYearCalendarium:
            issue.items.append(IssueItem(QObject::tr("The calendarium of your project starts in %1. Please "
                                                     "choose the wanted start year in the sidebar.")
                                             .arg(calendar ? calendar->startYear() : 0),
                                         true));
            break;
        case NoContent:
        case NoCalendarium:
            issue.items.append(IssueItem(issue.title, false));
            break;
        default:
            break;
        }
    }
    if (!sheet) {
        // An item that is on no sheet (detached) raises the issue without an entry.
        sheet = item ? item->sheet() : nullptr;
        if (!sheet)
            return;
    }
    QHash<const Sheet *, int> &entries = mEntryIndex[position];
    const auto entry = entries.constFind(sheet);
    // The second finding on a sheet joins the existing entry: two empty image boxes on one sheet
    // give one line with two items. Without an item there is nothing to add to it.
    if (entry != entries.cend()) {
        if (item)
            issue.items[entry.value()].items.append(item);
        return;
    }
    // A sheet's caption is counted out over the project's sheets: made once per sheet.
    auto label = mPageLabels.constFind(sheet);
    // The caption can be shared between issues because pageListText() does not use the issue it is
    // given.
    if (label == mPageLabels.cend())
        label = mPageLabels.insert(sheet, pageListText(issue, sheet));
    IssueItem added(label.value(), false);
    added.sheet = sheet;
    if (item)
        added.items.append(item);
    // The size before the append is the index the new entry is about to get, so this line has to
    // come before the append.
    entries.insert(sheet, int(issue.items.size()));
    issue.items.append(added);
}

// A double page captioned "4-5" becomes "-   Pages 4-5", or "-   4-5" for a product kind that
// lists captions only. Without a product the page words are used; other sheet types keep the bare
// caption.
QString ProjectIssues::pageListText(const IssueInfo &, const Sheet *sheet) const
{
    QString label = sheet->displayName();
    const Product *product = mProject->product();
    if (!product || !listsCaptionsOnly(product->productType())) {
        if (sheet->type() == Sheet::DoublePage)
            label = QObject::tr("Pages %1").arg(label);
        else if (sheet->type() == Sheet::FirstPage || sheet->type() == Sheet::LastPage)
            label = QObject::tr("Page %1").arg(label);
    }
    return QStringLiteral("-   %1").arg(label);
}

// Expects a project, which the constructor has made sure of. The photo count must be complete
// before the items are judged, since a box early in the walk may share its photo with one on the
// last sheet.
void ProjectIssues::check()
{
    const Product *product = mProject->product();
    const QList<Sheet *> sheets = mProject->sheets();

    // One walk: every object of every sheet, each before its children (layers and groups too).
    QList<QList<Item *>> sheetItems;
    sheetItems.reserve(sheets.size());
    // How many plain image boxes show each photo, for the duplicate-photo rule: counted once here
    // instead of asking the project for the boxes of each photo.
    QHash<QString, int> plainBoxesPerHash;
    for (const Sheet *sheet : sheets) {
        // A null sheet gets an empty list and so adds no items.
        sheetItems.append(sheet ? sheet->itemsOfClass(QString()) : QList<Item *>());
        for (Item *item : std::as_const(sheetItems.constLast())) {
            auto *image = qobject_cast<ImageItem *>(item);
            // Backgrounds are left out by the class name, and boxes without a photo by the empty
            // hash, which would otherwise make them look like copies of one another.
            if (image && image->className() == kImageItemClass && !image->imageHash().isEmpty())
                ++plainBoxesPerHash[image->imageHash()];
        }
    }

    bool noContent = true;
    QList<EmbossingTextItem *> overlapCandidates;
    for (const QList<Item *> &items : std::as_const(sheetItems)) {
        for (Item *item : items) {
            auto *image = qobject_cast<ImageItem *>(item);
            auto *text = image ? nullptr : qobject_cast<TextItem *>(item);
            if (!image && !text)
                continue;
            const bool hasContent = item->hasContent();
            if (noContent && hasContent) {
                // Content under one of these three class names is enough to clear the NoContent
                // warning; filled items with other class names leave it standing.
                const QString name = item->className();
                if (name == kTextItemClass || name == kImageItemClass || name == kBackgroundImageItemClass)
                    noContent = false;
            }
            if (image) {
                // One finding at most comes from this chain: an empty box is not also tested for
                // loading or resolution. An empty background is no empty image box and goes on to
                // the state test.
                if (!hasContent && !qobject_cast<BackgroundImageItem *>(image))
                    addIssue(EmptyImageBox, image, nullptr);
                else if (image->imageState() != 0)
                    addIssue(LoadingError, image, nullptr);
                else if (image->isResolutionTooLow())
                    addIssue(LowResolution, image, nullptr);
                // Outside the chain above, so a box can be reported here as well as for being
                // empty or of low resolution.
                if (image->isOutstanding())
                    addIssue(ImageBoxOutstanding, image, nullptr);
                // With a photo in three plain boxes, the count is 3 and each of the boxes is
                // listed. A background with that photo is listed too, though it did not add to the
                // count.
                if (hasContent && plainBoxesPerHash.value(image->imageHash()) >= 2)
                    addIssue(ImageUsedTwice, image, nullptr);
                continue;
            }
            // For this type number, overflow is the one text rule applied; emptiness is not
            // reported.
            if (text->typeNumber() == 4) {
                if (text->hasTextOverFlow())
                    addIssue(TextOverflow, text, nullptr);
                continue;
            }
            // Handled before the general text rules, so an empty embossing is the error
            // EmbossingEmpty and not the warning EmptyTextBox. Only a text that passes the three
            // tests goes on to the overlap search.
            if (auto *embossing = qobject_cast<EmbossingTextItem *>(text)) {
                if (!hasContent)
                    addIssue(EmbossingEmpty, text, nullptr);
                else if (text->isOutstanding())
                    addIssue(EmbossingOutstanding, text, nullptr);
                else if (text->hasTextOverFlow())
                    addIssue(TextOverflow, text, nullptr);
                else
                    overlapCandidates.append(embossing);
                continue;
            }
            if (hasContent) {
                if (text->hasTextOverFlow())
                    addIssue(TextOverflow, text, nullptr);
            } else if (qobject_cast<SpineTextItem *>(text)) {
                // A spine text on a material cover sheet may stay empty.
                if (!qobject_cast<MaterialCoverSheet *>(text->sheet()))
                    addIssue(EmptySpineText, text, nullptr);
            } else {
                addIssue(EmptyTextBox, text, nullptr);
            }
        }
    }

    // Here the sheet is passed without an item, so the entry has a caption and an empty item list.
    for (Sheet *sheet : sheets) {
        if (sheet && isEmptySheet(sheet))
            addIssue(EmptySheet, nullptr, sheet);
    }

    if (product && !product->hasFixedSheetCount() && !product->isAllowedPageCount(Project::pageCount(sheets)))
        addIssue(InvalidPageCount, nullptr, nullptr);

    if (noContent)
        addIssue(NoContent, nullptr, nullptr);

    // One item stands for the whole overlap issue, even when several pairs overlap.
    if (!overlapCandidates.isEmpty()) {
        if (EmbossingTextItem *topmost = findOverlappingEmbossingText(overlapCandidates))
            addIssue(EmbossingOverlap, topmost, nullptr);
    }

    if (product && product->isCalendar()) {
        const QString style = mProject->attribute(ProductAttribute::calendarStyle)
                                  .value(AttributeValueKeys::className)
                                  .toString();
        // A missing calendarium comes first: its start year is then not checked.
        if (style == kCalendarStyleNone) {
            addIssue(NoCalendarium, nullptr, nullptr);
        } else if (const Calendar *calendar = mProject->calendar()) {
            if (calendar->hasUnsupportedStartYear())
                addIssue(PreviousYearCalendarium, nullptr, nullptr);
        }
    }
}

// Takes the list by value because it reorders it. Returns the upper text of the first overlapping
// pair, or null when no pair overlaps.
EmbossingTextItem *ProjectIssues::findOverlappingEmbossingText(QList<EmbossingTextItem *> candidates)
{
    // Topmost first: the highest position among the parent's children (-1 without parent item).
    // Each position is looked up once.
    QList<std::pair<double, EmbossingTextItem *>> ordered;
    ordered.reserve(candidates.size());
    for (EmbossingTextItem *candidate : std::as_const(candidates))
        ordered.append({candidate->zValue(), candidate});
    // The stable sort keeps texts of equal height in the order of the walk, so the same project
    // gives the same result.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (qsizetype i = 0; i < ordered.size(); ++i)
        candidates[i] = ordered.at(i).second;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        // Starting at i + 1 tests each pair once, with the upper text as the one asked. With
        // heights 5, 3 and 1, where only the lower two overlap, the text at 3 is returned.
        for (qsizetype j = i + 1; j < candidates.size(); ++j) {
            if (candidates.at(i)->textOverlaps(candidates.at(j)))
                return candidates.at(i);
        }
    }
    return nullptr;
}
