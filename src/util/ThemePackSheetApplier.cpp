// Theme-pack sheet applier: the roles of template sheets, the applier with its layout descriptors,
// the orientation score and the choice of layouts. Copying templates, filling sheets and the
// format copy are in the ThemePackSheetApplier*.cpp files beside it.
#include "util/ThemePackSheetApplier.h"

#include "core/Storable.h"
#include "model/BookEndLeafSheet.h"
#include "model/CalendarPageSheet.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ImagePlacementList.h"
#include "model/Item.h"
#include "model/ItemCollectors.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"

#include <QDebug>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace {

// The function-local static is built on first use, so it does not depend on the initialisation
// order of other translation units. `create` reads it and `setFactoryForTesting` writes it through
// the same reference, so the setting is process-wide and outlasts any single applier.
ThemePackSheetApplier::Factory &testFactory()
{
    static ThemePackSheetApplier::Factory factory;
    return factory;
}

bool isOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Layouts and sheet contents are both collected by these two names. `LayoutCombination` can
// subtract one count from the other only because both sides count the same classes.
const QString imageItemClass = QStringLiteral("ImageItem");
const QString textItemClass = QStringLiteral("TextItem");

// The one of three things that stands for the orientation.
template <typename T> T &byOrientation(FrameOrientation orientation, T &portrait, T &landscape, T &square)
{
    // Returns a reference to the caller's own variable, so the result can be incremented or
    // appended to directly. Portrait leaves the switch and meets the final return, which also
    // gives a value outside the enumeration a defined result.
    switch (orientation) {
    case FrameOrientation::Landscape:
        return landscape;
    case FrameOrientation::Square:
        return square;
    case FrameOrientation::Portrait:
        break;
    }
    return portrait;
}

int imageFrameCount(const Sheet *sheet)
{
    return int(collectImageItems(sheet, imageItemClass).size());
}

// The sheet's index among the project's sheets; -1 when it is not there.
int sheetIndexIn(const Project *project, const Sheet *sheet)
{
    // The cast only satisfies the element type of the list. The pointer is compared, and the sheet
    // is not changed.
    return project ? int(project->sheets().indexOf(const_cast<Sheet *>(sheet))) : -1;
}

} // namespace

// ---- orientations

double frameWidthRatio(const QSizeF &size)
{
    // `isEmpty` holds when either side is zero or less, so the division has a positive height and
    // the sort key is a finite, usable number.
    return size.isEmpty() ? 1.0 : size.width() / size.height();
}

FrameOrientation frameOrientation(const QSizeF &size)
{
    // An empty size is not replaced by 1 here as it is in `frameWidthRatio`: 0 x 0 gives no number
    // and so portrait, while 100 x 0 gives infinity and so landscape.
    return bandOrientation(size.width() / size.height());
}

FrameOrientation bandOrientation(double aspectRatio)
{
    // Both bounds belong to the square band: 1200 x 1000 is 1.2 and square, 1500 x 1000 is 1.5 and
    // landscape, 700 x 1000 is 0.7 and portrait.
    if (aspectRatio >= 0.8 && aspectRatio <= 1.2)
        return FrameOrientation::Square;
    return aspectRatio > 1.0 ? FrameOrientation::Landscape : FrameOrientation::Portrait;
}

FrameOrientation photoOrientation(double aspectRatio)
{
    // Much narrower than the band for frames. A photo of ratio 1.1 counts as landscape while a
    // frame of the same ratio counts as square, so `computeScore` pairs the two as neighbours at
    // 0.8 and not as equals at 1.0.
    if (qFuzzyCompare(aspectRatio, 1.0))
        return FrameOrientation::Square;
    return aspectRatio > 1.0 ? FrameOrientation::Landscape : FrameOrientation::Portrait;
}

// ---- layout descriptors and sheet contents

LayoutDescriptor::LayoutDescriptor(Sheet *sheet, bool cover) : sheet(sheet), cover(cover)
{
    analyse();
}

