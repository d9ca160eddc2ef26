// The graphics back end the application runs with.
#pragma once

enum class OpenGLMode : int
{
    Desktop = 0,  // desktop OpenGL (Qt::AA_UseDesktopOpenGL)
    ES = 1,       // OpenGL ES (Qt::AA_UseOpenGLES)
    Software = 2, // software OpenGL (Qt::AA_UseSoftwareOpenGL)
    Unset = 3,    // no attribute: the toolkit's default
};
