// Lowers ImageMagick's memory, map and disk limits for the life of the object (tests that link
// the library themselves), so that no pixel cache can be had.
#pragma once

#include <Magick++.h>

namespace velmora::test {

class NoRoomForPixels
{
public:
    NoRoomForPixels()
    {
        for (int i = 0; i < 3; ++i) {
            mLimits[i] = MagickCore::GetMagickResourceLimit(kTypes[i]);
            MagickCore::SetMagickResourceLimit(kTypes[i], 1024);
        }
    }
    ~NoRoomForPixels()
    {
        for (int i = 0; i < 3; ++i)
            MagickCore::SetMagickResourceLimit(kTypes[i], mLimits[i]);
    }
    NoRoomForPixels(const NoRoomForPixels &) = delete;
    NoRoomForPixels &operator=(const NoRoomForPixels &) = delete;

private:
    static constexpr MagickCore::ResourceType kTypes[3] = {MagickCore::MemoryResource,
                                                           MagickCore::MapResource, MagickCore::DiskResource};
    MagickCore::MagickSizeType mLimits[3] = {};
};

} // namespace velmora::test