LayoutDescriptor::LayoutDescriptor(Sheet *sheet, Sheet *secondSheet, bool cover)
    : paired(true), sheet(sheet), secondSheet(secondSheet), cover(cover)
{
    analyse();
}

void LayoutDescriptor::analyse()
{
    // Zeroed first, so that a second call counts afresh instead of adding to the earlier result.
    portraitFrames = landscapeFrames = squareFrames = textFrames = 0;
    for (const Sheet *part : {sheet, secondSheet}) {
        // The second sheet is null in a single layout, and the loop then counts the first one
        // alone.
        if (!part)
            continue;
        textFrames += int(collectTextItems(part, textItemClass).size());
        const QList<ImageItem *> frames = collectImageItems(part, imageItemClass);
        for (const ImageItem *frame : frames)
            ++byOrientation(frameOrientation(frame->size()), portraitFrames, landscapeFrames, squareFrames);
    }
}

SheetContent::SheetContent(Sheet *sheet) : sheet(sheet)
{
    texts = collectTextItems(sheet, textItemClass);
    QList<ImageItem *> frames = collectImageItems(sheet, imageItemClass);
    // Sorted once before the split. Appending in this order leaves each of the three lists widest
    // first: ratios 0.5, 1.5 and 2.0 become landscape 2.0, 1.5 and portrait 0.5.
    sortDescendingStable(frames, [](const ImageItem *frame) { return frameWidthRatio(frame->size()); });
    for (ImageItem *frame : std::as_const(frames)) {
        byOrientation(frameOrientation(frame->size()), portraitImages, landscapeImages, squareImages)
            .append(frame);
        // Such a frame is only logged. It stays in its list and counts in `imageFrameCount`.
        if (!frame->imageManager())
            qDebug().noquote() << Q_FUNC_INFO << "oh oh";
    }
}

// ---- scoring

int matchOrientations(int &a, int &b)
{
    // With a = 3 and b = 1 it returns 1 and leaves 2 and 0. The reduced counters are what lets
    // `computeScore` chain the calls without using a photo or a frame twice.
    const int n = std::min(a, b);
    a -= n;
    b -= n;
    return n;
}

void LayoutCandidate::countPhoto(double aspectRatio)
{
    ++byOrientation(photoOrientation(aspectRatio), portraitPhotos, landscapePhotos, squarePhotos);
}

// Example: two landscape photos and one portrait photo against one landscape, one portrait and one
// square frame. Two find their own orientation, the second landscape photo takes the square frame,
// and the score is (2 + 0.8) / 3, about 0.93.
void LayoutCandidate::computeScore()
{
    const int photos = portraitPhotos + landscapePhotos + squarePhotos;
    const int frames = descriptor ? descriptor->imageFrameCount() : 0;
    // Without photos there is nothing to compare, so the random value decides which of the layouts
    // that passed the caller's filters comes first.
    if (frames > 0 && photos == 0) {
        score = (std::rand() % 100) / 100.0;
        return;
    }
    // Matching uses the counters up, so it works on copies. The descriptor is shared with the
    // applier's cache and must keep its counts.
    int l = landscapePhotos;
    int p = portraitPhotos;
    int s = squarePhotos;
    int lf = descriptor ? descriptor->landscapeFrames : 0;
    int pf = descriptor ? descriptor->portraitFrames : 0;
    int sf = descriptor ? descriptor->squareFrames : 0;
    // Greedy, in this order: each step works on what the earlier ones left.
    int same = matchOrientations(l, lf);
    same += matchOrientations(p, pf);
    same += matchOrientations(s, sf);
    // Square is the neighbour of both other orientations. Landscape photos get the leftover square
    // frames before portrait photos do, so the order of these calls affects what remains for the
    // last step.
    int near = matchOrientations(l, sf);
    near += matchOrientations(p, sf);
    near += matchOrientations(s, lf);
    near += matchOrientations(s, pf);
    // Photos still left after this step add nothing but remain in the divisor: three landscape
    // photos and one landscape frame score 1 / 3.
    int opposite = matchOrientations(l, pf);
    opposite += matchOrientations(p, lf);
    // Neither photos nor frames: 0 / 0, not a number.
    score = (same + 0.8 * near + 0.6 * opposite) / double(photos);
}

