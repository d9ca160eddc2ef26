#include "core/PhotosManager.h"

PhotosManager *PhotosManager::instance()
{
    static PhotosManager *const manager = new PhotosManager();
    return manager;
}

PhotosManager::PhotosManager() = default;
