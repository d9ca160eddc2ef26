// Copies an image of another document into this document's project file in the background;
// otherwise like the registration of a URL. The other document's bytes are read when the runner
// is created, on the GUI thread, so closing that document meanwhile cannot pull them away.
#pragma once

#include "util/ImageRegisterRunner.h"

class ImageFromDocumentRegisterRunner : public ImageRegisterRunner
{
    Q_OBJECT

public:
    ImageFromDocumentRegisterRunner(ImageManager *imageManager, const ImageRegisterPayload &payload);

private slots:
    void threadRunPrivate() override;

private:
    QByteArray mSourceBytes;
    int mSourceType = 0;
};
