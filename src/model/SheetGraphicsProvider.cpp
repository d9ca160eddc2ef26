// Sheet graphics provider mix-in.
#include "model/SheetGraphicsProvider.h"

SheetGraphicsProvider::SheetGraphicsProvider() = default;

SheetGraphicsProvider::~SheetGraphicsProvider() = default;
