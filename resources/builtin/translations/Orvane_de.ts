<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AcrylSheet</name>
    <message>
        <source>AluDibond</source>
        <translation>Alu-Dibond</translation>
    </message>
    <message>
        <source>Forex</source>
        <translation>Forex</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Acryl</source>
        <translation>Acryl</translation>
    </message>
</context>
<context>
    <name>ActionHandler</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>You can only add a maximum of %1 embossings to your product</source>
        <translation>Sie können Ihrem Produkt höchstens %1 Prägungen hinzufügen</translation>
    </message>
    <message>
        <source>item added</source>
        <translation>Element hinzugefügt</translation>
    </message>
    <message>
        <source>%1 items added</source>
        <translation>%1 Elemente hinzugefügt</translation>
    </message>
    <message>
        <source>Item can&apos;t be added</source>
        <translation>Element kann nicht hinzugefügt werden</translation>
    </message>
    <message>
        <source>Spine Embossing added</source>
        <translation>Rückenprägung hinzugefügt</translation>
    </message>
    <message>
        <source>Go to Details</source>
        <translation>Zur Detailansicht</translation>
    </message>
    <message>
        <source>Auto Correct</source>
        <translation>Autokorrektur</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete Item under Cursor</source>
        <translation>Objekt unter dem Mauszeiger löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Add To Global Clipboard</source>
        <translation>Zur globalen Ablage hinzufügen</translation>
    </message>
    <message>
        <source>Copy Image style / effect</source>
        <translation>Bildstil / -effekt kopieren</translation>
    </message>
    <message>
        <source>Copy Text style / format</source>
        <translation>Textstil / -format kopieren</translation>
    </message>
    <message>
        <source>Paste Image content</source>
        <translation>Bildinhalt einfügen</translation>
    </message>
    <message>
        <source>Apply to selection</source>
        <translation>Auf Auswahl anwenden</translation>
    </message>
    <message>
        <source>Apply to sheet</source>
        <translation>Auf Seite anwenden</translation>
    </message>
    <message>
        <source>Apply to project</source>
        <translation>Auf Projekt anwenden</translation>
    </message>
    <message>
        <source>Paste Image style / effects</source>
        <translation>Bildstil / -effekte einfügen</translation>
    </message>
    <message>
        <source>Paste Image effects</source>
        <translation>Bildeffekte einfügen</translation>
    </message>
    <message>
        <source>Paste Image style</source>
        <translation>Bildstil einfügen</translation>
    </message>
    <message>
        <source>Apply to all projects</source>
        <translation>Auf alle Projekte anwenden</translation>
    </message>
    <message>
        <source>Paste Text style / format</source>
        <translation>Textstil / -format einfügen</translation>
    </message>
    <message>
        <source>Paste Text format</source>
        <translation>Textformat einfügen</translation>
    </message>
    <message>
        <source>Paste Text style</source>
        <translation>Textstil einfügen</translation>
    </message>
    <message>
        <source>Change to effect mode</source>
        <translation>In den Effektmodus wechseln</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Edit Content</source>
        <translation>Inhalt bearbeiten</translation>
    </message>
    <message>
        <source>Adjust Content</source>
        <translation>Inhalt anpassen</translation>
    </message>
    <message>
        <source>Edit Image Content</source>
        <translation>Bildinhalt bearbeiten</translation>
    </message>
    <message>
        <source>Fit Image to Frame</source>
        <translation>Bild an Rahmen anpassen</translation>
    </message>
    <message>
        <source>Fit Frame to Image</source>
        <translation>Rahmen an Bild anpassen</translation>
    </message>
    <message>
        <source>Flip Image Horizontally</source>
        <translation>Bild horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip Image Vertically</source>
        <translation>Bild vertikal spiegeln</translation>
    </message>
    <message>
        <source>Image rotate 90</source>
        <translation>Bild um 90° drehen</translation>
    </message>
    <message>
        <source>Clear content</source>
        <translation>Inhalt entfernen</translation>
    </message>
    <message>
        <source>Delete this Background</source>
        <translation>Diesen Hintergrund löschen</translation>
    </message>
    <message>
        <source>This Double page</source>
        <translation>Diese Doppelseite</translation>
    </message>
    <message>
        <source>This Left page</source>
        <translation>Diese linke Seite</translation>
    </message>
    <message>
        <source>This Right page</source>
        <translation>Diese rechte Seite</translation>
    </message>
    <message>
        <source>Define Background Effects</source>
        <translation>Hintergrundeffekte festlegen</translation>
    </message>
    <message>
        <source>Define Background Effect</source>
        <translation>Hintergrundeffekt festlegen</translation>
    </message>
    <message>
        <source>Apply Layout</source>
        <translation>Layout anwenden</translation>
    </message>
    <message>
        <source>on all Double pages</source>
        <translation>auf alle Doppelseiten</translation>
    </message>
    <message>
        <source>on all Left pages</source>
        <translation>auf alle linken Seiten</translation>
    </message>
    <message>
        <source>on all Right pages</source>
        <translation>auf alle rechten Seiten</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Anordnen</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>In den Vordergrund</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>In den Hintergrund</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Eine Ebene nach vorne</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Eine Ebene nach hinten</translation>
    </message>
    <message>
        <source>Group</source>
        <comment>in context of to group something</comment>
        <translation>Gruppieren</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <comment>in context of to group something</comment>
        <translation>Gruppierung aufheben</translation>
    </message>
    <message>
        <source>Add TextBox</source>
        <translation>Textfeld hinzufügen</translation>
    </message>
    <message>
        <source>Add ImageBox</source>
        <translation>Bildfeld hinzufügen</translation>
    </message>
    <message>
        <source>Add EmbossingBox</source>
        <translation>Prägefeld hinzufügen</translation>
    </message>
    <message>
        <source>Add LineBox</source>
        <translation>Linie hinzufügen</translation>
    </message>
    <message>
        <source>Add sheet</source>
        <translation>Seiten hinzufügen</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 Seiten</translation>
    </message>
    <message>
        <source>Open external with...</source>
        <translation>Extern öffnen mit...</translation>
    </message>
    <message>
        <source>Reset to original Image</source>
        <translation>Auf Originalbild zurücksetzen</translation>
    </message>
    <message>
        <source>Fixation for Reference Line %1</source>
        <translation>Fixierung der Hilfslinien %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>Undo &quot;%1&quot;</source>
        <translation>Rückgängig „%1“</translation>
    </message>
    <message>
        <source>Redo &quot;%1&quot;</source>
        <translation>Wiederherstellen „%1“</translation>
    </message>
    <message>
        <source>Edit Text Content</source>
        <translation>Textinhalt bearbeiten</translation>
    </message>
    <message>
        <source>No Suggestions available</source>
        <translation>Keine Vorschläge verfügbar</translation>
    </message>
    <message>
        <source>Please be patient...</source>
        <translation>Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>Item zValue changed</source>
        <translation>Stapelreihenfolge geändert</translation>
    </message>
    <message>
        <source>Image flipped horizontally</source>
        <translation>Bild horizontal gespiegelt</translation>
    </message>
    <message>
        <source>Image flipped vertically</source>
        <translation>Bild vertikal gespiegelt</translation>
    </message>
    <message>
        <source>Image fitted to Frame</source>
        <translation>Bild an Rahmen angepasst</translation>
    </message>
    <message>
        <source>Frame fitted to Image</source>
        <translation>Rahmen an Bild angepasst</translation>
    </message>
    <message>
        <source>Content removed</source>
        <translation>Inhalt entfernt</translation>
    </message>
    <message>
        <source>TextItem changed to ImageItem</source>
        <translation>Textfeld in Bildfeld umgewandelt</translation>
    </message>
    <message>
        <source>ImageItem changed to TextItem</source>
        <translation>Bildfeld in Textfeld umgewandelt</translation>
    </message>
    <message>
        <source>Image style and effects changed</source>
        <translation>Bildstil und Bildeffekte geändert</translation>
    </message>
    <message>
        <source>Text style and format changed</source>
        <translation>Textstil und Textformat geändert</translation>
    </message>
    <message>
        <source>Image effects changed</source>
        <translation>Bildeffekte geändert</translation>
    </message>
    <message>
        <source>Image style changed</source>
        <translation>Bildstil geändert</translation>
    </message>
    <message>
        <source>Text style changed</source>
        <translation>Textstil geändert</translation>
    </message>
    <message>
        <source>multi Style Change</source>
        <translation>Stil mehrerer Elemente geändert</translation>
    </message>
    <message>
        <source>Items removed</source>
        <translation>Elemente entfernt</translation>
    </message>
    <message>
        <source>%1 items removed</source>
        <translation>%1 Elemente entfernt</translation>
    </message>
    <message>
        <source>Image assigned</source>
        <translation>Bild zugewiesen</translation>
    </message>
    <message>
        <source>%1 Sheets added</source>
        <translation>%1 Seiten hinzugefügt</translation>
    </message>
    <message>
        <source>Do you really want to remove the selected sheets?</source>
        <translation>Möchten Sie die ausgewählten Seiten wirklich entfernen?</translation>
    </message>
    <message>
        <source>Do you really want to remove the selected sheet?</source>
        <translation>Möchten Sie die ausgewählte Seite wirklich entfernen?</translation>
    </message>
    <message>
        <source>Remove Sheet</source>
        <translation>Seite entfernen</translation>
    </message>
    <message>
        <source>Die Änderung der Seitenzahl ist nur in %1er-Schritten möglich. Mit der Taste %2 + Mausklick können Sie mehrere Doppelseiten auswählen.</source>
        <translation>Die Änderung der Seitenzahl ist nur in %1er-Schritten möglich. Mit der Taste %2 + Mausklick können Sie mehrere Doppelseiten auswählen.</translation>
    </message>
    <message>
        <source>The minimum number of pages may not be exceeded. Please select less pages.</source>
        <translation>Die Mindestseitenzahl darf nicht unterschritten werden. Bitte wählen Sie weniger Seiten aus.</translation>
    </message>
    <message>
        <source>The first or last page can not be removed.</source>
        <translation>Die erste oder letzte Seite kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The Cover can not be removed.</source>
        <translation>Der Einband kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Sheet cant be removed</source>
        <translation>Seite kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>By applying the layout the current Layout will be overwritten! Are you sure ?</source>
        <translation>Beim Anwenden des Layouts wird das aktuelle Layout überschrieben! Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Background Image removed</source>
        <translation>Hintergrundbild entfernt</translation>
    </message>
    <message>
        <source>Define Own Program...</source>
        <translation>Eigenes Programm festlegen...</translation>
    </message>
    <message>
        <source>Remove Own Programs</source>
        <translation>Eigene Programme entfernen</translation>
    </message>
    <message>
        <source>Image changed</source>
        <translation>Bild geändert</translation>
    </message>
</context>
<context>
    <name>AddItemUndoCommand</name>
    <message>
        <source>item added</source>
        <translation type="vanished">Element hinzugefügt</translation>
    </message>
</context>
<context>
    <name>AddLayerUndoCommand</name>
    <message>
        <source>layer added</source>
        <translation type="vanished">Ebene hinzugefügt</translation>
    </message>
</context>
<context>
    <name>AdditionalOptionsNavigationPage</name>
    <message>
        <source>Die exklusive Geschenkverpackung zum Fotobuch.</source>
        <translation>Die exklusive Geschenkverpackung zum Fotobuch.</translation>
    </message>
    <message>
        <source>Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x 306 x 35 mm.</source>
        <translation>Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x 306 x 35 mm.</translation>
    </message>
    <message>
        <source>Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box.</source>
        <translation>Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box.</translation>
    </message>
    <message>
        <source>Yes I want a giftbox.</source>
        <translation>Ja, ich möchte eine Geschenkbox.</translation>
    </message>
    <message>
        <source>So you want a giftbox ?</source>
        <translation>Sie möchten eine Geschenkbox?</translation>
    </message>
    <message>
        <source>Giftbox</source>
        <translation>Geschenkbox</translation>
    </message>
</context>
<context>
    <name>AlbumCell</name>
    <message>
        <source>%1 image</source>
        <translation>%1 Bild</translation>
    </message>
    <message>
        <source>%1 images</source>
        <translation>%1 Bilder</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>IPhoto Roll</source>
        <translation>iPhoto-Aufnahmen</translation>
    </message>
    <message>
        <source>iPhoto Album</source>
        <translation>iPhoto-Album</translation>
    </message>
    <message>
        <source>Aperture Album</source>
        <translation>Aperture-Album</translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation>Instagram</translation>
    </message>
    <message>
        <source>Dropbox</source>
        <translation>Dropbox</translation>
    </message>
    <message>
        <source>Flickr</source>
        <translation>Flickr</translation>
    </message>
    <message>
        <source>Photos Album</source>
        <translation>Fotos-Album</translation>
    </message>
    <message>
        <source>Google Photos</source>
        <translation>Google Fotos</translation>
    </message>
    <message>
        <source>Unavailible</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Not connected to Facebook</source>
        <translation>Nicht mit Facebook verbunden</translation>
    </message>
    <message>
        <source>Not connected to Instagram</source>
        <translation>Nicht mit Instagram verbunden</translation>
    </message>
    <message>
        <source>Not connected to Flickr</source>
        <translation>Nicht mit Flickr verbunden</translation>
    </message>
    <message>
        <source>Not connected to Google</source>
        <translation>Nicht mit Google verbunden</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>Keine Bilder</translation>
    </message>
    <message>
        <source>Remove Favorite</source>
        <translation>Favorit entfernen</translation>
    </message>
    <message>
        <source>Do you really want to remove %1 from your favourites?</source>
        <translation>Möchten Sie %1 wirklich aus Ihren Favoriten entfernen?</translation>
    </message>
</context>
<context>
    <name>AlbumContentGridNavigator</name>
    <message>
        <source>You have not defined any favorite images.</source>
        <translation>Sie haben noch keine Bilder als Favoriten markiert.</translation>
    </message>
    <message>
        <source>There are no images in the selected folder</source>
        <translation>Dieser Ordner enthält keine Bilder.</translation>
    </message>
    <message>
        <source>There are no images for the selected filter</source>
        <translation>Für diese Filtereinstellung wurden keine Bilder gefunden.</translation>
    </message>
    <message>
        <source>The photos could not be loaded.</source>
        <translation>Die Fotos konnten nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>AlbumContentGridTitleBar</name>
    <message>
        <source>Image Fill</source>
        <translation>Bildbefüllung</translation>
    </message>
    <message>
        <source>add all images</source>
        <translation>Alle Bilder hinzufügen</translation>
    </message>
    <message>
        <source>Choose new from Google Photos</source>
        <translation>Fotos neu auswählen</translation>
    </message>
    <message>
        <source>Replace your current selection with new photos from Google Photos</source>
        <translation>Ersetzen Sie Ihre aktuelle Auswahl durch neue Fotos aus Google Photos</translation>
    </message>
    <message>
        <source>show filter options</source>
        <translation>Filteroptionen anzeigen</translation>
    </message>
    <message>
        <source>show sort options</source>
        <translation>Sortieroptionen anzeigen</translation>
    </message>
    <message>
        <source>show more options</source>
        <translation>Weitere Optionen anzeigen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Image Fill can only be used with placeholders.</source>
        <translation>Bilder können nur automatisch platziert werden, wenn Bildplatzhalter vorhanden sind.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle Bilder</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Quadratisch</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Verwendete Bilder</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Nicht verwendete Bilder</translation>
    </message>
    <message>
        <source>asc</source>
        <translation>aufsteigend</translation>
    </message>
    <message>
        <source>desc</source>
        <translation>absteigend</translation>
    </message>
    <message>
        <source>CreationDate %1</source>
        <translation>Aufnahmedatum %1</translation>
    </message>
    <message>
        <source>Name %1</source>
        <translation>Name %1</translation>
    </message>
    <message>
        <source>PhotosApp</source>
        <translation>Original (Fotos-App)</translation>
    </message>
    <message>
        <source>Show Folder name</source>
        <translation>Ordnername anzeigen</translation>
    </message>
    <message>
        <source>Show File Names</source>
        <translation>Dateinamen anzeigen</translation>
    </message>
    <message>
        <source>refresh list</source>
        <translation>Bilderordner aktualisieren</translation>
    </message>
    <message>
        <source>reset favorites</source>
        <translation>Alle Favoriten zurücksetzen</translation>
    </message>
</context>
<context>
    <name>AlbumNavigator</name>
    <message>
        <source>back to image folder selection</source>
        <translation>zurück zur Auswahl der Bildordner</translation>
    </message>
    <message>
        <source>Choose Photolocation</source>
        <translation>Fotoquelle wählen</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Instagram disabled</source>
        <translation>Instagram deaktiviert</translation>
    </message>
    <message>
        <source>Instagram is disabled</source>
        <translation>Instagram ist deaktiviert</translation>
    </message>
    <message>
        <source>Flickr disabled</source>
        <translation>Flickr deaktiviert</translation>
    </message>
    <message>
        <source>Flickr is disabled</source>
        <translation>Flickr ist deaktiviert</translation>
    </message>
    <message>
        <source>Choose album</source>
        <translation>Album wählen</translation>
    </message>
</context>
<context>
    <name>AlbumNavigatorEmptyWidget</name>
    <message>
        <source>Add an image folder</source>
        <translation>Bildordner hinzufügen</translation>
    </message>
</context>
<context>
    <name>Appcast</name>
    <message>
        <source>An error occurred in retrieving update information. Please try again later.</source>
        <translation>Beim Abrufen der Update-Informationen ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>ApplicationStyleLoader</name>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Hell</translation>
    </message>
</context>
<context>
    <name>AutoLayoutButtonGraphicsItem</name>
    <message>
        <source>Apply next layout</source>
        <translation>Nächstes Layout anwenden</translation>
    </message>
    <message>
        <source>Apply previous layout</source>
        <translation>Vorheriges Layout anwenden</translation>
    </message>
    <message>
        <source>Show all layouts</source>
        <translation>Alle Layouts anzeigen</translation>
    </message>
    <message>
        <source>Add Text Item</source>
        <translation>Textfeld hinzufügen</translation>
    </message>
</context>
<context>
    <name>BackgroundColorItemStyle</name>
    <message>
        <source>Background alpha changed</source>
        <translation>Hintergrund-Deckkraft geändert</translation>
    </message>
</context>
<context>
    <name>BackgroundColorWidget</name>
    <message>
        <source>fill left page with colour</source>
        <translation>Linke Seite mit Farbe füllen</translation>
    </message>
    <message>
        <source>fill right page with colour</source>
        <translation>Rechte Seite mit Farbe füllen</translation>
    </message>
    <message>
        <source>fill entire background with colour</source>
        <translation>Gesamten Hintergrund mit Farbe füllen</translation>
    </message>
    <message>
        <source>backgroundColor:</source>
        <translation>Hintergrundfarbe:</translation>
    </message>
    <message>
        <source>Use Project Design Style</source>
        <translation>Projektdesign verwenden</translation>
    </message>
    <message>
        <source>Full background color changed</source>
        <translation>Hintergrundfarbe der Doppelseite geändert</translation>
    </message>
    <message>
        <source>Left background color changed</source>
        <translation>Hintergrundfarbe links geändert</translation>
    </message>
    <message>
        <source>Right background color changed</source>
        <translation>Hintergrundfarbe rechts geändert</translation>
    </message>
</context>
<context>
    <name>BackgroundImageItem</name>
    <message>
        <source>Background Image assigned</source>
        <translation>Hintergrundbild zugewiesen</translation>
    </message>
</context>
<context>
    <name>BackgroundImageWidget</name>
    <message>
        <source>Change Background</source>
        <translation>Hintergrundbild einfügen</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Hintergrundbild links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Hintergrundbild rechts</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Hintergrundbild Doppelseite</translation>
    </message>
    <message>
        <source>Image Effects</source>
        <translation>Bildeffekt</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Backgroundimage</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>full page alpha changed</source>
        <translation>Deckkraft der Doppelseite geändert</translation>
    </message>
    <message>
        <source>left page alpha changed</source>
        <translation>Deckkraft der linken Seite geändert</translation>
    </message>
    <message>
        <source>right page alpha changed</source>
        <translation>Deckkraft der rechten Seite geändert</translation>
    </message>
    <message>
        <source>A background image can be provided by just dragging any image to an empty area in the canvas. A red frame indicates where the image will be placed.</source>
        <translation>Ein Hintergrundbild erhalten Sie, indem Sie einfach ein beliebiges Bild auf eine freie Fläche der Leinwand ziehen. Ein roter Rahmen zeigt an, wo das Bild platziert wird.</translation>
    </message>
    <message>
        <source>A background image can be provided by just dragging any image to an empty area in the poster. A red frame indicates where the image will be placed.</source>
        <translation>Ein Hintergrundbild erhalten Sie, indem Sie einfach ein beliebiges Bild auf eine freie Fläche des Posters ziehen. Ein roter Rahmen zeigt an, wo das Bild platziert wird.</translation>
    </message>
    <message>
        <source>A background image can be provided by just dragging any image to an empty area in the page. A red frame indicates where the image will be placed.</source>
        <translation>Ein Hintergrundbild erhalten Sie, indem Sie einfach ein beliebiges Bild auf eine freie Fläche der Seite ziehen. Ein roter Rahmen zeigt an, wo das Bild platziert wird.</translation>
    </message>
    <message>
        <source>A background image can be provided either as left page, right page or as double page. Just drag any image to an empty page area (left, right, or middle). A red frame indicates where the background will be placed.</source>
        <translation>Ein Hintergrundbild kann für die linke Seite, die rechte Seite oder die ganze Doppelseite gesetzt werden. Ziehen Sie einfach ein beliebiges Bild auf eine freie Seitenfläche (links, rechts oder in die Mitte). Ein roter Rahmen zeigt an, wo der Hintergrund platziert wird.</translation>
    </message>
    <message>
        <source>My Photos</source>
        <translation>Fotos anzeigen</translation>
    </message>
