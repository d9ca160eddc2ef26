// OpenCV's cascade search, in a library of its own that the program loads when a photo is first
// examined for faces: the program itself neither maps OpenCV nor binds its symbols at start-up.
// The module speaks plain C++ without the toolkit; it catches every library exception and reports
// it as text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct FaceSearchRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct FaceSearchModule
{
    // A cascade classifier loaded from the file, or null with the library's message (empty when
    // the file simply holds no cascade). Freed with deleteCascade.
    void *(*loadCascade)(const char *path, std::string *error);
    void (*deleteCascade)(void *cascade);
    // The grey, histogram-equalised picture of 8-bit pixels in blue-green-red (`channels` 3) or
    // blue-green-red-alpha (4) byte order, written into `grey` (one byte a pixel, rows
    // `greyStride` bytes apart). False with the library's message.
    bool (*equalisedGrey)(const unsigned char *pixels, int width, int height, std::size_t stride,
                          int channels, unsigned char *grey, std::size_t greyStride, std::string *error);
    // The cascade's multi-scale search over the grey picture; false with the library's message.
    bool (*search)(void *cascade, const unsigned char *grey, int width, int height, std::size_t greyStride,
                   double scaleFactor, int minNeighbours, std::vector<FaceSearchRect> *found,
                   std::string *error);
};

extern "C" const FaceSearchModule *velmoraFaceSearchModule();

namespace FaceSearchModuleLoader {

// The module, loaded by the first call (from any thread); null with one warning when it cannot be
// loaded.
const FaceSearchModule *module();

} // namespace FaceSearchModuleLoader
