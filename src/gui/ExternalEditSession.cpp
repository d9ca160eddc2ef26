#include "gui/ExternalEditSession.h"

void launchExternalEditor(const ExternalEditSession &session)
{
    if (session.application.name.isEmpty() || session.application.path.isEmpty())
        return;
    if (!session.timer || !session.imageBox || !session.imageBox->hasContent())
        return;
    startExternalApplication(session.application, session.url.toLocalFile());
}
