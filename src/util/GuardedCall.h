// For the modules that wrap a library throwing exceptions (util/MagickModule.h,
// util/FaceSearchModule.h): runs a call and turns whatever it throws into a message.
#pragma once

#include <exception>
#include <string>

// True when `call` returned; false, with the exception's text in `error` (when given), when it
// threw.
template <typename Call> bool guardedCall(std::string *error, Call call)
{
    try {
        call();
        return true;
    } catch (const std::exception &exception) {
        if (error)
            *error = exception.what();
    } catch (...) {
        if (error)
            *error = "unknown exception";
    }
    return false;
}
