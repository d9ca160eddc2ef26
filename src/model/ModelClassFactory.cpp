// One row per persisted model class: the class registers under its meta-object class name, which
// is the element name it writes, so that the name read back creates the same class. A class that
// is added here is switched on in the factory test's table as well.
#include "model/ModelClassFactory.h"

#include "cart/CartItem.h"
#include "cart/CartOrder.h"
#include "core/DbFile.h"
#include "core/Storable.h"
#include "model/AcrylSheet.h"
#include "model/ArrowPath.h"
#include "model/BackgroundColorItemStyle.h"
#include "model/BackgroundImageItem.h"
#include "model/BookEndLeafSheet.h"
#include "model/BorderImageItemStyle.h"
#include "model/Calendar.h"
#include "model/CalendarCoverSheet.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"
#include "model/CalendarItem.h"
#include "model/CalendarPageSheet.h"
#include "model/CalendarStyleBottomBig.h"
#include "model/CalendarStyleBottomShort.h"
#include "model/CalendarStyleDesk.h"
#include "model/CalendarStyleFamilyPlanner.h"
#include "model/CalendarStyleLeftList.h"
#include "model/CalendarStyleMonthlyPlanner.h"
#include "model/CalendarStyleNone.h"
#include "model/CalendarStyleRightList.h"
#include "model/CanvasSheet.h"
#include "model/CoverSheet.h"
#include "model/DefaultImageItemStyle.h"
#include "model/DefaultItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/DoublePageSheet.h"
#include "model/EllipsePath.h"
#include "model/ImageEffects/BlueskyEffect.h"
#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/CharcoilEffect.h"
#include "model/ImageEffects/EdgeEffect.h"
#include "model/ImageEffects/EnhanceEffect.h"
#include "model/ImageEffects/EqualizeEffect.h"
#include "model/ImageEffects/GammaCorrectionEffect.h"
#include "model/ImageEffects/GammaCorrectionRGBEffect.h"
#include "model/ImageEffects/GaussianBlurEffect.h"
#include "model/ImageEffects/GothamEffect.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/KelvinEffect.h"
#include "model/ImageEffects/LomoEffect.h"
#include "model/ImageEffects/NashvilleEffect.h"
#include "model/ImageEffects/NegateEffect.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/ImageEffects/SharpenEffect.h"
#include "model/ImageEffects/SunshineEffect.h"
#include "model/ImageEffects/TiltShiftEffect.h"
#include "model/ImageEffects/ToasterEffect.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/Pagination.h"
#include "model/PosterSheet.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/RectPath.h"
#include "model/ReferenceLine.h"
#include "model/RoundedRectPath.h"
#include "model/ShapePath.h"
#include "model/Sheet.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineBackgroundImageItem.h"
#include "model/StickerItem.h"
#include "model/SpineTextItem.h"
#include "model/SpineTextItemStyle.h"
#include "model/SvgShapePath.h"
#include "model/TextItem.h"
#include "model/WiredDoublePageSheet.h"

#include <mutex>

