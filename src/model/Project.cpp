// Project document.
#include "model/Project.h"

Project::Project() = default;

Project::~Project() = default;
