// The effect list page.
#include "gui/EffectListNavigationPage.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EffectValueWidget.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "gui/NavigationWidget.h"
#include "gui/RedEyeRemovalEffectWidget.h"
#include "gui/SecondaryButton.h"
#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "services/GoogleAnalyticsManager.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kCustomName = QStringLiteral("Custom");

} // namespace

EffectListNavigationPage::EffectListNavigationPage(DrawingProjectWidget *context, NavigationWidget *owner,
                                                   NavigationPage *openerPage)
    : NavigationPage(owner, openerPage), mContext(context)
{
    if (GraphicsScene *scene = context ? context->graphicsScene() : nullptr)
        mEffectLayer = scene->effectDisplay();

    pageLayout()->setSpacing(0);
    mScrollArea = addSideBarScrollArea();

    if (EffectDisplayGraphics *layer = mEffectLayer.data())
        connect(layer, &EffectDisplayGraphics::effectPresetChanged, this,
                &EffectListNavigationPage::onEffectPresetChanged);

    viewWillAppear();
}

EffectListNavigationPage::~EffectListNavigationPage() = default;

QString EffectListNavigationPage::title() const
{
    return tr("Effects");
}

EffectDisplayGraphics *EffectListNavigationPage::effectLayer() const
{
    return mEffectLayer.data();
}

QList<QWidget *> EffectListNavigationPage::rows() const
{
    QList<QWidget *> found;
    QWidget *content = mScrollArea->widget();
    QLayout *layout = content ? content->layout() : nullptr;
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (QWidget *row = layout->itemAt(i)->widget())
            found.append(row);
    }
    return found;
}

void EffectListNavigationPage::viewWillAppear()
{
    auto *content = new TransparentWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 10, 10, 0);
    layout->setSpacing(20);
    const EffectDisplayGraphics *layer = mEffectLayer.data();
    if (ImageEffectContainer *edited = layer ? layer->imageEffects() : nullptr) {
        for (ImageEffect *effect : edited->effects()) {
            QWidget *row = nullptr;
            if (auto *redEye = qobject_cast<RedEyeRemovalEffect *>(effect)) {
                auto *panel = new RedEyeRemovalEffectWidget(redEye, mEffectLayer.data(), nullptr);
                connect(panel, &RedEyeRemovalEffectWidget::deleteEffect, this,
                        &EffectListNavigationPage::onDeleteEffect);
                row = panel;
            } else {
                auto *values =
                    new EffectValueWidget(effect, !qobject_cast<ImageCorrectionEffect *>(effect), nullptr);
                connect(values, &EffectValueWidget::deleteEffect, this,
                        &EffectListNavigationPage::onDeleteEffect);
                row = values;
            }
            layout->addWidget(row, 0);
        }
    }
    layout->addStretch(1);
    // A rebuild may come from a row's own signal: the old rows go once it has been delivered.
    if (QWidget *previous = mScrollArea->takeWidget()) {
        previous->hide();
        previous->deleteLater();
    }
    mScrollArea->setWidget(content);
}

QWidget *EffectListNavigationPage::titleBarWidget()
{
    auto *button = new SecondaryButton(nullptr);
    button->setToolTip(tr("effect menu"));
    button->setObjectName(QStringLiteral("effectMenuButton"));
    connect(button, &QAbstractButton::clicked, this, &EffectListNavigationPage::onMenuButtonClicked);
    return button;
}

void EffectListNavigationPage::onEffectPresetChanged()
{
    NavigationWidget *owner = navigationWidget();
    if (owner && owner->currentPage() != this)
        returnToFirstPageInStack(true);
    viewWillAppear();
}

void EffectListNavigationPage::onDeleteEffect(ImageEffect *effect)
{
    EffectDisplayGraphics *layer = mEffectLayer.data();
    ImageEffectContainer *edited = layer ? layer->imageEffects() : nullptr;
    if (!edited || !effect || !edited->effects().contains(effect))
        return;
    // Outside any project the list changes at once; the effect is the caller's afterwards.
    edited->removeEffect(effect);
    viewWillAppear();
    // After the old rows, which still refer to it until they go.
    effect->deleteLater();
}