// Fills the tables through which a name or a file type in stored data becomes an object. Most rows
// register a class with Storable under its own class name, one gives a creation function, one an
// additional name, and the project goes to Document as the creator for its file type. It has to
// run before stored data is read, since reading relies on these entries. A forgotten row still
// compiles and shows up when such an element is read, so a new persisted class needs its include
// and its row together.
void ModelClassFactory::registerClasses()
{
    // Being static, the flag is shared by all calls of the function.
    static std::once_flag once;
    // A caller that arrives while another thread is registering waits until that has finished, so
    // every normal return finds the tables complete.
    std::call_once(once, [] {
        // Sheets
        Storable::registerClass<Sheet>();
        // A row covers exactly the class it names; registering Sheet does not register the classes
        // derived from it.
        Storable::registerClass<CoverSheet>();
        // The name comes from the meta-object, so a class needs its own Q_OBJECT. Without it,
        // MaterialCoverSheet would report the name of its base class, CoverSheet, and the two rows
        // would share one name.
        Storable::registerClass<MaterialCoverSheet>();
        Storable::registerClass<BookEndLeafSheet>();
        Storable::registerClass<DoublePageSheet>();
        Storable::registerClass<WiredDoublePageSheet>();
        Storable::registerClass<CalendarCoverSheet>();
        Storable::registerClass<CalendarPageSheet>();
        Storable::registerClass<CanvasSheet>();
        Storable::registerClass<PosterSheet>();
        Storable::registerClass<AcrylSheet>();
        // Layers and items
        Storable::registerClass<Layer>();
        Storable::registerClass<ImageItem>();
        Storable::registerClass<TextItem>();
        // LineItem is constructed without arguments, so a line created by name starts with no pen
        // and counts of 0 and receives its stored values from initFromNode.
        Storable::registerClass<LineItem>();
        Storable::registerClass<ItemGroup>();
        Storable::registerClass<BackgroundImageItem>();
        Storable::registerClass<SpineBackgroundImageItem>();
        Storable::registerClass<StickerItem>();
        Storable::registerClass<SpineTextItem>();
        // MaterialCoverSheet also looks up its embossings with this class name as a text, so
        // renaming the class means changing those calls too.
        Storable::registerClass<EmbossingTextItem>();
        Storable::registerClass<CalendarItem>();
        // Item styles
        Storable::registerClass<BackgroundColorItemStyle>();
        Storable::registerClass<DefaultItemStyle>();
        Storable::registerClass<SpineTextItemStyle>();
        Storable::registerClass<DefaultTextItemStyle>();
        // Registered twice: here under its own name and at the end under an older one. An element
        // read under the older name becomes this class and is written back as
        // DefaultImageItemStyle.
        Storable::registerClass<DefaultImageItemStyle>();
        Storable::registerClass<BorderImageItemStyle>();
        Storable::registerClass<ProjectDesignStyle>();
        Storable::registerClass<SpineBackgroundColorStyle>();
        // Calendar and calendar styles
        Storable::registerClass<Calendar>();
        // Each calendar style is a class with its own element name, so a new style needs a row
        // here as well.
        Storable::registerClass<CalendarStyleNone>();
        Storable::registerClass<CalendarStyleBottomShort>();
        Storable::registerClass<CalendarStyleMonthlyPlanner>();
        Storable::registerClass<CalendarStyleBottomBig>();
        Storable::registerClass<CalendarStyleRightList>();
        Storable::registerClass<CalendarStyleLeftList>();
        Storable::registerClass<CalendarStyleFamilyPlanner>();
        Storable::registerClass<CalendarStyleDesk>();
        // Holiday sets
        Storable::registerClass<CalendarHoliday>();
        Storable::registerClass<CalendarHolidaySet>();
        // Documents
        Document::registerDocumentCreator(DbFile::ProjectDocument,
                                          [](DbFile *file) { return new Project(file); });
        // The cart file's classes. A cart made by name reads no cart file.
        Storable::registerClass<CartItem>();
        // The name is spelled out here instead of being taken from the meta-object, so it does not
        // follow a renaming of the class. A function is registered because the cart order comes
        // from createWithoutCartFile and not from a plain constructor call. The explicit return
        // type makes the lambda yield a Storable pointer, whatever pointer type that function
        // returns.
        Storable::registerConstructor(QStringLiteral("CartOrder"),
                                      []() -> Storable * { return CartOrder::createWithoutCartFile(); });
        // Project settings
        Storable::registerClass<Pagination>();
        Storable::registerClass<ReferenceLine>();
        // Outline shapes
        Storable::registerClass<ShapePath>();
        Storable::registerClass<ArrowPath>();
        Storable::registerClass<RoundedRectPath>();
        Storable::registerClass<EllipsePath>();
        Storable::registerClass<RectPath>();
        Storable::registerClass<SvgShapePath>();
        // Image effects
        Storable::registerClass<BlurEffect>();
        Storable::registerClass<SharpenEffect>();
        Storable::registerClass<EnhanceEffect>();
        Storable::registerClass<EdgeEffect>();
        Storable::registerClass<EqualizeEffect>();
        // The spelling of the class name is the stored element name. If a class is renamed, its
        // former name has to be registered as well, as in the last row, or existing files lose the
        // link to it.
        Storable::registerClass<CharcoilEffect>();
        Storable::registerClass<GaussianBlurEffect>();
        Storable::registerClass<GammaCorrectionRGBEffect>();
        Storable::registerClass<GammaCorrectionEffect>();
        Storable::registerClass<NegateEffect>();
        Storable::registerClass<SepiaEffect>();
        Storable::registerClass<ToasterEffect>();
        Storable::registerClass<GothamEffect>();
        Storable::registerClass<NashvilleEffect>();
        Storable::registerClass<LomoEffect>();
        Storable::registerClass<KelvinEffect>();
        Storable::registerClass<TiltShiftEffect>();
        Storable::registerClass<GreyscaleEffect>();
        Storable::registerClass<ImageCorrectionEffect>();
        Storable::registerClass<BlueskyEffect>();
        Storable::registerClass<SunshineEffect>();
        // A new effect joins this group under its class name; the row after it is for names that
        // are read but no longer written.
        Storable::registerClass<RedEyeRemovalEffect>();

        // Older element names, registered with the class that reads them now.
        Storable::registerClass<DefaultImageItemStyle>(QStringLiteral("PolaroidImageItemStyle"));
    });
}