</context>
<context>
    <name>BasicUpdateDriver</name>
    <message>
        <source>You already have the newest version of %1.</source>
        <translation>Sie haben bereits die neueste Version von %1.</translation>
    </message>
    <message>
        <source>did not found a valid update</source>
        <translation>Es wurde kein gültiges Update gefunden</translation>
    </message>
    <message>
        <source>cannot delete temp folder</source>
        <translation>Der temporäre Ordner kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Can&apos;t make a temporary directory for the update download at %1.</source>
        <translation>Für den Download des Updates kann unter %1 kein temporärer Ordner angelegt werden.</translation>
    </message>
    <message>
        <source>An error occurred while downloading the update. Please try again later.</source>
        <translation>Beim Herunterladen des Updates ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>MD5 Check Error: MD5 Check not succeeded.</source>
        <translation>Es ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>An error occurred while extracting the archive. Please try again later.</source>
        <translation>Beim Entpacken des Archivs ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>An error occurred while installing the update. Please try again later.</source>
        <translation>Bei der Installation des Updates ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>BlueskyEffect</name>
    <message>
        <source>Opacity changed</source>
        <translation>Deckkraft geändert</translation>
    </message>
    <message>
        <source>Position changed</source>
        <translation>Position geändert</translation>
    </message>
    <message>
        <source>Transition changed</source>
        <translation>Übergang geändert</translation>
    </message>
</context>
<context>
    <name>BorderImageItemStyle</name>
    <message>
        <source>StyleGroup changed</source>
        <translation>Rahmen geändert</translation>
    </message>
</context>
<context>
    <name>ButtonGraphicsItem</name>
    <message>
        <source>Change Left Layout</source>
        <translation>Linkes Layout ändern</translation>
    </message>
    <message>
        <source>Change Right Layout</source>
        <translation>Rechtes Layout ändern</translation>
    </message>
    <message>
        <source>Change Cover Layout</source>
        <translation>Umschlag-Layout ändern</translation>
    </message>
    <message>
        <source>Change Doublesheet Layout</source>
        <translation>Doppelseiten-Layout ändern</translation>
    </message>
</context>
<context>
    <name>Calendar</name>
    <message>
        <source>Calendar start month changed</source>
        <translation>Startmonat des Kalenders geändert</translation>
    </message>
    <message>
        <source>Calendar count family member changed</source>
        <translation>Anzahl Familienmitglieder geändert</translation>
    </message>
    <message>
        <source>Family Members Changed</source>
        <translation>Familienmitglieder geändert</translation>
    </message>
    <message>
        <source>Family Member color changed</source>
        <translation>Farbe des Familienmitglieds geändert</translation>
    </message>
    <message>
        <source>Calendar start year changed</source>
        <translation>Startjahr des Kalenders geändert</translation>
    </message>
    <message>
        <source>Calendar language changed</source>
        <translation>Kalendersprache geändert</translation>
    </message>
    <message>
        <source>Calendar background opacity changed</source>
        <translation>Hintergrund-Deckkraft des Kalenders geändert</translation>
    </message>
    <message>
        <source>Calendar background color changed</source>
        <translation>Hintergrundfarbe des Kalenders geändert</translation>
    </message>
    <message>
        <source>Calendar header color changed</source>
        <translation>Farbe der Kalenderüberschrift geändert</translation>
    </message>
    <message>
        <source>Calendar weekday color changed</source>
        <translation>Farbe der Wochentage geändert</translation>
    </message>
    <message>
        <source>Calendar saturday color changed</source>
        <translation>Farbe der Samstage geändert</translation>
    </message>
    <message>
        <source>Calendar sunday color changed</source>
        <translation>Farbe der Sonntage geändert</translation>
    </message>
    <message>
        <source>Calendar holiday color changed</source>
        <translation>Farbe der Feiertage geändert</translation>
    </message>
    <message>
        <source>Calendar grid color changed</source>
        <translation>Farbe des Kalenderrasters geändert</translation>
    </message>
    <message>
        <source>Calendar year color changed</source>
        <translation>Farbe der Jahreszahl geändert</translation>
    </message>
    <message>
        <source>Calendar weeknumber color changed</source>
        <translation>Farbe der Kalenderwochen geändert</translation>
    </message>
    <message>
        <source>Calendar show week number changed</source>
        <translation>Anzeige der Kalenderwochen geändert</translation>
    </message>
    <message>
        <source>Holiday List Key Changed</source>
        <translation>Feiertagsliste geändert</translation>
    </message>
    <message>
        <source>Calendar show Holidays changed</source>
        <translation>Anzeige der Feiertage geändert</translation>
    </message>
    <message>
        <source>Holiday Set Key Changed</source>
        <translation>Termine geändert</translation>
    </message>
    <message>
        <source>Calendar margin left changed</source>
        <translation>Linker Kalenderrand geändert</translation>
    </message>
    <message>
        <source>Calendar margin right changed</source>
        <translation>Rechter Kalenderrand geändert</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
</context>
<context>
    <name>CalendarCoverSheet</name>
    <message>
        <source>Front Page</source>
        <translation>Titelseite</translation>
    </message>
</context>
<context>
    <name>CalendarHolidaySetSettingsWidget</name>
    <message>
        <source>No Icon</source>
        <translation>Kein Symbol</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>Dead</source>
        <translation>Todestag</translation>
    </message>
    <message>
        <source>Wedding</source>
        <translation>Hochzeit</translation>
    </message>
    <message>
        <source>Save Set</source>
        <translation>Set speichern</translation>
    </message>
    <message>
        <source>Set Name:</source>
        <translation>Name des Sets:</translation>
    </message>
    <message>
        <source>Default Set Type:</source>
        <translation>Standardtyp des Sets:</translation>
    </message>
    <message>
        <source>Remove Holiday</source>
        <translation>Eintrag entfernen</translation>
    </message>
    <message>
        <source>Add Holiday</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>No Name set</source>
        <translation>Kein Name angegeben</translation>
    </message>
    <message>
        <source>You haven&apos;t specified a name.</source>
        <translation>Sie haben keinen Namen angegeben.</translation>
    </message>
    <message>
        <source>No Entries</source>
        <translation>Keine Einträge</translation>
    </message>
    <message>
        <source>You haven&apos;t added dates. Please add at least one!</source>
        <translation>Sie haben keine Daten hinzugefügt. Bitte fügen Sie mindestens eines hinzu!</translation>
    </message>
    <message>
        <source>Save Calendar Style</source>
        <translation>Kalenderstil speichern</translation>
    </message>
    <message>
        <source>Do you want to save this new created Calendar Style?</source>
        <translation>Möchten Sie diesen neu erstellten Kalenderstil speichern?</translation>
    </message>
</context>
<context>
    <name>CalendarPropertyWidget</name>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Start Month</source>
        <translation>Startmonat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Color pallette</source>
        <translation>Farbpalette</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Wochentag</translation>
    </message>
    <message>
        <source>Weeknumber</source>
        <translation>Kalenderwoche</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Feiertag</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Family Member</source>
        <translation>Familienmitglied</translation>
    </message>
    <message>
        <source>Backgroundcolor</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>BackgroundOpacity</source>
        <translation>Deckkraft des Hintergrunds</translation>
    </message>
    <message>
        <source>Count Columns</source>
        <translation>Anzahl Spalten</translation>
    </message>
    <message>
        <source>Show Week Number</source>
        <translation>Kalenderwoche anzeigen</translation>
    </message>
    <message>
        <source>Show Holidays</source>
        <translation>Feiertage anzeigen</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Kopfzeilen</translation>
    </message>
    <message>
        <source>Invalid Color</source>
        <translation>Ungültige Farbe</translation>
    </message>
    <message>
        <source>The selected color is the same as your %1 color.</source>
        <translation>Die gewählte Farbe entspricht Ihrer %1farbe.</translation>
    </message>
    <message>
        <source>We automatically adjusted the color.</source>
        <translation>Wir haben die Farbe automatisch angepasst.</translation>
    </message>
    <message>
        <source>Calendar Color Changed</source>
        <translation>Kalenderfarbe geändert</translation>
    </message>
    <message>
        <source>Change Calendar Preset</source>
        <translation>Kalendervorlage ändern</translation>
    </message>
    <message>
        <source>Title Column %1</source>
        <translation>Titel Spalte %1</translation>
    </message>
    <message>
        <source>Add Set</source>
        <translation>Set hinzufügen</translation>
    </message>
</context>
<context>
    <name>CalendarSetWidget</name>
    <message>
        <source>Remove Calendar Style</source>
        <translation>Kalenderstil entfernen</translation>
    </message>
    <message>
        <source>Do you really want to remove this Calendar Style?</source>
        <translation>Möchten Sie diesen Kalenderstil wirklich entfernen?</translation>
    </message>
</context>
<context>
    <name>CanvasSheet</name>
    <message>
        <source>Frame width changed</source>
        <translation>Rahmenbreite geändert</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Leinwand</translation>
    </message>
</context>
<context>
    <name>CanvasSheetGraphics</name>
    <message>
        <source>%1mm Canvas Border Frame</source>
        <translation>%1 mm Keilrahmen-Rand</translation>
    </message>
    <message>
        <source>Back Side</source>
        <translation>Rückseite</translation>
    </message>
</context>
<context>
    <name>CartItem</name>
    <message>
        <source>unit price: %1</source>
        <translation>Stückpreis: %1</translation>
    </message>
</context>
<context>
    <name>CartItemWidget</name>
    <message>
        <source>added at %1 to the cart</source>
        <translation>am %1 in den Warenkorb gelegt</translation>
    </message>
    <message>
        <source>Producttitle:</source>
        <translation>Produkttitel:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Pagecount:</source>
        <translation>Seitenzahl:</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 Seiten</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Exemplare:</translation>
    </message>
    <message>
        <source>remove position</source>
        <translation>Position entfernen</translation>
    </message>
    <message>
        <source>Do you want to delete the position %1 from the cart?</source>
        <translation>Möchten Sie die Position %1 aus dem Warenkorb löschen?</translation>
    </message>
</context>
<context>
    <name>CartManager</name>
    <message>
        <source>Unfinished upload</source>
        <translation>Unterbrochener Upload</translation>
    </message>
    <message>
        <source>You have an unfinished upload. Do you wish to continue?</source>
        <translation>Sie haben einen unterbrochenen Upload. Möchten Sie ihn fortsetzen?</translation>
    </message>
</context>
<context>
    <name>CartOrder</name>
    <message>
        <source>Unable to load cart</source>
        <translation>Warenkorb kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Your cart could not be restored</source>
        <translation>Ihr Warenkorb konnte nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>Unable to save Cart</source>
        <translation>Warenkorb kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The cart could not be saved. Please check available diskspace and Write permissions in folder %1</source>
        <translation>Der Warenkorb konnte nicht gespeichert werden. Bitte prüfen Sie den freien Speicherplatz und die Schreibrechte im Ordner %1</translation>
    </message>
</context>
<context>
    <name>CartOrderTotalsWidget</name>
    <message>
        <source>Discounts will be considered on checkout.</source>
        <translation>Rabatte werden an der Kasse berücksichtigt.</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
</context>
<context>
    <name>CartViewNavigationPage</name>
    <message>
        <source>Your shopping cart is empty.</source>
        <translation>Ihr Warenkorb ist leer.</translation>
    </message>
    <message>
        <source>Start Data Transfer</source>
        <translation>Datenübertragung starten</translation>
    </message>
    <message>
        <source>Upload List</source>
        <translation>Upload-Liste</translation>
    </message>
    <message>
        <source>Empty List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Server Maintenance</source>
        <translation>Serverwartung</translation>
    </message>
    <message>
        <source>Server Maintenance is active. Please try again later.</source>
        <translation>Der Server wird gerade gewartet. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>remove all positions</source>
        <translation>Alle Positionen entfernen</translation>
    </message>
    <message>
        <source>Do you want to delete all the positions from the cart?</source>
        <translation>Möchten Sie alle Positionen aus dem Warenkorb löschen?</translation>
    </message>
</context>
<context>
    <name>CharcoilEffect</name>
    <message>
        <source>Radius changed</source>
        <translation>Radius geändert</translation>
    </message>
    <message>
        <source>Sigma changed</source>
        <translation>Sigma geändert</translation>
    </message>
</context>
<context>
    <name>CheckCartNavigationPage</name>
    <message>
        <source>Close</source>
        <translation>Schliessen</translation>
    </message>
    <message>
        <source>Check Online Cart</source>
        <translation>Online-Warenkorb wird geprüft</translation>
    </message>
    <message>
        <source>Could not connect to Online Cart. Please check your internet conenction.</source>
        <translation>Keine Verbindung zum Online-Warenkorb. Bitte prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>ColorPickerMenu</name>
    <message>
        <source>pick a colour from the screen</source>
        <translation>Farbe vom Bildschirm aufnehmen</translation>
    </message>
    <message>
        <source>more...</source>
        <translation>mehr...</translation>
    </message>
</context>
<context>
    <name>ConfigExport</name>
    <message>
        <source>Kategorie: %1</source>
        <translation>Kategorie: %1</translation>
    </message>
    <message>
        <source>Produktgruppe: %1</source>
        <translation>Produktgruppe: %1</translation>
    </message>
    <message>
        <source>Giftboxes</source>
        <translation>Geschenkboxen</translation>
    </message>
</context>
<context>
    <name>CoverSheet</name>
    <message>
        <source>Spine width changed</source>
        <translation>Rückenbreite geändert</translation>
    </message>
    <message>
        <source>Spine text rotated by 180°</source>
        <translation>Rückentext um 180° gedreht</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Umschlag</translation>
    </message>
    <message>
        <source>Cover back</source>
        <translation>Umschlag hinten</translation>
    </message>
    <message>
        <source>Cover front</source>
        <translation>Umschlag vorne</translation>
    </message>
    <message>
        <source>Spine</source>
        <translation>Buchrücken</translation>
    </message>
</context>
<context>
    <name>CoverSheetGraphics</name>
    <message>
        <source>Due production reasons this page can&apos;t be printed.</source>
        <translation type="vanished">Aus produktionstechnischen Gründen kann diese Seite nicht bedruckt werden.</translation>
    </message>
    <message>
        <source>Edge region will be bend!</source>
        <translation>Der Randbereich wird umgeschlagen!</translation>
    </message>
</context>
<context>
    <name>DbFile</name>
    <message>
        <source>The File has not a valid format.</source>
        <translation>Die Datei hat kein gültiges Format.</translation>
    </message>
    <message>
        <source>File does not exists!</source>
        <translation>Die Datei existiert nicht!</translation>
    </message>
    <message>
        <source>Invalid project structure!</source>
        <translation>Ungültige Projektstruktur!</translation>
    </message>
    <message>
        <source>This project was created with a newer version. Please update your Application!</source>
        <translation>Dieses Projekt wurde mit einer neueren Version erstellt. Bitte aktualisieren Sie Ihre Anwendung!</translation>
    </message>
    <message>
        <source>Can&apos;t upgrade old project structure!</source>
        <translation>Die alte Projektstruktur kann nicht aktualisiert werden!</translation>
    </message>
    <message>
        <source>Cannot create a copy of the file: %1
%2</source>
        <translation>Von der Datei kann keine Kopie angelegt werden: %1
%2</translation>
    </message>
    <message>
        <source>The folder cannot be used for saving:
%1</source>
        <translation>In diesem Ordner kann nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>Cannot replace the existing file: %1
%2</source>
        <translation>Die vorhandene Datei kann nicht ersetzt werden: %1
%2</translation>
    </message>
    <message>
        <source>Cannot create the file: %1
%2</source>
        <translation>Die Datei kann nicht angelegt werden: %1
%2</translation>
    </message>
</context>
<context>
    <name>DefaultImageItemStyle</name>
    <message>
        <source>Image Style effects changed</source>
        <translation>Bildeffekte geändert</translation>
    </message>
</context>
<context>
    <name>DefaultItemStyle</name>
    <message>
        <source>fill color changed</source>
        <translation>Füllfarbe geändert</translation>
    </message>
    <message>
        <source>Opacity changed</source>
        <translation>Deckkraft geändert</translation>
    </message>
    <message>
        <source>background Opacity changed</source>
        <translation>Hintergrund-Deckkraft geändert</translation>
    </message>
    <message>
        <source>Stencil changed</source>
        <translation>Maske geändert</translation>
    </message>
    <message>
        <source>Border color changed</source>
        <translation>Rahmenfarbe geändert</translation>
    </message>
    <message>
        <source>Border line type changed</source>
        <translation>Rahmenlinienart geändert</translation>
    </message>
    <message>
        <source>Border width changed</source>
        <translation>Rahmenbreite geändert</translation>
    </message>
</context>
<context>
    <name>DefaultItemStyleWidget</name>
    <message>
        <source>Imagebox Shape:</source>
        <translation>Bildrahmenform</translation>
    </message>
    <message>
        <source>Image Stencil:</source>
        <translation>Bildschablone</translation>
    </message>
    <message>
        <source>Image Optimization</source>
        <translation>Bildoptimierung</translation>
    </message>
    <message>
        <source>Border:</source>
        <translation>Rahmen:</translation>
    </message>
    <message>
        <source>Shadow:</source>
        <translation>Schatten:</translation>
    </message>
    <message>
        <source>Round Corners:</source>
        <translation>Abgerundete Ecken</translation>
    </message>
    <message>
        <source>Use Project Design Style</source>
        <translation>Projektdesign verwenden</translation>
    </message>
    <message>
        <source>TextBackground:</source>
        <translation>Hintergrundfarbe des Textfelds</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>TextOpacity:</source>
        <translation>Deckkraft Text:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft Bild:</translation>
    </message>
    <message>
        <source>Borderwidth:</source>
        <translation>Rahmenbreite:</translation>
    </message>
    <message>
        <source>Bordercolor:</source>
        <translation>Rahmenfarbe:</translation>
    </message>
    <message>
        <source>Round corner</source>
        <translation>Rundung</translation>
    </message>
    <message>
        <source>ShadowXOffset:</source>
        <translation>Abstand X</translation>
    </message>
    <message>
        <source>ShadowYOffset:</source>
        <translation>Abstand Y</translation>
    </message>
    <message>
        <source>ShadowBlurRadius:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>ShadowColor:</source>
        <translation>Schattenfarbe:</translation>
    </message>
    <message>
        <source>place template on image box</source>
        <translation>Schablone auf den Bildrahmen legen</translation>
    </message>
    <message>
        <source>select image box shape</source>
        <translation>Form des Bildrahmens wählen</translation>
    </message>
    <message>
        <source>offset shadow from text on y-axis</source>
        <translation>Schatten des Texts auf der Y-Achse versetzen</translation>
    </message>
    <message>
        <source>offset shadow from image box on y-axis</source>
        <translation>Schatten des Bildrahmens auf der Y-Achse versetzen</translation>
    </message>
    <message>
        <source>offset shadow from text on x-axis</source>
        <translation>Schatten des Texts auf der X-Achse versetzen</translation>
    </message>
    <message>
        <source>offset shadow from image box on x-axis</source>
        <translation>Schatten des Bildrahmens auf der X-Achse versetzen</translation>
    </message>
    <message>
        <source>add shadow to text</source>
        <translation>Text mit Schatten versehen</translation>
    </message>
    <message>
        <source>add shadow to image box</source>
        <translation>Bildrahmen mit Schatten versehen</translation>
    </message>
    <message>
        <source>add border to text box</source>
        <translation>Textfeld mit Rahmenlinie versehen</translation>
    </message>
    <message>
        <source>add border to image box</source>
        <translation>Bildrahmen mit Rahmenlinie versehen</translation>
    </message>
    <message>
        <source>fill text box with colour</source>
        <translation>Textfeld mit Farbe füllen</translation>
    </message>
    <message>
        <source>fill image box with colour</source>
        <translation>Bildrahmen mit Farbe füllen</translation>
    </message>
    <message>
        <source>change text opacity</source>
        <translation>Deckkraft des Texts ändern</translation>
    </message>
    <message>
        <source>change image opacity</source>
        <translation>Deckkraft des Bildes ändern</translation>
    </message>
    <message>
        <source>change shadow width</source>
        <translation>Schattenbreite ändern</translation>
    </message>
    <message>
        <source>change shadow opacity</source>
        <translation>Deckkraft des Schattens ändern</translation>
    </message>
    <message>
        <source>select shadow colour</source>
        <translation>Schattenfarbe wählen</translation>
    </message>
    <message>
        <source>change border width</source>
        <translation>Rahmenbreite ändern</translation>
    </message>
    <message>
        <source>select border colour</source>
        <translation>Rahmenfarbe wählen</translation>
    </message>
    <message>
        <source>add round corners</source>
        <translation>Platzhalter mit abgerundeten Ecken versehen</translation>
    </message>
    <message>
        <source>change background opacity</source>
        <translation>Deckkraft des Hintergrunds ändern</translation>
    </message>
    <message>
        <source>optimize image for pdf</source>
        <translation>Das Foto wird beim Druck analysiert und optimiert</translation>
    </message>
    <message>
        <source>shapePath changed</source>
        <translation>Rahmenform geändert</translation>
    </message>
