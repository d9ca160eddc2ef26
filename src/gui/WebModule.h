// The web views (the order wizard with its upload page, the licences, the sign-ins of the photo
// sources) live in a module of their own that the program loads when one of them first runs, so
// that start-up neither maps the web engine nor binds its symbols. Until then the hooks that run
// them (cart/CartDialogRunner.h, cart/UploadPageFactory.h, gui/WebDialogRunner.h) hold stand-ins
// that load the module: it puts the real dialogs and page on the hooks, and the stand-in hands
// its call on to them.
#pragma once

namespace WebModule {

// What the web views need of the application object before it exists: contexts of OpenGL that
// they can share. Called before the application object is made.
void prepareApplication();

// Puts a stand-in on every hook that the module fills.
void registerLoaders();

// Loads the module and lets it register its dialogs, once: later calls answer the first one's
// outcome. False, with one warning, when it cannot be loaded (the hooks are then empty).
bool load();

} // namespace WebModule