void LayoutCombination::evaluate()
{
    // A missing content or layout counts as empty. Content with 3 images and 1 text against a
    // layout with 4 image frames and 1 text frame gives -1 and 0, which is roomy but not exact.
    imageDifference =
        (content ? content->imageFrameCount() : 0) - (descriptor ? descriptor->imageFrameCount() : 0);
    textDifference = (content ? int(content->texts.size()) : 0) - (descriptor ? descriptor->textFrames : 0);
    // A layout with an image frame more and a text frame fewer would drop a text.
    exact = imageDifference == 0 && textDifference == 0;
    roomy = imageDifference <= 0 && textDifference <= 0;
}

// ---- the applier

ThemePackSheetApplier::ThemePackSheetApplier(Project *templateProject, Project *project)
    : mTemplateProject(templateProject), mProject(project)
{
    init();
}

ThemePackSheetApplier::~ThemePackSheetApplier()
{
    // The cache lists hold some of the same pointers, so descriptors are deleted through this list
    // alone. Pointers returned by the ranking and choosing methods end here too.
    qDeleteAll(mOwnedDescriptors);
}

ThemePackSheetApplier *ThemePackSheetApplier::create(Project *templateProject, Project *project)
{
    if (const Factory &factory = testFactory())
        return factory(templateProject, project);
    return new ThemePackSheetApplier(templateProject, project);
}

void ThemePackSheetApplier::setFactoryForTesting(Factory factory)
{
    testFactory() = std::move(factory);
}

void ThemePackSheetApplier::init()
{
    // Without a template project the roles stay empty and the maximum stays 0, so
    // `layoutDescriptors` returns empty lists and the choosing methods return null.
    if (!mTemplateProject)
        return;
    mTypedSheets = typedSheetsOfProject(mTemplateProject);
    // Only left-page and whole-sheet templates are measured; frames on covers and on templates
    // that serve only as right pages do not raise the maximum.
    for (int elementType : {int(ThemePack::LeftPageElement), int(ThemePack::SheetElement)}) {
        const QList<Sheet *> sheets = mTypedSheets.value(elementType);
        for (const Sheet *sheet : sheets) {
            // The halving below is integer division: a whole-sheet template with 5 frames counts
            // 2, and one with a single frame counts 0 and is ignored.
            int n = imageFrameCount(sheet);
            // A whole-sheet layout counts for two pages.
            if (elementType == ThemePack::SheetElement)
                n /= 2;
            if (n > 0 && n > mMaxImagesPerPage)
                mMaxImagesPerPage = n;
        }
    }
}

LayoutDescriptor *ThemePackSheetApplier::ownDescriptor(LayoutDescriptor *descriptor)
{
    mOwnedDescriptors.append(descriptor);
    return descriptor;
}

Project *ThemePackSheetApplier::projectOf(const Sheet *sheet) const
{
    Project *owner = sheet ? sheet->project() : nullptr;
    return owner ? owner : mProject;
}

const Product *ThemePackSheetApplier::product() const
{
    return mProject ? mProject->product() : nullptr;
}

int ThemePackSheetApplier::productType() const
{
    const Product *owner = product();
    // None of the lists of kinds in the layout rules contains 0, so without a product the general
    // rules apply.
    return owner ? int(owner->productType()) : 0;
}

// ---- roles of template sheets

