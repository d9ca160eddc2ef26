// Element and attribute names, and value prefixes, that the model classes read and write.
// Each name is defined once here; the readers and writers of the classes use these objects.
#pragma once

#include <QString>

// Cart files.
inline const QString cartFilesElement = QStringLiteral("CartFiles");
inline const QString cartFileElement = QStringLiteral("CartFile");
inline const QString cartOrderItemElement = QStringLiteral("item");

// Textual form of geometry values in attributes: the prefix, then the arguments.
inline const QString rectValuePrefix = QStringLiteral("QRectF(");
inline const QString pointValuePrefix = QStringLiteral("QPointF(");
inline const QString sizeValuePrefix = QStringLiteral("QSizeF(");
inline const QString transformValuePrefix = QStringLiteral("QTransform(");

// Shapes.
inline const QString controlPointCountAttribute = QStringLiteral("controlPointCount");
inline const QString shapeIdAttribute = QStringLiteral("shapeId");

// Text style of the page numbers.
inline const QString paginationKeyFontFamily = QStringLiteral("fontFamily");
inline const QString paginationKeyFontSize = QStringLiteral("fontSize");
inline const QString paginationKeyTextColor = QStringLiteral("textColor");
inline const QString paginationKeyBold = QStringLiteral("bold");
inline const QString paginationKeyItalic = QStringLiteral("italic");

// Text style of text items.
inline const QString textStyleKeyItalic = QStringLiteral("italic");
inline const QString textStyleKeyBold = QStringLiteral("bold");
inline const QString textStyleKeyUnderline = QStringLiteral("underline");
inline const QString textStyleKeyStrikeout = QStringLiteral("strikeout");
inline const QString textStyleKeyLineHeight = QStringLiteral("lineHeight");
inline const QString textStyleKeyTextColor = QStringLiteral("textColor");
inline const QString textStyleKeyFontSize = QStringLiteral("fontSize");
inline const QString textStyleKeyFontFamily = QStringLiteral("fontFamily");

// Product catalogue.
inline const QString productKeyId = QStringLiteral("id");
inline const QString productKeyType = QStringLiteral("type");
inline const QString productKeyProductGroup = QStringLiteral("productgroup");
inline const QString productKeyTitle = QStringLiteral("title");
inline const QString productKeyDescription = QStringLiteral("description");
inline const QString productKeyPrice = QStringLiteral("price");
inline const QString productKeyBasePrice = QStringLiteral("baseprice");
inline const QString productKeyTaxValue = QStringLiteral("taxValue");
inline const QString productKeyMinImageResolution = QStringLiteral("minImageResolution");
inline const QString productKeyUseTemplate = QStringLiteral("useTemplate");
inline const QString productKeyUseAutoFill = QStringLiteral("useAutoFill");
inline const QString productKeyExternProductCode = QStringLiteral("externProductCode");
inline const QString productKeySheets = QStringLiteral("sheets");
inline const QString productKeySheet = QStringLiteral("sheet");
inline const QString productKeyDimensions = QStringLiteral("dimensions");
inline const QString productKeyMagneticGrid = QStringLiteral("magneticGrid");
inline const QString productKeyWidth = QStringLiteral("width");
inline const QString productKeyHeight = QStringLiteral("height");
inline const QString productKeyCover = QStringLiteral("cover");
inline const QString productKeyShapeId = QStringLiteral("shapeId");
inline const QString productKeyBaseSpineWidth = QStringLiteral("basespinewidth");
inline const QString productKeyPage = QStringLiteral("page");
inline const QString productKeyAttributes = QStringLiteral("attributes");
inline const QString productKeyDefault = QStringLiteral("default");
inline const QString productKeyMin = QStringLiteral("min");
inline const QString productKeyMax = QStringLiteral("max");
inline const QString productKeyStep = QStringLiteral("step");
inline const QString productKeyStepPrice = QStringLiteral("stepprice");
inline const QString productKeyFallbackLanguage = QStringLiteral("en");
inline const QString productKeyCropBox = QStringLiteral("cropbox");
inline const QString productKeyCropLeft = QStringLiteral("left");
inline const QString productKeyCropTop = QStringLiteral("top");
inline const QString productKeyCropWidth = QStringLiteral("width");
inline const QString productKeyCropHeight = QStringLiteral("height");

// Project.
inline const QString projectKeyAlbumKeys = QStringLiteral("AlbumKeys");
inline const QString projectKeyAutoFillImages = QStringLiteral("AutoFillImages");
inline const QString projectKeyImageRatings = QStringLiteral("ImageRatings");
inline const QString projectKeyMarked = QStringLiteral("marked");
inline const QString projectKeyImageUniqueId = QStringLiteral("imageUniqueId");
inline const QString projectKeyThumb = QStringLiteral("thumb");
inline const QString projectKeyHighRes = QStringLiteral("highRes");
inline const QString projectKeyLinkInformation = QStringLiteral("LinkInformation");
inline const QString projectKeyImageRating = QStringLiteral("ImageRating");
inline const QString projectKeyAlbum = QStringLiteral("album");
inline const QString projectKeyMagnetDefinition = QStringLiteral("magnetDefinition");
inline const QString projectKeyCoverMagnetDefinition = QStringLiteral("coverMagnetDefinition");

// Theme packs. `themePackKeyProjects` is an object of its own, apart from `webPageProjects`.
inline const QString themePackKeyProjects = QStringLiteral("projects");
inline const QString themePackKeyDocumentIds = QStringLiteral("documentIds");
inline const QString themePackKeyProjectInfos = QStringLiteral("projectInfos");
inline const QString themePackElementIdAttribute = QStringLiteral("themePackElementId");
