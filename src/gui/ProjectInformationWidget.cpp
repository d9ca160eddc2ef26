// The project information panel.
#include "gui/ProjectInformationWidget.h"

#include "cart/CartItem.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "core/InstallationConfig.h"
#include "gui/ClickLabel.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/TransparentWidget.h"
#include "model/AttributeValueKey.h"
#include "model/EmbossingTextItem.h"
#include "model/ItemCollectors.h"
#include "model/MaterialCoverSheet.h"
#include "model/Price.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "util/ExternalLinkLoader.h"
#include "util/ExternalUrl.h"
#include "util/Utilities.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

// Shows a project's category, format, price and attributes as a form that is thrown away and built
// again on each update. Selection updates, changes of the sheet list and changes of a project
// attribute all end in `rebuild`. It takes label and text pairs from `rowsFor` and puts the text
// of `priceTextFor` and the discount link where a row carries the price marker. The same price
// text is then sent to the cart. The row and price functions read only the project they are given,
// so they work without any widget.
const QString ProjectInformationWidget::kPriceMarker = QStringLiteral("<<PRICE>>");

namespace {

using Kind = Product::ProductType;

const QString kDiscountLinkKey = QStringLiteral("quantitiy_discount");
// The style sheet styles the value labels by this name.
const QString kValueLabelName = QStringLiteral("styledAttribuesLabel");

// The wall pictures, whose orientation is a product row of its own.
bool showsOrientationRow(const Product &product)
{
    // A listed product type still gets no row unless the product has the orientation attribute.
    switch (product.productType()) {
    case Kind::Canvas:
    case Kind::Poster:
    case Kind::Acryl:
    case Kind::AluDibond:
    case Kind::Forex:
    case Kind::Gallery:
        return product.attributeKeys().contains(ProductAttribute::orientation);
    default:
        return false;
    }
}

// Needs a non-null project; callers check for a product, and with it the project, first.
int projectPageCount(const Project *project)
{
    return Project::pageCount(project->sheets());
}

// The label is created without a parent; the form or column it is added to takes it into the
// widget tree.
QLabel *valueLabel(const QString &text)
{
    auto *label = new QLabel(text);
    // Catalogue texts are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(kValueLabelName);
    return label;
}

} // namespace

ProjectInformationWidget::ProjectInformationWidget(SideBarContainerWidget *container, QWidget *parent)
    : PropertyWidget(parent)
{
    if (container)
        setContainer(container);
}

ProjectInformationWidget::~ProjectInformationWidget() = default;

// Asked from the editor on each call, so the panel follows a change of project without holding a
// pointer of its own.
Project *ProjectInformationWidget::project() const
{
    DrawingProjectWidget *editor = editorWidget();
    return editor ? editor->project() : nullptr;
}

void ProjectInformationWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    if (!editorWidget())
        return;
    rebuild();
}

void ProjectInformationWidget::connectSignals()
{
    PropertyWidget::connectSignals();
    // The unique connection allows repeated calls: one sheet list change still causes one rebuild.
    // A project that the editor gets later is connected only when this runs again.
    if (Project *edited = project())
        connect(edited, &Project::didModifySheetList, this, &ProjectInformationWidget::rebuild,
                Qt::UniqueConnection);
}

void ProjectInformationWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                   QVariant, QVariant)
{
    // A change reported while this panel is already updating is dropped, which keeps a rebuild
    // from starting another one inside itself.
    UpdatingGuard guard(this);
    if (!guard.isOutermost())
        return;
    Project *edited = project();
    // Only attributes of the edited project matter here, as both the rows and the price are
    // derived from them.
    if (propertyKey == PropertyKey::attribute && edited && property == edited)
        rebuild();
}

// Returns the rows in display order, or an empty list without a project or product. The price row
// carries only the marker, so the caller has to replace it.
QList<ProjectInformationWidget::Row> ProjectInformationWidget::rowsFor(const Project *project)
{
    QList<Row> rows;
    const Product *product = project ? project->product() : nullptr;
    if (!product)
        return rows;
    const int pageCount = projectPageCount(project);

    const ProductGroup *group = product->productGroup();
    // Equal titles would say the same thing twice: a group and a product both titled "Poster" give
    // no category row. The product row below is left out in the same way when title and
    // description match.
    if (group && group->title() != product->title())
        rows.append({tr("Category:"), group->title()});
    if (product->title() != product->description())
        rows.append({tr("Product:"), product->title()});
    rows.append({tr("Format:"), product->description()});
    const bool orientationRow = showsOrientationRow(*product);
    if (orientationRow)
        rows.append({tr("Orientation:"),
                     product->attributeValueLabel(project->attribute(ProductAttribute::orientation), -1)});

    const int minimumQuantity = CartItem::minimumOrderQuantity(*product);
    // A folded card with a minimum order of 10 gets the label "Set   10:"; with a minimum of 1, or
    // for another product type, it is "Price:".
    if (product->productType() == Kind::CardFolded && minimumQuantity > 1)
        rows.append({tr("Set   %1:").arg(minimumQuantity), kPriceMarker});
    else
        rows.append({tr("Price:"), kPriceMarker});
    if (!product->hasFixedSheetCount())
        rows.append({tr("Pagecount:"), tr("%1 pages").arg(pageCount)});

    for (ProductAttributeKey key : product->visibleAttributeKeys()) {
        // Orientation is skipped here if it already has its own row above, otherwise it would be
        // listed twice.
        if (!Product::isListedInSummary(key) || (orientationRow && key == ProductAttribute::orientation))
            continue;
        const AttributeValue value = project->attribute(key);
        const QString label = withTrailingColon(Product::translatedText(key.text()));
        // Checkbox attributes show no catalogue label: the id for "not checked" reads No, and any
        // other id, an empty one included, reads Yes.
        if (value.value(AttributeValueKeys::ischeckboxattribute).toBool()) {
            rows.append({label, value.id() == AttributeValueIds::notChecked ? tr("No") : tr("Yes")});
            continue;
        }
        // An attribute without a value keeps its row, with an empty text.
        rows.append(
            {label, value.id().isEmpty() ? QString() : product->attributeValueLabel(value, pageCount)});
    }
    return rows;
}

