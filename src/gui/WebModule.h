// The web views (the order wizard with its upload page, the licences, the sign-ins of the photo
// sources) live in a module of their own that the program loads when one of them first runs, so
// that start-up neither maps the web engine nor binds its symbols. Until then the hooks that run
// them (cart/CartDialogRunner.h, cart/UploadPageFactory.h, gui/WebDialogRunner.h) hold stand-ins
// that load the module: it puts the real dialogs and page on the hooks, and the stand-in hands
// its call on to them.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace WebModule {

// What the web views need of the application object before it exists: contexts of OpenGL that
// they can share. Called before the application object is made.
void prepareApplication();

// Puts a stand-in on every hook that the module fills.
void registerLoaders();

// Loads the module and lets it register its dialogs, once: later calls answer the first one's
// outcome. False, with one warning, when it cannot be loaded (the hooks are then empty); also
// when the browser engine may not start (below), which the user is told once.
bool load();

// Whether the browser engine may start in this process. Run by the super user with its sandbox
// on, the engine refuses to start and ends the whole program, unsaved work and all; it may start
// there only when its sandbox is switched off explicitly: the variable QTWEBENGINE_DISABLE_SANDBOX
// set to anything but "0", or "--no-sandbox" among the engine's flags (QTWEBENGINE_CHROMIUM_FLAGS)
// or the program's arguments.
bool browserEngineMayStart(bool superUser, const QByteArray &disableSandbox, const QByteArray &engineFlags,
                           const QStringList &arguments);

} // namespace WebModule