TypedSheets ThemePackSheetApplier::createTypedSheets(const QList<Sheet *> &sheets, const Product *product)
{
    const int p = product ? int(product->productType()) : 0;
    // Roles appear in the map only when a sheet is added to them, which is why readers use
    // `value`: it yields an empty list for an absent role.
    TypedSheets typed;
    for (Sheet *sheet : sheets) {
        if (!sheet)
            continue;
        const int t = sheet->type();
        // The first matching branch wins: sheet type for covers, then class, then product kind. A
        // cover therefore keeps its cover role even in the kinds whose other sheets are all
        // whole-sheet templates.
        if (isOneOf(t, {Sheet::Cover, Sheet::CalenderCover, Sheet::FirstAndLast})) {
            typed[ThemePack::CoverElement].append(sheet);
        } else if (t == Sheet::BackCover) {
            typed[ThemePack::BackCoverElement].append(sheet);
        } else if (t == Sheet::SingleCover) {
            // One single cover can fill either half. With two qualifying covers A and B,
            // `layoutDescriptors` later builds the pairs AA, AB, BA and BB.
            typed[ThemePack::LeftCoverElement].append(sheet);
            typed[ThemePack::RightCoverElement].append(sheet);
        } else if (qobject_cast<BookEndLeafSheet *>(sheet) || (isOneOf(p, {4, 6}) && t == Sheet::LastPage)) {
            // End leaves of another type play no role.
            if (t == Sheet::LastPage) {
                typed[ThemePack::LeftPageElement].append(sheet);
                typed[ThemePack::RightPageElement].append(sheet);
            }
        } else if (qobject_cast<CalendarPageSheet *>(sheet) || qobject_cast<DoublePageSheet *>(sheet) ||
                   isOneOf(p, {8, 11, 12, 13, 14, 15, 17, 22, 23, 24, 25, 31})) {
            typed[ThemePack::SheetElement].append(sheet);
        } else {
            qDebug().noquote() << Q_FUNC_INFO
                               << "don't know how to use sheet for autofill or ThemePack switching"
                               << sheet->debugDescription();
        }
    }
    return typed;
}

TypedSheets ThemePackSheetApplier::typedSheetsOfProject(const Project *project)
{
    if (!project)
        return {};
    return createTypedSheets(project->sheets(), project->product());
}

bool ThemePackSheetApplier::hasTypedSheets(int elementType, const Project *project)
{
    // Sorts all sheets of the project again on each call; nothing is cached here.
    return !typedSheetsOfProject(project).value(elementType).isEmpty();
}

Sheet *ThemePackSheetApplier::createTypedSheet(int elementType, const Product *product)
{
    const int p = product ? int(product->productType()) : 0;
    const bool pageHalf =
        elementType == ThemePack::LeftPageElement || elementType == ThemePack::RightPageElement;
    Sheet *made = nullptr;
    if (product && isOneOf(p, {4, 6}) && pageHalf) {
        // The sheet must become a last page, because for these two kinds that type is what makes
        // `createTypedSheets` put it among the left and right pages.
        made = product->createPageSheet(0);
        if (made)
            made->setType(Sheet::LastPage);
    } else if (product && isOneOf(p, {27, 28}) && pageHalf) {
        // Sized like a page sheet of the product, which is made only to be measured.
        const std::unique_ptr<Sheet> page(product->createPageSheet(0));
        if (page) {
            // Initialised as a last page because an end leaf of another type gets no role in
            // `createTypedSheets`.
            auto *leaf = new BookEndLeafSheet;
            leaf->initialize(Sheet::LastPage, page->size(), page->cropBox());
            made = leaf;
        }
    } else if (product &&
               (elementType == ThemePack::LeftCoverElement || elementType == ThemePack::RightCoverElement)) {
        made = product->createSingleCoverSheet();
    }
    // When a special branch applied but its product call returned null, control goes on to the
    // general way below.
    if (made)
        return made;

    if (product) {
        // The general way has the product make its smallest full set of sheets, sorts them like
        // template sheets and takes the first with the wanted role.
        QList<Sheet *> created = product->createSheets(product->pageCountMin());
        const QList<Sheet *> role = createTypedSheets(created, product).value(elementType);
        if (!role.isEmpty()) {
            made = role.first();
            // Taken out before the rest is deleted; otherwise the returned sheet would be
            // destroyed with them.
            created.removeAll(made);
        }
        qDeleteAll(created);
    }
    if (!made)
        qDebug().noquote() << Q_FUNC_INFO << "can not create typed sheet";
    return made;
}

