// The notice of changed product options.
#include "gui/ProductAttributeChangedDialog.h"

#include "cart/WizardNavigationToolBar.h"
#include "gui/HighlightButton.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/TransparentWidget.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/PropertyObserver.h"
#include "util/Utilities.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kPicturePath = QStringLiteral(":/images/attribute_change.jpg");

} // namespace

// Works with a null project too: the rows then show option names without values, nothing is
// reported and no page maximum row appears.
ProductAttributeChangedDialog::ProductAttributeChangedDialog(Project *project, const ChangeRecord &record,
                                                             QWidget *parent)
    : QDialog(parent), mProject(project)
{
    setFixedSize(kWidth, kHeight);
    setWindowModality(Qt::ApplicationModal);

    auto *picture = new QLabel(this);
    picture->setContentsMargins(0, 0, 0, 0);
    picture->setAlignment(Qt::AlignLeft);
    picture->setPixmap(loadPixmap(kPicturePath));

    auto *headline = new QLabel(tr("Product Attributes Changed"), this);
    headline->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    headline->setFixedHeight(40);
    headline->setObjectName(QStringLiteral("ProductAttributeChangedHeadlineLabel"));

    auto *text =
        new QLabel(tr("Due to Production Reasons some product Attributes have to be changed."), this);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("ProductAttributeChangedLabel"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(headline, 0, Qt::AlignLeft);
    layout->addWidget(text);

    // The rows scroll, so that a long record never pushes the button out of the fixed window.
    auto *rows = new TransparentWidget;
    // addRow puts its labels into this layout, so it has to exist before the loop below runs.
    mLayout = new QVBoxLayout(rows);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the row container take the viewport's width and grow in height with its rows; with the
    // horizontal bar off, a wider row is cut instead of scrolled.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(rows);
    scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);

    const Product *product = project ? project->product() : nullptr;
    const int pageCount = project ? Project::pageCount(project->sheets()) : 0;
    // The record is a hash, so the order of the rows is not fixed and may differ from one run to
    // the next.
    for (auto entry = record.cbegin(); entry != record.cend(); ++entry) {
        const ProductAttributeKey key = entry.key();
        // The poster shape gets a fixed text without a value; the continue also passes over the
        // notification below.
        if (key == ProductAttribute::posterShape) {
            addRow(tr("Cut Countour"));
            continue;
        }
        // The record holds only the previous value; the one shown is read from the project, which
        // already carries the change.
        const AttributeValue current = project ? project->attribute(key) : AttributeValue();
        // A value without choice (a key the product does not know) shows no name.
        const QString valueText =
            product && !current.id().isEmpty() ? product->attributeValueLabel(current, pageCount) : QString();
        addRow(QStringLiteral("- ") + withTrailingColon(Product::translatedText(key.text())) + valueText);
        // Nothing is set here. The listeners get the recorded value as the old one and the
        // project's present value as the new one, as if the change had just happened.
        if (project)
            PropertyObserver::emitPropertyDidChange(project, project, PropertyKey::attribute,
                                                    QVariant::fromValue(entry.value()),
                                                    QVariant::fromValue(current));
    }
    // With 48 pages and a maximum of 40 the row names 40; at exactly 40 pages there is no row.
    // Products with a fixed sheet count are left out.
    if (product && !product->hasFixedSheetCount() && product->pageCountMax() < pageCount)
        addRow(QStringLiteral("- ") + tr("Max pagecount was set to %1").arg(product->pageCountMax()));
    // The stretch takes the spare height, so that a few rows stay together at the top.
    mLayout->addStretch(1);

    mToolBar = new WizardNavigationToolBar(this);
    // Of the shared wizard tool bar only the finish button is used, relabelled as the
    // confirmation.
    mToolBar->cartButton()->hide();
    mToolBar->nextButton()->hide();
    mToolBar->finishButton()->setText(tr("Confirm changes"));
    mToolBar->finishButton()->show();
    connect(mToolBar->finishButton(), &QPushButton::clicked, this, &ProductAttributeChangedDialog::finish);
    layout->addWidget(mToolBar);

    // Queued, so the slot runs from the event loop once showEvent has returned, not in the middle
    // of it.
    connect(this, &ProductAttributeChangedDialog::shown, this, &ProductAttributeChangedDialog::onShown,
            Qt::QueuedConnection);
}

ProductAttributeChangedDialog::~ProductAttributeChangedDialog() = default;

// The label gets its parent from the layout. The stripe follows the number of rows so far: row 0
// is gray, row 1 white, row 2 gray, whatever kind of row it is.
QLabel *ProductAttributeChangedDialog::addRow(const QString &text)
{
    auto *row = new QLabel(text);
    row->setFixedHeight(kRowHeight);
    row->setObjectName(mRows.size() % 2 == 0 ? QStringLiteral("ProductAttributeChangedLabelGray")
                                             : QStringLiteral("ProductAttributeChangedLabelWhite"));
    mLayout->addWidget(row);
    mRows.append(row);
    return row;
}

void ProductAttributeChangedDialog::finish()
{
    accept();
}

// The base class handles the event before the signal goes out. The signal is sent on each show,
// not just the first.
void ProductAttributeChangedDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    emit shown();
}

void ProductAttributeChangedDialog::onShown() {}
