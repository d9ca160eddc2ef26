/*
 * Builds the wizard page that offers sharing and passes the user's choice on to PDF creation. The
 * constructor assembles the description as HTML, adding a link when the address lookup yields one,
 * and gives the label to the inherited build step. On "Next" the inherited check box is read and
 * the render info travels on in a copy.
 */
#include "cart/SharedProjectOptionNavigationPage.h"

#include "cart/PdfCreationNavigationPage.h"
#include "core/InstallationConfig.h"
#include "gui/CheckBox.h"
#include "model/Project.h"
#include "util/ExternalLinkLoader.h"
#include "util/ExternalUrl.h"

#include <QDialog>
#include <QLabel>

namespace {

// The link table's address of the page that explains sharing, when it is a web address the
// program may hand on: anything else (a local file, a script, another scheme) gives no link.
QUrl shareProjectUrl()
{
    if (!ExternalLinkLoader::hasInstance())
        return QUrl();
    const QUrl url = ExternalLinkLoader::instance()->url(QStringLiteral("share_project"));
    if (url.isEmpty())
        return QUrl();
    if (!isHttpsOrLoopbackAddress(url)) {
        qWarning() << "SharedProjectOptionNavigationPage: the link of \"share_project\" is no web address";
        return QUrl();
    }
    return url;
}

} // namespace

SharedProjectOptionNavigationPage::SharedProjectOptionNavigationPage(const PdfRenderInfo &info,
                                                                     Project *project, QDialog *cartDialog,
                                                                     NavigationWidget *navigationWidget,
                                                                     NavigationPage *context)
    : OrderOptionNavigationPage(info, project, cartDialog, navigationWidget, context)
{
    // The wording is escaped because the label reads it as HTML: a "<" or "&" in a translation
    // would otherwise be taken as markup.
    QString text =
        tr("With «Share my project» you can make your photo book available for people in your environment "
           "orderable. We generate a link and you can send it to any person who is interested in your book.")
            .toHtmlEscaped();
    const QUrl url = shareProjectUrl();
    // Both values go into one arg call, which never rescans inserted text; with chained calls an
    // encoded "%2F" in the address would be taken for placeholder %2.
    if (!url.isEmpty())
        text += QStringLiteral(" <a href=\"%1\">%2</a>")
                    .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), tr("Learn more").toHtmlEscaped());
    mDescriptionLabel = makeLabel(text, QStringLiteral("aeSharedProjectDescription"));
    // Set explicitly because without a link the text has no tag, and automatic detection could
    // show the escapes literally.
    mDescriptionLabel->setTextFormat(Qt::RichText);
    mDescriptionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                               Qt::LinksAccessibleByKeyboard);
    // Links go through the application's one opener, which hands only web addresses to the browser.
    mDescriptionLabel->setOpenExternalLinks(false);
    connect(mDescriptionLabel, &QLabel::linkActivated, this,
            [](const QString &link) { ExternalUrl::open(QUrl(link)); });
    build(QStringLiteral(":/images/sharedProject.jpg"), tr("Add my project (free of charge)"),
          tr("Share my project"), {mDescriptionLabel}, project && project->isSharedProjectSelectable());
}

QString SharedProjectOptionNavigationPage::title() const
{
    return tr("Share my project");
}

void SharedProjectOptionNavigationPage::onNextButtonClicked()
{
    // The flag is set on a copy, so this page's own record stays as it came in and a later click
    // starts from it again.
    PdfRenderInfo next = mRenderInfo;
    if (mCheckBox->isChecked())
        next.sharedProject = true;
    pushNewWidgetToNavigationStack(new PdfCreationNavigationPage(next, mCartDialog, navigationWidget(), this),
                                   true);
}