</context>
<context>
    <name>DefaultTextItemStyle</name>
    <message>
        <source>alignment changed</source>
        <translation>Ausrichtung geändert</translation>
    </message>
    <message>
        <source>vAlignment changed</source>
        <translation>Vertikale Ausrichtung geändert</translation>
    </message>
    <message>
        <source>Text Format changed</source>
        <translation>Textformat geändert</translation>
    </message>
    <message>
        <source>Line break changed</source>
        <translation>Zeilenumbruch geändert</translation>
    </message>
    <message>
        <source>Horizontal Margin changed</source>
        <translation>Horizontaler Rand geändert</translation>
    </message>
    <message>
        <source>Vertical Margin changed</source>
        <translation>Vertikaler Rand geändert</translation>
    </message>
    <message>
        <source>Background Image changed</source>
        <translation>Hintergrundbild geändert</translation>
    </message>
</context>
<context>
    <name>DesignNavigator</name>
    <message>
        <source>Design</source>
        <translation>Design</translation>
    </message>
</context>
<context>
    <name>DocumentManager</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The Setting takes effect after you have restarted the Software! Dou you want to restart the Software now?</source>
        <translation>Die Einstellung wird nach einem Neustart der Software wirksam. Möchten Sie die Software jetzt neu starten?</translation>
    </message>
    <message>
        <source>Restart Application</source>
        <translation>Anwendung neu starten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cleaning up Networking...</source>
        <translation>Netzwerk wird aufgeräumt...</translation>
    </message>
    <message>
        <source>Cleaning up Resources...</source>
        <translation>Ressourcen werden aufgeräumt...</translation>
    </message>
    <message>
        <source>Cleaning up Images...</source>
        <translation>Bilder werden aufgeräumt...</translation>
    </message>
    <message>
        <source>The document has not a valid format.</source>
        <translation>Das Dokument hat kein gültiges Format.</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; could not be read.</source>
        <translation>Das Dokument &quot;%1&quot; konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Document Open Request</source>
        <translation>Dokument öffnen</translation>
    </message>
    <message>
        <source>Do you want to close the opened ThemePack?</source>
        <translation>Möchten Sie das geöffnete ThemePack schliessen?</translation>
    </message>
    <message>
        <source>No other Document can be opened while a ThemePack is open.</source>
        <translation>Solange ein ThemePack geöffnet ist, kann kein anderes Dokument geöffnet werden.</translation>
    </message>
    <message>
        <source>The document has been modified.</source>
        <translation>Das Dokument wurde geändert.</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Möchten Sie Ihre Änderungen speichern?</translation>
    </message>
    <message>
        <source>ThemePack is open</source>
        <translation>ThemePack ist geöffnet</translation>
    </message>
    <message>
        <source>No Project can be created when a ThemePack is open. Please close your opened ThemePack first!</source>
        <translation>Solange ein ThemePack geöffnet ist, kann kein Projekt erstellt werden. Bitte schliessen Sie zuerst das geöffnete ThemePack!</translation>
    </message>
    <message>
        <source>No Project can be opened while a ThemePack is open. Please close your opened ThemePack first!</source>
        <translation>Solange ein ThemePack geöffnet ist, kann kein Projekt geöffnet werden. Bitte schliessen Sie zuerst das geöffnete ThemePack!</translation>
    </message>
    <message>
        <source>The ThemePack could not be saved.</source>
        <translation>Das ThemePack konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The Project could not be saved.</source>
        <translation>Das Projekt konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The file
%1
is damaged, therefore your changes could not be saved.

Do not continue working on this project and contact our support. Do not delete the file, it is needed to recover whatever is still readable.</source>
        <translation>Die Datei
%1
ist beschädigt, deshalb konnten Ihre Änderungen nicht gespeichert werden.

Arbeiten Sie nicht weiter an diesem Projekt und wenden Sie sich an unseren Support. Löschen Sie die Datei nicht, sie wird benötigt, um zu retten, was noch lesbar ist.</translation>
    </message>
    <message>
        <source>Your changes could not be written to
%1

Save to a different location using &quot;Save As...&quot;, otherwise your changes will be lost.</source>
        <translation>Ihre Änderungen konnten nicht in
%1
geschrieben werden.

Speichern Sie mit &quot;Speichern unter...&quot; an einem anderen Ort, sonst gehen Ihre Änderungen verloren.</translation>
    </message>
    <message>
        <source>A Project with the same name is already opened!</source>
        <translation>Ein Projekt mit demselben Namen ist bereits geöffnet!</translation>
    </message>
    <message>
        <source>Your changes could not be written to
%1

Choose a different location.</source>
        <translation>Ihre Änderungen konnten nicht in
%1
geschrieben werden.

Wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Project Files (*.%1)</source>
        <translation>Projektdateien (*.%1)</translation>
    </message>
    <message>
        <source>ThemePack Files (*.%1)</source>
        <translation>ThemePack-Dateien (*.%1)</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Project</source>
        <comment>menu title</comment>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>ThemePack</source>
        <translation>ThemePack</translation>
    </message>
    <message>
        <source>Save %1 As</source>
        <translation>%1 speichern unter</translation>
    </message>
    <message>
        <source>Open %1 File</source>
        <translation>%1-Datei öffnen</translation>
    </message>
    <message>
        <source>Search Source File</source>
        <translation>Quelldatei suchen</translation>
    </message>
    <message>
        <source>The Document is no longer available at disk! Would you like to search it?</source>
        <translation>Das Dokument ist auf dem Datenträger nicht mehr vorhanden! Möchten Sie danach suchen?</translation>
    </message>
    <message>
        <source>Fatal Error</source>
        <translation>Schwerer Fehler</translation>
    </message>
    <message>
        <source>That is not the original Project File !</source>
        <translation>Das ist nicht die ursprüngliche Projektdatei!</translation>
    </message>
    <message>
        <source>Save it now to choose where your work is stored.</source>
        <translation>Speichern Sie es jetzt, um festzulegen, wo Ihre Arbeit abgelegt wird.</translation>
    </message>
    <message>
        <source>Automatic Save takes effect only after the project has been saved for the first time.</source>
        <translation>Das automatische Speichern wirkt erst, nachdem das Projekt zum ersten Mal gespeichert wurde.</translation>
    </message>
    <message>
        <source>Your project has not been saved yet.</source>
        <translation>Ihr Projekt wurde noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>Save Now</source>
        <translation>Jetzt speichern</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Project was restored</source>
        <translation>Projekt wurde wiederhergestellt</translation>
    </message>
    <message>
        <source>Beacuse of an error during the last save we have restored your Project.</source>
        <translation>Wegen eines Fehlers beim letzten Speichern haben wir Ihr Projekt wiederhergestellt.</translation>
    </message>
    <message>
        <source>Please check your Project for correctness. Especially the last changes.</source>
        <translation>Bitte prüfen Sie Ihr Projekt auf Richtigkeit, besonders die letzten Änderungen.</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Zuletzt verwendete Projekte</translation>
    </message>
    <message>
        <source>Dont show this anymore</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Please update</source>
        <translation>Bitte aktualisieren</translation>
    </message>
    <message>
        <source>With your current Version of Velmora you cannot order anymore. Please update to the current Version</source>
        <translation>Mit Ihrer aktuellen Version von Velmora können Sie nicht mehr bestellen. Bitte aktualisieren Sie auf die aktuelle Version</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Update installieren</translation>
    </message>
    <message>
        <source>Not correctly installed</source>
        <translation>Nicht korrekt installiert</translation>
    </message>
    <message>
        <source>Um Velmora korrekt zu nutzen müssen sie die App in den Applications Ordner ziehen</source>
        <translation>Um Velmora korrekt zu nutzen, müssen Sie die App in den Programme-Ordner ziehen</translation>
    </message>
    <message>
        <source>Choose Log Path</source>
        <translation>Speicherort der Log-Dateien wählen</translation>
    </message>
    <message>
        <source>Bitte fügen Sie die Log Dateien (logs_velmora.zip) unter {{PATH}} als Anhang dieser Mail an.</source>
        <translation>Bitte fügen Sie die Log Dateien (logs_velmora.zip) unter {{PATH}} als Anhang dieser Mail an.</translation>
    </message>
    <message>
        <source>Check for pending updates...</source>
        <translation>Suche nach ausstehenden Updates...</translation>
    </message>
    <message>
        <source>Cleanup Temp Files...</source>
        <translation>Temporäre Dateien werden bereinigt...</translation>
    </message>
    <message>
        <source>Loading Holidays...</source>
        <translation>Feiertage werden geladen...</translation>
    </message>
    <message>
        <source>Loading allowed Versions...</source>
        <translation>Erlaubte Versionen werden geladen...</translation>
    </message>
    <message>
        <source>Loading Links...</source>
        <translation>Links werden geladen...</translation>
    </message>
    <message>
        <source>Loading Enhancement values...</source>
        <translation>Optimierungswerte werden geladen...</translation>
    </message>
    <message>
        <source>Loading Product Updates...</source>
        <translation>Produkt-Updates werden geladen...</translation>
    </message>
    <message>
        <source>Checking for finished Orders...</source>
        <translation>Abgeschlossene Bestellungen werden geprüft...</translation>
    </message>
    <message>
        <source>Loading Webview Config...</source>
        <translation>Webansicht-Konfiguration wird geladen...</translation>
    </message>
    <message>
        <source>You are not allowed to use this Version!</source>
        <translation>Sie dürfen diese Version nicht verwenden!</translation>
    </message>
    <message>
        <source>You System Version is too old for this Software ! More Information you can find %1</source>
        <translation>Ihre Systemversion ist für diese Software zu alt! Weitere Informationen finden Sie %1</translation>
    </message>
    <message>
        <source>here</source>
        <translation>hier</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>Keine Bilder</translation>
    </message>
    <message>
        <source>Your Project does not contain any images to export!</source>
        <translation>Ihr Projekt enthält keine Bilder, die exportiert werden können!</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Neues Projekt...</translation>
    </message>
    <message>
        <source>Open Project...</source>
        <translation>Projekt öffnen...</translation>
    </message>
    <message>
        <source>New ThemePack</source>
        <translation>Neues ThemePack</translation>
    </message>
    <message>
        <source>Open ThemePack...</source>
        <translation>Themenpaket öffnen...</translation>
    </message>
    <message>
        <source>Add Project to ThemePack...</source>
        <translation>Projekt zum Themenpaket hinzufügen...</translation>
    </message>
    <message>
        <source>Remove Project from ThemePack</source>
        <translation>Projekt aus dem Themenpaket entfernen</translation>
    </message>
    <message>
        <source>Create ThemePack from Projects</source>
        <translation>Themenpaket aus Projekten erstellen</translation>
    </message>
    <message>
        <source>Change ThemePack Ids</source>
        <translation>Kennungen des Themenpakets ändern</translation>
    </message>
    <message>
        <source>Change Presets</source>
        <translation>Vorlagen ändern</translation>
    </message>
    <message>
        <source>Copy Current Thempack Projekt to new Format</source>
        <translation>Aktuelles Themenpaket-Projekt in neues Format kopieren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Export themepack</source>
        <translation>Themenpaket exportieren</translation>
    </message>
    <message>
        <source>Export themepack To Folder</source>
        <translation>Themenpaket in Ordner exportieren</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>Alle schließen</translation>
    </message>
    <message>
        <source>Project properties</source>
        <translation>Projekteigenschaften</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>Bilder importieren</translation>
    </message>
    <message>
        <source>Add to Cart</source>
        <translation>In den Warenkorb</translation>
    </message>
    <message>
        <source>Cart</source>
        <translation>Warenkorb</translation>
    </message>
    <message>
        <source>Create Preview PDF</source>
        <translation>Vorschau-PDF erstellen</translation>
    </message>
    <message>
        <source>Change this Themepack</source>
        <translation>Dieses Themenpaket ändern</translation>
    </message>
    <message>
        <source>This Double page</source>
        <translation>Diese Doppelseite</translation>
    </message>
    <message>
        <source>This Left page</source>
        <translation>Diese linke Seite</translation>
    </message>
    <message>
        <source>This Right page</source>
        <translation>Diese rechte Seite</translation>
    </message>
    <message>
        <source>Change Preset</source>
        <translation>Voreinstellung ändern</translation>
    </message>
    <message>
        <source>Export Images</source>
        <translation>Bilder exportieren</translation>
    </message>
    <message>
        <source>Change Format</source>
        <translation>Format ändern</translation>
    </message>
    <message>
        <source>Expert Mode</source>
        <translation>Manueller Modus</translation>
    </message>
    <message>
        <source>Optimize Project</source>
        <translation>Projekt optimieren</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Disconnect from Google</source>
        <translation>Von Google abmelden</translation>
    </message>
    <message>
        <source>Spellcheck</source>
        <translation>Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>Change Language</source>
        <translation>Sprache ändern</translation>
    </message>
    <message>
        <source>Change Appreance</source>
        <translation>Erscheinungsbild ändern</translation>
    </message>
    <message>
        <source>Change Performance</source>
        <translation>Leistung ändern</translation>
    </message>
    <message>
        <source>Allow GoogleAnalytics</source>
        <translation>GoogleAnalytics erlauben</translation>
    </message>
    <message>
        <source>Ruler on/off</source>
        <translation>Lineal ein/aus</translation>
    </message>
    <message>
        <source>Fixation for Reference Line on/off</source>
        <translation>Fixierung der Hilfslinien ein/aus</translation>
    </message>
    <message>
        <source>Show Tooltips</source>
        <translation>Tooltips anzeigen</translation>
    </message>
    <message>
        <source>Automatic Save on/off</source>
        <translation>Automatisches Speichern ein/aus</translation>
    </message>
    <message>
        <source>Texedit Zoom on/off</source>
        <translation>Textbearbeitungs-Zoom ein/aus</translation>
    </message>
    <message>
        <source>Item Clipboard on/off</source>
        <translation>Objekt-Zwischenablage ein/aus</translation>
    </message>
    <message>
        <source>Face Detection on/off</source>
        <translation>Gesichtserkennung ein/aus</translation>
    </message>
    <message>
        <source>Automatic Sidebar Switch on/off</source>
        <translation>Automatischer Seitenleistenwechsel ein/aus</translation>
    </message>
    <message>
        <source>Use OpenGL on/off</source>
        <translation>OpenGL verwenden ein/aus</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation>Ausgewogen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>My Photos</source>
        <comment>action in view Menu</comment>
        <translation>Meine Fotos</translation>
    </message>
    <message>
        <source>Details</source>
        <comment>action in view Menu</comment>
        <translation>Details</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <comment>action in view Menu</comment>
        <translation>Details</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation>Nach Updates suchen...</translation>
    </message>
    <message>
        <source>Quantity Discount</source>
        <translation>Mengenrabatt</translation>
    </message>
    <message>
        <source>Data Protection</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Third Party Licences</source>
        <translation>Lizenzen von Drittanbietern</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Tutorials</source>
        <translation>Tutorials</translation>
    </message>
    <message>
        <source>Log Files</source>
        <translation>Protokolldateien</translation>
    </message>
    <message>
        <source>Start with</source>
        <translation>Starten mit</translation>
    </message>
    <message>
        <source>OpenGL</source>
        <translation>OpenGL</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Add Project to &quot;%1&quot;...</source>
        <translation>Projekt zu „%1“ hinzufügen...</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from &quot;%2&quot;</source>
        <translation>„%1“ aus „%2“ entfernen</translation>
    </message>
    <message>
        <source>Save &quot;%1&quot;</source>
        <translation>„%1“ speichern</translation>
    </message>
    <message>
        <source>Close &quot;%1&quot;</source>
        <translation>„%1“ schließen</translation>
    </message>
    <message>
        <source>Optimisation cleans up and reduces the size of your project file. Once optimised, you cannot revert it to its previous state.

Do you wish to continue?</source>
        <translation>Die Optimierung räumt Ihre Projektdatei auf und verkleinert sie. Nach der Optimierung kann der vorherige Zustand nicht wiederhergestellt werden.

Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Your project is already optimized.</source>
        <translation>Ihr Projekt ist bereits optimiert.</translation>
    </message>
    <message>
        <source>Not enough disk space available. The optimization requires at least %1 MB of free disk space.</source>
        <translation>Nicht genügend Speicherplatz verfügbar. Die Optimierung benötigt mindestens %1 MB freien Speicherplatz.</translation>
    </message>
    <message>
        <source>Your project is being optimised. Depending on the size of the project, this process may take a little longer. Please do not close the Velmora software.</source>
        <translation>Ihr Projekt wird optimiert. Je nach Grösse des Projekts kann dies etwas länger dauern. Bitte schliessen Sie die Velmora Software nicht.</translation>
    </message>
    <message>
        <source>The optimization could not be completed.</source>
        <translation>Die Optimierung konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Optimization complete.
%1 MB freed.
New project size: %2 MB.</source>
        <translation>Optimierung abgeschlossen.
%1 MB freigegeben.
Neue Projektgrösse: %2 MB.</translation>
    </message>
    <message>
        <source>Only one ThemePack can be opened. Please close your opened ThemePack first!</source>
        <translation>Es kann nur ein ThemePack geöffnet werden. Bitte schliessen Sie zuerst Ihr geöffnetes ThemePack!</translation>
    </message>
    <message>
        <source>ThemePack error</source>
        <translation>ThemePack-Fehler</translation>
    </message>
    <message>
        <source>ThemePack export</source>
        <translation>ThemePack-Export</translation>
    </message>
    <message>
        <source>ThemePack successfully exported.</source>
        <translation>ThemePack erfolgreich exportiert.</translation>
    </message>
    <message>
        <source>The ThemePack could not be exported.</source>
        <translation>Das ThemePack konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>get Export directory</source>
        <translation>Exportordner wählen</translation>
    </message>
    <message>
        <source>Please note that the PDF is not produced in print quality and is used for control purposes only and is intended to simplify the voting. You can tune in your book with help of the PDF file with friends or for checking by mail.</source>
        <translation>Bitte beachten Sie, dass das PDF nicht in Druckqualität erstellt wird und nur zur Kontrolle dient. Es soll die Abstimmung erleichtern: Mit Hilfe der PDF-Datei können Sie Ihr Buch mit Freunden abstimmen oder per Mail prüfen lassen.</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>PDF speichern</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Pdf (*.pdf)</source>
        <translation>Pdf (*.pdf)</translation>
    </message>
    <message>
        <source>Choose album</source>
        <translation>Album auswählen</translation>
    </message>
    <message>
        <source>Invalid Folder</source>
        <translation>Ungültiger Ordner</translation>
    </message>
    <message>
        <source>The selected folder doesnt contain any images</source>
        <translation>Der ausgewählte Ordner enthält keine Bilder</translation>
    </message>
    <message>
        <source>The manual mode</source>
        <translation>Der manuelle Modus</translation>
    </message>
    <message>
        <source>Freie Grösse und Position für Bild- und Textboxen</source>
        <translation>Freie Grösse und Position für Bild- und Textboxen</translation>
    </message>
    <message>
        <source>Freies Gestalten</source>
        <translation>Freies Gestalten</translation>
    </message>
    <message>
        <source>Eigene Layouts anlegen</source>
        <translation>Eigene Layouts anlegen</translation>
    </message>
    <message>
        <source>For automatic image assignment...</source>
        <translation>Für die automatische Bildzuordnung...</translation>
    </message>
    <message>
        <source>Drop Images on page</source>
        <translation>Bilder auf die Seite ziehen</translation>
    </message>
    <message>
        <source>Switch layout</source>
        <translation>Layout wechseln</translation>
    </message>
    <message>
        <source>Already done</source>
        <translation>Schon fertig</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Markieren Sie Ihre Lieblingsbilder als Favoriten</source>
        <translation>Markieren Sie Ihre Lieblingsbilder als Favoriten</translation>
    </message>
    <message>
        <source>Bessere Bildübersicht durch Filterung nach Favoriten-Bilder</source>
        <translation>Bessere Bildübersicht durch Filterung nach Favoriten-Bildern</translation>
    </message>
    <message>
        <source>Ihre Favoriten-Bilder landen automatisch im Favoriten-Ordner</source>
        <translation>Ihre Favoriten-Bilder landen automatisch im Favoriten-Ordner</translation>
    </message>
    <message>
        <source>No Layout found</source>
        <translation>Kein Layout gefunden</translation>
    </message>
    <message>
        <source>Maximale Anzahl an Bilder erreicht. Für mehr Bilder wechseln sie bitte in den manuellen Modus.</source>
        <translation>Maximale Anzahl an Bildern erreicht. Für mehr Bilder wechseln Sie bitte in den manuellen Modus.</translation>
    </message>
    <message>
        <source>For your new image no layout was found. Please note that automatic layouting is only for max 6 Images.</source>
        <translation>Für Ihr neues Bild wurde kein Layout gefunden. Bitte beachten Sie, dass die automatische Anordnung nur für maximal 6 Bilder möglich ist.</translation>
    </message>
    <message>
        <source>Please change to manual mode if you would like to add more images..</source>
        <translation>Bitte wechseln Sie in den manuellen Modus, wenn Sie weitere Bilder hinzufügen möchten.</translation>
    </message>
    <message>
        <source>Change to Manual Mode</source>
        <translation>In den manuellen Modus wechseln</translation>
    </message>
    <message>
        <source>Object at invalid position</source>
        <translation>Objekt an ungültiger Position</translation>
    </message>
    <message>
        <source>Object too close to the final format</source>
        <translation>Objekt zu nah am Endformat</translation>
    </message>
    <message>
        <source>Please change the position of the object. </source>
        <translation>Bitte ändern Sie die Position des Objekts. </translation>
    </message>
    <message>
        <source>Place the embossing boxes in the designated areas.</source>
        <translation>Platzieren Sie die Prägeboxen in den dafür vorgesehenen Bereichen.</translation>
    </message>
    <message>
        <source>Move it further into the trimming area (dark gray area) or increase the distance to the edge. </source>
        <translation>Verschieben Sie es weiter in den Beschnittbereich (dunkelgrauer Bereich) oder vergrößern Sie den Abstand zum Rand. </translation>
    </message>
    <message>
        <source>Otherwise, when cropping a project with narrow margins, it can lead to undesirable results.</source>
        <translation>Andernfalls kann es beim Zuschneiden eines Projekts mit schmalen Rändern zu unerwünschten Ergebnissen kommen.</translation>
    </message>
