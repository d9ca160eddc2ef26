// The manager of the system's photos library. This platform has no such library, so there is
// nothing to manage; callers obtain it where the library would be asked.
#pragma once

#include <QObject>

class PhotosManager : public QObject
{
    Q_OBJECT

public:
    // The one instance, created without parent on the first call and never destroyed.
    static PhotosManager *instance();

private:
    PhotosManager();
};
