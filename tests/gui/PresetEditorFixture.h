// Theme packs for the theme preset editor's tests and benchmark: a pack written at test time
// into the test's projects folder, with one design whose pages carry colours and whose boxes show
// images stored in the pack, and further presets copied from its main preset.
#pragma once

#include "RegistryFixture.h"

#include "core/DbFile.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "model/ThemePackChangeElement.h"
#include "model/ThemePackPreset.h"
#include "util/DataTypes.h"
#include "util/ImageManager.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <memory>

namespace velmora::test {

inline QByteArray presetPng(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct PresetPackSpec
{
    QString name = QStringLiteral("presets");
    // Further presets, copies of the main preset named "preset-<n>".
    int presets = 2;
    // Image boxes of the design, each with an image of its own.
    int images = 1;
    QString developerNotes = QStringLiteral("<b>Read me</b>");
    // Whether the pack is saved (and closed) or handed back unsaved.
    bool save = true;
    // Whether each further preset replaces every image with one of its own (stored in the pack).
    bool presetImagesOfTheirOwn = false;
    QSize imageSize = QSize(40, 20);
};

struct PresetPack
{
    QString path;
    // The pack when it was not saved (the caller owns it then).
    std::unique_ptr<ThemePack> unsaved;
    QStringList imageHashes;
    // The further presets' own images, preset by preset.
    QStringList presetImageHashes;
    // A sticker stored in the pack that no box uses.
    QString stickerHash;
};

inline PresetPack writePresetPack(const PresetPackSpec &spec)
{
    PresetPack result;
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    if (!pack)
        return result;
    std::unique_ptr<Project> source(RegistryFixture::newProject(QStringLiteral("Design")));
    Project *design = source ? pack->addProject(source.get()) : nullptr;
    if (!design || design->sheets().isEmpty())
        return result;
    Sheet *sheet = design->sheets().constFirst();
    sheet->setBackgroundColorMode(0);
    sheet->setBackgroundColor(DataTypes::RightPage, QColor(0x33, 0x66, 0x99), true);
    sheet->setBackgroundColor(DataTypes::LeftPage, QColor(0xCC, 0x33, 0x00), true);
    ImageManager *images = pack->imageManager();
    for (int i = 0; i < spec.images; ++i) {
        const QString hash = images->registerImageData(
            presetPng(spec.imageSize + QSize(i, 0), QColor::fromHsv((i * 37) % 360, 200, 200)),
            DbFile::ThemeBackgroundImage, QString());
        result.imageHashes << hash;
        auto *box = new ImageItem;
        box->initialize(QPointF(10 + i, 10), QSizeF(50, 50));
        box->setImageHash(hash);
        sheet->contentLayer()->addItem(box);
    }
    result.stickerHash = images->registerImageData(presetPng(QSize(20, 40), QColor(0, 0, 255)),
                                                   DbFile::ThemeStickerImage, QString());
    pack->updateMainPreset();
    for (int i = 0; i < spec.presets; ++i) {
        ThemePackPreset *copy = pack->mainPreset()->clone();
        copy->setIsMainPreset(false);
        copy->setIdentifier(QStringLiteral("preset-%1").arg(i));
        if (spec.presetImagesOfTheirOwn) {
            for (ThemePackChangeElement *element : copy->elements()) {
                if (!element->isImageElement())
                    continue;
                const QString own = images->registerImageData(
                    presetPng(
                        spec.imageSize,
                        QColor::fromHsv((i * 53 + result.presetImageHashes.size() * 7) % 360, 180, 220)),
                    DbFile::ThemeBackgroundImage, QString());
                element->setValue(own);
                result.presetImageHashes << own;
            }
        }
        pack->appendPreset(copy);
    }
    pack->setDeveloperNotes(spec.developerNotes);
    if (!spec.save) {
        result.unsaved = std::move(pack);
        return result;
    }
    const QString path =
        QDir(RegistryFixture::projectsFolder()).filePath(spec.name + QStringLiteral(".themepack"));
    QFile::remove(path);
    if (pack->saveAs(path, error))
        result.path = path;
    return result;
}

} // namespace velmora::test
