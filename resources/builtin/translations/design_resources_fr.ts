<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>QObject</name>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>Polaroid</source>
        <translation>Polaroid</translation>
    </message>
    <message>
        <source>Fabric</source>
        <translation>Tissu</translation>
    </message>
    <message>
        <source>Graphic</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Wood</source>
        <translation>Bois</translation>
    </message>
    <message>
        <source>Grunge</source>
        <translation>Grunge</translation>
    </message>
    <message>
        <source>Paint</source>
        <translation>Peinture</translation>
    </message>
    <message>
        <source>Photo Strip</source>
        <translation>Bande photo</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basique</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Nature</source>
        <translation>Nature</translation>
    </message>
    <message>
        <source>Various</source>
        <translation>Divers</translation>
    </message>
    <message>
        <source>Stool</source>
        <translation>Tabouret</translation>
    </message>
    <message>
        <source>animal</source>
        <translation>Animaux</translation>
    </message>
    <message>
        <source>celebrations</source>
        <translation>Fêtes</translation>
    </message>
    <message>
        <source>fruit</source>
        <translation>Fruits</translation>
    </message>
    <message>
        <source>holiday</source>
        <translation>Vacances</translation>
    </message>
    <message>
        <source>human</source>
        <translation>Personnes</translation>
    </message>
    <message>
        <source>love</source>
        <translation>Amour</translation>
    </message>
    <message>
        <source>numbers</source>
        <translation>Chiffres</translation>
    </message>
    <message>
        <source>puzzle</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>Stencil</source>
        <translation>Pochoir</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>Flèches</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Courant</translation>
    </message>
    <message>
        <source>Default Style</source>
        <translation>Style par défaut</translation>
    </message>
    <message>
        <source>No Background</source>
        <translation>Pas d'arrière-plan</translation>
    </message>
    <message>
        <source>RectPath</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>No Stencil</source>
        <translation>Pas de pochoir</translation>
    </message>
    <message>
        <source>No Line Type</source>
        <translation>Pas de type de ligne</translation>
    </message>
</context>
</TS>