// ---- layout descriptors

QList<LayoutDescriptor *> ThemePackSheetApplier::layoutDescriptors(int sheetType)
{
    // The test is for the key and not for a non-empty list, so a type without layouts is worked
    // out only once as well.
    const auto cached = mDescriptorCache.constFind(sheetType);
    if (cached != mDescriptorCache.constEnd())
        return *cached;

    // `operator[]` inserts the empty list at once. The early returns below therefore leave a
    // cached empty result, and later appends through the reference fill the cache itself.
    QList<LayoutDescriptor *> &list = mDescriptorCache[sheetType];
    const int p = productType();
    const int t = sheetType;
    if (isOneOf(p, {8, 11, 12, 22}) || (isOneOf(p, {3, 10, 19}) && t == Sheet::Cover))
        return list;

    int elementType = 0;
    bool cover = false;
    int firstPairType = 0;
    int secondPairType = 0;
    if (isOneOf(t, {Sheet::Cover, Sheet::CalenderCover, Sheet::FirstAndLast})) {
        elementType = ThemePack::CoverElement;
        cover = true;
        firstPairType = ThemePack::LeftCoverElement;
        secondPairType = ThemePack::RightCoverElement;
    } else if (t == Sheet::BackCover) {
        elementType = ThemePack::BackCoverElement;
        cover = true;
    } else if (isOneOf(p, {15, 17, 23, 24, 25, 31})) {
        elementType = ThemePack::SheetElement;
    } else if (t == Sheet::FirstPage) {
        elementType = ThemePack::RightPageElement;
    } else if (t == Sheet::LastPage) {
        elementType = ThemePack::LeftPageElement;
    } else if (t == Sheet::CalenderPage) {
        elementType = ThemePack::SheetElement;
    } else if (t == Sheet::DoublePage) {
        elementType = ThemePack::SheetElement;
        firstPairType = ThemePack::LeftPageElement;
        secondPairType = ThemePack::RightPageElement;
    } else {
        return list;
    }

    // Photo cards and advent calendars take templates without image frames too.
    const bool everySheetQualifies = isOneOf(p, {17, 31});
    // Remembers the answer per sheet. Without it the items of each right sheet would be collected
    // again for every left sheet.
    QHash<const Sheet *, bool> qualified;
    const auto qualifies = [&](const Sheet *sheet) {
        auto known = qualified.constFind(sheet);
        if (known == qualified.constEnd())
            known = qualified.insert(sheet, everySheetQualifies || imageFrameCount(sheet) > 0);
        return *known;
    };
    // The order built here matters: `chooseForContent` takes the first fit, the position mode of
    // `chooseLayout` uses the index, and equal scores keep this order. Two left and three right
    // sheets give indexes 0 to 5, with the left sheet changing slowest.
    if (firstPairType != 0) {
        const QList<Sheet *> lefts = mTypedSheets.value(firstPairType);
        const QList<Sheet *> rights = mTypedSheets.value(secondPairType);
        for (Sheet *left : lefts) {
            if (!qualifies(left))
                continue;
            for (Sheet *right : rights) {
                if (qualifies(right))
                    list.append(ownDescriptor(new LayoutDescriptor(left, right, cover)));
            }
        }
    }
    const QList<Sheet *> singles = mTypedSheets.value(elementType);
    for (Sheet *single : singles) {
        if (qualifies(single))
            list.append(ownDescriptor(new LayoutDescriptor(single, cover)));
    }
    return list;
}

// ---- ranking and choice

