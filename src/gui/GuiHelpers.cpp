// Free helpers of the widget kit.
#include "gui/GuiHelpers.h"

#include "graphics/GraphicsScene.h"
#include "gui/DocumentManager.h"
#include "gui/MainWindow.h"
#include "gui/ProjectWidget.h"
#include "model/Project.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

bool askPageOrProject(ProjectWidget *editor, bool *wholeProject, const QString &text,
                      const QString &informativeText)
{
    if (!editor || !wholeProject)
        return false;
    const GraphicsScene *scene = editor->graphicsScene();
    if (!scene)
        return false;
    const Project *project = editor->project();
    if (!project)
        return false;
    if (scene->displayMode() != GraphicsScene::OverviewMode || project->sheets().size() <= 1)
        return true;

    QMessageBox box(mainWindow());
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Cancel);
    QPushButton *thisPage = box.addButton(QObject::tr("This page"), QMessageBox::NoRole);
    QPushButton *whole = box.addButton(QObject::tr("Whole project"), QMessageBox::YesRole);
    box.setDefaultButton(whole);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == whole) {
        *wholeProject = true;
        return true;
    }
    return clicked == thisPage;
}

int showMessageBox(QWidget *parent, const QString &title, const QString &text,
                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // Guarded: a parent deleted while the box runs its loop deletes the box with it.
    const QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setWindowTitle(title);
    box->setText(text);
    // Setting no buttons would also switch off the toolkit's own OK button: a box the user could
    // only close. Without buttons the box keeps it.
    if (buttons != QMessageBox::NoButton)
        box->setStandardButtons(buttons);
    box->setDefaultButton(defaultButton);
    const int result = box->exec();
    if (!box)
        return QMessageBox::NoButton;
    delete box.data();
    return result;
}

QString chooseExistingDirectory(QWidget *parent, const QString &caption, const QString &startDirectory)
{
    return QFileDialog::getExistingDirectory(parent, caption, startDirectory, QFileDialog::ShowDirsOnly);
}

MainWindow *mainWindow()
{
    // Asking must not create the controller.
    return DocumentManager::hasInstance() ? DocumentManager::instance()->mainWindow() : nullptr;
}

void drawCountBadge(QPainter &painter, const QRectF &badge, int count, const QColor &fill, const QColor &text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(badge);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(QPen(text, 1, Qt::SolidLine));
    painter.drawText(badge, Qt::AlignCenter, QString::number(count));
    painter.restore();
}

namespace {

std::function<void(QWidget *)> &windowShownObserver()
{
    static std::function<void(QWidget *)> observer;
    return observer;
}

} // namespace

void windowShownHook(QWidget *window)
{
    if (windowShownObserver())
        windowShownObserver()(window);
}

void setWindowShownObserverForTesting(std::function<void(QWidget *)> observer)
{
    windowShownObserver() = std::move(observer);
}
