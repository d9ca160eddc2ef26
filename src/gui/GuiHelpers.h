// Free helpers of the widget kit: the scope question of a change, the modal message box, the
// folder chooser, the main window, the count badge and the hook of a window that was just shown.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class MainWindow;
class ProjectWidget;
class QColor;
class QPainter;
class QRectF;
class QWidget;

// Asks whether a change applies to the current page or to the whole project. Only when the
// editor's scene shows the page overview and the project has more than one sheet is the user
// asked ("This page", "Whole project" (the default), Cancel); otherwise the answer is true at once.
// "Whole project" sets *wholeProject to true; "This page" leaves it as it was. False (do not go on)
// without an editor, its project, an output pointer or a scene, and when the question is cancelled.
bool askPageOrProject(ProjectWidget *editor, bool *wholeProject, const QString &text,
                      const QString &informativeText);

// A modal message box with `title`, `text` (no icon), the standard `buttons` and `defaultButton`;
// the standard button chosen. A box without buttons shows the toolkit's OK button. When the
// parent goes away while the box is open, the box goes with it and the answer is NoButton.
int showMessageBox(QWidget *parent, const QString &title, const QString &text,
                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);

// The toolkit's folder chooser, showing folders only; empty when cancelled.
QString chooseExistingDirectory(QWidget *parent, const QString &caption, const QString &startDirectory);

// The main window of the application controller; null while there is no controller or window.
MainWindow *mainWindow();

// A round badge filling `badge` with `fill`, `count` centred in it in 10-pixel Verdana of `text`.
// The painter's state is kept.
void drawCountBadge(QPainter &painter, const QRectF &badge, int count, const QColor &fill, const QColor &text);

// Called once a window has been shown (the order wizard calls it after its show event was
// handled); it does nothing. Tests see the calls through the observer (an empty function removes it).
void windowShownHook(QWidget *window);
void setWindowShownObserverForTesting(std::function<void(QWidget *)> observer);
