// The face search module: OpenCV's calls behind FaceSearchModule, each library exception turned
// into a message.
#include "util/FaceSearchModule.h"

#include "util/GuardedCall.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

namespace {

void *loadCascade(const char *path, std::string *error)
{
    auto *classifier = new cv::CascadeClassifier();
    bool loaded = false;
    if (guardedCall(error, [&] { loaded = classifier->load(path) && !classifier->empty(); }) && loaded)
        return classifier;
    delete classifier;
    return nullptr;
}

void deleteCascade(void *cascade)
{
    delete static_cast<cv::CascadeClassifier *>(cascade);
}

bool equalisedGrey(const unsigned char *pixels, int width, int height, std::size_t stride, int channels,
                   unsigned char *grey, std::size_t greyStride, std::string *error)
{
    if (channels != 3 && channels != 4) {
        if (error)
            *error = "the grey conversion takes three or four channels";
        return false;
    }
    return guardedCall(error, [&] {
        const cv::Mat source(height, width, channels == 4 ? CV_8UC4 : CV_8UC3,
                             const_cast<unsigned char *>(pixels), stride);
        cv::Mat target(height, width, CV_8UC1, grey, greyStride);
        cv::cvtColor(source, target, cv::COLOR_BGR2GRAY);
        cv::equalizeHist(target, target);
    });
}

bool search(void *cascade, const unsigned char *grey, int width, int height, std::size_t greyStride,
            double scaleFactor, int minNeighbours, std::vector<FaceSearchRect> *found, std::string *error)
{
    return guardedCall(error, [&] {
        const cv::Mat picture(height, width, CV_8UC1, const_cast<unsigned char *>(grey), greyStride);
        std::vector<cv::Rect> objects;
        static_cast<cv::CascadeClassifier *>(cascade)->detectMultiScale(picture, objects, scaleFactor,
                                                                        minNeighbours, 0);
        found->clear();
        for (const cv::Rect &object : objects)
            found->push_back(FaceSearchRect{object.x, object.y, object.width, object.height});
    });
}

const FaceSearchModule kModule = {loadCascade, deleteCascade, equalisedGrey, search};

} // namespace

extern "C" const FaceSearchModule *velmoraFaceSearchModule()
{
    return &kModule;
}