QList<LayoutCandidate *> ThemePackSheetApplier::rankLayouts(const ImagePlacementList &placements,
                                                            int elementType)
{
    QList<LayoutCandidate *> candidates;
    const QList<Sheet *> templates = mTypedSheets.value(elementType);
    for (Sheet *templateSheet : templates) {
        // Handed to the applier before the counts are compared, so a template skipped below leaves
        // no unowned descriptor; it is kept until the applier is destroyed.
        const LayoutDescriptor *descriptor = ownDescriptor(new LayoutDescriptor(templateSheet, false));
        const int frames = descriptor->imageFrameCount();
        if (descriptor->textFrames != placements.textCount() || frames != placements.imageCount())
            continue;
        auto *candidate = new LayoutCandidate(descriptor);
        int counted = 0;
        for (const ImagePlacement &placement : placements) {
            if (counted >= frames)
                break;
            if (placement.kind() == ImagePlacement::TextKind)
                continue;
            candidate->countPhoto(placement.aspectRatio());
            ++counted;
        }
        candidate->computeScore();
        candidates.append(candidate);
    }
    // Equal scores keep the order of the template project. With no image placements the layouts
    // that pass have no image frames, each score is no number, and the order stays unchanged.
    sortDescendingStable(candidates, [](const LayoutCandidate *candidate) { return candidate->score; });
    return candidates;
}

QList<Sheet *> ThemePackSheetApplier::layoutsForSheet(const ImagePlacementList &placements, int elementType)
{
    const QList<LayoutCandidate *> candidates = rankLayouts(placements, elementType);
    QList<Sheet *> sheets;
    for (const LayoutCandidate *candidate : candidates)
        sheets.append(candidate->descriptor->sheet);
    qDeleteAll(candidates);
    return sheets;
}

LayoutDescriptor *ThemePackSheetApplier::chooseLayoutForSide(const ImagePlacementList &placements,
                                                             int elementType)
{
    const QList<LayoutCandidate *> candidates = rankLayouts(placements, elementType);
    // The cast removes only the candidate's read-only view; the descriptor was created non-const
    // by this applier. Deleting the candidates afterwards leaves it alive.
    auto *chosen =
        candidates.isEmpty() ? nullptr : const_cast<LayoutDescriptor *>(candidates.first()->descriptor);
    qDeleteAll(candidates);
    return chosen;
}

LayoutDescriptor *ThemePackSheetApplier::chooseForContent(const SheetContent *content)
{
    if (!content || !content->sheet)
        return nullptr;
    const QList<LayoutDescriptor *> descriptors = layoutDescriptors(content->sheet->type());
    LayoutDescriptor *firstRoomy = nullptr;
    for (LayoutDescriptor *descriptor : descriptors) {
        // An exact fit ends the search even after a roomy one was seen: for 2 images and 1 text, a
        // layout with 3 and 1 loses to a later one with 2 and 1.
        LayoutCombination combination(descriptor, content);
        combination.evaluate();
        if (combination.exact)
            return descriptor;
        // Keeps the earliest roomy layout, not the tightest: with 2 images to hold, 6 frames
        // listed before 3 frames win.
        if (combination.roomy && !firstRoomy)
            firstRoomy = descriptor;
    }
    if (firstRoomy)
        return firstRoomy;
    return descriptors.isEmpty() ? nullptr : descriptors.first();
}

