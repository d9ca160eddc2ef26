#include "gui/ExternalEditSession.h"

#include "util/AnimationTiming.h"
#include "util/ImageHelper.h"
#include "util/Utilities.h"

#include <QFile>
#include <QFileInfo>

ExternalEditSession ExternalEditSession::create()
{
    ExternalEditSession session;
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    timer->setInterval(animationDuration(DebounceMs));
    session.timer = timer;
    return session;
}

bool ExternalEditSession::isValid() const
{
    return !application.name.isEmpty() && !application.path.isEmpty() && timer && imageBox &&
           imageBox->hasImage();
}

void launchExternalEditor(const ExternalEditSession &session)
{
    if (session.application.name.isEmpty() || session.application.path.isEmpty())
        return;
    if (!session.timer || !session.imageBox || !session.imageBox->hasContent())
        return;
    startExternalApplication(session.application, session.url.toLocalFile());
}

ExternalFileState ExternalFileState::read(const QString &path)
{
    ExternalFileState state;
    const QFileInfo info(path);
    if (!info.isFile())
        return state;
    state.exists = true;
    state.lastModified = info.lastModified();
    state.fileSize = info.size();
    state.readableAndWritable = info.isReadable() && info.isWritable();
    state.contentHash = fileMd5(path);

    QFile file(path);
    if (state.fileSize <= 0 || !file.open(QIODevice::ReadOnly))
        return state;
    // The header alone: the size it declares. A size the reader could not decode within its
    // allocation limit counts as no picture.
    const QSize size = ImageHelper::imageSizeFromFileHeader(&file);
    if (size.isEmpty())
        return state;
    state.isImage = ImageHelper::withinAllocationLimit(size.width(), size.height());
    return state;
}

bool ExternalFileState::isNewPictureFor(const ExternalEditSession &session) const
{
    return exists && isImage && !contentHash.isEmpty() && contentHash != session.contentHash &&
           lastModified.isValid() && (!session.lastModified.isValid() || lastModified > session.lastModified);
}
