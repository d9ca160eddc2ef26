// Keys of the downloaded external-link table (key, address per language, available flag).
// The spellings are the table's own and stay as they are.
#pragma once

#include <QString>

inline const QString linkDataProtection = QStringLiteral("data_protection");
inline const QString linkFaq = QStringLiteral("faq");
inline const QString linkFaqSidebar = QStringLiteral("faq_sidebar");
inline const QString linkContact = QStringLiteral("contact");
inline const QString linkQuantityDiscount = QStringLiteral("quantitiy_discount");
inline const QString linkTutorialsTopNavigation = QStringLiteral("tutorials_top_navigation");
inline const QString linkTutorialsSidebar = QStringLiteral("tutorials_sidebar");
inline const QString linkShareProject = QStringLiteral("share_project");
inline const QString linkImageOptimServer = QStringLiteral("image_optim_server");
