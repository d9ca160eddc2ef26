// Graphics provider mix-in.
#include "model/GraphicsProvider.h"

GraphicsProvider::GraphicsProvider() = default;

GraphicsProvider::~GraphicsProvider() = default;