</context>
<context>
    <name>DoublePageSheet</name>
    <message>
        <source>Card back</source>
        <translation>Kartenrückseite</translation>
    </message>
    <message>
        <source>Card front</source>
        <translation>Kartenvorderseite</translation>
    </message>
    <message>
        <source>Card Inlay</source>
        <translation>Karteneinlage</translation>
    </message>
    <message>
        <source>Cover back</source>
        <translation>Rückseite</translation>
    </message>
    <message>
        <source>Cover front</source>
        <translation>Vorderseite</translation>
    </message>
    <message>
        <source>Bookendpaper</source>
        <translation>Vorsatzpapier</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>DoublePageSheetGraphics</name>
    <message>
        <source>Start your design on this page.</source>
        <translation>Beginnen Sie Ihre Gestaltung auf dieser Seite.</translation>
    </message>
    <message>
        <source>Flat books print their first page as well.</source>
        <translation>Bei Flachbüchern wird auch die erste Seite gedruckt.</translation>
    </message>
    <message>
        <source>Lay-flat photo books print their first page as well.</source>
        <translation>Bei Fotobüchern mit flach öffnenden Seiten wird auch die erste Seite gedruckt.</translation>
    </message>
</context>
<context>
    <name>DragDropActor</name>
    <message>
        <source>You are in preview mode! Please switch to layout mode to change content!</source>
        <translation>Sie sind im Vorschaumodus! Bitte wechseln Sie in den Layoutmodus, um Inhalte zu ändern!</translation>
    </message>
    <message>
        <source>Apply Background Image</source>
        <translation>Hintergrundbild anwenden</translation>
    </message>
    <message>
        <source>Where do you want to apply the background image?</source>
        <translation>Wo möchten Sie das Hintergrundbild anwenden?</translation>
    </message>
    <message>
        <source>This page</source>
        <translation>Diese Seite</translation>
    </message>
    <message>
        <source>Whole project</source>
        <translation>Ganzes Projekt</translation>
    </message>
    <message>
        <source>Background Images applied</source>
        <translation>Hintergrundbilder angewendet</translation>
    </message>
</context>
<context>
    <name>DrawingProjectWidget</name>
    <message>
        <source>Preview Mode</source>
        <translation type="vanished">Vorschaumodus</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Remove selected sheets</source>
        <translation>Ausgewählte Seiten entfernen</translation>
    </message>
    <message>
        <source>Remove selected sheet</source>
        <translation>Ausgewählte Seite entfernen</translation>
    </message>
</context>
<context>
    <name>DrawingProjectWidgetSideBar</name>
    <message>
        <source>Details</source>
        <translation type="vanished">Details</translation>
    </message>
    <message>
        <source>show design</source>
        <translation>Design anzeigen</translation>
    </message>
    <message>
        <source>show my photos</source>
        <translation>Meine Fotos anzeigen</translation>
    </message>
    <message>
        <source>show product details</source>
        <translation>Produktdetails anzeigen</translation>
    </message>
    <message>
        <source>use preset effects</source>
        <translation>Effekt-Vorlagen verwenden</translation>
    </message>
    <message>
        <source>create own effects</source>
        <translation>eigene Effekte erstellen</translation>
    </message>
</context>
<context>
    <name>DrawingView</name>
    <message>
        <source>We are sorry...</source>
        <translation>Es tut uns leid...</translation>
    </message>
    <message>
        <source>Due production reasons this product can not be produced anymore.</source>
        <translation>Aus produktionstechnischen Gründen kann dieses Produkt nicht mehr hergestellt werden.</translation>
    </message>
    <message>
        <source>Click here to change the format</source>
        <translation>Klicken Sie hier, um das Format zu ändern</translation>
    </message>
</context>
<context>
    <name>EdgeEffect</name>
    <message>
        <source>Radius changed</source>
        <translation>Radius geändert</translation>
    </message>
</context>
<context>
    <name>EffectCorrectionPropertyWidget</name>
    <message>
        <source>Image editing</source>
        <translation>Bildbearbeitung</translation>
    </message>
    <message>
        <source>Back to Original Image</source>
        <translation>Bildkorrekturen zurücksetzen</translation>
    </message>
    <message>
        <source>reset changes to image</source>
        <translation>Änderungen am Bild zurücksetzen</translation>
    </message>
</context>
<context>
    <name>EffectListNavigationPage</name>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>effect menu</source>
        <translation>Effekt-Menü</translation>
    </message>
    <message>
        <source>Save as Effect..</source>
        <translation>Als Effekt speichern..</translation>
    </message>
    <message>
        <source>Reset Effect</source>
        <translation>Effekt zurücksetzen</translation>
    </message>
    <message>
        <source>Apply Effect</source>
        <translation>Effekt anwenden</translation>
    </message>
    <message>
        <source>Save as Preset</source>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <source>Export ...</source>
        <translation>Exportieren ...</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Save Effect</source>
        <translation>Effekt speichern</translation>
    </message>
    <message>
        <source>Please type in Effect name</source>
        <translation>Bitte geben Sie den Namen des Effekts ein</translation>
    </message>
    <message>
        <source>Preset saved</source>
        <translation>Vorlage gespeichert</translation>
    </message>
    <message>
        <source>Your preset has benn created, and added to the other Presets.</source>
        <translation>Ihre Vorlage wurde erstellt und zu den anderen Vorlagen hinzugefügt.</translation>
    </message>
    <message>
        <source>Choose the Export file</source>
        <translation>Exportdatei wählen</translation>
    </message>
    <message>
        <source>Effect Preset xml (*.xml)</source>
        <translation>Effekt-Vorlagen XML (*.xml)</translation>
    </message>
    <message>
        <source>The chosen file is no effect preset file. Replace it?</source>
        <translation>Die gewählte Datei ist keine Datei mit Effekt-Vorlagen. Soll sie ersetzt werden?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The Effect Preset couldn&apos;t be exported!</source>
        <translation>Die Effekt-Vorlage konnte nicht exportiert werden!</translation>
    </message>
</context>
<context>
    <name>EffectPresetsNavigationPage</name>
    <message>
        <source>Effect Presets</source>
        <translation>Effekt-Vorlagen</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Sharpen Soft</source>
        <translation>Leicht schärfen</translation>
    </message>
    <message>
        <source>Sharpen Strong</source>
        <translation>Stark schärfen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>%1 umbenennen</translation>
    </message>
    <message>
        <source>New name for effect preset:</source>
        <translation>Neuer Name der Effekt-Vorlage:</translation>
    </message>
</context>
<context>
    <name>EffectPropertyWidget</name>
    <message>
        <source>add an effect to image</source>
        <translation>Bildeffekt hinzufügen</translation>
    </message>
    <message>
        <source>Add Image effect</source>
        <translation>Bildeffekt hinzufügen</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Open image in effect editor</source>
        <translation>Bildeffekte bearbeiten</translation>
    </message>
</context>
<context>
    <name>EffectSideBarWidget</name>
    <message>
        <source>Effect Options</source>
        <translation>Effekt-Optionen</translation>
    </message>
    <message>
        <source>Create Effect</source>
        <translation>Effekt erstellen</translation>
    </message>
    <message>
        <source>use preset effects</source>
        <translation>Effekt-Vorlagen verwenden</translation>
    </message>
    <message>
        <source>create own effects</source>
        <translation>eigene Effekte erstellen</translation>
    </message>
    <message>
        <source>Reset Effect</source>
        <translation>Effekt zurücksetzen</translation>
    </message>
    <message>
        <source>Custom Settings are only possible for Custom Effect. Your current Effect will be reseted?</source>
        <translation>Eigene Einstellungen sind nur mit dem eigenen Effekt möglich. Soll Ihr aktueller Effekt zurückgesetzt werden?</translation>
    </message>
</context>
<context>
    <name>EffectValueWidget</name>
    <message>
        <source>correct image automatically</source>
        <translation>Bild automatisch korrigieren</translation>
    </message>
    <message>
        <source>change brightness</source>
        <translation>Helligkeit ändern</translation>
    </message>
    <message>
        <source>change contrast</source>
        <translation>Kontrast ändern</translation>
    </message>
    <message>
        <source>change saturation</source>
        <translation>Sättigung ändern</translation>
    </message>
    <message>
        <source>%1 changed</source>
        <translation>%1 geändert</translation>
    </message>
</context>
<context>
    <name>EmbossingPropertyWidget</name>
    <message>
        <source>left align</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>right align</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>centre</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>full justification</source>
        <translation>Blocksatz</translation>
    </message>
    <message>
        <source>rotate by 180°</source>
        <translation>Rückentext um 180° drehen</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Embossing</source>
        <translation>Prägung</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
</context>
<context>
    <name>EmbossingTextItem</name>
    <message>
        <source>embossing color changed</source>
        <translation>Prägefarbe geändert</translation>
    </message>
</context>
<context>
    <name>EmbossingTextItemGraphics</name>
    <message>
        <source>Embossing Text is too close on cropbox. Click for more information</source>
        <translation>Der Prägetext liegt zu nah am Beschnitt. Klicken Sie für weitere Informationen</translation>
    </message>
</context>
<context>
    <name>FacebookLoginWidget</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>An Error occured. Please try again!</source>
        <translation>Es ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut!</translation>
    </message>
</context>
<context>
    <name>FilterButtonToggle</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>FilterSelectionWidget</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Verwendet</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Nicht verwendet</translation>
    </message>
</context>
<context>
    <name>FlickrLoginWidget</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>An Error occured. Please try again!</source>
        <translation>Es ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut!</translation>
    </message>
</context>
<context>
    <name>FontFamilyComboBox</name>
    <message>
        <source>Serif</source>
        <translation>Serifenschriften</translation>
    </message>
    <message>
        <source>Sans Serif</source>
        <translation>Serifenlose Schriften</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Zierschriften</translation>
    </message>
    <message>
        <source>Handwriting</source>
        <translation>Handschriften</translation>
    </message>
    <message>
        <source>Monospace</source>
        <translation>Festbreitenschriften</translation>
    </message>
</context>
<context>
    <name>GammaCorrectionEffect</name>
    <message>
        <source>Gamma changed</source>
        <translation>Gamma geändert</translation>
    </message>
</context>
<context>
    <name>GammaCorrectionRGBEffect</name>
    <message>
        <source>Red changed</source>
        <translation>Rot geändert</translation>
    </message>
    <message>
        <source>Green changed</source>
        <translation>Grün geändert</translation>
    </message>
    <message>
        <source>Blue changed</source>
        <translation>Blau geändert</translation>
    </message>
</context>
<context>
    <name>GaussianBlurEffect</name>
    <message>
        <source>Width changed</source>
        <translation>Breite geändert</translation>
    </message>
    <message>
        <source>Sigma changed</source>
        <translation>Sigma geändert</translation>
    </message>
</context>
<context>
    <name>GeometryPropertyWidget</name>
    <message>
        <source>move box on x-axis</source>
        <translation>Box auf der x-Achse verschieben</translation>
    </message>
    <message>
        <source>move box on y-axis</source>
        <translation>Box auf der y-Achse verschieben</translation>
    </message>
    <message>
        <source>change box width</source>
        <translation>Breite der Box ändern</translation>
    </message>
    <message>
        <source>change box height</source>
        <translation>Höhe der Box ändern</translation>
    </message>
    <message>
        <source>rotate box</source>
        <translation>Box drehen</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Drehung:</translation>
    </message>
    <message>
        <source>Position &amp; Size</source>
        <translation>Position &amp; Größe</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>left aligned</source>
        <translation>Linksbündig ausrichten</translation>
    </message>
    <message>
        <source>center horizontally</source>
        <translation>Horizontal zentrieren</translation>
    </message>
    <message>
        <source>right aligned</source>
        <translation>Rechtsbündig ausrichten</translation>
    </message>
    <message>
        <source>distribute horizontally</source>
        <translation>Horizontal verteilen</translation>
    </message>
    <message>
        <source>aligned towards the top</source>
        <translation>Oben ausrichten</translation>
    </message>
    <message>
        <source>center vertically</source>
        <translation>Vertikal zentrieren</translation>
    </message>
    <message>
        <source>aligned towards the bottom</source>
        <translation>Unten ausrichten</translation>
    </message>
    <message>
        <source>distribute vertically</source>
        <translation>Vertikal verteilen</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Item rotation changed</source>
        <translation>Drehung des Elements geändert</translation>
    </message>
    <message>
        <source>Item alignment changed</source>
        <translation>Ausrichtung der Elemente geändert</translation>
    </message>
    <message>
        <source>The items cannot be distributed horizontally.</source>
        <translation>Die Elemente können nicht horizontal verteilt werden.</translation>
    </message>
    <message>
        <source>The items cannot be distributed vertically.</source>
        <translation>Die Elemente können nicht vertikal verteilt werden.</translation>
    </message>
</context>
<context>
    <name>GooglePhotosLoginWidget</name>
    <message>
        <source>Callback received. Feel free to close this page</source>
        <translation>Antwort erhalten. Sie können diese Seite jetzt schließen</translation>
    </message>
</context>
<context>
    <name>GooglePhotosPickerWidget</name>
    <message>
        <source>Choose from Google Photos</source>
        <translation>Aus Google Fotos auswählen</translation>
    </message>
    <message>
        <source>Choose your photos from Google Photos to use in this application</source>
        <translation>Wählen Sie Ihre Fotos aus Google Fotos, um sie in dieser Anwendung zu verwenden</translation>
    </message>
    <message>
        <source>&lt;br&gt;Alternatively, scan the QR code with your phone to open the Google Photos Picker there.&lt;br&gt;</source>
        <translation>&lt;br&gt;Alternativ können Sie den QR-Code mit Ihrem Telefon scannen, um die Google-Fotos-Auswahl dort zu öffnen.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Something went wrong while preparing the Google Photos Picker. Please try again.</source>
        <translation>Beim Vorbereiten der Google-Fotos-Auswahl ist etwas schiefgelaufen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>&lt;br&gt;Click &lt;i&gt;Choose photos&lt;/i&gt; to open the Google Photos Picker. Select the photos you want and confirm your choice.&lt;br&gt;</source>
        <translation>&lt;br&gt;Klicken Sie auf &lt;i&gt;Fotos auswählen&lt;/i&gt;, um die Google-Fotos-Auswahl zu öffnen. Wählen Sie die gewünschten Fotos aus und bestätigen Sie Ihre Auswahl.&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;i&gt;Waiting for the Picker URL…&lt;/i&gt;</source>
        <translation>&lt;i&gt;Warten auf die Adresse der Auswahl…&lt;/i&gt;</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:#a00&apos;&gt;%1&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;color:#a00&apos;&gt;%1&lt;/span&gt;</translation>
    </message>
</context>
<context>
    <name>GraphicsScene</name>
    <message>
        <source>Printpreview</source>
        <translation>Druckvorschau</translation>
    </message>
</context>
<context>
    <name>ImageCorrectionEffect</name>
    <message>
        <source>AutoCorrection changend</source>
        <translation>Automatische Korrektur geändert</translation>
    </message>
    <message>
        <source>Brightness changed</source>
        <translation>Helligkeit geändert</translation>
    </message>
    <message>
        <source>Contrast changed</source>
        <translation>Kontrast geändert</translation>
    </message>
    <message>
        <source>Saturation changed</source>
        <translation>Sättigung geändert</translation>
    </message>
</context>
<context>
    <name>ImageDetailContentWidget</name>
    <message>
        <source>Error on load</source>
        <translation>Fehler beim Laden</translation>
    </message>
    <message>
        <source>There was an error loading the image</source>
        <translation>Beim Laden des Bildes ist ein Fehler aufgetreten</translation>
    </message>
</context>
<context>
    <name>ImageDetailOverlayWidget</name>
    <message>
        <source>You can browse for more products and inspiring ideas on our website.</source>
        <translation>Weitere Produkte und inspirierende Ideen finden Sie auf unserer Website.</translation>
    </message>
    <message>
        <source>Discover now.</source>
        <translation>Jetzt entdecken.</translation>
    </message>
</context>
<context>
    <name>ImageEffect</name>
    <message>
        <source>Apply Default Effect Values</source>
        <translation>Standardwerte des Effekts anwenden</translation>
    </message>
</context>
<context>
    <name>ImageInformationPropertyWidget</name>
    <message>
        <source>Image Information</source>
        <translation>Bildinformationen</translation>
    </message>
    <message>
        <source>Print Resolution:</source>
        <translation>Druckauflösung:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>%1 dpi</source>
        <translation>%1 dpi</translation>
    </message>
    <message>
        <source>%1x%2 px</source>
        <translation>%1x%2 px</translation>
    </message>
</context>
<context>
    <name>ImageItem</name>
    <message>
        <source>Image changed</source>
        <translation>Bild geändert</translation>
    </message>
    <message>
        <source>Image position changed</source>
        <translation>Bildposition geändert</translation>
    </message>
    <message>
        <source>Image size changed</source>
        <translation>Bildgröße geändert</translation>
    </message>
    <message>
        <source>Optimize image in PDF changed</source>
        <translation>Bildoptimierung im PDF geändert</translation>
    </message>
    <message>
        <source>Image flipped horizontally</source>
        <translation>Bild horizontal gespiegelt</translation>
    </message>
    <message>
        <source>Image flipped vertically</source>
        <translation>Bild vertikal gespiegelt</translation>
    </message>
    <message>
        <source>type number changed</source>
        <translation>Typnummer geändert</translation>
    </message>
    <message>
        <source>Image Label changed</source>
        <translation>Bildbeschriftung geändert</translation>
    </message>
    <message>
        <source>Image removed</source>
        <translation>Bild entfernt</translation>
    </message>
    <message>
        <source>Image rotation changed</source>
        <translation>Bilddrehung geändert</translation>
    </message>
    <message>
        <source>Image scale changed</source>
        <translation>Bildgröße geändert</translation>
    </message>
    <message>
        <source>Image fitted to Frame</source>
        <translation>Bild an Rahmen angepasst</translation>
    </message>
    <message>
        <source>Frame fitted to Image</source>
        <translation>Rahmen an Bild angepasst</translation>
    </message>
    <message>
        <source>Rotate 90 Degrees</source>
        <translation>Um 90 Grad drehen</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Gesichtserkennung</translation>
    </message>
    <message>
        <source>Image assigned</source>
        <translation>Bild zugewiesen</translation>
    </message>
    <message>
        <source>Image exchanged</source>
        <translation>Bilder getauscht</translation>
    </message>
    <message>
        <source>Image effects changed</source>
        <translation>Bildeffekte geändert</translation>
    </message>
    <message>
        <source>Image corrected</source>
        <translation>Bild korrigiert</translation>
    </message>
</context>
<context>
    <name>ImageItemGraphics</name>
    <message>
        <source>Loading Error</source>
        <translation>Ladefehler</translation>
    </message>
    <message>
        <source>Low resolution</source>
        <translation>Niedrige Auflösung</translation>
    </message>
    <message>
        <source>item part moved</source>
        <translation>Bildausschnitt verschoben</translation>
    </message>
</context>
<context>
    <name>ImageItemPopoverWidget</name>
    <message>
        <source>adjust image in image box by percentage</source>
        <translation>Bild im Bildrahmen prozentual anpassen</translation>
    </message>
    <message>
        <source>rotate image in image box</source>
        <translation>Bild im Bildrahmen drehen</translation>
    </message>
    <message>
        <source>Image scale changed</source>
        <translation>Bildgröße geändert</translation>
    </message>
    <message>
        <source>Image rotation changed</source>
        <translation>Bilddrehung geändert</translation>
    </message>
</context>
<context>
    <name>InstagramLoginWidget</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>An Error occured. Please try again!</source>
        <translation>Es ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut!</translation>
    </message>
</context>
<context>
    <name>IssueLabel</name>
    <message>
        <source>Please click on the Label to get to the Page causes the Error</source>
        <translation>Bitte klicken Sie auf die Zeile, um zur Seite mit dem Fehler zu gelangen</translation>
    </message>
</context>
<context>
    <name>IssueNavigationPage</name>
    <message>
        <source>Your project has Errors. A project with errors cant be ordered. Please go back to your project and correct the errors.</source>
        <translation>Ihr Projekt enthält Fehler. Ein Projekt mit Fehlern kann nicht bestellt werden. Bitte kehren Sie zu Ihrem Projekt zurück und beheben Sie die Fehler.</translation>
    </message>
    <message>
        <source>A Warning descripes some minor issues. They can be ignored if you want to.</source>
        <translation>Eine Warnung beschreibt kleinere Probleme. Sie können sie ignorieren, wenn Sie möchten.</translation>
    </message>
    <message>
        <source>Return to project</source>
        <translation>Zurück zum Projekt</translation>
    </message>
    <message>
        <source>I have checked the project for possible errors and i want to order it.</source>
        <translation>Ich habe das Projekt auf mögliche Fehler geprüft und möchte es bestellen.</translation>
    </message>
    <message>
        <source>Add to cart</source>
        <translation>In den Warenkorb</translation>
    </message>
    <message>
        <source>Error report</source>
        <translation>Fehlerbericht</translation>
    </message>