void EffectListNavigationPage::onMenuButtonClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    QPointer<EffectListNavigationPage> alive(this);
    auto menu = std::make_unique<Menu>(mainWindow());
    applyWindowsStyle(menu.get());
    QAction *save = menu->addAction(tr("Save as Effect.."));
    QAction *reset = menu->addAction(tr("Reset Effect"));
    QAction *apply = menu->addAction(tr("Apply Effect"));
    QAction *chosen = menu->exec(button->mapToGlobal(button->rect().bottomLeft()));
    menu.reset();
    if (!alive || !chosen)
        return;
    if (chosen == save)
        onSaveAsPreset();
    else if (chosen == reset)
        resetEffect();
    else if (chosen == apply)
        emit applyEffect();
}

void EffectListNavigationPage::resetEffect()
{
    if (EffectDisplayGraphics *layer = mEffectLayer.data()) {
        if (layer->imageEffects()) {
            for (const ImageEffectContainer &preset : ImageEffectFactory::effectContainerList()) {
                if (preset.name() == kCustomName) {
                    layer->applyEffectPreset(preset);
                    break;
                }
            }
        }
    }
    viewWillAppear();
}

void EffectListNavigationPage::contextMenuEvent(QContextMenuEvent *event)
{
    const EffectDisplayGraphics *layer = mEffectLayer.data();
    const ImageEffectContainer *edited = layer ? layer->imageEffects() : nullptr;
    if (!edited || edited->effects().isEmpty())
        return;
    event->accept();
    QPointer<EffectListNavigationPage> alive(this);
    auto menu = std::make_unique<Menu>();
    applyWindowsStyle(menu.get());
    QAction *save = menu->addAction(tr("Save as Preset"));
    QAction *exportList = menu->addAction(tr("Export ..."));
    QAction *chosen = menu->exec(event->globalPos());
    menu.reset();
    if (!alive || !chosen)
        return;
    if (chosen == save)
        onSaveAsPreset();
    else if (chosen == exportList)
        onExport();
}

QString EffectListNavigationPage::uniquePresetName(const QString &base)
{
    QString candidate = base;
    int counter = 1;
    for (const ImageEffectContainer &preset : ImageEffectFactory::effectContainerList()) {
        if (candidate == preset.name())
            candidate = base + QStringLiteral("(%1)").arg(counter++);
    }
    return candidate;
}

void EffectListNavigationPage::onSaveAsPreset()
{
    if (!mEffectLayer || !mEffectLayer->imageEffects())
        return;
    const QString proposal = uniquePresetName(tr("User"));
    QPointer<EffectListNavigationPage> alive(this);
    bool accepted = false;
    const QString entered = QInputDialog::getText(
        this, tr("Save Effect"), tr("Please type in Effect name"), QLineEdit::Normal, proposal, &accepted,
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, Qt::ImhNone);
    if (!alive || !accepted || entered.isEmpty())
        return;
    // The box may have left the effect mode while the dialog was open.
    ImageEffectContainer *edited = mEffectLayer ? mEffectLayer->imageEffects() : nullptr;
    if (!edited)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Image,
                                                  QStringLiteral("CreateAndSaveNewEffect"), QString(), -1);
    edited->setName(uniquePresetName(entered));
    UserDefault::addUserEffectPreset(*edited);
    QMessageBox::information(nullptr, tr("Preset saved"),
                             tr("Your preset has benn created, and added to the other Presets."),
                             QMessageBox::Ok);
}

void EffectListNavigationPage::onExport()
{
    if (!mEffectLayer || !mEffectLayer->imageEffects())
        return;
    QPointer<EffectListNavigationPage> alive(this);
    const QString folder = UserDefault::lastSaveLocation();
    const QString path = QFileDialog::getSaveFileName(
        mainWindow(), tr("Choose the Export file"),
        QDir(folder).filePath(QStringLiteral("effect_presets.xml")), tr("Effect Preset xml (*.xml)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (!alive || path.isEmpty())
        return;
    const ImageEffectContainer *edited = mEffectLayer ? mEffectLayer->imageEffects() : nullptr;
    if (!edited)
        return;
    const ImageEffectContainer copy(*edited);
    // Another kind of file is replaced only when the user says so; a preset list is extended.
    bool replace = false;
    if (ImageEffectFactory::presetFileState(path) == ImageEffectFactory::PresetFileState::Other) {
        const int answer = showMessageBox(mainWindow(), tr("Export ..."),
                                          tr("The chosen file is no effect preset file. Replace it?"),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (!alive || answer != QMessageBox::Yes)
            return;
        replace = true;
    }
    if (!ImageEffectFactory::exportEffectContainer(path, copy, replace))
        QMessageBox::warning(mainWindow(), tr("Warning"), tr("The Effect Preset couldn't be exported!"),
                             QMessageBox::Ok);
}
