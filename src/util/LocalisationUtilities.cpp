/*
 * Gives the program its translated texts and number formats: product and attribute names looked up
 * by catalogue key, the list of languages, the current language, and byte sizes with their units.
 * The catalogue texts are translated once, when `instance` first builds the object, so the
 * translators have to be installed before that call; the other texts are translated at each call.
 * The language code is kept for the whole run in one cache, filled first from the stored setting
 * and, when that is empty, from the system. Transfer progress reuses the byte-size text for its
 * units.
 */
#include "util/LocalisationUtilities.h"

#include "core/UserDefault.h"

#include <QDebug>
#include <QLoggingCategory>

#include <iterator>
#include <mutex>

namespace {

// One row ties a catalogue key to the text that the translation files know it by. Source text and
// disambiguation sit in a nested struct because QT_TRANSLATE_NOOP3 expands to a braced pair of the
// two, which fills `text` as a whole; a QT_TRANSLATE_NOOP row gets the source text alone and
// writes the braces and the null itself. The macros also let lupdate find the texts, which it
// could not do from the `tr` call in the constructor, where they are variables.
struct CatalogueText
{
    // Matched exactly, case included: "giftBox" and "giftbox" are two rows with texts of their
    // own.
    const char *key;
    struct
    {
        // Part of the lookup in the translation files, not just a default: after a change here the
        // old translation is no longer found and `tr` answers with the new source text. It can
        // differ from the key, as "not show" does for "none" and "couvert" for "envelopes".
        const char *source;
        // Null for rows that need no hint. Where it is set, as for "White" and "Black", it takes
        // part in the lookup, so its spelling has to agree with the translation files letter for
        // letter.
        const char *disambiguation;
    } text;
};

// The catalogue keys and the source texts they are translated from. Most source texts are the
// keys themselves; the translation files carry readable texts for them, English included.
const CatalogueText kCatalogueTexts[] = {
    // Products, each followed by its description.
    {"premium", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Photobook Premium"), nullptr}},
    {"premium_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Photobook Premium description"), nullptr}},
    {"professional", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Photobook Professional"), nullptr}},
    {"professional_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "Photobook Professional description"), nullptr}},
    {"realphoto", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Photobook Photo Paper"), nullptr}},
    {"realphoto_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "Photobook Photo Paper description"), nullptr}},
    {"wired", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Economy Books"), nullptr}},
    {"wired_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Economy Books description"), nullptr}},
    {"booklet", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Booklet"), nullptr}},
    {"booklet_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Booklet description"), nullptr}},
    {"calendar", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Calendar"), nullptr}},
    {"calendar_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Calendar description"), nullptr}},
    {"canvas", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Canvas"), nullptr}},
    {"canvas_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Canvas description"), nullptr}},
    {"cardFolded", {QT_TRANSLATE_NOOP("LocalisationUtilities", "cardFolded"), nullptr}},
    {"cardFolded_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "cardFolded_desc"), nullptr}},
    {"poster", {QT_TRANSLATE_NOOP("LocalisationUtilities", "poster"), nullptr}},
    {"poster_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "poster_desc"), nullptr}},
    {"realphotoplus", {QT_TRANSLATE_NOOP("LocalisationUtilities", "realphotoplus"), nullptr}},
    {"realphotoplus_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "realphotoplus_desc"), nullptr}},
    {"acryl", {QT_TRANSLATE_NOOP("LocalisationUtilities", "acryl"), nullptr}},
    {"acryl_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "acryl_desc"), nullptr}},
    {"stool", {QT_TRANSLATE_NOOP("LocalisationUtilities", "stool"), nullptr}},
    {"stool_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "stool_desc"), nullptr}},
    {"flyer", {QT_TRANSLATE_NOOP("LocalisationUtilities", "flyer"), nullptr}},
    {"flyer_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "flyer_desc"), nullptr}},
    {"foldflyer", {QT_TRANSLATE_NOOP("LocalisationUtilities", "foldflyer"), nullptr}},
    {"foldflyer_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "foldflyer_desc"), nullptr}},
    {"cup", {QT_TRANSLATE_NOOP("LocalisationUtilities", "cup"), nullptr}},
    {"cup_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "cup_desc"), nullptr}},
    {"photoCard", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photoCard"), nullptr}},
    {"photoCard_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photoCard_desc"), nullptr}},
    {"flatbook", {QT_TRANSLATE_NOOP("LocalisationUtilities", "flatbook"), nullptr}},
    {"flatbook_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "flatbook_desc"), nullptr}},
    {"flatbookplus", {QT_TRANSLATE_NOOP("LocalisationUtilities", "flatbookplus"), nullptr}},
    {"flatbookplus_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "flatbookplus_desc"), nullptr}},
    {"softcover", {QT_TRANSLATE_NOOP("LocalisationUtilities", "softcover"), nullptr}},
    {"softcover_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "softcover_desc"), nullptr}},
    {"forex", {QT_TRANSLATE_NOOP("LocalisationUtilities", "forex"), nullptr}},
    {"forex_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "forex_desc"), nullptr}},
    {"aludibond", {QT_TRANSLATE_NOOP("LocalisationUtilities", "aludibond"), nullptr}},
    {"aludibond_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "aludibond_desc"), nullptr}},
    {"realphotocalendar", {QT_TRANSLATE_NOOP("LocalisationUtilities", "realphotocalendar"), nullptr}},
    {"realphotocalendar_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "realphotocalendar_desc"), nullptr}},
    {"smartphonecase", {QT_TRANSLATE_NOOP("LocalisationUtilities", "smartphonecase"), nullptr}},
    {"smartphonecase_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "smartphonecase_desc"), nullptr}},
    {"voucher", {QT_TRANSLATE_NOOP("LocalisationUtilities", "voucher"), nullptr}},
    {"voucher_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "voucher_desc"), nullptr}},
    {"photoprints", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photoprints"), nullptr}},
    {"photoprints_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photoprints_desc"), nullptr}},
    {"photoprints-wood", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photoprints_wood"), nullptr}},
    {"photoprints-wood_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photoprints_wood_desc"), nullptr}},
    {"photoprints-brass", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photoprints-brass"), nullptr}},
    {"photoprints-brass_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "photoprints-brass_desc"), nullptr}},
    {"photoprints-walnut", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photoprints-walnut"), nullptr}},
    {"photoprints-walnut_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "photoprints-walnut_desc"), nullptr}},
    {"photostrips", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photostrips"), nullptr}},
    {"photostrips_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photostrips_desc"), nullptr}},
    {"monthlyplannercalendar",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "monthlyplannercalendar"), nullptr}},
    {"monthlyplannercalendar_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "monthlyplannercalendar_desc"), nullptr}},
    {"signature_flat", {QT_TRANSLATE_NOOP("LocalisationUtilities", "signature_flat"), nullptr}},
    {"signature_flat_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "signature_flat_desc"), nullptr}},
    {"cube_flat", {QT_TRANSLATE_NOOP("LocalisationUtilities", "cube_flat"), nullptr}},
    {"cube_flat_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "cube_flat_desc"), nullptr}},
    {"puzzle", {QT_TRANSLATE_NOOP("LocalisationUtilities", "puzzle"), nullptr}},
    {"puzzle_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "puzzle_desc"), nullptr}},
    {"gallery", {QT_TRANSLATE_NOOP("LocalisationUtilities", "gallery"), nullptr}},
    {"gallery_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "gallery_desc"), nullptr}},
    {"deskcalendar", {QT_TRANSLATE_NOOP("LocalisationUtilities", "deskcalendar"), nullptr}},
    {"deskcalendar_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "deskcalendar_desc"), nullptr}},
    {"deskcalendar-walnut", {QT_TRANSLATE_NOOP("LocalisationUtilities", "deskcalendar-walnut"), nullptr}},
    {"deskcalendar-walnut_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "deskcalendar-walnut_desc"), nullptr}},
    {"deskcalendar-refill", {QT_TRANSLATE_NOOP("LocalisationUtilities", "deskcalendar-refill"), nullptr}},
    {"deskcalendar-refill_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "deskcalendar-refill_desc"), nullptr}},
    {"familyplannercalendar", {QT_TRANSLATE_NOOP("LocalisationUtilities", "familyplannercalendar"), nullptr}},
    {"familyplannercalendar_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "familyplannercalendar_desc"), nullptr}},
    {"adventcalendar", {QT_TRANSLATE_NOOP("LocalisationUtilities", "adventcalendar"), nullptr}},
    {"adventcalendar_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "adventcalendar_desc"), nullptr}},
    {"adventcalendar-winterwonderland", {QT_TRANSLATE_NOOP("LocalisationUtilities", "winter"), nullptr}},
    {"adventcalendar-winterwonderland_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "winter_desc"), nullptr}},
    {"adventcalendar-elegant", {QT_TRANSLATE_NOOP("LocalisationUtilities", "adv_elegant"), nullptr}},
    {"adventcalendar-elegant_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "adv_elegant_desc"), nullptr}},
    {"adventcalendar-snowrabbit", {QT_TRANSLATE_NOOP("LocalisationUtilities", "snow"), nullptr}},
    {"adventcalendar-snowrabbit_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "snow_desc"), nullptr}},
    {"stylecalendar", {QT_TRANSLATE_NOOP("LocalisationUtilities", "stylecalendar"), nullptr}},
    {"stylecalendar_desc", {QT_TRANSLATE_NOOP("LocalisationUtilities", "stylecalendar_desc"), nullptr}},
    {"stylecalendar-refill", {QT_TRANSLATE_NOOP("LocalisationUtilities", "stylecalendar-refill"), nullptr}},
    {"stylecalendar-refill_desc",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "stylecalendar-refill_desc"), nullptr}},
    // Categories.
    {"desk", {QT_TRANSLATE_NOOP("LocalisationUtilities", "desk"), nullptr}},
    {"cards", {QT_TRANSLATE_NOOP("LocalisationUtilities", "cards"), nullptr}},
    {"books", {QT_TRANSLATE_NOOP("LocalisationUtilities", "books"), nullptr}},
    {"photos", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photos"), nullptr}},
    {"wallpictures", {QT_TRANSLATE_NOOP("LocalisationUtilities", "wallpictures"), nullptr}},
    {"calendars", {QT_TRANSLATE_NOOP("LocalisationUtilities", "calendars"), nullptr}},
    {"stools", {QT_TRANSLATE_NOOP("LocalisationUtilities", "stools"), nullptr}},
    {"gifts", {QT_TRANSLATE_NOOP("LocalisationUtilities", "gifts"), nullptr}},
    {"Projects", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Projects"), nullptr}},
    // Attributes and attribute values.
    {"endleaf", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Endleaf"), nullptr}},
    {"contentPaper", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Paper"), nullptr}},
    {"coating", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Coating"), nullptr}},
    {"calendarStyle", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Calender style"), nullptr}},
    {"binding", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Binding"), nullptr}},
    {"orientation", {QT_TRANSLATE_NOOP("LocalisationUtilities", "orientation"), nullptr}},
    {"acrylSuspension", {QT_TRANSLATE_NOOP("LocalisationUtilities", "acrylSuspension"), nullptr}},
    {"white", QT_TRANSLATE_NOOP3("LocalisationUtilities", "White", "captialize first char!")},
    {"black", QT_TRANSLATE_NOOP3("LocalisationUtilities", "Black", "captialize first char!")},
    {"christmas", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Christmas"), nullptr}},
    {"glossy", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Glossy"), nullptr}},
    {"matt", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Mat"), nullptr}},
    {"weave", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Weave"), nullptr}},
    {"magno", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Magno"), nullptr}},
    {"zoffset", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Z-Offset"), nullptr}},
    {"profibulk", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Profibulk"), nullptr}},
    {"elustre", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Elustre"), nullptr}},
    {"clip", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Clip"), nullptr}},
    {"thread", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Thread"), nullptr}},
    {"portrait", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Portrait"), nullptr}},
    {"landscape", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Landscape"), nullptr}},
    {"galerie", {QT_TRANSLATE_NOOP("LocalisationUtilities", "galerie"), nullptr}},
    {"leatherfibre", {QT_TRANSLATE_NOOP("LocalisationUtilities", "leather-fibre"), nullptr}},
    {"algro", {QT_TRANSLATE_NOOP("LocalisationUtilities", "algro"), nullptr}},
    {"refutura", {QT_TRANSLATE_NOOP("LocalisationUtilities", "refutura"), nullptr}},
    {"icesilver", {QT_TRANSLATE_NOOP("LocalisationUtilities", "icesilver"), nullptr}},
    {"genesis", {QT_TRANSLATE_NOOP("LocalisationUtilities", "genesis"), nullptr}},
    {"sauvage", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Sauvage"), nullptr}},
    {"posterpaper", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Poster Paper Silk"), nullptr}},
    {"opaquewhite", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Opaque White"), nullptr}},
    {"none", {QT_TRANSLATE_NOOP("LocalisationUtilities", "not show"), nullptr}},
    {"bottomShort", {QT_TRANSLATE_NOOP("LocalisationUtilities", "bottom, discreet"), nullptr}},
    {"bottomBig", {QT_TRANSLATE_NOOP("LocalisationUtilities", "bottom"), nullptr}},
    {"family", {QT_TRANSLATE_NOOP("LocalisationUtilities", "family"), nullptr}},
    {"rightList", {QT_TRANSLATE_NOOP("LocalisationUtilities", "right"), nullptr}},
    {"leftList", {QT_TRANSLATE_NOOP("LocalisationUtilities", "left"), nullptr}},
    {"startMonth", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Start Month:"), nullptr}},
    {"startYear", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Start Year:"), nullptr}},
    {"monthly", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Monthly Planner"), nullptr}},
    {"language", {QT_TRANSLATE_NOOP("LocalisationUtilities", "language"), nullptr}},
    {"photogloss", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photogloss-paper"), nullptr}},
    {"photomatt", {QT_TRANSLATE_NOOP("LocalisationUtilities", "photomatt-paper"), nullptr}},
    {"flatwhite", {QT_TRANSLATE_NOOP("LocalisationUtilities", "flatwhite-paper"), nullptr}},
    {"flatnatural", {QT_TRANSLATE_NOOP("LocalisationUtilities", "flatnatural-paper"), nullptr}},
    {"flatmunkenpolar", {QT_TRANSLATE_NOOP("LocalisationUtilities", "flatmunkenpolar-paper"), nullptr}},
    {"flatmunkenpolar-170",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "flatmunkenpolar-paper-170"), nullptr}},
    {"flatmunkenpolar-cube",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "flatmunkenpolar-paper-cube"), nullptr}},
    {"flatmunkenkristall", {QT_TRANSLATE_NOOP("LocalisationUtilities", "flatmunkenkristall-paper"), nullptr}},
    {"framethickness", {QT_TRANSLATE_NOOP("LocalisationUtilities", "framethickness"), nullptr}},
    {"framethickness20", {QT_TRANSLATE_NOOP("LocalisationUtilities", "framethickness20"), nullptr}},
    {"framethickness40", {QT_TRANSLATE_NOOP("LocalisationUtilities", "framethickness40"), nullptr}},
    {"framethickness30", {QT_TRANSLATE_NOOP("LocalisationUtilities", "framethickness30"), nullptr}},
    {"coverMaterial", {QT_TRANSLATE_NOOP("LocalisationUtilities", "coverMaterial"), nullptr}},
    {"silk-black", {QT_TRANSLATE_NOOP("LocalisationUtilities", "silk-black"), nullptr}},
    {"silk-blue", {QT_TRANSLATE_NOOP("LocalisationUtilities", "silk-blue"), nullptr}},
    {"silk-red", {QT_TRANSLATE_NOOP("LocalisationUtilities", "silk-red"), nullptr}},
    {"silk-white", {QT_TRANSLATE_NOOP("LocalisationUtilities", "silk-white"), nullptr}},
    {"silk-yellow", {QT_TRANSLATE_NOOP("LocalisationUtilities", "silk-yellow"), nullptr}},
    {"velvet-blue", {QT_TRANSLATE_NOOP("LocalisationUtilities", "velvet-blue"), nullptr}},
    {"velvet-red", {QT_TRANSLATE_NOOP("LocalisationUtilities", "velvet-red"), nullptr}},
    {"velvet-black", {QT_TRANSLATE_NOOP("LocalisationUtilities", "velvet-black"), nullptr}},
    {"croco-red", {QT_TRANSLATE_NOOP("LocalisationUtilities", "croco-red"), nullptr}},
    {"croco-black", {QT_TRANSLATE_NOOP("LocalisationUtilities", "croco-black"), nullptr}},
    {"croco-brown", {QT_TRANSLATE_NOOP("LocalisationUtilities", "croco-brown"), nullptr}},
    {"croco-pink", {QT_TRANSLATE_NOOP("LocalisationUtilities", "croco-pink"), nullptr}},
    {"croco-turquoise", {QT_TRANSLATE_NOOP("LocalisationUtilities", "croco-turquoise"), nullptr}},
    {"croco-violet", {QT_TRANSLATE_NOOP("LocalisationUtilities", "croco-violet"), nullptr}},
    {"croco-white", {QT_TRANSLATE_NOOP("LocalisationUtilities", "croco-white"), nullptr}},
    {"lizard-red", {QT_TRANSLATE_NOOP("LocalisationUtilities", "lizard-red"), nullptr}},
    {"lizard-black", {QT_TRANSLATE_NOOP("LocalisationUtilities", "lizard-black"), nullptr}},
    {"lizard-brown", {QT_TRANSLATE_NOOP("LocalisationUtilities", "lizard-brown"), nullptr}},
    {"lizard-pink", {QT_TRANSLATE_NOOP("LocalisationUtilities", "lizard-pink"), nullptr}},
    {"lizard-turquoise", {QT_TRANSLATE_NOOP("LocalisationUtilities", "lizard-turquoise"), nullptr}},
    {"lizard-violet", {QT_TRANSLATE_NOOP("LocalisationUtilities", "lizard-violet"), nullptr}},
    {"lizard-white", {QT_TRANSLATE_NOOP("LocalisationUtilities", "lizard-white"), nullptr}},
    {"leather-black", {QT_TRANSLATE_NOOP("LocalisationUtilities", "leather-black"), nullptr}},
    {"leather-red", {QT_TRANSLATE_NOOP("LocalisationUtilities", "leather-red"), nullptr}},
    {"leather-brown", {QT_TRANSLATE_NOOP("LocalisationUtilities", "leather-brown"), nullptr}},
    {"wintan-safia-black", {QT_TRANSLATE_NOOP("LocalisationUtilities", "wintan-safia-black"), nullptr}},
    {"wintan-safia-red", {QT_TRANSLATE_NOOP("LocalisationUtilities", "wintan-safia-red"), nullptr}},
    {"wintan-safia-blue", {QT_TRANSLATE_NOOP("LocalisationUtilities", "wintan-safia-blue"), nullptr}},
    {"wintan-safia-brown", {QT_TRANSLATE_NOOP("LocalisationUtilities", "wintan-safia-brown"), nullptr}},
    {"palma-black", {QT_TRANSLATE_NOOP("LocalisationUtilities", "palma-black"), nullptr}},
    {"palma-cuero", {QT_TRANSLATE_NOOP("LocalisationUtilities", "palma-cuero"), nullptr}},
    {"palma-weinrot", {QT_TRANSLATE_NOOP("LocalisationUtilities", "palma-weinrot"), nullptr}},
    {"kashmir-sand", {QT_TRANSLATE_NOOP("LocalisationUtilities", "kashmir-sand"), nullptr}},
    {"kashmir-rot", {QT_TRANSLATE_NOOP("LocalisationUtilities", "kashmir-rot"), nullptr}},
    {"kashmir-anthrazit", {QT_TRANSLATE_NOOP("LocalisationUtilities", "kashmir-anthrazit"), nullptr}},
    {"kashmir-dunkelblau", {QT_TRANSLATE_NOOP("LocalisationUtilities", "kashmir-dunkelblau"), nullptr}},
    {"kashmir-hellbraun", {QT_TRANSLATE_NOOP("LocalisationUtilities", "kashmir-hellbraun"), nullptr}},
    {"embossingColor", {QT_TRANSLATE_NOOP("LocalisationUtilities", "embossingColor"), nullptr}},
    {"gold", {QT_TRANSLATE_NOOP("LocalisationUtilities", "gold"), nullptr}},
    {"silver", {QT_TRANSLATE_NOOP("LocalisationUtilities", "silver"), nullptr}},
    {"transparent", {QT_TRANSLATE_NOOP("LocalisationUtilities", "transparent"), nullptr}},
    {"embossingFont", {QT_TRANSLATE_NOOP("LocalisationUtilities", "embossingFont"), nullptr}},
    {"DI/16", {QT_TRANSLATE_NOOP("LocalisationUtilities", "DI/16"), nullptr}},
    {"DI/28", {QT_TRANSLATE_NOOP("LocalisationUtilities", "DI/28"), nullptr}},
    {"GR/16", {QT_TRANSLATE_NOOP("LocalisationUtilities", "GR/16"), nullptr}},
    {"GR/28", {QT_TRANSLATE_NOOP("LocalisationUtilities", "GR/28"), nullptr}},
    {"CW", {QT_TRANSLATE_NOOP("LocalisationUtilities", "CW"), nullptr}},
    {"round-suspension", {QT_TRANSLATE_NOOP("LocalisationUtilities", "round-suspension"), nullptr}},
    {"none-suspension", {QT_TRANSLATE_NOOP("LocalisationUtilities", "none-suspension"), nullptr}},
    {"screw-suspension", {QT_TRANSLATE_NOOP("LocalisationUtilities", "screw-suspension"), nullptr}},
    {"mirror-suspension", {QT_TRANSLATE_NOOP("LocalisationUtilities", "mirror-suspension"), nullptr}},
    {"rail-suspension", {QT_TRANSLATE_NOOP("LocalisationUtilities", "rail-suspension"), nullptr}},
    {"barcode", {QT_TRANSLATE_NOOP("LocalisationUtilities", "barcode"), nullptr}},
    {"no-barcode", {QT_TRANSLATE_NOOP("LocalisationUtilities", "no-barcode"), nullptr}},
    {"no-card-barcode", {QT_TRANSLATE_NOOP("LocalisationUtilities", "no-card-barcode"), nullptr}},
    {"no-cube-barcode", {QT_TRANSLATE_NOOP("LocalisationUtilities", "no-cube-barcode"), nullptr}},
    {"normal-barcode", {QT_TRANSLATE_NOOP("LocalisationUtilities", "normal-barcode"), nullptr}},
    {"logo-barcode", {QT_TRANSLATE_NOOP("LocalisationUtilities", "logo-barcode"), nullptr}},
    {"card-barcode", {QT_TRANSLATE_NOOP("LocalisationUtilities", "card-barcode"), nullptr}},
    {"cube-barcode", {QT_TRANSLATE_NOOP("LocalisationUtilities", "cube-barcode"), nullptr}},
    {"envelopes", {QT_TRANSLATE_NOOP("LocalisationUtilities", "couvert"), nullptr}},
    {"with_envelope", {QT_TRANSLATE_NOOP("LocalisationUtilities", "with_envelope"), nullptr}},
    {"without_envelope", {QT_TRANSLATE_NOOP("LocalisationUtilities", "without_envelope"), nullptr}},
    {"brassCount", {QT_TRANSLATE_NOOP("LocalisationUtilities", "brassCount"), nullptr}},
    {"brasscount-1", {QT_TRANSLATE_NOOP("LocalisationUtilities", "brasscount-1"), nullptr}},
    {"brasscount-2", {QT_TRANSLATE_NOOP("LocalisationUtilities", "brasscount-2"), nullptr}},
    {"brasscount-3", {QT_TRANSLATE_NOOP("LocalisationUtilities", "brasscount-3"), nullptr}},
    {"brasscount-4", {QT_TRANSLATE_NOOP("LocalisationUtilities", "brasscount-4"), nullptr}},
    {"giftBox", {QT_TRANSLATE_NOOP("LocalisationUtilities", "giftBox"), nullptr}},
    {"no-giftbox", {QT_TRANSLATE_NOOP("LocalisationUtilities", "no-giftbox"), nullptr}},
    {"giftbox", {QT_TRANSLATE_NOOP("LocalisationUtilities", "giftbox"), nullptr}},
    {"sharedProject", {QT_TRANSLATE_NOOP("LocalisationUtilities", "sharedProject"), nullptr}},
    {"sharedProject-true", {QT_TRANSLATE_NOOP("LocalisationUtilities", "sharedProject-true"), nullptr}},
    {"sharedProject-false", {QT_TRANSLATE_NOOP("LocalisationUtilities", "sharedProject-false"), nullptr}},
    {"eBook", {QT_TRANSLATE_NOOP("LocalisationUtilities", "eBook"), nullptr}},
    {"eBook-true", {QT_TRANSLATE_NOOP("LocalisationUtilities", "eBook-true"), nullptr}},
    {"eBook-false", {QT_TRANSLATE_NOOP("LocalisationUtilities", "eBook-false"), nullptr}},
    {"serverImageEnhancement",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "serverImageEnhancement"), nullptr}},
    {"serverImageEnhancement-true",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "serverImageEnhancement-true"), nullptr}},
    {"serverImageEnhancement-false",
     {QT_TRANSLATE_NOOP("LocalisationUtilities", "serverImageEnhancement-false"), nullptr}},
    {"photoPrintStyle", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Photo Print Style"), nullptr}},
    {"photoPrintStyleWithoutFrame", {QT_TRANSLATE_NOOP("LocalisationUtilities", "without frame"), nullptr}},
    {"photoPrintStylePolaroid", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Polaroid"), nullptr}},
    {"photoPrintStyleWhiteFrame", {QT_TRANSLATE_NOOP("LocalisationUtilities", "white frame"), nullptr}},
    {"photoStripStyle", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Photo Strip Style"), nullptr}},
    {"photoStripStyleClassicWhite", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Classic White"), nullptr}},
    {"photoStripStyleVintage", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Vintage Photo Strip"), nullptr}},
    {"photoStripStyleCustom", {QT_TRANSLATE_NOOP("LocalisationUtilities", "Design Yourself"), nullptr}},
};

// The languages that a system locale may select. The first entry doubles as the fallback for other
// systems, so "en" has to stay in front. `availableLanguages` holds the same three codes in an
// order of its own, and a new language has to be added in both places.
const QStringList kSupportedLanguageCodes = {QStringLiteral("en"), QStringLiteral("de"),
                                             QStringLiteral("fr")};

// The language of this run, set once by `currentLanguageCode`.
QString &languageCodeCache()
{
    // Empty until it is loaded, and still empty afterwards when the stored setting is empty;
    // `currentLanguageCode` takes that as "yet to be chosen". Callers get a reference, so what
    // they assign changes the one shared copy.
    static QString code;
    return code;
}

// A single flag for the process, so the methods that use the cache share one read of the stored
// setting instead of each doing their own.
std::once_flag &languageCodeOnce()
{
    static std::once_flag flag;
    return flag;
}

// Both methods that use the cache call this first. `call_once` lets later callers skip the read
// and makes a thread that arrives during it wait until the code is there. The setting is not read
// again after that, so a language stored later by other code does not reach this run.
void loadStoredLanguageCode()
{
    std::call_once(languageCodeOnce(), [] { languageCodeCache() = UserDefault::userLanguage(); });
}

// How a byte count is shown in one unit: divided by `divisor`, printed with `decimals` places and
// followed by the translated `text`. The nested struct takes the braced pair of
// QT_TRANSLATE_NOOP3, as in `CatalogueText`; the hint tells translators what a bare "B" stands
// for.
struct ByteUnit
{
    struct
    {
        const char *source;
        const char *disambiguation;
    } text;
    // Grows with the unit, because the last digit stands for ever more bytes: a whole KB, a tenth
    // of a MB, a hundredth of a GB.
    int decimals;
    // A power of 1024, not of 1000: 1048576 is 1024 x 1024. Being a power of two, it divides a
    // double without adding a rounding error of its own.
    double divisor;
};

// Picks the largest unit that the count fills at least once: 1023 stays in B, 1024 is the first KB
// and 1048576 the first MB. The choice is made on the exact count, before rounding, so 1048575
// bytes still belong to KB and print as "1024 KB".
const ByteUnit &byteUnit(quint64 bytes)
{
    // The rows are picked by index below, so their order has to follow the thresholds, and from KB
    // on each divisor has to equal the threshold that leads to it. The macros only mark the unit
    // texts; they are translated when a size is formatted, so this static table is not tied to a
    // language. Being static, it also keeps the returned reference valid.
    static const ByteUnit units[] = {
        {QT_TRANSLATE_NOOP3("LocalisationUtilities", "B", "the unit for bytes"), 0, 1.0},
        {QT_TRANSLATE_NOOP3("LocalisationUtilities", "KB", "the unit for kilobytes"), 0, 1024.0},
        {QT_TRANSLATE_NOOP3("LocalisationUtilities", "MB", "the unit for megabytes"), 1, 1048576.0},
        {QT_TRANSLATE_NOOP3("LocalisationUtilities", "GB", "the unit for gigabytes"), 2, 1073741824.0},
    };
    if (bytes < 1024ull)
        return units[0];
    if (bytes < 1048576ull)
        return units[1];
    if (bytes < 1073741824ull)
        return units[2];
    // The last unit has no upper end: 2199023255552 bytes are 2048 times its divisor and print as
    // "2048.00 GB".
    return units[3];
}

// Fixed-point text in the C locale: "." as decimal point, no grouping, halves away from zero.
QString fixedNumber(double value, int decimals)
{
    // The format 'f' writes plain digits however large the value is, where 'g' could switch to an
    // exponent, and it pads with zeros: 10 with one decimal gives "10.0". The current language has
    // no say, so a German text shows "1.5" as well.
    return QString::number(value, 'f', decimals);
}

} // namespace

// The object is built at the first call and is not deleted, so no destructor runs at exit and the
// pointer stays usable for code that runs late. A function-local static is built by one thread
// while others wait, so two first calls at once still share one object.
LocalisationUtilities *LocalisationUtilities::instance()
{
    static LocalisationUtilities *const localisation = new LocalisationUtilities();
    return localisation;
}

// Translates the whole catalogue up front, so that a later lookup of a known key needs no search
// in the translation files. The results are stored as finished strings, and a translator installed
// afterwards does not change them. A row without a translation stores its source text: "matt" then
// yields "Mat".
LocalisationUtilities::LocalisationUtilities() : QObject(nullptr)
{
    // Makes room for all rows at once, so that the inserts below do not have to grow the table
    // step by step.
    mProductTranslations.reserve(int(std::size(kCatalogueTexts)));
    // The key is stored as written and only the source text goes through `tr`. The context named
    // in the macros has to be the one that `tr` searches, or the marked texts would not be found
    // here.
    for (const CatalogueText &row : kCatalogueTexts)
        mProductTranslations.insert(QString::fromUtf8(row.key), tr(row.text.source, row.text.disambiguation));
}

// Builds a new list at each call, so the names follow the translators installed at that time. They
// appear in the program's language, not each in its own. Callers get the order written here;
// nothing sorts the translated names.
QList<LanguageInfo> LocalisationUtilities::availableLanguages()
{
    return {{QLocale::German, tr("German"), QStringLiteral("de")},
            {QLocale::English, tr("English"), QStringLiteral("en")},
            {QLocale::French, tr("French"), QStringLiteral("fr")}};
}

// Settles the code in steps. A stored code wins as it stands, without a look at the supported
// list. An empty one is replaced by the system's language when that is supported, else by "en".
// The result stays in the cache, so later calls give the same code even if the system language
// changes meanwhile; `setCurrentLanguageCodeForTesting` can still replace it.
QString LocalisationUtilities::currentLanguageCode()
{
    loadStoredLanguageCode();
    QString &cache = languageCodeCache();
    if (cache.isEmpty()) {
        // Keeps the language and drops the region: "de_AT" becomes "de" and "pt_BR" becomes "pt".
        // The plain "C" locale becomes "c".
        QString code = QLocale::system().name().left(2).toLower();
        // From the examples above "de" passes, while "pt" and "c" end as "en". The code is
        // therefore not empty after this step, and the next call finds the cache filled.
        if (!kSupportedLanguageCodes.contains(code))
            code = kSupportedLanguageCodes.first();
        cache = code;
        // Hands the choice to the stored setting as well, so the system language is asked only
        // while that setting is empty. A code that came from the setting does not get here and is
        // not written again.
        UserDefault::setUserLanguage(code);
    }
    return cache;
}

// Made from the bare language code, so Qt chooses the territory: on a system set to "de_AT" the
// locale is that of "de", with the formats of Germany and not of Austria. It follows the cached
// code at each call. The byte-size texts below do not use it.
QLocale LocalisationUtilities::currentLocale()
{
    return QLocale(currentLanguageCode());
}

// Replaces the code in the cache for the rest of the run and leaves the stored setting alone. The
// code is not checked against the supported list, so a test can set a language that the system
// lookup would turn down.
void LocalisationUtilities::setCurrentLanguageCodeForTesting(const QString &code)
{
    // Uses up the one-time read first. Without this line, the first `currentLanguageCode` after a
    // test has set its code would load the stored setting over it.
    loadStoredLanguageCode();
    // An empty code here sends the next `currentLanguageCode` back to the system language, and
    // that call then does write its result to the stored setting.
    languageCodeCache() = code;
}

// Divides by the unit that fits the count and rounds to that unit's decimals: 0 gives "0 B", 1536
// gives "2 KB" (1.5 rounded), 5767168 gives "5.5 MB" and 3221225472 gives "3.00 GB". The optional
// outputs report the decimals and divisor used, so that a caller can print a second number in the
// same unit.
QString LocalisationUtilities::formatByteSize(quint64 bytes, int *decimals, double *divisor)
{
    const ByteUnit &unit = byteUnit(bytes);
    // Each output is checked by itself, so a caller may ask for one, for both or for neither.
    if (decimals)
        *decimals = unit.decimals;
    if (divisor)
        *divisor = unit.divisor;
    // The `arg` with two values fills both places in one pass, so a "%" sequence in the unit's
    // translation is not taken for a marker. The order of number, space and unit is fixed here and
    // is not open to translators.
    return QStringLiteral("%1 %2").arg(fixedNumber(double(bytes) / unit.divisor, unit.decimals),
                                       tr(unit.text.source, unit.text.disambiguation));
}

// Describes a transfer with one unit for both amounts, written after the total: 1572864 of
// 10485760 bytes at 262144 bytes per second gives "1.5 of 10.0 MB at 256 KB/s". The sentences go
// through `tr` with numbered places, so a translation may put the parts in another order.
QString LocalisationUtilities::formatTransferProgress(quint64 bytesDone, quint64 bytesTotal,
                                                      quint64 bytesPerSecond)
{
    int decimals = 0;
    double divisor = 1.0;
    // Has to come before the next line, because this call fills `decimals` and `divisor` with the
    // values of the total's unit.
    const QString total = formatByteSize(bytesTotal, &decimals, &divisor);
    // Shown in the unit of the total, so 524288 bytes of 10 MB read "0.5", not "512 KB". A count
    // above the total is cut to it, so the text does not run past "10.0 of 10.0 MB". A total of
    // zero gives "0 of 0 B"; the divisor comes from the unit table and is at least 1, so nothing
    // is divided by zero.
    const QString done = fixedNumber(double(qMin(bytesDone, bytesTotal)) / divisor, decimals);
    // A speed of zero leaves that part out instead of showing "0 B/s". Otherwise the speed chooses
    // its own unit, so KB can stand next to a total in MB.
    if (bytesPerSecond != 0)
        return tr("%1 of %2 at %3/s").arg(done, total, formatByteSize(bytesPerSecond));
    return tr("%1 of %2").arg(done, total);
}

// Looks in two places: first in the table filled by the constructor, then in the translation files
// with the key itself as source text. "contentPaper" is a key and gives the translation of
// "Paper"; "Paper" is not a key, but as a source text the second step can still translate it.
// Nothing is added to the table, so an unknown key goes through both steps each time.
QString LocalisationUtilities::translatedProductText(const QString &key) const
{
    const auto found = mProductTranslations.constFind(key);
    if (found != mProductTranslations.constEnd())
        return found.value();
    // The UTF-8 bytes are a temporary that lives until the end of this statement, which is long
    // enough for `tr` to read them; a pointer kept in a variable of its own would outlive them.
    const QString text = tr(key.toUtf8().constData());
    // The line that would add the key to the table; a catalogue of unknown texts asks for it over
    // and over, so it is only composed when debug lines are shown.
    if (QLoggingCategory::defaultCategory()->isDebugEnabled())
        qDebug() << QStringLiteral("mProductTranslations[\"%1\"] = tr(\"%1\");").arg(key);
    // For a key that neither step knows, `tr` has given the key back, so the caller shows the raw
    // name instead of an empty text.
    return text;
}