</context>
<context>
    <name>Item</name>
    <message>
        <source>Item position changed</source>
        <translation>Position des Elements geändert</translation>
    </message>
    <message>
        <source>Item size changed</source>
        <translation>Größe des Elements geändert</translation>
    </message>
    <message>
        <source>Item rotation changed</source>
        <translation>Drehung des Elements geändert</translation>
    </message>
    <message>
        <source>Item rotation origin changed</source>
        <translation>Drehpunkt des Elements geändert</translation>
    </message>
    <message>
        <source>Item geometry lock changed</source>
        <translation>Sperre der Geometrie geändert</translation>
    </message>
    <message>
        <source>Visible changed</source>
        <translation>Sichtbarkeit geändert</translation>
    </message>
    <message>
        <source>ItemStyle Changed</source>
        <translation>Stil des Elements geändert</translation>
    </message>
    <message>
        <source>Item zValue changed</source>
        <translation>Stapelreihenfolge geändert</translation>
    </message>
</context>
<context>
    <name>ItemClipboardWidget</name>
    <message>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>ItemGraphics</name>
    <message>
        <source>item resized</source>
        <translation>Größe geändert</translation>
    </message>
    <message>
        <source>item moved</source>
        <translation>Element verschoben</translation>
    </message>
    <message>
        <source>item rotated</source>
        <translation>Element gedreht</translation>
    </message>
    <message>
        <source>item shape changed</source>
        <translation>Form geändert</translation>
    </message>
    <message>
        <source>delete box</source>
        <translation>Box löschen</translation>
    </message>
    <message>
        <source>delete content from image box</source>
        <translation>Inhalt der Bildbox löschen</translation>
    </message>
    <message>
        <source>delete content from text box</source>
        <translation>Inhalt der Textbox löschen</translation>
    </message>
    <message>
        <source>delete content from box</source>
        <translation>Inhalt der Box löschen</translation>
    </message>
</context>
<context>
    <name>ItemStyle</name>
    <message>
        <source>Own property changed</source>
        <translation>Eigene Einstellung geändert</translation>
    </message>
    <message>
        <source>Shadow color changed</source>
        <translation>Schattenfarbe geändert</translation>
    </message>
    <message>
        <source>has Shadow changed</source>
        <translation>Schatten geändert</translation>
    </message>
    <message>
        <source>shadowXOffset changed</source>
        <translation>Horizontaler Schattenversatz geändert</translation>
    </message>
    <message>
        <source>shadowYOffset changed</source>
        <translation>Vertikaler Schattenversatz geändert</translation>
    </message>
    <message>
        <source>shadowBlurRadius changed</source>
        <translation>Schattenunschärfe geändert</translation>
    </message>
    <message>
        <source>Shadow opacity changed</source>
        <translation>Schattendeckkraft geändert</translation>
    </message>
    <message>
        <source>Shape Changed</source>
        <translation>Form geändert</translation>
    </message>
</context>
<context>
    <name>ItemWidget</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>rotate by 180°</source>
        <translation>um 180° drehen</translation>
    </message>
    <message>
        <source>Image rotate 90</source>
        <translation>Bild um 90° drehen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Gesichtserkennung</translation>
    </message>
    <message>
        <source>To Clipboard</source>
        <translation>In die Ablage</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Change to Text</source>
        <translation>In Text umwandeln</translation>
    </message>
    <message>
        <source>Change to Image</source>
        <translation>In Bild umwandeln</translation>
    </message>
    <message>
        <source>No Face detected !</source>
        <translation>Kein Gesicht erkannt!</translation>
    </message>
</context>
<context>
    <name>LayoutSwitcher</name>
    <message>
        <source>Save as Layout</source>
        <translation>Als Layout speichern</translation>
    </message>
</context>
<context>
    <name>LayoutSwitcherGrid</name>
    <message>
        <source>No Themepacks available</source>
        <translation>Keine Themepacks verfügbar</translation>
    </message>
    <message>
        <source>Text will be lost</source>
        <translation>Text geht verloren</translation>
    </message>
    <message>
        <source>With changing the themepack, %1 textboxes will be lost. Proceed?</source>
        <translation>Beim Wechsel des Themepacks gehen %1 Textfelder verloren. Fortfahren?</translation>
    </message>
    <message>
        <source>Lines will be lost</source>
        <translation>Linien gehen verloren</translation>
    </message>
    <message>
        <source>With changing the themepack, %1 lineboxes will be lost. Proceed?</source>
        <translation>Beim Wechsel des Themepacks gehen %1 Linien verloren. Fortfahren?</translation>
    </message>
    <message>
        <source>Images will be lost</source>
        <translation>Bilder gehen verloren</translation>
    </message>
    <message>
        <source>With changing the themepack, %1 imageboxes will be lost. Proceed?</source>
        <translation>Beim Wechsel des Themepacks gehen %1 Bildfelder verloren. Fortfahren?</translation>
    </message>
    <message>
        <source>themepack changed</source>
        <translation>Themepack geändert</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rename &quot;%1&quot;</source>
        <translation>„%1“ umbenennen</translation>
    </message>
    <message>
        <source>New name for Layout:</source>
        <translation>Neuer Name für das Layout:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Do you really want to delete the layouts?</source>
        <translation>Wollen Sie die Layouts wirklich löschen?</translation>
    </message>
</context>
<context>
    <name>LineHeightComboBox</name>
    <message>
        <source>0.5 - Half</source>
        <translation>0.5 - Halb</translation>
    </message>
    <message>
        <source>1.0 - Default</source>
        <translation>1.0 - Standard</translation>
    </message>
    <message>
        <source>2.0 - Double</source>
        <translation>2.0 - Doppelt</translation>
    </message>
</context>
<context>
    <name>LineItem</name>
    <message>
        <source>Pen Style changed</source>
        <translation>Linienstil geändert</translation>
    </message>
    <message>
        <source>Line Height changed</source>
        <translation>Linienstärke geändert</translation>
    </message>
    <message>
        <source>Line Color changed</source>
        <translation>Linienfarbe geändert</translation>
    </message>
    <message>
        <source>Horizontal Count changed</source>
        <translation>Anzahl waagerecht geändert</translation>
    </message>
    <message>
        <source>Vertical Count changed</source>
        <translation>Anzahl senkrecht geändert</translation>
    </message>
    <message>
        <source>Line Opacity changed</source>
        <translation>Deckkraft der Linie geändert</translation>
    </message>
    <message>
        <source>Line Type Start changed</source>
        <translation>Linienanfang geändert</translation>
    </message>
    <message>
        <source>Line Type End changed</source>
        <translation>Linienende geändert</translation>
    </message>
    <message>
        <source>Cap Style changed</source>
        <translation>Linienenden-Stil geändert</translation>
    </message>
    <message>
        <source>Horizontal Margin changed</source>
        <translation>Waagerechter Abstand geändert</translation>
    </message>
    <message>
        <source>Vertical Margin changed</source>
        <translation>Senkrechter Abstand geändert</translation>
    </message>
</context>
<context>
    <name>LineItemPropertyWidget</name>
    <message>
        <source>Line Style</source>
        <translation>Linienstil</translation>
    </message>
    <message>
        <source>Line Style: </source>
        <translation>Linienstil: </translation>
    </message>
    <message>
        <source>Line Color: </source>
        <translation>Linienfarbe: </translation>
    </message>
    <message>
        <source>Line Height: </source>
        <translation>Linienstärke: </translation>
    </message>
    <message>
        <source>Vertical Count: </source>
        <translation>Anzahl Linien: </translation>
    </message>
    <message>
        <source>Round Caps:</source>
        <translation>Abgerundete Enden:</translation>
    </message>
    <message>
        <source>Line Type Start: </source>
        <translation>Linienanfang: </translation>
    </message>
    <message>
        <source>Line Type End: </source>
        <translation>Linienende: </translation>
    </message>
</context>
<context>
    <name>LinkPixmapGridItem</name>
    <message>
        <source>Show Image Preview</source>
        <translation>Bildvorschau anzeigen</translation>
    </message>
    <message>
        <source>Set as Favorite</source>
        <translation>Als Favorit markieren</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Aus den Favoriten entfernen</translation>
    </message>
    <message>
        <source>Set as favorite</source>
        <translation>Als Favorit markieren</translation>
    </message>
    <message>
        <source>Unreadable Image File!</source>
        <translation>Unlesbare Bilddatei!</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Creation Date</source>
        <translation>Erstellungsdatum</translation>
    </message>
</context>
<context>
    <name>LocalisationUtilities</name>
    <message>
        <source>Photobook Premium</source>
        <translation>Fotobuch Premium</translation>
    </message>
    <message>
        <source>Photobook Premium description</source>
        <translation>Hardcover-Fotobuch auf hochwertigem Premiumpapier.</translation>
    </message>
    <message>
        <source>Photobook Professional</source>
        <translation>Fotobuch Professional</translation>
    </message>
    <message>
        <source>Photobook Professional description</source>
        <translation>Fotobuch mit besonders dicken Seiten für anspruchsvolle Bildstrecken.</translation>
    </message>
    <message>
        <source>Photobook Photo Paper</source>
        <translation>Fotobuch Fotopapier</translation>
    </message>
    <message>
        <source>Photobook Photo Paper description</source>
        <translation>Fotobuch, dessen Seiten auf echtem Fotopapier belichtet werden.</translation>
    </message>
    <message>
        <source>Economy Books</source>
        <translation>Economy-Bücher</translation>
    </message>
    <message>
        <source>Economy Books description</source>
        <translation>Preiswertes Fotobuch mit Spiralbindung.</translation>
    </message>
    <message>
        <source>Booklet</source>
        <translation>Broschüre</translation>
    </message>
    <message>
        <source>Booklet description</source>
        <translation>Geheftetes Heft mit weichem Umschlag.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Calendar description</source>
        <translation>Wandkalender mit Ihren Fotos für jeden Monat.</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Leinwand</translation>
    </message>
    <message>
        <source>Canvas description</source>
        <translation>Fotodruck auf Leinwand, auf einen Holzrahmen gespannt.</translation>
    </message>
    <message>
        <source>cardFolded</source>
        <translation>Klappkarte</translation>
    </message>
    <message>
        <source>cardFolded_desc</source>
        <translation>Gefaltete Grußkarte mit Platz für Fotos und Texte.</translation>
    </message>
    <message>
        <source>poster</source>
        <translation>Poster</translation>
    </message>
    <message>
        <source>poster_desc</source>
        <translation>Ihr Foto als Poster in vielen Formaten.</translation>
    </message>
    <message>
        <source>realphotoplus</source>
        <translation>Fotobuch Fotopapier Plus</translation>
    </message>
    <message>
        <source>realphotoplus_desc</source>
        <translation>Fotobuch auf echtem Fotopapier mit extra starken Seiten.</translation>
    </message>
    <message>
        <source>acryl</source>
        <translation>Acrylglas</translation>
    </message>
    <message>
        <source>acryl_desc</source>
        <translation>Fotodruck hinter brillantem Acrylglas.</translation>
    </message>
    <message>
        <source>stool</source>
        <translation>Hocker</translation>
    </message>
    <message>
        <source>stool_desc</source>
        <translation>Hocker mit Ihrem Foto auf der Sitzfläche.</translation>
    </message>
    <message>
        <source>flyer</source>
        <translation>Flyer</translation>
    </message>
    <message>
        <source>flyer_desc</source>
        <translation>Einseitig oder beidseitig bedruckter Flyer.</translation>
    </message>
    <message>
        <source>foldflyer</source>
        <translation>Faltflyer</translation>
    </message>
    <message>
        <source>foldflyer_desc</source>
        <translation>Gefalzter Flyer mit mehreren Seiten.</translation>
    </message>
    <message>
        <source>cup</source>
        <translation>Fototasse</translation>
    </message>
    <message>
        <source>cup_desc</source>
        <translation>Tasse mit Ihrem Foto.</translation>
    </message>
    <message>
        <source>photoCard</source>
        <translation>Fotokarte</translation>
    </message>
    <message>
        <source>photoCard_desc</source>
        <translation>Karte auf Fotopapier.</translation>
    </message>
    <message>
        <source>flatbook</source>
        <translation>Fotobuch Layflat</translation>
    </message>
    <message>
        <source>flatbook_desc</source>
        <translation>Fotobuch, dessen Doppelseiten sich ganz flach öffnen.</translation>
    </message>
    <message>
        <source>flatbookplus</source>
        <translation>Fotobuch Layflat Plus</translation>
    </message>
    <message>
        <source>flatbookplus_desc</source>
        <translation>Layflat-Fotobuch mit besonders starken Seiten.</translation>
    </message>
    <message>
        <source>softcover</source>
        <translation>Fotobuch Softcover</translation>
    </message>
    <message>
        <source>softcover_desc</source>
        <translation>Fotobuch mit flexiblem Umschlag.</translation>
    </message>
    <message>
        <source>forex</source>
        <translation>Forex-Platte</translation>
    </message>
    <message>
        <source>forex_desc</source>
        <translation>Leichter Fotodruck auf einer Hartschaumplatte.</translation>
    </message>
    <message>
        <source>aludibond</source>
        <translation>Alu-Verbundplatte</translation>
    </message>
    <message>
        <source>aludibond_desc</source>
        <translation>Fotodruck auf einer Aluminium-Verbundplatte.</translation>
    </message>
    <message>
        <source>realphotocalendar</source>
        <translation>Fotopapier-Kalender</translation>
    </message>
    <message>
        <source>realphotocalendar_desc</source>
        <translation>Kalender auf echtem Fotopapier.</translation>
    </message>
    <message>
        <source>smartphonecase</source>
        <translation>Handyhülle</translation>
    </message>
    <message>
        <source>smartphonecase_desc</source>
        <translation>Schutzhülle mit Ihrem Foto.</translation>
    </message>
    <message>
        <source>voucher</source>
        <translation>Gutschein</translation>
    </message>
    <message>
        <source>voucher_desc</source>
        <translation>Gutschein zum Verschenken.</translation>
    </message>
    <message>
        <source>photoprints</source>
        <translation>Fotoabzüge</translation>
    </message>
    <message>
        <source>photoprints_desc</source>
        <translation>Abzüge Ihrer Fotos in klassischen Formaten.</translation>
    </message>
    <message>
        <source>photoprints_wood</source>
        <translation>Fotoabzüge mit Holzständer</translation>
    </message>
    <message>
        <source>photoprints_wood_desc</source>
        <translation>Fotoabzüge mit einem Ständer aus Holz.</translation>
    </message>
    <message>
        <source>photoprints-brass</source>
        <translation>Fotoabzüge mit Messingständer</translation>
    </message>
    <message>
        <source>photoprints-brass_desc</source>
        <translation>Fotoabzüge mit Ständern aus Messing.</translation>
    </message>
    <message>
        <source>photoprints-walnut</source>
        <translation>Fotoabzüge mit Nussbaumständer</translation>
    </message>
    <message>
        <source>photoprints-walnut_desc</source>
        <translation>Fotoabzüge mit einem Ständer aus Nussbaumholz.</translation>
    </message>
    <message>
        <source>photostrips</source>
        <translation>Fotostreifen</translation>
    </message>
    <message>
        <source>photostrips_desc</source>
        <translation>Mehrere Fotos untereinander auf einem Streifen.</translation>
    </message>
    <message>
        <source>monthlyplannercalendar</source>
        <translation>Monatsplaner</translation>
    </message>
    <message>
        <source>monthlyplannercalendar_desc</source>
        <translation>Kalender mit viel Platz für Termine in jedem Monat.</translation>
    </message>
    <message>
        <source>signature_flat</source>
        <translation>Gästebuch Layflat</translation>
    </message>
    <message>
        <source>signature_flat_desc</source>
        <translation>Layflat-Buch mit Seiten, die sich beschreiben lassen.</translation>
    </message>
    <message>
        <source>cube_flat</source>
        <translation>Fotowürfel</translation>
    </message>
    <message>
        <source>cube_flat_desc</source>
        <translation>Würfel mit einem Foto auf jeder Seite.</translation>
    </message>
    <message>
        <source>puzzle</source>
        <translation>Fotopuzzle</translation>
    </message>
    <message>
        <source>puzzle_desc</source>
        <translation>Puzzle aus Ihrem Foto.</translation>
    </message>
    <message>
        <source>gallery</source>
        <translation>Galerierahmen</translation>
    </message>
    <message>
        <source>gallery_desc</source>
        <translation>Fotodruck in einem Galerierahmen.</translation>
    </message>
    <message>
        <source>deskcalendar</source>
        <translation>Tischkalender</translation>
    </message>
    <message>
        <source>deskcalendar_desc</source>
        <translation>Aufstellkalender für den Schreibtisch.</translation>
    </message>
    <message>
        <source>deskcalendar-walnut</source>
        <translation>Tischkalender Nussbaum</translation>
    </message>
    <message>
        <source>deskcalendar-walnut_desc</source>
        <translation>Tischkalender mit einem Ständer aus Nussbaumholz.</translation>
    </message>
    <message>
        <source>deskcalendar-refill</source>
        <translation>Tischkalender Nachfüllset</translation>
    </message>
    <message>
        <source>deskcalendar-refill_desc</source>
        <translation>Neue Kalenderblätter für Ihren Tischkalender.</translation>
    </message>
    <message>
        <source>familyplannercalendar</source>
        <translation>Familienplaner</translation>
    </message>
    <message>
        <source>familyplannercalendar_desc</source>
        <translation>Kalender mit einer Spalte für jedes Familienmitglied.</translation>
    </message>
    <message>
        <source>adventcalendar</source>
        <translation>Adventskalender</translation>
    </message>
    <message>
        <source>adventcalendar_desc</source>
        <translation>Adventskalender mit 24 Türchen.</translation>
    </message>
    <message>
        <source>winter</source>
        <translation>Adventskalender Winterwunderland</translation>
    </message>
    <message>
        <source>winter_desc</source>
        <translation>Adventskalender mit winterlichem Motiv.</translation>
    </message>
    <message>
        <source>adv_elegant</source>
        <translation>Adventskalender Elegant</translation>
    </message>
    <message>
        <source>adv_elegant_desc</source>
        <translation>Adventskalender mit elegantem Motiv.</translation>
    </message>
    <message>
        <source>snow</source>
        <translation>Adventskalender Schneehase</translation>
    </message>
    <message>
        <source>snow_desc</source>
        <translation>Adventskalender mit Schneehasen-Motiv.</translation>
    </message>
    <message>
        <source>stylecalendar</source>
        <translation>Designkalender</translation>
    </message>
    <message>
        <source>stylecalendar_desc</source>
        <translation>Kalender mit gestalteten Monatsblättern.</translation>
    </message>
    <message>
        <source>stylecalendar-refill</source>
        <translation>Designkalender Nachfüllset</translation>
    </message>
    <message>
        <source>stylecalendar-refill_desc</source>
        <translation>Neue Monatsblätter für Ihren Designkalender.</translation>
    </message>
    <message>
        <source>desk</source>
        <translation>Schreibtisch</translation>
    </message>
    <message>
        <source>cards</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>books</source>
        <translation>Fotobücher</translation>
    </message>
    <message>
        <source>photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>wallpictures</source>
        <translation>Wandbilder</translation>
    </message>
    <message>
        <source>calendars</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>stools</source>
        <translation>Hocker</translation>
    </message>
    <message>
        <source>gifts</source>
        <translation>Geschenke</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Endleaf</source>
        <translation>Vorsatzpapier</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Coating</source>
        <translation>Veredelung</translation>
    </message>
    <message>
        <source>Calender style</source>
        <translation>Kalenderstil</translation>
    </message>
    <message>
        <source>Binding</source>
        <translation>Bindung</translation>
    </message>
    <message>
        <source>orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>acrylSuspension</source>
        <translation>Aufhängung</translation>
    </message>
    <message>
        <source>White</source>
        <comment>captialize first char!</comment>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>captialize first char!</comment>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>Weihnachten</translation>
    </message>
    <message>
        <source>Glossy</source>
        <translation>Glänzend</translation>
    </message>
    <message>
        <source>Mat</source>
        <translation>Matt</translation>
    </message>
    <message>
        <source>Weave</source>
        <translation>Leinenstruktur</translation>
    </message>
    <message>
        <source>Magno</source>
        <translation>Magno</translation>
    </message>
    <message>
        <source>Z-Offset</source>
        <translation>Z-Offset</translation>
    </message>
    <message>
        <source>Profibulk</source>
        <translation>Profibulk</translation>
    </message>
    <message>
        <source>Elustre</source>
        <translation>Elustre</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Klammerheftung</translation>
    </message>
    <message>
        <source>Thread</source>
        <translation>Fadenheftung</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>galerie</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>leather-fibre</source>
        <translation>Lederfaser</translation>
    </message>
    <message>
        <source>algro</source>
        <translation>Algro</translation>
    </message>
    <message>
        <source>refutura</source>
        <translation>Refutura</translation>
    </message>
    <message>
        <source>icesilver</source>
        <translation>Eissilber</translation>
    </message>
    <message>
        <source>genesis</source>
        <translation>Genesis</translation>
    </message>
    <message>
        <source>Sauvage</source>
        <translation>Sauvage</translation>
    </message>
    <message>
        <source>Poster Paper Silk</source>
        <translation>Posterpapier seidenmatt</translation>
    </message>
    <message>
        <source>Opaque White</source>
        <translation>Deckweiß</translation>
    </message>
    <message>
        <source>not show</source>
        <translation>Nicht anzeigen</translation>
    </message>
    <message>
        <source>bottom, discreet</source>
        <translation>Unten, dezent</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>family</source>
        <translation>Familie</translation>
    </message>
    <message>
        <source>right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Start Month:</source>
        <translation>Startmonat:</translation>
    </message>
    <message>
        <source>Start Year:</source>
        <translation>Startjahr:</translation>
    </message>
    <message>
        <source>Monthly Planner</source>
        <translation>Monatsplaner</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>photogloss-paper</source>
        <translation>Fotopapier glänzend</translation>
    </message>
    <message>
        <source>photomatt-paper</source>
        <translation>Fotopapier matt</translation>
    </message>
    <message>
        <source>flatwhite-paper</source>
        <translation>Layflat Weiß</translation>
    </message>
    <message>
        <source>flatnatural-paper</source>
        <translation>Layflat Naturweiß</translation>
    </message>
    <message>
        <source>flatmunkenpolar-paper</source>
        <translation>Layflat Munken Polar</translation>
    </message>
    <message>
        <source>flatmunkenpolar-paper-170</source>
        <translation>Layflat Munken Polar 170 g/m²</translation>
    </message>
    <message>
        <source>flatmunkenpolar-paper-cube</source>
        <translation>Layflat Munken Polar (Würfel)</translation>
    </message>
    <message>
        <source>flatmunkenkristall-paper</source>
        <translation>Layflat Munken Kristall</translation>
    </message>
    <message>
        <source>framethickness</source>
        <translation>Rahmenstärke</translation>
    </message>
    <message>
        <source>framethickness20</source>
        <translation>20 mm</translation>
    </message>
    <message>
        <source>framethickness40</source>
        <translation>40 mm</translation>
    </message>
    <message>
        <source>framethickness30</source>
        <translation>30 mm</translation>
    </message>
    <message>
        <source>coverMaterial</source>
        <translation>Einbandmaterial</translation>
    </message>
    <message>
        <source>silk-black</source>
        <translation>Seide schwarz</translation>
    </message>
    <message>
        <source>silk-blue</source>
        <translation>Seide blau</translation>
    </message>
    <message>
        <source>silk-red</source>
        <translation>Seide rot</translation>
    </message>
    <message>
        <source>silk-white</source>
        <translation>Seide weiß</translation>
    </message>
    <message>
        <source>silk-yellow</source>
        <translation>Seide gelb</translation>
    </message>
    <message>
        <source>velvet-blue</source>
        <translation>Samt blau</translation>
    </message>
    <message>
        <source>velvet-red</source>
        <translation>Samt rot</translation>
    </message>
    <message>
        <source>velvet-black</source>
        <translation>Samt schwarz</translation>
    </message>
    <message>
        <source>croco-red</source>
        <translation>Kroko rot</translation>
    </message>
    <message>
        <source>croco-black</source>
        <translation>Kroko schwarz</translation>
    </message>
    <message>
        <source>croco-brown</source>
        <translation>Kroko braun</translation>
    </message>
    <message>
        <source>croco-pink</source>
        <translation>Kroko rosa</translation>
    </message>
    <message>
        <source>croco-turquoise</source>
        <translation>Kroko türkis</translation>
    </message>
    <message>
        <source>croco-violet</source>
        <translation>Kroko violett</translation>
    </message>
    <message>
        <source>croco-white</source>
        <translation>Kroko weiß</translation>
    </message>
    <message>
        <source>lizard-red</source>
        <translation>Echse rot</translation>
    </message>
    <message>
        <source>lizard-black</source>
        <translation>Echse schwarz</translation>
    </message>
    <message>
        <source>lizard-brown</source>
        <translation>Echse braun</translation>
    </message>
    <message>
        <source>lizard-pink</source>
        <translation>Echse rosa</translation>
    </message>
    <message>
        <source>lizard-turquoise</source>
        <translation>Echse türkis</translation>
    </message>
    <message>
        <source>lizard-violet</source>
        <translation>Echse violett</translation>
    </message>
    <message>
        <source>lizard-white</source>
        <translation>Echse weiß</translation>
    </message>
    <message>
        <source>leather-black</source>
        <translation>Leder schwarz</translation>
    </message>
    <message>
        <source>leather-red</source>
        <translation>Leder rot</translation>
    </message>
    <message>
        <source>leather-brown</source>
        <translation>Leder braun</translation>
    </message>
    <message>
        <source>wintan-safia-black</source>
        <translation>Wintan Safia schwarz</translation>
    </message>
    <message>
        <source>wintan-safia-red</source>
        <translation>Wintan Safia rot</translation>
    </message>
    <message>
        <source>wintan-safia-blue</source>
        <translation>Wintan Safia blau</translation>
    </message>
    <message>
        <source>wintan-safia-brown</source>
        <translation>Wintan Safia braun</translation>
    </message>
    <message>
        <source>palma-black</source>
        <translation>Palma schwarz</translation>
    </message>
    <message>
        <source>palma-cuero</source>
        <translation>Palma cuero</translation>
    </message>
    <message>
        <source>palma-weinrot</source>
        <translation>Palma weinrot</translation>
    </message>
    <message>
        <source>kashmir-sand</source>
        <translation>Kaschmir sand</translation>
    </message>
    <message>
        <source>kashmir-rot</source>
        <translation>Kaschmir rot</translation>
    </message>
    <message>
        <source>kashmir-anthrazit</source>
        <translation>Kaschmir anthrazit</translation>
    </message>
    <message>
        <source>kashmir-dunkelblau</source>
        <translation>Kaschmir dunkelblau</translation>
    </message>
    <message>
        <source>kashmir-hellbraun</source>
        <translation>Kaschmir hellbraun</translation>
    </message>
    <message>
        <source>embossingColor</source>
        <translation>Prägefarbe</translation>
    </message>
    <message>
        <source>gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>transparent</source>
        <translation>Blindprägung</translation>
    </message>
    <message>
        <source>embossingFont</source>
        <translation>Prägeschrift</translation>
    </message>
    <message>
        <source>DI/16</source>
        <translation>DI, 16 pt</translation>
    </message>
    <message>
        <source>DI/28</source>
        <translation>DI, 28 pt</translation>
    </message>
    <message>
        <source>GR/16</source>
        <translation>GR, 16 pt</translation>
    </message>
    <message>
        <source>GR/28</source>
        <translation>GR, 28 pt</translation>
    </message>
    <message>
        <source>CW</source>
        <translation>CW</translation>
    </message>
    <message>
        <source>round-suspension</source>
        <translation>Runde Aufhängung</translation>
    </message>
    <message>
        <source>none-suspension</source>
        <translation>Ohne Aufhängung</translation>
    </message>
    <message>
        <source>screw-suspension</source>
        <translation>Schraubbefestigung</translation>
    </message>
    <message>
        <source>mirror-suspension</source>
        <translation>Spiegelaufhängung</translation>
    </message>
    <message>
        <source>rail-suspension</source>
        <translation>Schienenaufhängung</translation>
    </message>
    <message>
        <source>barcode</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>no-barcode</source>
        <translation>Ohne Barcode</translation>
    </message>
    <message>
        <source>no-card-barcode</source>
        <translation>Ohne Barcode auf der Karte</translation>
    </message>
    <message>
        <source>no-cube-barcode</source>
        <translation>Ohne Barcode auf dem Würfel</translation>
    </message>
    <message>
        <source>normal-barcode</source>
        <translation>Standard-Barcode</translation>
    </message>
    <message>
        <source>logo-barcode</source>
        <translation>Barcode mit Logo</translation>
    </message>
    <message>
        <source>card-barcode</source>
        <translation>Barcode auf der Karte</translation>
    </message>
    <message>
        <source>cube-barcode</source>
        <translation>Barcode auf dem Würfel</translation>
    </message>
    <message>
        <source>couvert</source>
        <translation>Umschläge</translation>
    </message>
    <message>
        <source>with_envelope</source>
        <translation>Mit Umschlag</translation>
    </message>
    <message>
        <source>without_envelope</source>
        <translation>Ohne Umschlag</translation>
    </message>
    <message>
        <source>brassCount</source>
        <translation>Anzahl Messingständer</translation>
    </message>
    <message>
        <source>brasscount-1</source>
        <translation>1 Ständer</translation>
    </message>
    <message>
        <source>brasscount-2</source>
        <translation>2 Ständer</translation>
    </message>
    <message>
        <source>brasscount-3</source>
        <translation>3 Ständer</translation>
    </message>
    <message>
        <source>brasscount-4</source>
        <translation>4 Ständer</translation>
    </message>
    <message>
        <source>giftBox</source>
        <translation>Geschenkbox</translation>
    </message>
    <message>
        <source>no-giftbox</source>
        <translation>Ohne Geschenkbox</translation>
    </message>
    <message>
        <source>giftbox</source>
        <translation>Mit Geschenkbox</translation>
    </message>
    <message>
        <source>sharedProject</source>
        <translation>Projekt teilen</translation>
    </message>
    <message>
        <source>sharedProject-true</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>sharedProject-false</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>eBook</source>
        <translation>E-Book</translation>
    </message>
    <message>
        <source>eBook-true</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>eBook-false</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>serverImageEnhancement</source>
        <translation>Bildoptimierung</translation>
    </message>
    <message>
        <source>serverImageEnhancement-true</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>serverImageEnhancement-false</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Photo Print Style</source>
        <translation>Stil der Fotoabzüge</translation>
    </message>
    <message>
        <source>without frame</source>
        <translation>Ohne Rahmen</translation>
    </message>
    <message>
        <source>Polaroid</source>
        <translation>Sofortbild-Rahmen</translation>
    </message>
    <message>
        <source>white frame</source>
        <translation>Weißer Rahmen</translation>
    </message>
    <message>
        <source>Photo Strip Style</source>
        <translation>Stil der Fotostreifen</translation>
    </message>
    <message>
        <source>Classic White</source>
        <translation>Klassisch Weiß</translation>
    </message>
    <message>
        <source>Vintage Photo Strip</source>
        <translation>Vintage-Fotostreifen</translation>
    </message>
    <message>
        <source>Design Yourself</source>
        <translation>Selbst gestalten</translation>
    </message>
    <message>
        <source>B</source>
        <comment>the unit for bytes</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>KB</source>
        <comment>the unit for kilobytes</comment>
        <translation>KB</translation>
    </message>
    <message>
        <source>MB</source>
        <comment>the unit for megabytes</comment>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <comment>the unit for gigabytes</comment>
        <translation>GB</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>%1 of %2 at %3/s</source>
        <translation>%1 von %2 mit %3/s</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>MagnetPopoverWidget</name>
    <message>
        <source>Show grid always</source>
        <translation>Raster immer anzeigen</translation>
    </message>
    <message>
        <source>Use Magnetism</source>
        <translation>Magnetismus verwenden</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Alles zurücksetzen</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Snap to all</source>
        <translation>An allem ausrichten</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Custom Style:</source>
        <translation>Eigener Stil:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source>Gap:</source>
        <translation>Abstand:</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Outside:</source>
        <translation>Außen:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Rechts:</translation>
    </message>
    <message>
        <source>Inside:</source>
        <translation>Innen:</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Really quit Application?</source>
        <translation>Anwendung wirklich beenden?</translation>
    </message>
    <message>
        <source>Application will be closed. Are you sure?</source>
        <translation>Die Anwendung wird geschlossen. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Choose Dir</source>
        <translation>Ordner wählen</translation>
    </message>
