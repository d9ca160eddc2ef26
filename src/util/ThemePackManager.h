// The process-wide owner of the installed theme packs. So far it answers what sheets ask of it:
// the template project of a product's master theme pack.
#pragma once

#include <QObject>

#include <functional>

class Product;
class Project;
class ThemePack;

class ThemePackManager : public QObject
{
    Q_OBJECT

public:
    using MasterProjectLookup = std::function<Project *(const Product *product)>;

    // Created on first use; never destroyed while the program runs.
    static ThemePackManager *instance();

    // The first project of the master theme pack made for the product; null without master
    // theme pack, product or such a project.
    Project *masterProjectForProduct(const Product *product) const;

    // Answers masterProjectForProduct instead of the master theme pack; an empty function
    // restores it.
    static void setMasterProjectLookupForTesting(MasterProjectLookup lookup);

private:
    ThemePackManager() = default;

    // Null until the installed theme packs are loaded.
    ThemePack *mMasterThemePack = nullptr;
};
