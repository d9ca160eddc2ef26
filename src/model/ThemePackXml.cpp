// Theme-pack document: the "ThemePack" element with its attributes, the design entries and the
// presets, and the upgrades of files written in older schemes.
#include "model/ThemePack.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "core/XmlNames.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QDebug>
#include <QMutexLocker>
#include <QUrl>

namespace {

const QString kDeveloperNotes = QStringLiteral("developerNotes");
const QString kTitleEN = QStringLiteral("titleEN");
const QString kTitleDE = QStringLiteral("titleDE");
const QString kTitleFR = QStringLiteral("titleFR");
const QString kTitleIT = QStringLiteral("titleIT");
const QString kDescription = QStringLiteral("description");
const QString kCategory = QStringLiteral("category");
const QString kMinVersion = QStringLiteral("minVersion");
const QString kVersion = QStringLiteral("version");
const QString kMinVersionIos = QStringLiteral("minVersionIos");
const QString kVersionIos = QStringLiteral("versionIos");
const QString kTitle = QStringLiteral("title");
const QString kPresetTag = QStringLiteral("ThemePackPreset");
const QString kDefaultCategory = QStringLiteral("holiday");
const QString kLayoutsThumbnail = QStringLiteral(":/images/themepack_layouts_thumbnail.png");

// Packs of this version and later carry their designs in the current form.
const Version kFirstReadableVersion("0.0.74");
// Layout packs before this version have unnamed layouts.
const Version kLayoutNamesVersion("1.0.4");

} // namespace

void ThemePack::initFromNode(const QDomElement &element, SaveMode mode)
{
    mReadInPart = false;
    mDeveloperNotes = element.attribute(kDeveloperNotes);
    mTitleEN = element.attribute(kTitleEN);
    mTitleDE = element.attribute(kTitleDE);
    mTitleFR = element.attribute(kTitleFR);
    mTitleIT = element.attribute(kTitleIT);
    mDescription = element.attribute(kDescription);
    mCategory = element.attribute(kCategory);
    if (mCategory.isEmpty())
        mCategory = kDefaultCategory;
    mMinVersion = element.attribute(kMinVersion);
    mVersion = element.attribute(kVersion);
    mMinVersionIos = element.attribute(kMinVersionIos, mMinVersion.toString());
    mVersionIos = element.attribute(kVersionIos, mVersion.toString());
    const QString title = element.attribute(kTitle);
    if (!title.isEmpty()) {
        mTitleEN = title + QStringLiteral(" (EN)");
        mTitleDE = title + QStringLiteral(" (DE)");
        mTitleFR = title + QStringLiteral(" (FR)");
        mTitleIT = title + QStringLiteral(" (IT)");
    }

    const QString fileName = packFileName();
    bool layoutUpgrade = false;
    if (fileName == masterThemePackFileName())
        mKindFlags |= MasterThemePackFlag;
    if (fileName == layoutThemePackFileName()) {
        mKindFlags |= LayoutThemePackFlag;
        layoutUpgrade = isVersionLower(mVersion, kLayoutNamesVersion);
    }
    const QString path = dbFile() ? dbFile()->fileName() : QString();
    if (!layoutUpgrade && !isMasterThemePack() && isVersionLower(mVersion, kFirstReadableVersion)) {
        // The designs of such packs are in a form this version does not read.
        mReadInPart = true;
        return;
    }

    bool olderScheme = false;
    QList<ProjectInfo> entries;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == themePackKeyProjects) {
            if (child.hasAttribute(themePackKeyDocumentIds)) {
                qDebug().noquote() << "old thempack loading scheme detected! performing upgrade!" << path;
                olderScheme = true;
                const QStringList ids = child.attribute(themePackKeyDocumentIds).split(QLatin1Char(','));
                for (const QString &id : ids) {
                    QString error;
                    Project *project = id.isEmpty() ? nullptr : Project::loadFromThemePack(id, this, error);
                    if (!project) {
                        qDebug().noquote()
                            << "ThemePack::initFromNode - Error creating ThemPack->Project" << error;
                        continue;
                    }
                    ProjectInfo entry;
                    entry.project = project;
                    entry.documentId = id;
                    entry.themePackKey = project->product() ? project->product()->themePackKey() : QString();
                    entries.append(entry);
                }
            } else if (child.hasAttribute(themePackKeyProjectInfos)) {
                const QStringList pieces = child.attribute(themePackKeyProjectInfos).split(QLatin1Char(','));
                for (const QString &piece : pieces) {
                    const QStringList parts = piece.split(QLatin1Char('|'));
                    ProjectInfo entry;
                    if (parts.size() == 2) {
                        entry.documentId = parts.at(0);
                        entry.themePackKey = parts.at(1);
                    }
                    // A piece without document id names no design (an empty list, or damage).
                    if (!entry.documentId.isEmpty())
                        entries.append(entry);
                }
            } else {
                qDebug().noquote()
                    << "ThemePack::initFromNode - Error invalid ThemePack->Project saving schema";
            }
        } else if (tag == kPresetTag) {
            auto *preset = new ThemePackPreset(this);
            preset->initFromNode(child, mode);
            if (preset->isMainPreset())
                mMainPreset = preset;
            else
                mPresets.append(preset);
        }
    }
    {
        QMutexLocker lock(&mEntriesLock);
        mEntries += entries;
    }

    if (layoutUpgrade) {
        qDebug().noquote() << "adding layout sheet names to LayoutThemePack! performing upgrade!" << path;
        for (Project *project : projects()) {
            for (Sheet *sheet : project->sheets()) {
                if (sheet->layoutName().isEmpty())
                    assignLayoutName(sheet);
            }
        }
    }
    if (olderScheme || layoutUpgrade) {
        const Version current = currentVersion();
        mMinVersion = current;
        mVersion = current;
        mMinVersionIos = current;
        mVersionIos = current;
        Document::save();
    }
    if (isLayoutThemePack())
        setThumbnail(QUrl::fromLocalFile(kLayoutsThumbnail));
}

void ThemePack::saveToNode(XmlElement &element, SaveMode mode)
{
    element.setAttribute(kDeveloperNotes, mDeveloperNotes);
    element.setAttribute(kTitleEN, mTitleEN);
    element.setAttribute(kTitleDE, mTitleDE);
    element.setAttribute(kTitleFR, mTitleFR);
    element.setAttribute(kTitleIT, mTitleIT);
    element.setAttribute(kDescription, mDescription);
    element.setAttribute(kCategory, mCategory);
    element.setAttribute(kMinVersion, mMinVersion.toString());
    element.setAttribute(kVersion, mVersion.toString());
    element.setAttribute(kMinVersionIos, mMinVersionIos.toString());
    element.setAttribute(kVersionIos, mVersionIos.toString());

    QStringList infos;
    for (const ProjectInfo &entry : projectEntries())
        infos.append(entry.toString());
    appendChildElement(element, themePackKeyProjects)
        .setAttribute(themePackKeyProjectInfos, infos.join(QLatin1Char(',')));
    if (mMainPreset)
        saveToChildElement(mMainPreset, element, mode);
    for (ThemePackPreset *preset : std::as_const(mPresets))
        saveToChildElement(preset, element, mode);
}
