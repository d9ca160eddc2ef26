// The developer export of "-exportConfigs=<folder>": from the loaded catalogue it writes the
// price-update template "priceupdate.xml", the web-view configuration template
// "webview_config_allvalues.json", the shop check list "presta.json" and the link page
// "product_links.html" into one folder (created when missing; existing files are replaced).
//
// Runs on the GUI thread once the catalogue is built; it only reads the product manager. A file
// that cannot be written is logged and the other files are still written.
#pragma once

#include <QString>

class QTextStream;

// The four exports, in this order: price update, web-view template, shop check list, links.
void exportConfigs(const QString &folder);
void exportPriceUpdateTemplate(const QString &folder);
void exportWebviewConfigValues(const QString &folder);
void exportShopCheckList(const QString &folder);
void exportProductLinks(const QString &folder);

// A link button of the application's own link scheme, key and text HTML-escaped.
QString productLinkButton(const QString &key, const QString &text);
// Two blanks per `level`, `text` and a line feed.
void writeIndentedLine(QTextStream &stream, int level, const QString &text);