LayoutDescriptor *ThemePackSheetApplier::chooseLayout(Sheet *sheet, const ImagePlacementList &queue,
                                                      const FillOptions &options)
{
    if (!sheet)
        return nullptr;
    const QList<LayoutDescriptor *> descriptors = layoutDescriptors(sheet->type());
    const qsizetype n = descriptors.size();
    // The code below relies on this exit: it calls `first()` and takes a remainder by n.
    if (n == 0)
        return nullptr;
    const int p = productType();

    // Position mode: the layout follows the sheet's index (never for calendars).
    if (!isOneOf(p, {5, 26, 29, 30, 32}) && options.cycleBySheetIndex && !descriptors.first()->cover) {
        // Looking at the first descriptor's cover flag was enough, because `layoutDescriptors`
        // gives one flag to its whole list. The index is -1 for a sheet outside the project.
        const int i = sheetIndexIn(mProject, sheet);
        // With 4 layouts the sheet at index 6 gets layout 2.
        qsizetype k = i % n;
        if (p == 9)
            k = 0;
        // For this kind the sheet at index 1 takes the fourth layout. With fewer than four the
        // range check below turns that into the first.
        if (p == 17 && i == 1)
            k = 3;
        if (i < 0 || k < 0 || k >= n)
            k = 0;
        return descriptors.at(k);
    }

    // Score mode. The numbers stay floating point: a wanted count or a per-page share that is no
    // number or infinite rejects or passes layouts, it is never turned into an integer.
    const bool textLayoutsAllowed = options.allowTextLayouts || isOneOf(p, {15, 17, 23, 24, 25});
    QList<LayoutCandidate *> candidates;
    for (const LayoutDescriptor *descriptor : descriptors) {
        const int f = descriptor->imageFrameCount();
        // Covers and a sole layout skip all the filters, so a type with just one layout gets it
        // whatever its text or frame counts.
        if (!descriptor->cover && n != 1) {
            if (descriptor->textFrames > 0 && !textLayoutsAllowed)
                continue;
            // On sheets other than double pages a wanted count above 4 is not compared exactly;
            // the layout must then meet the minimum below.
            if (options.wantedFrameCount != -1.0 &&
                (sheet->type() == Sheet::DoublePage || options.wantedFrameCount <= 4)) {
                if (double(f) != options.wantedFrameCount)
                    continue;
            } else {
                const double m = options.useRemainingPhotos
                                     ? double(queue.size())
                                     : std::min(options.photosPerPage, double(mMaxImagesPerPage));
                // With photosPerPage 3, a template maximum of 2 and a sheet of 2 pages, the need
                // is 2 * 2 = 4: a layout with 4 frames passes, one with 3 does not.
                const double need = m * sheet->pageCount();
                // Written as a negated condition so that a need that is no number rejects the
                // layout; a plain `f < need` would let it through.
                if (!(f > 0 && double(f) >= need))
                    continue;
            }
        }
        auto *candidate = new LayoutCandidate(descriptor);
        // Only as many placements as the layout has frames are scored, so a small layout is not
        // marked down for a long queue. With an empty queue, layouts with image frames get random
        // scores.
        for (qsizetype i = 0; i < f && i < queue.size(); ++i)
            candidate->countPhoto(queue.at(i).aspectRatio());
        candidate->computeScore();
        candidates.append(candidate);
    }
    // Reached when the filters rejected every layout. Unlike `chooseForContent`, there is no
    // fallback to the first one.
    if (candidates.isEmpty())
        return nullptr;
    sortDescendingStable(candidates, [](const LayoutCandidate *candidate) { return candidate->score; });
    auto *chosen = const_cast<LayoutDescriptor *>(candidates.first()->descriptor);
    qDeleteAll(candidates);
    return chosen;
}

// ---- the project's side

void ThemePackSheetApplier::restrictToStyle(const QString &styleId)
{
    // Call this before layouts are requested: lists already in the descriptor cache are not
    // rebuilt, and the maximum of images per page keeps the value from construction. A role
    // without a matching sheet stays in the map with an empty list.
    for (auto it = mTypedSheets.begin(); it != mTypedSheets.end(); ++it) {
        QList<Sheet *> kept;
        // The sheets are used without a null test because `createTypedSheets` lets no null into a
        // role.
        for (Sheet *sheet : std::as_const(it.value())) {
            if (sheet->themePackElementId() == styleId)
                kept.append(sheet);
        }
        it.value() = kept;
    }
}