</context>
<context>
    <name>NavigationTitleBar</name>
    <message>
        <source>back</source>
        <translation>zurück</translation>
    </message>
</context>
<context>
    <name>NavigationToolBar</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>NavigationWidget</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>NoMasterThemepackOverlayWidget</name>
    <message>
        <source>Installation failure</source>
        <translation>Installationsfehler</translation>
    </message>
    <message>
        <source>It seems that your installtion is broken.</source>
        <translation>Ihre Installation scheint beschädigt zu sein.</translation>
    </message>
    <message>
        <source>Try reinstall</source>
        <translation>Bitte installieren Sie die Software neu</translation>
    </message>
    <message>
        <source>Download a new copy</source>
        <translation>Neue Kopie herunterladen</translation>
    </message>
    <message>
        <source>Quit Application</source>
        <translation>Anwendung beenden</translation>
    </message>
</context>
<context>
    <name>OrderConfirmationNavigationPage</name>
    <message>
        <source>Upload successfull</source>
        <translation>Hochladen erfolgreich</translation>
    </message>
    <message>
        <source>Your order was uploaded successfully to %1. You will receive an order confirmation shortly per E-Mail.</source>
        <translation>Ihre Bestellung wurde erfolgreich an %1 übertragen. Sie erhalten in Kürze eine Bestellbestätigung per E-Mail.</translation>
    </message>
    <message>
        <source>With clicking on the Button the cart will open in you standard browser.</source>
        <translation>Mit einem Klick auf die Schaltfläche öffnet sich der Warenkorb in Ihrem Standardbrowser.</translation>
    </message>
    <message>
        <source>Open Online-Cart</source>
        <translation>Online-Warenkorb öffnen</translation>
    </message>
    <message>
        <source>Order confirmation</source>
        <translation>Bestellbestätigung</translation>
    </message>
    <message>
        <source>Payment error</source>
        <translation>Zahlungsfehler</translation>
    </message>
    <message>
        <source>Unable to open Browser for your order.</source>
        <translation>Der Browser für Ihre Bestellung konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>OrderOptionNavigationPage</name>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>OrientationChangeRunner</name>
    <message>
        <source>Switch Orientation</source>
        <translation>Ausrichtung wechseln</translation>
    </message>
</context>
<context>
    <name>Pagination</name>
    <message>
        <source>Pagination active changed</source>
        <translation>Seitenzahlen ein- oder ausgeschaltet</translation>
    </message>
    <message>
        <source>Pagination position changed</source>
        <translation>Position der Seitenzahlen geändert</translation>
    </message>
    <message>
        <source>Pagination format changed</source>
        <translation>Darstellung der Seitenzahlen geändert</translation>
    </message>
    <message>
        <source>Pagination text format changed</source>
        <translation>Textformat der Seitenzahlen geändert</translation>
    </message>
    <message>
        <source>First Page Pagination visible changed</source>
        <translation>Seitenzahl der ersten Seite ein- oder ausgeblendet</translation>
    </message>
    <message>
        <source>Last Page Pagination visible changed</source>
        <translation>Seitenzahl der letzten Seite ein- oder ausgeblendet</translation>
    </message>
    <message>
        <source>Start Offset Changed</source>
        <translation>Seiten ohne Nummer am Anfang geändert</translation>
    </message>
    <message>
        <source>End Offset Changed</source>
        <translation>Seiten ohne Nummer am Ende geändert</translation>
    </message>
</context>
<context>
    <name>PaginationPropertyWidget</name>
    <message>
        <source>Pagination</source>
        <translation>Seitenzahlen</translation>
    </message>
    <message>
        <source>Active:</source>
        <translation>Aktiv:</translation>
    </message>
    <message>
        <source>add page numbers</source>
        <translation>Seitenzahlen hinzufügen</translation>
    </message>
    <message>
        <source>Show Right Pagination:</source>
        <translation>Rechte Seitenzahl anzeigen:</translation>
    </message>
    <message>
        <source>Show Left Pagination:</source>
        <translation>Linke Seitenzahl anzeigen:</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Grösse:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
    <message>
        <source>Start Page:</source>
        <translation>Erste Seite:</translation>
    </message>
    <message>
        <source>End Page:</source>
        <translation>Letzte Seite:</translation>
    </message>
    <message>
        <source>Apply Pagination Color</source>
        <translation>Farbe der Seitenzahlen anwenden</translation>
    </message>
    <message>
        <source>Where do you want to apply the pagination color?</source>
        <translation>Wo soll die Farbe der Seitenzahlen angewendet werden?</translation>
    </message>
    <message>
        <source>Right pagination color changed</source>
        <translation>Farbe der rechten Seitenzahl geändert</translation>
    </message>
    <message>
        <source>Left pagination color changed</source>
        <translation>Farbe der linken Seitenzahl geändert</translation>
    </message>
</context>
<context>
    <name>PdfCreationNavigationPage</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Your Preview PDF will be created...</source>
        <translation>Ihr Vorschau-PDF wird erstellt...</translation>
    </message>
    <message>
        <source>Your project is being prepared for ordering...</source>
        <translation>Ihr Projekt wird für die Bestellung vorbereitet...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schliessen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Vorbereitung...</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Your Preview PDF has been saved successfully.</source>
        <translation>Ihr Vorschau-PDF wurde erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>Progress %1%</source>
        <translation>Fortschritt %1%</translation>
    </message>
    <message>
        <source>An error occurred while creating the Preview PDF.</source>
        <translation>Beim Erstellen des Vorschau-PDFs ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>An error occurred while creating the order file.</source>
        <translation>Beim Erstellen der Bestelldatei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Make sure you have enough free disk space.</source>
        <translation>Stellen Sie sicher, dass genügend freier Speicherplatz vorhanden ist.</translation>
    </message>
    <message>
        <source>Please restart the Software.</source>
        <translation>Bitte starten Sie die Software neu.</translation>
    </message>
    <message>
        <source>Your shopping cart will remain unaffected.</source>
        <translation>Ihr Warenkorb bleibt davon unberührt.</translation>
    </message>
</context>
<context>
    <name>PdfCreationOptionNavigationPage</name>
    <message>
        <source>Your images will be automatically optimzed by data transfer.</source>
        <translation>Ihre Bilder werden bei der Datenübertragung automatisch optimiert.</translation>
    </message>
    <message>
        <source>contrast and brightness will be adjusted by 12%</source>
        <translation>Kontrast und Helligkeit werden um 12% angepasst</translation>
    </message>
    <message>
        <source>Please disable optimization only when... %1.</source>
        <translation>Bitte deaktivieren Sie die Optimierung nur, wenn... %1.</translation>
    </message>
    <message>
        <source>I already optimzed my images. Please do not touch these.</source>
        <translation>Ich habe meine Bilder bereits optimiert. Bitte nicht verändern.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Image Optimization</source>
        <translation>Bildoptimierung</translation>
    </message>
    <message>
        <source>Your Images will NOT be optimzed. Do you want to proceed?</source>
        <translation>Ihre Bilder werden NICHT optimiert. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Your Images will be optimzed. Do you want to proceed?</source>
        <translation>Ihre Bilder werden optimiert. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
</context>
<context>
    <name>PenStyleComboBox</name>
    <message>
        <source>No Border</source>
        <translation>Kein Rahmen</translation>
    </message>
</context>
<context>
    <name>PixmapDelegate</name>
    <message>
        <source>No Border</source>
        <translation>Kein Rahmen</translation>
    </message>
</context>
<context>
    <name>PixmapGridItem</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>PosterSheet</name>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Cup</source>
        <translation>Tasse</translation>
    </message>
    <message>
        <source>photoCard Front Side</source>
        <translation>Fotokarte Vorderseite</translation>
    </message>
    <message>
        <source>photoCard Back Side</source>
        <translation>Fotokarte Rückseite</translation>
    </message>
    <message>
        <source>Signature Front Side</source>
        <translation>Signatur Vorderseite</translation>
    </message>
    <message>
        <source>Signature Back Side</source>
        <translation>Signatur Rückseite</translation>
    </message>
    <message>
        <source>Cube Front Side</source>
        <translation>Würfel Vorderseite</translation>
    </message>
    <message>
        <source>Cube Back Side</source>
        <translation>Würfel Rückseite</translation>
    </message>
    <message>
        <source>Advent Calendar</source>
        <translation>Adventskalender</translation>
    </message>
    <message>
        <source>Poster</source>
        <translation>Poster</translation>
    </message>
</context>
<context>
    <name>PrestaHandler</name>
    <message>
        <source>An API error accoured. Please try again later</source>
        <translation>Ein API-Fehler ist aufgetreten. Bitte versuchen Sie es später noch einmal</translation>
    </message>
    <message>
        <source>Prepare Uploadlist...</source>
        <translation>Uploadliste wird vorbereitet...</translation>
    </message>
    <message>
        <source>Prepare Project %1 of %2...</source>
        <translation>Projekt %1 von %2 wird vorbereitet...</translation>
    </message>
</context>
<context>
    <name>PreviewIndicator</name>
    <message>
        <source>Printpreview</source>
        <translation>Druckvorschau</translation>
    </message>
</context>
<context>
    <name>PreviewSheetGraphics</name>
    <message>
        <source>Add Sheet</source>
        <translation>Seite hinzufügen</translation>
    </message>
    <message>
        <source>Switch to detail mode with double click</source>
        <translation>Mit Doppelklick in die Detailansicht wechseln</translation>
    </message>
</context>
<context>
    <name>Product</name>
    <message>
        <source>%1, (+%2 per Page)</source>
        <translation>%1, (+%2 pro Seite)</translation>
    </message>
