// How many objects hear a root through RootListening (its listeners share one connection of the
// root, so the root's own count of receivers does not show them).
#pragma once

class QObject;

int rootListenerCount(const QObject *root);