QString ProjectInformationWidget::priceTextFor(const Project *project)
{
    const Product *product = project ? project->product() : nullptr;
    if (!product)
        return QString();
    const int pageCount = projectPageCount(project);

    // The price of one piece times the smallest quantity that can be ordered; the add-ons below
    // are added once, after the multiplication. With 2.50 a piece, a minimum of 10 and an add-on
    // of 1.50 the total is 25.00 + 1.50 = 26.50.
    double total = product->price(pageCount, 1).value() * CartItem::minimumOrderQuantity(*product);
    // Goes through all attribute keys, not just the visible ones, so an option without a row can
    // still add to the price.
    for (ProductAttributeKey key : product->attributeKeys())
        total += product->optionAddOn(project->attribute(key), pageCount);
    const QList<Sheet *> sheets = project->sheets();
    // value(0) gives null for an empty sheet list, and the cast then gives null as well, so a
    // project without sheets or with another kind of first sheet skips this part.
    if (const auto *cover = qobject_cast<const MaterialCoverSheet *>(sheets.value(0))) {
        const qsizetype boxes = collectEmbossingTextItems(cover, QString()).size();
        // Each embossing box on the cover is charged: three boxes at 2.00 add 6.00.
        total += double(boxes) * Product::embossingBoxAddOn(project->attribute(ProductAttribute::embossingBox));
    }
    // Amounts read from a downloaded update may be absurd; the text stays a number.
    if (!std::isfinite(total))
        total = 0;
    return Price(total).toString();
}

// An empty URL means that no link is shown; it is returned when there is no loader, no entry for
// the key, or an address that fails the check.
QUrl ProjectInformationWidget::discountUrl()
{
    // The loader exists from the start-up on; the panel never starts its download.
    if (!ExternalLinkLoader::hasInstance())
        return QUrl();
    const QUrl url = ExternalLinkLoader::instance()->url(kDiscountLinkKey);
    // The table comes from outside: only addresses a browser may open safely are offered.
    return !url.isEmpty() && isHttpsOrLoopbackAddress(url) ? url : QUrl();
}

void ProjectInformationWidget::rebuild()
{
    // 1. The old form goes, with every widget it holds; deleted from the event loop, since a
    // rebuild may run inside a handler of one of them.
    if (QLayout *old = layout()) {
        // takeAt() hands the item over to the caller, and deleting an item or a layout does not
        // delete the widget it manages. Both therefore have to be disposed of here.
        while (QLayoutItem *item = old->takeAt(0)) {
            if (QWidget *widget = item->widget()) {
                // The widget lives on until the event loop deletes it; hidden, it does not show
                // through beside the new form.
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
        // Deleted at once, unlike the widgets: QWidget refuses a new layout while an old one is
        // installed, so the setLayout() call below would have no effect.
        delete old;
    }
    // Both pointers lead into the form that is about to be deleted. The cleared link pointer also
    // tells the row loop below that no link has been made yet.
    mForm = nullptr;
    mDiscountLink = nullptr;

    // 2. The form inside an always-open section.
    auto *formWidget = new TransparentWidget;
    auto *form = new QFormLayout(formWidget);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft);
    auto *section = new NonHideAbleSideBarContainerWidget;
    section->addWidget(formWidget);
    auto *outer = new QVBoxLayout;
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(section);

    // 3. The discount link and the price.
    const Project *edited = project();
    const QUrl discount = discountUrl();
    // Computed once, so the price row and the cart get the same text. Without a project or product
    // it is empty, and the cart is sent that empty text.
    mPriceText = priceTextFor(edited);

    // 4., 5. The rows.
    for (const Row &row : rowsFor(edited)) {
        // Ordinary rows are finished here; only the row with the marker goes on to the price
        // column.
        if (row.second != kPriceMarker) {
            form->addRow(row.first, valueLabel(row.second));
            continue;
        }
        auto *field = new TransparentWidget;
        auto *column = new QVBoxLayout(field);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(valueLabel(mPriceText));
        // The null test limits the link to one, even if several rows carried the marker.
        if (!discount.isEmpty() && !mDiscountLink) {
            mDiscountLink = new ClickLabel(tr("(Discounts)"));
            mDiscountLink->setObjectName(QStringLiteral("discountLabel"));
            // The link is its own context object, so the connection ends with it at the next
            // rebuild. The address is captured by value because the local variable is gone by the
            // time of the click.
            connect(mDiscountLink, &ClickLabel::clicked, mDiscountLink, [discount] { ExternalUrl::open(discount); });
            column->addWidget(mDiscountLink);
        }
        form->addRow(row.first, field);
    }

    // 6. The new layout.
    setLayout(outer);
    mForm = form;

    // 7. The cart's tool-bar widget shows the price.
    if (CartOrder *cart = CartManager::instance()->cartOrder())
        emit cart->currentProductPriceChanged(mPriceText);
}