</context>
<context>
    <name>ProductAttributeChangedDialog</name>
    <message>
        <source>Product Attributes Changed</source>
        <translation>Produktoptionen geändert</translation>
    </message>
    <message>
        <source>Due to Production Reasons some product Attributes have to be changed.</source>
        <translation>Aus Produktionsgründen mussten einige Produktoptionen geändert werden.</translation>
    </message>
    <message>
        <source>Cut Countour</source>
        <translation>Schnittkontur</translation>
    </message>
    <message>
        <source>Max pagecount was set to %1</source>
        <translation>Die maximale Seitenzahl wurde auf %1 gesetzt</translation>
    </message>
    <message>
        <source>Confirm changes</source>
        <translation>Änderungen bestätigen</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>The product is not available.</source>
        <translation>Das Produkt ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>UsedThemePackProjectId Changed</source>
        <translation>Verwendetes Design geändert</translation>
    </message>
    <message>
        <source>Apply Image Fill...</source>
        <translation>Bildbefüllung wird angewendet...</translation>
    </message>
    <message>
        <source>Image Fill</source>
        <translation>Bildbefüllung</translation>
    </message>
    <message>
        <source>This project was made for a product that is no longer offered. It cannot be opened.</source>
        <translation>Dieses Projekt wurde für ein Produkt erstellt, das nicht mehr angeboten wird. Es kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Attention: This Preview-PDF do not contain high resolution Pictures! It is only for controlling purposes.</source>
        <translation>Achtung: Dieses Vorschau-PDF enthält keine hochaufgelösten Bilder! Es dient nur zur Kontrolle.</translation>
    </message>
    <message>
        <source>ThemePack is changing...</source>
        <translation>ThemePack wird geändert...</translation>
    </message>
    <message>
        <source>ThemePack changed</source>
        <translation>ThemePack geändert</translation>
    </message>
    <message>
        <source>Change Preset</source>
        <translation>Voreinstellung ändern</translation>
    </message>
</context>
<context>
    <name>ProjectDesignPropertyWidget</name>
    <message>
        <source>Project Design</source>
        <translation>Projektdesign</translation>
    </message>
</context>
<context>
    <name>ProjectDesignStyle</name>
    <message>
        <source>BackgroundColorMode changed</source>
        <translation>Hintergrundfarbmodus geändert</translation>
    </message>
    <message>
        <source>FontFamily changed</source>
        <translation>Schriftart geändert</translation>
    </message>
    <message>
        <source>FontSize changed</source>
        <translation>Schriftgröße geändert</translation>
    </message>
    <message>
        <source>TextColor changed</source>
        <translation>Textfarbe geändert</translation>
    </message>
    <message>
        <source>backgroundColor changed</source>
        <translation>Hintergrundfarbe geändert</translation>
    </message>
</context>
<context>
    <name>ProjectDesignStyleWidget</name>
    <message>
        <source>Border:</source>
        <translation>Rahmen:</translation>
    </message>
    <message>
        <source>Shadow:</source>
        <translation>Schatten:</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Image Box</source>
        <translation>Bildrahmen</translation>
    </message>
    <message>
        <source>offset shadow from image box on y-axis</source>
        <translation>Schatten des Bildrahmens auf der Y-Achse versetzen</translation>
    </message>
    <message>
        <source>offset shadow from image box on x-axis</source>
        <translation>Schatten des Bildrahmens auf der X-Achse versetzen</translation>
    </message>
    <message>
        <source>add border to image box</source>
        <translation>Bildrahmen mit Rahmenlinie versehen</translation>
    </message>
    <message>
        <source>add shadow to image box</source>
        <translation>Bildrahmen mit Schatten versehen</translation>
    </message>
    <message>
        <source>change shadow width</source>
        <translation>Schattenbreite ändern</translation>
    </message>
    <message>
        <source>change shadow opacity</source>
        <translation>Deckkraft des Schattens ändern</translation>
    </message>
    <message>
        <source>select shadow colour</source>
        <translation>Schattenfarbe wählen</translation>
    </message>
    <message>
        <source>change border width</source>
        <translation>Rahmenbreite ändern</translation>
    </message>
    <message>
        <source>select border colour</source>
        <translation>Rahmenfarbe wählen</translation>
    </message>
</context>
<context>
    <name>ProjectFunctionsPropertyWidget</name>
    <message>
        <source>Project Functions</source>
        <translation>Projektfunktionen</translation>
    </message>
    <message>
        <source>Open Product Options</source>
        <translation>Produktoptionen öffnen</translation>
    </message>
    <message>
        <source>Create Preview PDF</source>
        <translation>Vorschau-PDF erstellen</translation>
    </message>
    <message>
        <source>Export Images</source>
        <translation>Bilder exportieren</translation>
    </message>
    <message>
        <source>Change Format</source>
        <translation>Format ändern</translation>
    </message>
    <message>
        <source>Change Format Orientation</source>
        <translation>Ausrichtung ändern</translation>
    </message>
    <message>
        <source>Apply Layout:</source>
        <translation>Layout anwenden:</translation>
    </message>
    <message>
        <source>on all Double pages</source>
        <translation>auf alle Doppelseiten</translation>
    </message>
    <message>
        <source>on all Left pages</source>
        <translation>auf alle linken Seiten</translation>
    </message>
    <message>
        <source>on all Right pages</source>
        <translation>auf alle rechten Seiten</translation>
    </message>
</context>
<context>
    <name>ProjectInformationWidget</name>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Produkt:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Set   %1:</source>
        <translation>Set   %1:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Preis:</translation>
    </message>
    <message>
        <source>Pagecount:</source>
        <translation>Seitenzahl:</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 Seiten</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>(Discounts)</source>
        <translation>(Mengenrabatte)</translation>
    </message>
</context>
<context>
    <name>ProjectSelector</name>
    <message>
        <source>overview of open projects</source>
        <translation>Übersicht der geöffneten Projekte</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Sigma</source>
        <translation>Sigma</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Bluesky</source>
        <translation>Blauer Himmel</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Transition</source>
        <translation>Übergang</translation>
    </message>
    <message>
        <source>Sunshine</source>
        <translation>Sonnenschein</translation>
    </message>
    <message>
        <source>Sunlight</source>
        <translation>Sonnenlicht</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>RedEye Removal</source>
        <translation>Rote Augen entfernen</translation>
    </message>
    <message>
        <source>Enhance</source>
        <translation>Verbessern</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Kanten</translation>
    </message>
    <message>
        <source>Equalize</source>
        <translation>Tonwertausgleich</translation>
    </message>
    <message>
        <source>Charcoil</source>
        <translation>Kohlezeichnung</translation>
    </message>
    <message>
        <source>Gaussian Blur</source>
        <translation>Gaußscher Weichzeichner</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Gamme Correction (RGB)</source>
        <translation>Gammakorrektur (RGB)</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Gamme Correction</source>
        <translation>Gammakorrektur</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Negate</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Treshhold</source>
        <translation>Schwellenwert</translation>
    </message>
    <message>
        <source>Toaster</source>
        <translation>Toaster</translation>
    </message>
    <message>
        <source>Gotham</source>
        <translation>Gotham</translation>
    </message>
    <message>
        <source>Nashville</source>
        <translation>Nashville</translation>
    </message>
    <message>
        <source>Lomo</source>
        <translation>Lomo</translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation>Kelvin</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt-Shift</translation>
    </message>
    <message>
        <source>Greyscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Image Correction</source>
        <translation>Bildkorrektur</translation>
    </message>
    <message>
        <source>Auto Correct</source>
        <translation>Automatisch korrigieren</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>User %1</source>
        <translation>Benutzer %1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Swiss German</source>
        <translation>Deutsch (Schweiz)</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch (Deutschland)</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>The document has not a valid format.</source>
        <translation>Das Dokument hat kein gültiges Format.</translation>
    </message>
    <message>
        <source>%1 (ReadOnly)</source>
        <translation>%1 (schreibgeschützt)</translation>
    </message>
    <message>
        <source>%1 *</source>
        <translation>%1 *</translation>
    </message>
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
        <translation>Stoff</translation>
    </message>
    <message>
        <source>Graphic</source>
        <translation>Grafik</translation>
    </message>
    <message>
        <source>Wood</source>
        <translation>Holz</translation>
    </message>
    <message>
        <source>Grunge</source>
        <translation>Grunge</translation>
    </message>
    <message>
        <source>Paint</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Photo Strip</source>
        <translation>Fotostreifen</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Etiketten</translation>
    </message>
    <message>
        <source>Nature</source>
        <translation>Natur</translation>
    </message>
    <message>
        <source>Various</source>
        <translation>Verschiedenes</translation>
    </message>
    <message>
        <source>Stool</source>
        <translation>Hocker</translation>
    </message>
    <message>
        <source>animal</source>
        <translation>Tiere</translation>
    </message>
    <message>
        <source>celebrations</source>
        <translation>Feiern</translation>
    </message>
    <message>
        <source>fruit</source>
        <translation>Früchte</translation>
    </message>
    <message>
        <source>holiday</source>
        <translation>Ferien</translation>
    </message>
    <message>
        <source>human</source>
        <translation>Menschen</translation>
    </message>
    <message>
        <source>love</source>
        <translation>Liebe</translation>
    </message>
    <message>
        <source>numbers</source>
        <translation>Zahlen</translation>
    </message>
    <message>
        <source>puzzle</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>Stencil</source>
        <translation>Schablone</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>Pfeile</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Default Style</source>
        <translation>Standardstil</translation>
    </message>
    <message>
        <source>No Background</source>
        <translation>Kein Hintergrund</translation>
    </message>
    <message>
        <source>RectPath</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>No Stencil</source>
        <translation>Keine Schablone</translation>
    </message>
    <message>
        <source>No Line Type</source>
        <translation>Kein Linientyp</translation>
    </message>
    <message>
        <source>Items grouped</source>
        <translation>Elemente gruppiert</translation>
    </message>
    <message>
        <source>Item group destroyed</source>
        <translation>Gruppierung aufgehoben</translation>
    </message>
    <message>
        <source>item added</source>
        <translation>Element hinzugefügt</translation>
    </message>
    <message>
        <source>item removed</source>
        <translation>Element entfernt</translation>
    </message>
    <message>
        <source>layer added</source>
        <translation>Ebene hinzugefügt</translation>
    </message>
    <message>
        <source>layer removed</source>
        <translation>Ebene entfernt</translation>
    </message>
    <message>
        <source>%1 Sheets added</source>
        <translation>%1 Seiten hinzugefügt</translation>
    </message>
    <message>
        <source>%1 Sheets removed</source>
        <translation>%1 Seiten entfernt</translation>
    </message>
    <message>
        <source>%1 Sheets moved</source>
        <translation>%1 Seiten verschoben</translation>
    </message>
    <message>
        <source>TextBox edited</source>
        <translation>Textfeld bearbeitet</translation>
    </message>
    <message>
        <source>This page</source>
        <translation>Diese Seite</translation>
    </message>
    <message>
        <source>Whole project</source>
        <translation>Ganzes Projekt</translation>
    </message>
    <message>
        <source>Image Effect added</source>
        <translation>Bildeffekt hinzugefügt</translation>
    </message>
    <message>
        <source>Image Effect removed</source>
        <translation>Bildeffekt entfernt</translation>
    </message>
    <message>
        <source>Image Effect moved</source>
        <translation>Bildeffekt verschoben</translation>
    </message>
    <message>
        <source>%1 Image Effects added</source>
        <translation>%1 Bildeffekte hinzugefügt</translation>
    </message>
    <message>
        <source>%1 Image Effects removed</source>
        <translation>%1 Bildeffekte entfernt</translation>
    </message>
    <message>
        <source>%1 Image Effects moved</source>
        <translation>%1 Bildeffekte verschoben</translation>
    </message>
    <message>
        <source>You need to login to Facebook.</source>
        <translation>Sie müssen sich bei Facebook anmelden.</translation>
    </message>
    <message>
        <source>A Network problem occured during requesting Facebook.</source>
        <translation>Bei der Anfrage an Facebook ist ein Netzwerkproblem aufgetreten.</translation>
    </message>
    <message>
        <source>You need to login to Flickr.</source>
        <translation>Sie müssen sich bei Flickr anmelden.</translation>
    </message>
    <message>
        <source>A Network problem occured during requesting Flickr.</source>
        <translation>Bei der Anfrage an Flickr ist ein Netzwerkproblem aufgetreten.</translation>
    </message>
    <message>
        <source>My Layouts</source>
        <translation>Meine Layouts</translation>
    </message>
    <message>
        <source>Default ThemePack</source>
        <translation>Standard-Themenpaket</translation>
    </message>
    <message>
        <source>move box</source>
        <translation>Box verschieben</translation>
    </message>
    <message>
        <source>adjust box size</source>
        <translation>Boxgröße anpassen</translation>
    </message>
    <message>
        <source>rotate box</source>
        <translation>Box drehen</translation>
    </message>
    <message>
        <source>You need to login to Instagram.</source>
        <translation>Sie müssen sich bei Instagram anmelden.</translation>
    </message>
    <message>
        <source>A Network problem occured during requesting Instagram.</source>
        <translation>Bei der Anfrage an Instagram ist ein Netzwerkproblem aufgetreten.</translation>
    </message>
    <message>
        <source>Invalid page count</source>
        <translation>Ungültige Seitenzahl</translation>
    </message>
    <message>
        <source>Has text over flow</source>
        <translation>Text passt nicht in das Textfeld</translation>
    </message>
    <message>
        <source>Embossed text may not be placed in the cropping or on the spine.</source>
        <translation>Prägetext darf nicht im Beschnitt oder auf dem Buchrücken platziert werden.</translation>
    </message>
    <message>
        <source>Embossed text may not be empty.</source>
        <translation>Prägetext darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Embossed text may not be placed over another Embossed text.</source>
        <translation>Prägetext darf nicht über einem anderen Prägetext platziert werden.</translation>
    </message>
    <message>
        <source>Has loading Error</source>
        <translation>Ladefehler</translation>
    </message>
    <message>
        <source>Empty spine box recognized.</source>
        <translation>Leeres Buchrücken-Textfeld erkannt.</translation>
    </message>
    <message>
        <source>The project contains empty text boxes.</source>
        <translation>Das Projekt enthält leere Textfelder.</translation>
    </message>
    <message>
        <source>Has low resolution</source>
        <translation>Niedrige Auflösung</translation>
    </message>
    <message>
        <source>Has empty image box</source>
        <translation>Leeres Bildfeld</translation>
    </message>
    <message>
        <source>Your project doesn&apos;t contain any content (neither image nor text boxes).</source>
        <translation>Ihr Projekt enthält keinen Inhalt (weder Bild- noch Textfelder).</translation>
    </message>
    <message>
        <source>Your Calendar doesn&apos;t have a calendarium!</source>
        <translation>Ihr Kalender hat kein Kalendarium!</translation>
    </message>
    <message>
        <source>Your project contains a calendarium from a previous year!</source>
        <translation>Ihr Projekt enthält ein Kalendarium eines vergangenen Jahres!</translation>
    </message>
    <message>
        <source>Image is used more than once!</source>
        <translation>Bild wird mehrfach verwendet!</translation>
    </message>
    <message>
        <source>Sheet is Empty</source>
        <translation>Seite ist leer</translation>
    </message>
    <message>
        <source>Imagebox should not be placed in the cropping.</source>
        <translation>Bildfeld sollte nicht im Beschnitt platziert werden.</translation>
    </message>
    <message>
        <source>Your product has an invalid pagecount. This is caused by production limitations. Please change your pagecount. Valid pagecounts are divideable by %1</source>
        <translation>Ihr Produkt hat eine ungültige Seitenzahl. Dies ist produktionsbedingt. Bitte ändern Sie die Seitenzahl. Gültige Seitenzahlen sind durch %1 teilbar</translation>
    </message>
    <message>
        <source>The calendarium of your project starts in %1. Please choose the wanted start year in the sidebar.</source>
        <translation>Das Kalendarium Ihres Projekts beginnt %1. Bitte wählen Sie das gewünschte Startjahr in der Seitenleiste.</translation>
    </message>
    <message>
        <source>Pages %1</source>
        <translation>Seiten %1</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>Background Style</source>
        <translation>Hintergrundstil</translation>
    </message>
    <message>
        <source>Spine Style</source>
        <translation>Buchrückenstil</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>RadiusSigmaEffect</name>
    <message>
        <source>Radius changed</source>
        <translation>Radius geändert</translation>
    </message>
    <message>
        <source>Sigma changed</source>
        <translation>Sigma geändert</translation>
    </message>
</context>
<context>
    <name>RecentProjectsManager</name>
    <message>
        <source>Search Source File</source>
        <translation>Projektdatei suchen</translation>
    </message>
    <message>
        <source>The project is no longer available on disk! Would you like to search for it?</source>
        <translation>Das Projekt ist auf dem Datenträger nicht mehr verfügbar! Möchtest du danach suchen?</translation>
    </message>
</context>
<context>
    <name>RedEye</name>
    <message>
        <source>Eye rectangle changed</source>
        <translation>Augenbereich geändert</translation>
    </message>
    <message>
        <source>Threshold changed</source>
        <translation>Schwellenwert geändert</translation>
    </message>
</context>
<context>
    <name>RedEyeRemovalEffectWidget</name>
    <message>
        <source>add a further eye remover</source>
        <translation>Weitere Rote-Augen-Korrektur hinzufügen</translation>
    </message>
</context>
<context>
    <name>RedEyeWidget</name>
    <message>
        <source>Threshold</source>
        <translation>Schwellenwert</translation>
    </message>
</context>
<context>
    <name>ReferenceLine</name>
    <message>
        <source>Refernece Line moved</source>
        <translation>Hilfslinie verschoben</translation>
    </message>
</context>
<context>
    <name>ReferenceLinePropertyWidget</name>
    <message>
        <source>Reference Line</source>
        <translation>Hilfslinie</translation>
    </message>
    <message>
        <source>Line Position: </source>
        <translation>Position der Linie: </translation>
    </message>
    <message>
        <source>Fixation for Reference Line:</source>
        <translation>Hilfslinien fixieren:</translation>
    </message>
    <message>
        <source>When activated the Reference line will be frozen an can not be moved</source>
        <translation>Wenn aktiviert, sind die Hilfslinien fixiert und können nicht verschoben werden</translation>
    </message>
</context>
<context>
    <name>RemoveItemUndoCommand</name>
    <message>
        <source>item removed</source>
        <translation type="vanished">Element entfernt</translation>
    </message>
</context>
<context>
    <name>RemoveLayerUndoCommand</name>
    <message>
        <source>layer removed</source>
        <translation type="vanished">Ebene entfernt</translation>
    </message>
</context>
<context>
    <name>SaveImagesOptionNavigationPage</name>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Add images as source after export</source>
        <translation>Exportierte Fotos als Quelle für mein Projekt verwenden</translation>
    </message>
    <message>
        <source>Export project photos</source>
        <translation>Projektfotos exportieren</translation>
    </message>
    <message>
        <source>export project photos description</source>
        <translation>Alle in diesem Projekt verwendeten Bilder werden als Kopien in einem Ordner gesammelt.
Diesen Ordner können Sie zusammen mit Ihrem Projekt auf einem anderen Computer verwenden.
Die Fotos bleiben nach dem Speichern auch an ihrem ursprünglichen Ort verfügbar.

ACHTUNG: Es werden nur Bilder exportiert, die im Projekt verwendet werden!</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Choose album</source>
        <translation>Album wählen</translation>
    </message>
    <message>
        <source>Please select a folder using the &apos;...&apos; button.</source>
        <translation>Bitte wählen Sie mit der Schaltfläche „...“ einen Ordner aus.</translation>
    </message>
    <message>
        <source>Please enter a valid folder path.</source>
        <translation>Bitte geben Sie einen gültigen Ordnerpfad ein.</translation>
    </message>
    <message>
        <source>The selected path is not a folder.</source>
        <translation>Der gewählte Pfad ist kein Ordner.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist. Would you like to create it?</source>
        <translation>Der Ordner „%1“ existiert nicht. Möchten Sie ihn erstellen?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The folder could not be created. Please choose a different location.</source>
        <translation>Der Ordner konnte nicht erstellt werden. Bitte wählen Sie einen anderen Ort.</translation>
    </message>
</context>
<context>
    <name>SaveImagesProgressNavigationPage</name>
    <message>
        <source>The Export is finished!</source>
        <translation>Fotoexport abgeschlossen!</translation>
    </message>
    <message>
        <source>%1 of %2 photos could not be exported.</source>
        <translation>%1 von %2 Fotos konnten nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>SavedMagneticDefinitionChanger</name>
    <message>
        <source>selection from saved magnetic grid styles</source>
        <translation>Auswahl aus gespeicherten Magnetrasterstilen</translation>
    </message>
    <message>
        <source>save settings as magnetic grid style</source>
        <translation>Einstellungen als Magnetrasterstil speichern</translation>
    </message>
    <message>
        <source>delete selected magnetic grid style</source>
        <translation>ausgewählten Magnetrasterstil löschen</translation>
    </message>
    <message>
        <source>New magnetic grid style</source>
        <translation>Neuer Magnetrasterstil</translation>
    </message>
    <message>
        <source>Name for new magnetic grid style:</source>
        <translation>Name für den neuen Magnetrasterstil:</translation>
    </message>
    <message>
        <source>Overwrite magnetic grid style?</source>
        <translation>Magnetrasterstil überschreiben?</translation>
    </message>
    <message>
        <source>A magnetic grid style with this name already exists. Would you like to overwrite the style?</source>
        <translation>Ein Magnetrasterstil mit diesem Namen existiert bereits. Möchten Sie den Stil überschreiben?</translation>
    </message>
    <message>
        <source>Do you really want to delete this magnetic grid style?</source>
        <translation>Möchten Sie diesen Magnetrasterstil wirklich löschen?</translation>
    </message>
</context>
<context>
    <name>SavedStyleChanger</name>
    <message>
        <source>No Style</source>
        <translation>Kein Stil</translation>
    </message>
    <message>
        <source>Do you really want to delete?</source>
        <translation>Wirklich löschen?</translation>
    </message>
