// The application's table of persisted model classes, registered with the class registry of
// Storable at start-up.
#pragma once

class ModelClassFactory
{
public:
    // Registers every persisted model class under its element name; later calls do nothing.
    static void registerClasses();
};