</context>
<context>
    <name>SavedTextStyleChanger</name>
    <message>
        <source>selection from saved text styles</source>
        <translation>Auswahl aus gespeicherten Textstilen</translation>
    </message>
    <message>
        <source>save settings as text style</source>
        <translation>Einstellungen als Textstil speichern</translation>
    </message>
    <message>
        <source>delete selected text style</source>
        <translation>ausgewählten Textstil löschen</translation>
    </message>
    <message>
        <source>New text style</source>
        <translation>Neuer Textstil</translation>
    </message>
    <message>
        <source>Name for new text style:</source>
        <translation>Name für den neuen Textstil:</translation>
    </message>
    <message>
        <source>Overwrite text style?</source>
        <translation>Textstil überschreiben?</translation>
    </message>
    <message>
        <source>A text style with this name already exists. Would you like to overwrite the style?</source>
        <translation>Ein Textstil mit diesem Namen existiert bereits. Möchten Sie den Stil überschreiben?</translation>
    </message>
    <message>
        <source>Do you really want to delete this text style?</source>
        <translation>Möchten Sie diesen Textstil wirklich löschen?</translation>
    </message>
</context>
<context>
    <name>SensitiveSideBar</name>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>SepiaEffect</name>
    <message>
        <source>Treshhold changed</source>
        <translation>Schwellenwert geändert</translation>
    </message>
</context>
<context>
    <name>ShapePath</name>
    <message>
        <source>shape content changed</source>
        <translation>Form geändert</translation>
    </message>
</context>
<context>
    <name>SharedProjectOptionNavigationPage</name>
    <message>
        <source>With «Share my project» you can make your photo book available for people in your environment orderable. We generate a link and you can send it to any person who is interested in your book.</source>
        <translation>Mit «Mein Projekt teilen» können Sie Ihr Fotobuch für Personen in Ihrem Umfeld bestellbar machen. Wir erstellen einen Link, den Sie an alle Interessierten senden können.</translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation>Mehr erfahren</translation>
    </message>
    <message>
        <source>Add my project (free of charge)</source>
        <translation>Mein Projekt hinzufügen (kostenlos)</translation>
    </message>
    <message>
        <source>Share my project</source>
        <translation>Mein Projekt teilen</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <source>BackgroundMode changed</source>
        <translation>Hintergrundmodus geändert</translation>
    </message>
    <message>
        <source>BackgroundColorMode changed</source>
        <translation>Hintergrundfarbmodus geändert</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Cover %1</source>
        <translation>Umschlag %1</translation>
    </message>
    <message>
        <source>Left %1</source>
        <translation>Links %1</translation>
    </message>
    <message>
        <source>Double %1</source>
        <translation>Doppelseite %1</translation>
    </message>
    <message>
        <source>Calendar Cover %1</source>
        <translation>Kalenderdeckblatt %1</translation>
    </message>
    <message>
        <source>Calendar Page %1</source>
        <translation>Kalenderblatt %1</translation>
    </message>
    <message>
        <source>Card Cover</source>
        <translation>Kartenvorderseite</translation>
    </message>
    <message>
        <source>Card Inlay</source>
        <translation>Karteneinlage</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>Back side - Front side</source>
        <translation>Rückseite - Vorderseite</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Umschlag</translation>
    </message>
    <message>
        <source>backgroundColor changed</source>
        <translation>Hintergrundfarbe geändert</translation>
    </message>
    <message>
        <source>Sheet size changed</source>
        <translation>Seitengröße geändert</translation>
    </message>
    <message>
        <source>Right Pagination Visible Changed</source>
        <translation>Sichtbarkeit der rechten Seitenzahl geändert</translation>
    </message>
    <message>
        <source>Left Pagination Visible Changed</source>
        <translation>Sichtbarkeit der linken Seitenzahl geändert</translation>
    </message>
    <message>
        <source>Left Pagination Color Changed</source>
        <translation>Farbe der linken Seitenzahl geändert</translation>
    </message>
    <message>
        <source>Right Pagination Color Changed</source>
        <translation>Farbe der rechten Seitenzahl geändert</translation>
    </message>
    <message>
        <source>Own property changed</source>
        <translation>Eigene Eigenschaft geändert</translation>
    </message>
</context>
<context>
    <name>SheetGraphics</name>
    <message>
        <source>Due production reasons this page can&apos;t be printed.</source>
        <translation>Aus produktionstechnischen Gründen kann diese Seite nicht bedruckt werden.</translation>
    </message>
</context>
<context>
    <name>SheetWidget</name>
    <message>
        <source>Switch to detailed view</source>
        <translation>Zur Detailansicht wechseln</translation>
    </message>
    <message>
        <source>Show my Fotos</source>
        <translation>Meine Fotos anzeigen</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Delete page</source>
        <translation>Seite löschen</translation>
    </message>
</context>
<context>
    <name>SideBarToolBar</name>
    <message>
        <source>My Photos</source>
        <translation>Meine Fotos</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Design</translation>
    </message>
</context>
<context>
    <name>SignatureCoverPreviewOverlayWidget</name>
    <message>
        <source>signature preview description</source>
        <translation>Dieses Fotobuch hat einen offenen Buchrücken. Der simulierte Bereich zwischen Vorder- und Rückseite des Umschlags kann nicht gestaltet werden.</translation>
    </message>
</context>
<context>
    <name>SpineBackgroundColorStyle</name>
    <message>
        <source>Spine background color changed</source>
        <translation>Hintergrundfarbe des Buchrückens geändert</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Loading ThemePacks...</source>
        <translation>ThemePacks werden geladen...</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>&lt;center&gt;Software is being loaded&lt;/center&gt;</source>
        <translation>&lt;center&gt;Software wird geladen&lt;/center&gt;</translation>
    </message>
</context>
<context>
    <name>StyleChangePropertyWidget</name>
    <message>
        <source>Image Box</source>
        <translation>Bildrahmen</translation>
    </message>
    <message>
        <source>use preset border styles</source>
        <translation>Vordefinierte Rahmenstile verwenden</translation>
    </message>
    <message>
        <source>Image Style</source>
        <translation>Bildrahmenstil</translation>
    </message>
    <message>
        <source>ItemStyle changed</source>
        <translation>Stil geändert</translation>
    </message>
</context>
<context>
    <name>SunshineEffect</name>
    <message>
        <source>Sunlight changed</source>
        <translation>Sonnenlicht geändert</translation>
    </message>
    <message>
        <source>Intensity changed</source>
        <translation>Intensität geändert</translation>
    </message>
</context>
<context>
    <name>SwitchPageDisplayGraphics</name>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
</context>
<context>
    <name>SystemPreferencesOverlayWidget</name>
    <message>
        <source>You have to go to settings</source>
        <translation>Sie müssen die Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Show Settings</source>
        <translation>Einstellungen anzeigen</translation>
    </message>
</context>
<context>
    <name>TableViewDoneNavigationPage</name>
    <message>
        <source>done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Adds the selected album as a favourite 
 and returns to the favourite page</source>
        <translation>Fügt das gewählte Album als Favorit hinzu 
 und kehrt zur Favoritenseite zurück</translation>
    </message>
</context>
<context>
    <name>TextItem</name>
    <message>
        <source>Text edited</source>
        <translation>Text bearbeitet</translation>
    </message>
    <message>
        <source>type number changed</source>
        <translation>Typnummer geändert</translation>
    </message>
    <message>
        <source>Text removed</source>
        <translation>Text entfernt</translation>
    </message>
    <message>
        <source>Text assigned</source>
        <translation>Text zugewiesen</translation>
    </message>
    <message>
        <source>You can enter the spinetext here</source>
        <translation>Hier können Sie den Rückentext eingeben</translation>
    </message>
    <message>
        <source>You can enter the headline here</source>
        <translation>Hier können Sie die Überschrift eingeben</translation>
    </message>
    <message>
        <source>You can enter text here. Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Aenean commodo ligula eget dolor. Aenean massa.</source>
        <translation>Hier können Sie Text eingeben. Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Aenean commodo ligula eget dolor. Aenean massa.</translation>
    </message>
    <message>
        <source>You can enter the title here</source>
        <translation>Hier können Sie den Titel eingeben</translation>
    </message>
</context>
<context>
    <name>TextStyleWidget</name>
    <message>
        <source>change text indent left/right</source>
        <translation>Texteinzug links/rechts ändern</translation>
    </message>
    <message>
        <source>change text indent up/down</source>
        <translation>Texteinzug oben/unten ändern</translation>
    </message>
    <message>
        <source>Background Image:</source>
        <translation>Hintergrundbild:</translation>
    </message>
    <message>
        <source>use preset text box styles</source>
        <translation>Vorgefertigte Textfeld-Stile verwenden</translation>
    </message>
    <message>
        <source>left align</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>right align</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>centre</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>full justification</source>
        <translation>Blocksatz</translation>
    </message>
    <message>
        <source>aligned towards the top</source>
        <translation>Oben ausrichten</translation>
    </message>
    <message>
        <source>centred</source>
        <translation>Vertikal zentriert</translation>
    </message>
    <message>
        <source>aligned towards the bottom</source>
        <translation>Unten ausrichten</translation>
    </message>
    <message>
        <source>rotate by 180°</source>
        <translation>Um 180° drehen</translation>
    </message>
    <message>
        <source>Textstyle</source>
        <translation>Textstil</translation>
    </message>
    <message>
        <source>Saved Text Style:</source>
        <translation>Gespeicherter Textstil:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
    <message>
        <source>Line break:</source>
        <translation>Zeilenabstand:</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>BackgroundColor:</source>
        <translation>Hintergrundfarbe:</translation>
    </message>
    <message>
        <source>Horizontal Margin:</source>
        <translation>Horizontaler Rand:</translation>
    </message>
    <message>
        <source>Vertical Margin:</source>
        <translation>Vertikaler Rand:</translation>
    </message>
    <message>
        <source>Text box</source>
        <translation>Textfeld</translation>
    </message>
    <message>
        <source>Spine box</source>
        <translation>Buchrücken</translation>
    </message>
    <message>
        <source>Text Format Changed</source>
        <translation>Textformat geändert</translation>
    </message>
    <message>
        <source>Line break changed</source>
        <translation>Zeilenabstand geändert</translation>
    </message>
    <message>
        <source>Text style changed</source>
        <translation>Textstil geändert</translation>
    </message>
</context>
<context>
    <name>ThemePack</name>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>New ThemePack</source>
        <translation>Neues ThemePack</translation>
    </message>
    <message>
        <source>No Export Path given.</source>
        <translation>Kein Exportpfad angegeben.</translation>
    </message>
    <message>
        <source>No ThemePack Projects in Themepack.</source>
        <translation>Das ThemePack enthält keine Projekte.</translation>
    </message>
    <message>
        <source>You have to set a thumbnail before you can perform the export.</source>
        <translation>Sie müssen ein Vorschaubild festlegen, bevor Sie exportieren können.</translation>
    </message>
    <message>
        <source>Please save your themepack first!</source>
        <translation>Bitte speichern Sie das ThemePack zuerst.</translation>
    </message>
    <message>
        <source>You must export to a location different to the orignal themepack.</source>
        <translation>Sie müssen an einen anderen Ort als das ursprüngliche ThemePack exportieren.</translation>
    </message>
    <message>
        <source>Existing export File &quot;%1&quot; couldn&apos;t be deleted</source>
        <translation>Die vorhandene Exportdatei „%1“ konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>The ThemePack could not be saved: &quot;%1&quot;</source>
        <translation>Das ThemePack konnte nicht gespeichert werden: „%1“</translation>
    </message>
    <message>
        <source>Can not open File &quot;%1&quot; for read</source>
        <translation>Die Datei „%1“ kann nicht zum Lesen geöffnet werden</translation>
    </message>
    <message>
        <source>Can not open File for read &quot;%1&quot;</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Can not copy File &quot;%1&quot; -&gt; &quot;%2&quot;</source>
        <translation>Die Datei „%1“ kann nicht nach „%2“ kopiert werden</translation>
    </message>
    <message>
        <source>Can not export thumbnail &quot;%1&quot;</source>
        <translation>Das Vorschaubild „%1“ kann nicht exportiert werden</translation>
    </message>
    <message>
        <source>Can not open File for write &quot;%1&quot;</source>
        <translation>Die Datei „%1“ kann nicht zum Schreiben geöffnet werden</translation>
    </message>
    <message>
        <source>Can not write xml &quot;%1&quot;</source>
        <translation>Die XML-Datei „%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>No images to export.</source>
        <translation>Keine Bilder zum Exportieren.</translation>
    </message>
    <message>
        <source>Can not export stickers to</source>
        <translation>Sticker können nicht exportiert werden nach</translation>
    </message>
    <message>
        <source>Can not export backgrounds to</source>
        <translation>Hintergründe können nicht exportiert werden nach</translation>
    </message>
</context>
<context>
    <name>ThemePackManager</name>
    <message>
        <source>My Layouts</source>
        <translation type="vanished">Meine Layouts</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Urlaub</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Sport</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Familie</translation>
    </message>
    <message>
        <source>Festivals and Parties</source>
        <translation>Feste und Feiern</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Fotografie</translation>
    </message>
    <message>
        <source>Seasons</source>
        <translation>Jahreszeiten</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Länder</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Moments</source>
        <translation>Momente</translation>
    </message>
</context>
<context>
    <name>ThemePackPropertyWidget</name>
    <message>
        <source>Themepack</source>
        <translation>ThemePack</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Title (EN):</source>
        <translation>Titel (EN):</translation>
    </message>
    <message>
        <source>Title (DE):</source>
        <translation>Titel (DE):</translation>
    </message>
    <message>
        <source>Title (FR):</source>
        <translation>Titel (FR):</translation>
    </message>
    <message>
        <source>Title (IT):</source>
        <translation>Titel (IT):</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Min App Version:</source>
        <translation>Min. App-Version:</translation>
    </message>
    <message>
        <source>Version Ios:</source>
        <translation>Version iOS:</translation>
    </message>
    <message>
        <source>Min App Version Ios:</source>
        <translation>Min. App-Version iOS:</translation>
    </message>
    <message>
        <source>Thumbnail:</source>
        <translation>Vorschaubild:</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>show project in page overview</source>
        <translation>Projekt in der Seitenübersicht zeigen</translation>
    </message>
    <message>
        <source>Apply Effect</source>
        <translation>Effekt anwenden</translation>
    </message>
    <message>
        <source>apply settings to image</source>
        <translation>Einstellungen auf das Bild anwenden</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Neues Projekt...</translation>
    </message>
    <message>
        <source>Preview Mode</source>
        <translation>Vorschaumodus</translation>
    </message>
    <message>
        <source>Preview Mode on/off</source>
        <translation>Vorschaumodus ein/aus</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>switch to page ...</source>
        <translation>Zu Seite wechseln ...</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Back to Project</source>
        <translation>Zurück zum Projekt</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>zoom in on working plane</source>
        <translation>Arbeitsfläche vergrößern</translation>
    </message>
    <message>
        <source>zoom out from working plane</source>
        <translation>Arbeitsfläche verkleinern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>save my project</source>
        <translation>Mein Projekt sichern</translation>
    </message>
    <message>
        <source>UndoToolBar</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>RedoToolBar</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Add Sheets</source>
        <translation>Seiten hinzufügen</translation>
    </message>
    <message>
        <source>Adds a new sheet</source>
        <translation>Fügt eine neue Seite hinzu</translation>
    </message>
    <message>
        <source>Remove Sheets</source>
        <translation>Seiten entfernen</translation>
    </message>
    <message>
        <source>Removes the selected sheet</source>
        <translation>Entfernt die gewählte Seite</translation>
    </message>
    <message>
        <source>New Text box</source>
        <translation>Neues Textfeld</translation>
    </message>
    <message>
        <source>Adds a new textbox to the current page</source>
        <translation>Fügt der aktuellen Seite ein neues Textfeld hinzu</translation>
    </message>
    <message>
        <source>New Image box</source>
        <translation>Neues Bildfeld</translation>
    </message>
    <message>
        <source>Adds a new imagebox to the current page</source>
        <translation>Fügt der aktuellen Seite ein neues Bildfeld hinzu</translation>
    </message>
    <message>
        <source>New Line box</source>
        <translation>Neue Linie</translation>
    </message>
    <message>
        <source>Adds a new linebox to the current page</source>
        <translation>Fügt der aktuellen Seite eine neue Linie hinzu</translation>
    </message>
    <message>
        <source>Expert Mode</source>
        <translation>Manueller Modus</translation>
    </message>
    <message>
        <source>is Expert Mode Active</source>
        <translation>Ob der manuelle Modus aktiv ist</translation>
    </message>
    <message>
        <source>Add embossed text</source>
        <translation>Prägetext hinzufügen</translation>
    </message>
    <message>
        <source>Adds a new Embossing textbox to the cover</source>
        <translation>Fügt dem Umschlag ein neues Prägetextfeld hinzu</translation>
    </message>
    <message>
        <source>New Embossing Spine box</source>
        <translation>Neuer Buchrücken-Prägetext</translation>
    </message>
    <message>
        <source>Adds a Embossing Spine textbox to the cover</source>
        <translation>Fügt dem Umschlag einen Prägetext für den Buchrücken hinzu</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Changes the Magnetic Mode for aligning a Box</source>
        <translation>Ändert den Magnetmodus zum Ausrichten eines Feldes</translation>
    </message>
    <message>
        <source>Only Poster</source>
        <translation>Poster</translation>
    </message>
    <message>
        <source>Set Advent Calendar View Mode Poster</source>
        <translation>Adventskalender als Poster zeigen</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Set Advent Calendar View Mode Normal</source>
        <translation>Adventskalender normal zeigen</translation>
    </message>
    <message>
        <source>With Numbers</source>
        <translation>Geschlossen</translation>
    </message>
    <message>
        <source>Set Advent Calendar View Mode numbers</source>
        <translation>Adventskalender geschlossen mit Nummern zeigen</translation>
    </message>
    <message>
        <source>Apply Effect</source>
        <translation>Effekt anwenden</translation>
    </message>
</context>
<context>
    <name>ToolBarCartButton</name>
    <message>
        <source>show shopping cart contents</source>
        <translation>Warenkorbinhalt anzeigen</translation>
    </message>
</context>
<context>
    <name>ToolbarCartWidget</name>
    <message>
        <source>Order</source>
        <translation>Bestellen</translation>
    </message>
    <message>
        <source>put project in shopping cart</source>
        <translation>Projekt in den Warenkorb legen</translation>
    </message>
</context>
<context>
    <name>TransferProgressWidget</name>
    <message>
        <source>Transfer Project Data to Online Cart</source>
        <translation>Projektdaten in den Online-Warenkorb übertragen</translation>
    </message>
    <message>
        <source>This Progress takes a while. Do not urn off your machine and connect your notebook to power supply</source>
        <translation>Dieser Vorgang dauert eine Weile. Schalten Sie Ihren Computer nicht aus und schließen Sie Ihr Notebook an die Stromversorgung an.</translation>
    </message>
    <message>
        <source>Your Data is ready for upload. Please notice that address and payment data has moved to online cart. After Upload your will be redirected to the shopping cart</source>
        <translation>Ihre Daten sind bereit zum Hochladen. Bitte beachten Sie, dass Adress- und Zahlungsdaten jetzt im Online-Warenkorb angegeben werden. Nach dem Hochladen werden Sie zum Warenkorb weitergeleitet.</translation>
    </message>
</context>
<context>
    <name>UpdateAvailableOverlayWidget</name>
    <message>
        <source>Update available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Update jetzt installieren</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Update fehlgeschlagen</translation>
    </message>
    <message>
        <source>No Update available</source>
        <translation>Kein Update verfügbar</translation>
    </message>
</context>
<context>
    <name>UploadNavigationPage</name>
    <message>
        <source>Start upload</source>
        <translation>Hochladen starten</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Upload is in progress. You can not go back.</source>
        <translation>Das Hochladen läuft. Sie können nicht zurückgehen.</translation>
    </message>
    <message>
        <source>Upload failed!</source>
        <translation>Hochladen fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Upload completed successfully.</source>
        <translation>Hochladen erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Upload not started.</source>
        <translation>Hochladen nicht gestartet.</translation>
    </message>
    <message>
        <source>Prepare upload...</source>
        <translation>Hochladen wird vorbereitet...</translation>
    </message>
    <message>
        <source>Finalize upload...</source>
        <translation>Hochladen wird abgeschlossen...</translation>
    </message>
    <message>
        <source>Your Project Data is being transfered: %1 % (%2)</source>
        <translation>Ihre Projektdaten werden übertragen: %1 % (%2)</translation>
    </message>
    <message>
        <source>Your Project Data is being transfered.</source>
        <translation>Ihre Projektdaten werden übertragen.</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>Wird überprüft...</translation>
    </message>
    <message>
        <source>An Error occoured while uploading your order. Please try again later.</source>
        <translation>Beim Hochladen Ihrer Bestellung ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>UserDefault</name>
    <message>
        <source>Birthdays</source>
        <translation>Geburtstage</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Termine</translation>
    </message>
</context>
<context>
    <name>Utilities</name>
    <message>
        <source> cm</source>
        <translation> cm</translation>
    </message>
    <message>
        <source> m</source>
        <translation> m</translation>
    </message>
    <message>
        <source> in</source>
        <translation> in</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
</context>
<context>
    <name>VideoTutorialsPropertyWidget</name>
    <message>
        <source>Tutorials and FAQ</source>
        <translation>Tutorials und FAQ</translation>
    </message>
</context>
<context>
    <name>WebModule</name>
    <message>
        <source>The shop, the sign-ins and the licences are web pages, which cannot be shown while the program runs as the system administrator (root). Please start it as a normal user.</source>
        <translation>Der Shop, die Anmeldungen und die Lizenzen sind Webseiten, die nicht angezeigt werden können, solange das Programm als Systemadministrator (root) läuft. Bitte starten Sie es als normaler Benutzer.</translation>
    </message>
</context>
</TS>
