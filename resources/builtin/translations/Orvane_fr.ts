<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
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
        <translation>Acrylique</translation>
    </message>
</context>
<context>
    <name>ActionHandler</name>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>You can only add a maximum of %1 embossings to your product</source>
        <translation>Vous pouvez ajouter au maximum %1 gaufrages à votre produit</translation>
    </message>
    <message>
        <source>item added</source>
        <translation>Élément ajouté</translation>
    </message>
    <message>
        <source>%1 items added</source>
        <translation>%1 éléments ajoutés</translation>
    </message>
    <message>
        <source>Item can&apos;t be added</source>
        <translation>L&apos;élément ne peut pas être ajouté</translation>
    </message>
    <message>
        <source>Spine Embossing added</source>
        <translation>Gaufrage du dos ajouté</translation>
    </message>
    <message>
        <source>Go to Details</source>
        <translation>Aller aux détails</translation>
    </message>
    <message>
        <source>Auto Correct</source>
        <translation>Correction automatique</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete Item under Cursor</source>
        <translation>Supprimer l&apos;objet sous le curseur</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Add To Global Clipboard</source>
        <translation>Ajouter au presse-papiers global</translation>
    </message>
    <message>
        <source>Copy Image style / effect</source>
        <translation>Copier le style / l&apos;effet de l&apos;image</translation>
    </message>
    <message>
        <source>Copy Text style / format</source>
        <translation>Copier le style / le format du texte</translation>
    </message>
    <message>
        <source>Paste Image content</source>
        <translation>Coller le contenu de l&apos;image</translation>
    </message>
    <message>
        <source>Apply to selection</source>
        <translation>Appliquer à la sélection</translation>
    </message>
    <message>
        <source>Apply to sheet</source>
        <translation>Appliquer à la page</translation>
    </message>
    <message>
        <source>Apply to project</source>
        <translation>Appliquer au projet</translation>
    </message>
    <message>
        <source>Paste Image style / effects</source>
        <translation>Coller le style / les effets de l&apos;image</translation>
    </message>
    <message>
        <source>Paste Image effects</source>
        <translation>Coller les effets de l&apos;image</translation>
    </message>
    <message>
        <source>Paste Image style</source>
        <translation>Coller le style de l&apos;image</translation>
    </message>
    <message>
        <source>Apply to all projects</source>
        <translation>Appliquer à tous les projets</translation>
    </message>
    <message>
        <source>Paste Text style / format</source>
        <translation>Coller le style / le format du texte</translation>
    </message>
    <message>
        <source>Paste Text format</source>
        <translation>Coller le format du texte</translation>
    </message>
    <message>
        <source>Paste Text style</source>
        <translation>Coller le style du texte</translation>
    </message>
    <message>
        <source>Change to effect mode</source>
        <translation>Passer en mode effets</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>Edit Content</source>
        <translation>Modifier le contenu</translation>
    </message>
    <message>
        <source>Adjust Content</source>
        <translation>Ajuster le contenu</translation>
    </message>
    <message>
        <source>Edit Image Content</source>
        <translation>Modifier le contenu de l&apos;image</translation>
    </message>
    <message>
        <source>Fit Image to Frame</source>
        <translation>Ajuster l&apos;image au cadre</translation>
    </message>
    <message>
        <source>Fit Frame to Image</source>
        <translation>Ajuster le cadre à l&apos;image</translation>
    </message>
    <message>
        <source>Flip Image Horizontally</source>
        <translation>Retourner l&apos;image horizontalement</translation>
    </message>
    <message>
        <source>Flip Image Vertically</source>
        <translation>Retourner l&apos;image verticalement</translation>
    </message>
    <message>
        <source>Image rotate 90</source>
        <translation>Faire pivoter l&apos;image de 90°</translation>
    </message>
    <message>
        <source>Clear content</source>
        <translation>Effacer le contenu</translation>
    </message>
    <message>
        <source>Delete this Background</source>
        <translation>Supprimer ce fond</translation>
    </message>
    <message>
        <source>This Double page</source>
        <translation>Cette double page</translation>
    </message>
    <message>
        <source>This Left page</source>
        <translation>Cette page de gauche</translation>
    </message>
    <message>
        <source>This Right page</source>
        <translation>Cette page de droite</translation>
    </message>
    <message>
        <source>Define Background Effects</source>
        <translation>Définir les effets du fond</translation>
    </message>
    <message>
        <source>Define Background Effect</source>
        <translation>Définir l&apos;effet du fond</translation>
    </message>
    <message>
        <source>Apply Layout</source>
        <translation>Appliquer la mise en page</translation>
    </message>
    <message>
        <source>on all Double pages</source>
        <translation>sur toutes les doubles pages</translation>
    </message>
    <message>
        <source>on all Left pages</source>
        <translation>sur toutes les pages de gauche</translation>
    </message>
    <message>
        <source>on all Right pages</source>
        <translation>sur toutes les pages de droite</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Disposer</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>Mettre au premier plan</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>Mettre à l&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Avancer d&apos;un plan</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Reculer d&apos;un plan</translation>
    </message>
    <message>
        <source>Group</source>
        <comment>in context of to group something</comment>
        <translation>Grouper</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <comment>in context of to group something</comment>
        <translation>Dissocier</translation>
    </message>
    <message>
        <source>Add TextBox</source>
        <translation>Ajouter une zone de texte</translation>
    </message>
    <message>
        <source>Add ImageBox</source>
        <translation>Ajouter une zone d&apos;image</translation>
    </message>
    <message>
        <source>Add EmbossingBox</source>
        <translation>Ajouter une zone de gaufrage</translation>
    </message>
    <message>
        <source>Add LineBox</source>
        <translation>Ajouter une ligne</translation>
    </message>
    <message>
        <source>Add sheet</source>
        <translation>Ajouter des pages</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>Open external with...</source>
        <translation>Ouvrir en externe avec...</translation>
    </message>
    <message>
        <source>Reset to original Image</source>
        <translation>Rétablir l&apos;image d&apos;origine</translation>
    </message>
    <message>
        <source>Fixation for Reference Line %1</source>
        <translation>Fixation des lignes de repère %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désactivée</translation>
    </message>
    <message>
        <source>on</source>
        <translation>activée</translation>
    </message>
    <message>
        <source>Undo &quot;%1&quot;</source>
        <translation>Annuler « %1 »</translation>
    </message>
    <message>
        <source>Redo &quot;%1&quot;</source>
        <translation>Rétablir « %1 »</translation>
    </message>
    <message>
        <source>Edit Text Content</source>
        <translation>Modifier le texte</translation>
    </message>
    <message>
        <source>No Suggestions available</source>
        <translation>Aucune suggestion disponible</translation>
    </message>
    <message>
        <source>Please be patient...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Item zValue changed</source>
        <translation>Ordre de superposition modifié</translation>
    </message>
    <message>
        <source>Image flipped horizontally</source>
        <translation>Image retournée horizontalement</translation>
    </message>
    <message>
        <source>Image flipped vertically</source>
        <translation>Image retournée verticalement</translation>
    </message>
    <message>
        <source>Image fitted to Frame</source>
        <translation>Image ajustée au cadre</translation>
    </message>
    <message>
        <source>Frame fitted to Image</source>
        <translation>Cadre ajusté à l’image</translation>
    </message>
    <message>
        <source>Content removed</source>
        <translation>Contenu supprimé</translation>
    </message>
    <message>
        <source>TextItem changed to ImageItem</source>
        <translation>Zone de texte changée en zone d’image</translation>
    </message>
    <message>
        <source>ImageItem changed to TextItem</source>
        <translation>Zone d’image changée en zone de texte</translation>
    </message>
    <message>
        <source>Image style and effects changed</source>
        <translation>Style et effets de l’image modifiés</translation>
    </message>
    <message>
        <source>Text style and format changed</source>
        <translation>Style et format du texte modifiés</translation>
    </message>
    <message>
        <source>Image effects changed</source>
        <translation>Effets de l’image modifiés</translation>
    </message>
    <message>
        <source>Image style changed</source>
        <translation>Style de l’image modifié</translation>
    </message>
    <message>
        <source>Text style changed</source>
        <translation>Style du texte modifié</translation>
    </message>
    <message>
        <source>multi Style Change</source>
        <translation>Style de plusieurs éléments modifié</translation>
    </message>
    <message>
        <source>Items removed</source>
        <translation>Éléments supprimés</translation>
    </message>
    <message>
        <source>%1 items removed</source>
        <translation>%1 éléments supprimés</translation>
    </message>
    <message>
        <source>Image assigned</source>
        <translation>Image attribuée</translation>
    </message>
    <message>
        <source>%1 Sheets added</source>
        <translation>%1 pages ajoutées</translation>
    </message>
    <message>
        <source>Do you really want to remove the selected sheets?</source>
        <translation>Voulez-vous vraiment supprimer les pages sélectionnées ?</translation>
    </message>
    <message>
        <source>Do you really want to remove the selected sheet?</source>
        <translation>Voulez-vous vraiment supprimer la page sélectionnée ?</translation>
    </message>
    <message>
        <source>Remove Sheet</source>
        <translation>Supprimer la page</translation>
    </message>
    <message>
        <source>Die Änderung der Seitenzahl ist nur in %1er-Schritten möglich. Mit der Taste %2 + Mausklick können Sie mehrere Doppelseiten auswählen.</source>
        <translation>Le nombre de pages ne peut être modifié que par tranches de %1 pages. Maintenez la touche %2 et cliquez pour sélectionner plusieurs doubles pages.</translation>
    </message>
    <message>
        <source>The minimum number of pages may not be exceeded. Please select less pages.</source>
        <translation>Le nombre de pages ne peut pas descendre sous le minimum. Veuillez sélectionner moins de pages.</translation>
    </message>
    <message>
        <source>The first or last page can not be removed.</source>
        <translation>La première ou la dernière page ne peut pas être supprimée.</translation>
    </message>
    <message>
        <source>The Cover can not be removed.</source>
        <translation>La couverture ne peut pas être supprimée.</translation>
    </message>
    <message>
        <source>Sheet cant be removed</source>
        <translation>La page ne peut pas être supprimée</translation>
    </message>
    <message>
        <source>By applying the layout the current Layout will be overwritten! Are you sure ?</source>
        <translation>L&apos;application de la mise en page remplace la mise en page actuelle ! Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Background Image removed</source>
        <translation>Image d&apos;arrière-plan supprimée</translation>
    </message>
    <message>
        <source>Define Own Program...</source>
        <translation>Définir un programme personnel...</translation>
    </message>
    <message>
        <source>Remove Own Programs</source>
        <translation>Supprimer les programmes personnels</translation>
    </message>
    <message>
        <source>Image changed</source>
        <translation>Image modifiée</translation>
    </message>
</context>
<context>
    <name>AddItemUndoCommand</name>
    <message>
        <source>item added</source>
        <translation type="vanished">Élément ajouté</translation>
    </message>
</context>
<context>
    <name>AddLayerUndoCommand</name>
    <message>
        <source>layer added</source>
        <translation type="vanished">Calque ajouté</translation>
    </message>
</context>
<context>
    <name>AdditionalOptionsNavigationPage</name>
    <message>
        <source>Die exklusive Geschenkverpackung zum Fotobuch.</source>
        <translation>L&apos;emballage cadeau exclusif pour votre livre photo.</translation>
    </message>
    <message>
        <source>Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x 306 x 35 mm.</source>
        <translation>Carton recouvert d&apos;un élégant papier noir et d&apos;un ruban de satin. Taille : 240 x 306 x 35 mm.</translation>
    </message>
    <message>
        <source>Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box.</source>
        <translation>Un ruban de satin, noir lui aussi, facilite le retrait du livre de la boîte.</translation>
    </message>
    <message>
        <source>Yes I want a giftbox.</source>
        <translation>Oui, je veux une boîte cadeau.</translation>
    </message>
    <message>
        <source>So you want a giftbox ?</source>
        <translation>Vous souhaitez une boîte cadeau ?</translation>
    </message>
    <message>
        <source>Giftbox</source>
        <translation>Boîte cadeau</translation>
    </message>
</context>
<context>
    <name>AlbumCell</name>
    <message>
        <source>%1 image</source>
        <translation>%1 image</translation>
    </message>
    <message>
        <source>%1 images</source>
        <translation>%1 images</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>IPhoto Roll</source>
        <translation>Pellicule iPhoto</translation>
    </message>
    <message>
        <source>iPhoto Album</source>
        <translation>Album iPhoto</translation>
    </message>
    <message>
        <source>Aperture Album</source>
        <translation>Album Aperture</translation>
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
        <translation>Album Photos</translation>
    </message>
    <message>
        <source>Google Photos</source>
        <translation>Google Photos</translation>
    </message>
    <message>
        <source>Unavailible</source>
        <translation>Indisponible</translation>
    </message>
    <message>
        <source>Not connected to Facebook</source>
        <translation>Non connecté à Facebook</translation>
    </message>
    <message>
        <source>Not connected to Instagram</source>
        <translation>Non connecté à Instagram</translation>
    </message>
    <message>
        <source>Not connected to Flickr</source>
        <translation>Non connecté à Flickr</translation>
    </message>
    <message>
        <source>Not connected to Google</source>
        <translation>Non connecté à Google</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>Aucune image</translation>
    </message>
    <message>
        <source>Remove Favorite</source>
        <translation>Retirer le favori</translation>
    </message>
    <message>
        <source>Do you really want to remove %1 from your favourites?</source>
        <translation>Voulez-vous vraiment retirer %1 de vos favoris ?</translation>
    </message>
</context>
<context>
    <name>AlbumContentGridNavigator</name>
    <message>
        <source>You have not defined any favorite images.</source>
        <translation>Vous n&apos;avez encore défini aucune image comme favorite.</translation>
    </message>
    <message>
        <source>There are no images in the selected folder</source>
        <translation>Ce dossier ne contient aucune image.</translation>
    </message>
    <message>
        <source>There are no images for the selected filter</source>
        <translation>Aucune image n&apos;a été trouvée pour ce filtre.</translation>
    </message>
    <message>
        <source>The photos could not be loaded.</source>
        <translation>Les photos n&apos;ont pas pu être chargées.</translation>
    </message>
</context>
<context>
    <name>AlbumContentGridTitleBar</name>
    <message>
        <source>Image Fill</source>
        <translation>Remplissage d’images</translation>
    </message>
    <message>
        <source>add all images</source>
        <translation>Ajouter toutes les images</translation>
    </message>
    <message>
        <source>Choose new from Google Photos</source>
        <translation>Sélectionner de nouvelles photos</translation>
    </message>
    <message>
        <source>Replace your current selection with new photos from Google Photos</source>
        <translation>Remplacez votre sélection actuelle par de nouvelles photos de Google Photos</translation>
    </message>
    <message>
        <source>show filter options</source>
        <translation>Afficher les options de filtre</translation>
    </message>
    <message>
        <source>show sort options</source>
        <translation>Afficher les options de tri</translation>
    </message>
    <message>
        <source>show more options</source>
        <translation>Afficher plus d&apos;options</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Image Fill can only be used with placeholders.</source>
        <translation>Le placement automatique des images n&apos;est possible qu&apos;avec des emplacements d&apos;image existants.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Toutes les images</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Images utilisées</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Images non utilisées</translation>
    </message>
    <message>
        <source>asc</source>
        <translation>croissant</translation>
    </message>
    <message>
        <source>desc</source>
        <translation>décroissant</translation>
    </message>
    <message>
        <source>CreationDate %1</source>
        <translation>Date de prise de vue %1</translation>
    </message>
    <message>
        <source>Name %1</source>
        <translation>Nom %1</translation>
    </message>
    <message>
        <source>PhotosApp</source>
        <translation>Original (app Photos)</translation>
    </message>
    <message>
        <source>Show Folder name</source>
        <translation>Afficher le nom du dossier</translation>
    </message>
    <message>
        <source>Show File Names</source>
        <translation>Afficher les noms de fichier</translation>
    </message>
    <message>
        <source>refresh list</source>
        <translation>Actualiser le dossier d&apos;images</translation>
    </message>
    <message>
        <source>reset favorites</source>
        <translation>Réinitialiser tous les favoris</translation>
    </message>
</context>
<context>
    <name>AlbumNavigator</name>
    <message>
        <source>back to image folder selection</source>
        <translation>retour à la sélection des dossiers d&apos;images</translation>
    </message>
    <message>
        <source>Choose Photolocation</source>
        <translation>Choisir la source des photos</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Instagram disabled</source>
        <translation>Instagram désactivé</translation>
    </message>
    <message>
        <source>Instagram is disabled</source>
        <translation>Instagram est désactivé</translation>
    </message>
    <message>
        <source>Flickr disabled</source>
        <translation>Flickr désactivé</translation>
    </message>
    <message>
        <source>Flickr is disabled</source>
        <translation>Flickr est désactivé</translation>
    </message>
    <message>
        <source>Choose album</source>
        <translation>Choisir un album</translation>
    </message>
</context>
<context>
    <name>AlbumNavigatorEmptyWidget</name>
    <message>
        <source>Add an image folder</source>
        <translation>Ajouter un dossier d&apos;images</translation>
    </message>
</context>
<context>
    <name>Appcast</name>
    <message>
        <source>An error occurred in retrieving update information. Please try again later.</source>
        <translation>Une erreur s&apos;est produite lors de la récupération des informations de mise à jour. Veuillez réessayer plus tard.</translation>
    </message>
</context>
<context>
    <name>ApplicationStyleLoader</name>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Clair</translation>
    </message>
</context>
<context>
    <name>AutoLayoutButtonGraphicsItem</name>
    <message>
        <source>Apply next layout</source>
        <translation>Appliquer la mise en page suivante</translation>
    </message>
    <message>
        <source>Apply previous layout</source>
        <translation>Appliquer la mise en page précédente</translation>
    </message>
    <message>
        <source>Show all layouts</source>
        <translation>Afficher toutes les mises en page</translation>
    </message>
    <message>
        <source>Add Text Item</source>
        <translation>Ajouter une zone de texte</translation>
    </message>
</context>
<context>
    <name>BackgroundColorItemStyle</name>
    <message>
        <source>Background alpha changed</source>
        <translation>Opacité de l’arrière-plan modifiée</translation>
    </message>
</context>
<context>
    <name>BackgroundColorWidget</name>
    <message>
        <source>fill left page with colour</source>
        <translation>Remplir la page de gauche de couleur</translation>
    </message>
    <message>
        <source>fill right page with colour</source>
        <translation>Remplir la page de droite de couleur</translation>
    </message>
    <message>
        <source>fill entire background with colour</source>
        <translation>Remplir tout l&apos;arrière-plan de couleur</translation>
    </message>
    <message>
        <source>backgroundColor:</source>
        <translation>Couleur d&apos;arrière-plan :</translation>
    </message>
    <message>
        <source>Use Project Design Style</source>
        <translation>Utiliser le design du projet</translation>
    </message>
    <message>
        <source>Full background color changed</source>
        <translation>Couleur d&apos;arrière-plan de la double page modifiée</translation>
    </message>
    <message>
        <source>Left background color changed</source>
        <translation>Couleur d&apos;arrière-plan gauche modifiée</translation>
    </message>
    <message>
        <source>Right background color changed</source>
        <translation>Couleur d&apos;arrière-plan droite modifiée</translation>
    </message>
</context>
<context>
    <name>BackgroundImageItem</name>
    <message>
        <source>Background Image assigned</source>
        <translation>Image d’arrière-plan attribuée</translation>
    </message>
</context>
<context>
    <name>BackgroundImageWidget</name>
    <message>
        <source>Change Background</source>
        <translation>Insérer une image d’arrière-plan</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Image d’arrière-plan gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Image d’arrière-plan droite</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Image d’arrière-plan double page</translation>
    </message>
    <message>
        <source>Image Effects</source>
        <translation>Effet d’image</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Backgroundimage</source>
        <translation>Image d’arrière-plan</translation>
    </message>
    <message>
        <source>full page alpha changed</source>
        <translation>Opacité de la double page modifiée</translation>
    </message>
    <message>
        <source>left page alpha changed</source>
        <translation>Opacité de la page gauche modifiée</translation>
    </message>
    <message>
        <source>right page alpha changed</source>
        <translation>Opacité de la page droite modifiée</translation>
    </message>
    <message>
        <source>A background image can be provided by just dragging any image to an empty area in the canvas. A red frame indicates where the image will be placed.</source>
        <translation>Pour ajouter une image d’arrière-plan, il suffit de faire glisser une image sur une zone libre de la toile. Un cadre rouge indique où l’image sera placée.</translation>
    </message>
    <message>
        <source>A background image can be provided by just dragging any image to an empty area in the poster. A red frame indicates where the image will be placed.</source>
        <translation>Pour ajouter une image d’arrière-plan, il suffit de faire glisser une image sur une zone libre du poster. Un cadre rouge indique où l’image sera placée.</translation>
    </message>
    <message>
        <source>A background image can be provided by just dragging any image to an empty area in the page. A red frame indicates where the image will be placed.</source>
        <translation>Pour ajouter une image d’arrière-plan, il suffit de faire glisser une image sur une zone libre de la page. Un cadre rouge indique où l’image sera placée.</translation>
    </message>
    <message>
        <source>A background image can be provided either as left page, right page or as double page. Just drag any image to an empty page area (left, right, or middle). A red frame indicates where the background will be placed.</source>
        <translation>Une image d’arrière-plan peut être placée sur la page gauche, la page droite ou la double page entière. Faites simplement glisser une image sur une zone libre de la page (à gauche, à droite ou au milieu). Un cadre rouge indique où l’arrière-plan sera placé.</translation>
    </message>
    <message>
        <source>My Photos</source>
        <translation>Afficher les photos</translation>
    </message>
</context>
<context>
    <name>BasicUpdateDriver</name>
    <message>
        <source>You already have the newest version of %1.</source>
        <translation>Vous disposez déjà de la version la plus récente de %1.</translation>
    </message>
    <message>
        <source>did not found a valid update</source>
        <translation>Aucune mise à jour valide n&apos;a été trouvée</translation>
    </message>
    <message>
        <source>cannot delete temp folder</source>
        <translation>Impossible de supprimer le dossier temporaire</translation>
    </message>
    <message>
        <source>Can&apos;t make a temporary directory for the update download at %1.</source>
        <translation>Impossible de créer un dossier temporaire pour le téléchargement de la mise à jour dans %1.</translation>
    </message>
    <message>
        <source>An error occurred while downloading the update. Please try again later.</source>
        <translation>Une erreur s&apos;est produite lors du téléchargement de la mise à jour. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>MD5 Check Error: MD5 Check not succeeded.</source>
        <translation>Une erreur s&apos;est produite. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>An error occurred while extracting the archive. Please try again later.</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;extraction de l&apos;archive. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>An error occurred while installing the update. Please try again later.</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;installation de la mise à jour. Veuillez réessayer plus tard.</translation>
    </message>
</context>
<context>
    <name>BlueskyEffect</name>
    <message>
        <source>Opacity changed</source>
        <translation>Opacité modifiée</translation>
    </message>
    <message>
        <source>Position changed</source>
        <translation>Position modifiée</translation>
    </message>
    <message>
        <source>Transition changed</source>
        <translation>Transition modifiée</translation>
    </message>
</context>
<context>
    <name>BorderImageItemStyle</name>
    <message>
        <source>StyleGroup changed</source>
        <translation>Bordure modifiée</translation>
    </message>
</context>
<context>
    <name>ButtonGraphicsItem</name>
    <message>
        <source>Change Left Layout</source>
        <translation>Changer la mise en page gauche</translation>
    </message>
    <message>
        <source>Change Right Layout</source>
        <translation>Changer la mise en page droite</translation>
    </message>
    <message>
        <source>Change Cover Layout</source>
        <translation>Changer la mise en page de la couverture</translation>
    </message>
    <message>
        <source>Change Doublesheet Layout</source>
        <translation>Changer la mise en page de la double page</translation>
    </message>
</context>
<context>
    <name>Calendar</name>
    <message>
        <source>Calendar start month changed</source>
        <translation>Mois de début du calendrier modifié</translation>
    </message>
    <message>
        <source>Calendar count family member changed</source>
        <translation>Nombre de membres de la famille modifié</translation>
    </message>
    <message>
        <source>Family Members Changed</source>
        <translation>Membres de la famille modifiés</translation>
    </message>
    <message>
        <source>Family Member color changed</source>
        <translation>Couleur du membre de la famille modifiée</translation>
    </message>
    <message>
        <source>Calendar start year changed</source>
        <translation>Année de début du calendrier modifiée</translation>
    </message>
    <message>
        <source>Calendar language changed</source>
        <translation>Langue du calendrier modifiée</translation>
    </message>
    <message>
        <source>Calendar background opacity changed</source>
        <translation>Opacité de l’arrière-plan du calendrier modifiée</translation>
    </message>
    <message>
        <source>Calendar background color changed</source>
        <translation>Couleur d’arrière-plan du calendrier modifiée</translation>
    </message>
    <message>
        <source>Calendar header color changed</source>
        <translation>Couleur de l’en-tête du calendrier modifiée</translation>
    </message>
    <message>
        <source>Calendar weekday color changed</source>
        <translation>Couleur des jours de semaine modifiée</translation>
    </message>
    <message>
        <source>Calendar saturday color changed</source>
        <translation>Couleur des samedis modifiée</translation>
    </message>
    <message>
        <source>Calendar sunday color changed</source>
        <translation>Couleur des dimanches modifiée</translation>
    </message>
    <message>
        <source>Calendar holiday color changed</source>
        <translation>Couleur des jours fériés modifiée</translation>
    </message>
    <message>
        <source>Calendar grid color changed</source>
        <translation>Couleur de la grille du calendrier modifiée</translation>
    </message>
    <message>
        <source>Calendar year color changed</source>
        <translation>Couleur de l’année modifiée</translation>
    </message>
    <message>
        <source>Calendar weeknumber color changed</source>
        <translation>Couleur des numéros de semaine modifiée</translation>
    </message>
    <message>
        <source>Calendar show week number changed</source>
        <translation>Affichage des numéros de semaine modifié</translation>
    </message>
    <message>
        <source>Holiday List Key Changed</source>
        <translation>Liste des jours fériés modifiée</translation>
    </message>
    <message>
        <source>Calendar show Holidays changed</source>
        <translation>Affichage des jours fériés modifié</translation>
    </message>
    <message>
        <source>Holiday Set Key Changed</source>
        <translation>Dates du calendrier modifiées</translation>
    </message>
    <message>
        <source>Calendar margin left changed</source>
        <translation>Marge gauche du calendrier modifiée</translation>
    </message>
    <message>
        <source>Calendar margin right changed</source>
        <translation>Marge droite du calendrier modifiée</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italien</translation>
    </message>
</context>
<context>
    <name>CalendarCoverSheet</name>
    <message>
        <source>Front Page</source>
        <translation>Page de couverture</translation>
    </message>
</context>
<context>
    <name>CalendarHolidaySetSettingsWidget</name>
    <message>
        <source>No Icon</source>
        <translation>Aucune icône</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Anniversaire</translation>
    </message>
    <message>
        <source>Dead</source>
        <translation>Décès</translation>
    </message>
    <message>
        <source>Wedding</source>
        <translation>Mariage</translation>
    </message>
    <message>
        <source>Save Set</source>
        <translation>Enregistrer le jeu</translation>
    </message>
    <message>
        <source>Set Name:</source>
        <translation>Nom du jeu :</translation>
    </message>
    <message>
        <source>Default Set Type:</source>
        <translation>Type par défaut du jeu :</translation>
    </message>
    <message>
        <source>Remove Holiday</source>
        <translation>Supprimer l&apos;entrée</translation>
    </message>
    <message>
        <source>Add Holiday</source>
        <translation>Ajouter une entrée</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icône</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>No Name set</source>
        <translation>Aucun nom indiqué</translation>
    </message>
    <message>
        <source>You haven&apos;t specified a name.</source>
        <translation>Vous n&apos;avez pas indiqué de nom.</translation>
    </message>
    <message>
        <source>No Entries</source>
        <translation>Aucune entrée</translation>
    </message>
    <message>
        <source>You haven&apos;t added dates. Please add at least one!</source>
        <translation>Vous n&apos;avez ajouté aucune date. Veuillez en ajouter au moins une !</translation>
    </message>
    <message>
        <source>Save Calendar Style</source>
        <translation>Enregistrer le style de calendrier</translation>
    </message>
    <message>
        <source>Do you want to save this new created Calendar Style?</source>
        <translation>Voulez-vous enregistrer ce nouveau style de calendrier ?</translation>
    </message>
</context>
<context>
    <name>CalendarPropertyWidget</name>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>Start Month</source>
        <translation>Mois de début</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Color pallette</source>
        <translation>Palette de couleurs</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Jour de la semaine</translation>
    </message>
    <message>
        <source>Weeknumber</source>
        <translation>Numéro de semaine</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Jour férié</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>Family Member</source>
        <translation>Membre de la famille</translation>
    </message>
    <message>
        <source>Backgroundcolor</source>
        <translation>Couleur d&apos;arrière-plan</translation>
    </message>
    <message>
        <source>BackgroundOpacity</source>
        <translation>Opacité de l&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Count Columns</source>
        <translation>Nombre de colonnes</translation>
    </message>
    <message>
        <source>Show Week Number</source>
        <translation>Afficher le numéro de semaine</translation>
    </message>
    <message>
        <source>Show Holidays</source>
        <translation>Afficher les jours fériés</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>de l&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>de l&apos;en-tête</translation>
    </message>
    <message>
        <source>Invalid Color</source>
        <translation>Couleur non valide</translation>
    </message>
    <message>
        <source>The selected color is the same as your %1 color.</source>
        <translation>La couleur choisie est identique à la couleur %1.</translation>
    </message>
    <message>
        <source>We automatically adjusted the color.</source>
        <translation>Nous avons ajusté la couleur automatiquement.</translation>
    </message>
    <message>
        <source>Calendar Color Changed</source>
        <translation>Couleur du calendrier modifiée</translation>
    </message>
    <message>
        <source>Change Calendar Preset</source>
        <translation>Changer le préréglage du calendrier</translation>
    </message>
    <message>
        <source>Title Column %1</source>
        <translation>Titre de la colonne %1</translation>
    </message>
    <message>
        <source>Add Set</source>
        <translation>Ajouter un jeu</translation>
    </message>
</context>
<context>
    <name>CalendarSetWidget</name>
    <message>
        <source>Remove Calendar Style</source>
        <translation>Supprimer le style de calendrier</translation>
    </message>
    <message>
        <source>Do you really want to remove this Calendar Style?</source>
        <translation>Voulez-vous vraiment supprimer ce style de calendrier ?</translation>
    </message>
</context>
<context>
    <name>CanvasSheet</name>
    <message>
        <source>Frame width changed</source>
        <translation>Largeur du cadre modifiée</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Toile</translation>
    </message>
</context>
<context>
    <name>CanvasSheetGraphics</name>
    <message>
        <source>%1mm Canvas Border Frame</source>
        <translation>Bord de châssis de %1 mm</translation>
    </message>
    <message>
        <source>Back Side</source>
        <translation>Verso</translation>
    </message>
</context>
<context>
    <name>CartItem</name>
    <message>
        <source>unit price: %1</source>
        <translation>prix unitaire : %1</translation>
    </message>
</context>
<context>
    <name>CartItemWidget</name>
    <message>
        <source>added at %1 to the cart</source>
        <translation>ajouté au panier le %1</translation>
    </message>
    <message>
        <source>Producttitle:</source>
        <translation>Titre du produit :</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>Pagecount:</source>
        <translation>Nombre de pages :</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>total:</source>
        <translation>total :</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Exemplaires :</translation>
    </message>
    <message>
        <source>remove position</source>
        <translation>supprimer la position</translation>
    </message>
    <message>
        <source>Do you want to delete the position %1 from the cart?</source>
        <translation>Voulez-vous supprimer la position %1 du panier ?</translation>
    </message>
</context>
<context>
    <name>CartManager</name>
    <message>
        <source>Unfinished upload</source>
        <translation>Envoi inachevé</translation>
    </message>
    <message>
        <source>You have an unfinished upload. Do you wish to continue?</source>
        <translation>Vous avez un envoi inachevé. Voulez-vous le poursuivre ?</translation>
    </message>
</context>
<context>
    <name>CartOrder</name>
    <message>
        <source>Unable to load cart</source>
        <translation>Impossible de charger le panier</translation>
    </message>
    <message>
        <source>Your cart could not be restored</source>
        <translation>Votre panier n&apos;a pas pu être restauré</translation>
    </message>
    <message>
        <source>Unable to save Cart</source>
        <translation>Impossible d&apos;enregistrer le panier</translation>
    </message>
    <message>
        <source>The cart could not be saved. Please check available diskspace and Write permissions in folder %1</source>
        <translation>Le panier n&apos;a pas pu être enregistré. Veuillez vérifier l&apos;espace disque disponible et les droits d&apos;écriture dans le dossier %1</translation>
    </message>
</context>
<context>
    <name>CartOrderTotalsWidget</name>
    <message>
        <source>Discounts will be considered on checkout.</source>
        <translation>Les réductions seront prises en compte lors du paiement.</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total :</translation>
    </message>
</context>
<context>
    <name>CartViewNavigationPage</name>
    <message>
        <source>Your shopping cart is empty.</source>
        <translation>Votre panier est vide.</translation>
    </message>
    <message>
        <source>Start Data Transfer</source>
        <translation>Démarrer le transfert</translation>
    </message>
    <message>
        <source>Upload List</source>
        <translation>Liste d&apos;envoi</translation>
    </message>
    <message>
        <source>Empty List</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Server Maintenance</source>
        <translation>Maintenance du serveur</translation>
    </message>
    <message>
        <source>Server Maintenance is active. Please try again later.</source>
        <translation>Le serveur est en maintenance. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>remove all positions</source>
        <translation>supprimer toutes les positions</translation>
    </message>
    <message>
        <source>Do you want to delete all the positions from the cart?</source>
        <translation>Voulez-vous supprimer toutes les positions du panier ?</translation>
    </message>
</context>
<context>
    <name>CharcoilEffect</name>
    <message>
        <source>Radius changed</source>
        <translation>Rayon modifié</translation>
    </message>
    <message>
        <source>Sigma changed</source>
        <translation>Sigma modifié</translation>
    </message>
</context>
<context>
    <name>CheckCartNavigationPage</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Check Online Cart</source>
        <translation>Vérification du panier en ligne</translation>
    </message>
    <message>
        <source>Could not connect to Online Cart. Please check your internet conenction.</source>
        <translation>Impossible de joindre le panier en ligne. Veuillez vérifier votre connexion Internet.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>ColorPickerMenu</name>
    <message>
        <source>pick a colour from the screen</source>
        <translation>prendre une couleur à l’écran</translation>
    </message>
    <message>
        <source>more...</source>
        <translation>plus...</translation>
    </message>
</context>
<context>
    <name>ConfigExport</name>
    <message>
        <source>Kategorie: %1</source>
        <translation>Catégorie : %1</translation>
    </message>
    <message>
        <source>Produktgruppe: %1</source>
        <translation>Groupe de produits : %1</translation>
    </message>
    <message>
        <source>Giftboxes</source>
        <translation>Coffrets cadeaux</translation>
    </message>
</context>
<context>
    <name>CoverSheet</name>
    <message>
        <source>Spine width changed</source>
        <translation>Largeur du dos modifiée</translation>
    </message>
    <message>
        <source>Spine text rotated by 180°</source>
        <translation>Texte du dos tourné de 180°</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Couverture</translation>
    </message>
    <message>
        <source>Cover back</source>
        <translation>Quatrième de couverture</translation>
    </message>
    <message>
        <source>Cover front</source>
        <translation>Première de couverture</translation>
    </message>
    <message>
        <source>Spine</source>
        <translation>Dos</translation>
    </message>
</context>
<context>
    <name>CoverSheetGraphics</name>
    <message>
        <source>Due production reasons this page can&apos;t be printed.</source>
        <translation type="vanished">Pour des raisons de production, cette page ne peut pas être imprimée.</translation>
    </message>
    <message>
        <source>Edge region will be bend!</source>
        <translation>Cette zone du bord sera rabattue !</translation>
    </message>
</context>
<context>
    <name>DbFile</name>
    <message>
        <source>The File has not a valid format.</source>
        <translation>Le fichier n&apos;a pas un format valide.</translation>
    </message>
    <message>
        <source>File does not exists!</source>
        <translation>Le fichier n&apos;existe pas !</translation>
    </message>
    <message>
        <source>Invalid project structure!</source>
        <translation>Structure de projet non valide !</translation>
    </message>
    <message>
        <source>This project was created with a newer version. Please update your Application!</source>
        <translation>Ce projet a été créé avec une version plus récente. Veuillez mettre à jour votre application !</translation>
    </message>
    <message>
        <source>Can&apos;t upgrade old project structure!</source>
        <translation>Impossible de mettre à jour l&apos;ancienne structure du projet !</translation>
    </message>
    <message>
        <source>Cannot create a copy of the file: %1
%2</source>
        <translation>Impossible de créer une copie du fichier : %1
%2</translation>
    </message>
    <message>
        <source>The folder cannot be used for saving:
%1</source>
        <translation>Ce dossier ne peut pas être utilisé pour l&apos;enregistrement :
%1</translation>
    </message>
    <message>
        <source>Cannot replace the existing file: %1
%2</source>
        <translation>Impossible de remplacer le fichier existant : %1
%2</translation>
    </message>
    <message>
        <source>Cannot create the file: %1
%2</source>
        <translation>Impossible de créer le fichier : %1
%2</translation>
    </message>
</context>
<context>
    <name>DefaultImageItemStyle</name>
    <message>
        <source>Image Style effects changed</source>
        <translation>Effets d’image modifiés</translation>
    </message>
</context>
<context>
    <name>DefaultItemStyle</name>
    <message>
        <source>fill color changed</source>
        <translation>Couleur de remplissage modifiée</translation>
    </message>
    <message>
        <source>Opacity changed</source>
        <translation>Opacité modifiée</translation>
    </message>
    <message>
        <source>background Opacity changed</source>
        <translation>Opacité de l’arrière-plan modifiée</translation>
    </message>
    <message>
        <source>Stencil changed</source>
        <translation>Masque modifié</translation>
    </message>
    <message>
        <source>Border color changed</source>
        <translation>Couleur de la bordure modifiée</translation>
    </message>
    <message>
        <source>Border line type changed</source>
        <translation>Type de ligne du cadre modifié</translation>
    </message>
    <message>
        <source>Border width changed</source>
        <translation>Largeur du cadre modifiée</translation>
    </message>
</context>
<context>
    <name>DefaultItemStyleWidget</name>
    <message>
        <source>Imagebox Shape:</source>
        <translation>Forme du cadre photo</translation>
    </message>
    <message>
        <source>Image Stencil:</source>
        <translation>Pochoir d&apos;image</translation>
    </message>
    <message>
        <source>Image Optimization</source>
        <translation>Optimisation des images</translation>
    </message>
    <message>
        <source>Border:</source>
        <translation>Bordure :</translation>
    </message>
    <message>
        <source>Shadow:</source>
        <translation>Ombre :</translation>
    </message>
    <message>
        <source>Round Corners:</source>
        <translation>Coins arrondis</translation>
    </message>
    <message>
        <source>Use Project Design Style</source>
        <translation>Utiliser le design du projet</translation>
    </message>
    <message>
        <source>TextBackground:</source>
        <translation>Couleur de fond de la zone de texte</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>TextOpacity:</source>
        <translation>Opacité du texte :</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacité de l&apos;image :</translation>
    </message>
    <message>
        <source>Borderwidth:</source>
        <translation>Largeur de bordure :</translation>
    </message>
    <message>
        <source>Bordercolor:</source>
        <translation>Couleur de bordure :</translation>
    </message>
    <message>
        <source>Round corner</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>ShadowXOffset:</source>
        <translation>Distance X</translation>
    </message>
    <message>
        <source>ShadowYOffset:</source>
        <translation>Distance Y</translation>
    </message>
    <message>
        <source>ShadowBlurRadius:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>ShadowColor:</source>
        <translation>Couleur de l&apos;ombre :</translation>
    </message>
    <message>
        <source>place template on image box</source>
        <translation>Placer un modèle sur le cadre photo</translation>
    </message>
    <message>
        <source>select image box shape</source>
        <translation>Choisir la forme du cadre photo</translation>
    </message>
    <message>
        <source>offset shadow from text on y-axis</source>
        <translation>Décaler l&apos;ombre du texte sur l&apos;axe Y</translation>
    </message>
    <message>
        <source>offset shadow from image box on y-axis</source>
        <translation>Décaler l&apos;ombre du cadre photo sur l&apos;axe Y</translation>
    </message>
    <message>
        <source>offset shadow from text on x-axis</source>
        <translation>Décaler l&apos;ombre du texte sur l&apos;axe X</translation>
    </message>
    <message>
        <source>offset shadow from image box on x-axis</source>
        <translation>Décaler l&apos;ombre du cadre photo sur l&apos;axe X</translation>
    </message>
    <message>
        <source>add shadow to text</source>
        <translation>Ajouter une ombre au texte</translation>
    </message>
    <message>
        <source>add shadow to image box</source>
        <translation>Ajouter une ombre au cadre photo</translation>
    </message>
    <message>
        <source>add border to text box</source>
        <translation>Ajouter une bordure à la zone de texte</translation>
    </message>
    <message>
        <source>add border to image box</source>
        <translation>Ajouter une bordure au cadre photo</translation>
    </message>
    <message>
        <source>fill text box with colour</source>
        <translation>Remplir la zone de texte de couleur</translation>
    </message>
    <message>
        <source>fill image box with colour</source>
        <translation>Remplir le cadre photo de couleur</translation>
    </message>
    <message>
        <source>change text opacity</source>
        <translation>Modifier l&apos;opacité du texte</translation>
    </message>
    <message>
        <source>change image opacity</source>
        <translation>Modifier l&apos;opacité de l&apos;image</translation>
    </message>
    <message>
        <source>change shadow width</source>
        <translation>Modifier la largeur de l&apos;ombre</translation>
    </message>
    <message>
        <source>change shadow opacity</source>
        <translation>Modifier l&apos;opacité de l&apos;ombre</translation>
    </message>
    <message>
        <source>select shadow colour</source>
        <translation>Choisir la couleur de l&apos;ombre</translation>
    </message>
    <message>
        <source>change border width</source>
        <translation>Modifier la largeur de bordure</translation>
    </message>
    <message>
        <source>select border colour</source>
        <translation>Choisir la couleur de bordure</translation>
    </message>
    <message>
        <source>add round corners</source>
        <translation>Arrondir les coins de l&apos;espace réservé</translation>
    </message>
    <message>
        <source>change background opacity</source>
        <translation>Modifier l&apos;opacité du fond</translation>
    </message>
    <message>
        <source>optimize image for pdf</source>
        <translation>La photo est analysée et optimisée lors de l&apos;impression</translation>
    </message>
    <message>
        <source>shapePath changed</source>
        <translation>Forme du cadre modifiée</translation>
    </message>
</context>
<context>
    <name>DefaultTextItemStyle</name>
    <message>
        <source>alignment changed</source>
        <translation>Alignement modifié</translation>
    </message>
    <message>
        <source>vAlignment changed</source>
        <translation>Alignement vertical modifié</translation>
    </message>
    <message>
        <source>Text Format changed</source>
        <translation>Format du texte modifié</translation>
    </message>
    <message>
        <source>Line break changed</source>
        <translation>Retour à la ligne modifié</translation>
    </message>
    <message>
        <source>Horizontal Margin changed</source>
        <translation>Marge horizontale modifiée</translation>
    </message>
    <message>
        <source>Vertical Margin changed</source>
        <translation>Marge verticale modifiée</translation>
    </message>
    <message>
        <source>Background Image changed</source>
        <translation>Image d’arrière-plan modifiée</translation>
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
        <translation>Le réglage prendra effet après le redémarrage du logiciel. Voulez-vous redémarrer le logiciel maintenant ?</translation>
    </message>
    <message>
        <source>Restart Application</source>
        <translation>Redémarrer l&apos;application</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cleaning up Networking...</source>
        <translation>Nettoyage du réseau...</translation>
    </message>
    <message>
        <source>Cleaning up Resources...</source>
        <translation>Nettoyage des ressources...</translation>
    </message>
    <message>
        <source>Cleaning up Images...</source>
        <translation>Nettoyage des images...</translation>
    </message>
    <message>
        <source>The document has not a valid format.</source>
        <translation>Le document n&apos;a pas un format valide.</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; could not be read.</source>
        <translation>Le document « %1 » n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>Document Open Request</source>
        <translation>Ouverture d&apos;un document</translation>
    </message>
    <message>
        <source>Do you want to close the opened ThemePack?</source>
        <translation>Voulez-vous fermer le ThemePack ouvert ?</translation>
    </message>
    <message>
        <source>No other Document can be opened while a ThemePack is open.</source>
        <translation>Aucun autre document ne peut être ouvert tant qu&apos;un ThemePack est ouvert.</translation>
    </message>
    <message>
        <source>The document has been modified.</source>
        <translation>Le document a été modifié.</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Voulez-vous enregistrer vos modifications ?</translation>
    </message>
    <message>
        <source>ThemePack is open</source>
        <translation>Un ThemePack est ouvert</translation>
    </message>
    <message>
        <source>No Project can be created when a ThemePack is open. Please close your opened ThemePack first!</source>
        <translation>Aucun projet ne peut être créé tant qu&apos;un ThemePack est ouvert. Veuillez d&apos;abord fermer le ThemePack ouvert !</translation>
    </message>
    <message>
        <source>No Project can be opened while a ThemePack is open. Please close your opened ThemePack first!</source>
        <translation>Aucun projet ne peut être ouvert tant qu&apos;un ThemePack est ouvert. Veuillez d&apos;abord fermer le ThemePack ouvert !</translation>
    </message>
    <message>
        <source>The ThemePack could not be saved.</source>
        <translation>Le ThemePack n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The Project could not be saved.</source>
        <translation>Le projet n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The file
%1
is damaged, therefore your changes could not be saved.

Do not continue working on this project and contact our support. Do not delete the file, it is needed to recover whatever is still readable.</source>
        <translation>Le fichier
%1
est endommagé, vos modifications n&apos;ont donc pas pu être enregistrées.

Ne continuez pas à travailler sur ce projet et contactez notre support. Ne supprimez pas le fichier, il est nécessaire pour récupérer ce qui est encore lisible.</translation>
    </message>
    <message>
        <source>Your changes could not be written to
%1

Save to a different location using &quot;Save As...&quot;, otherwise your changes will be lost.</source>
        <translation>Vos modifications n&apos;ont pas pu être écrites dans
%1

Enregistrez-les à un autre emplacement avec « Enregistrer sous... », sinon elles seront perdues.</translation>
    </message>
    <message>
        <source>A Project with the same name is already opened!</source>
        <translation>Un projet portant le même nom est déjà ouvert !</translation>
    </message>
    <message>
        <source>Your changes could not be written to
%1

Choose a different location.</source>
        <translation>Vos modifications n&apos;ont pas pu être écrites dans
%1

Choisissez un autre emplacement.</translation>
    </message>
    <message>
        <source>Project Files (*.%1)</source>
        <translation>Fichiers de projet (*.%1)</translation>
    </message>
    <message>
        <source>ThemePack Files (*.%1)</source>
        <translation>Fichiers ThemePack (*.%1)</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>projet</translation>
    </message>
    <message>
        <source>Project</source>
        <comment>menu title</comment>
        <translation>Projet</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>document</translation>
    </message>
    <message>
        <source>ThemePack</source>
        <translation>ThemePack</translation>
    </message>
    <message>
        <source>Save %1 As</source>
        <translation>Enregistrer le %1 sous</translation>
    </message>
    <message>
        <source>Open %1 File</source>
        <translation>Ouvrir un fichier %1</translation>
    </message>
    <message>
        <source>Search Source File</source>
        <translation>Rechercher le fichier source</translation>
    </message>
    <message>
        <source>The Document is no longer available at disk! Would you like to search it?</source>
        <translation>Le document n&apos;est plus disponible sur le disque ! Voulez-vous le rechercher ?</translation>
    </message>
    <message>
        <source>Fatal Error</source>
        <translation>Erreur fatale</translation>
    </message>
    <message>
        <source>That is not the original Project File !</source>
        <translation>Ce n&apos;est pas le fichier de projet d&apos;origine !</translation>
    </message>
    <message>
        <source>Save it now to choose where your work is stored.</source>
        <translation>Enregistrez-le maintenant pour choisir où votre travail est conservé.</translation>
    </message>
    <message>
        <source>Automatic Save takes effect only after the project has been saved for the first time.</source>
        <translation>L&apos;enregistrement automatique ne prend effet qu&apos;après le premier enregistrement du projet.</translation>
    </message>
    <message>
        <source>Your project has not been saved yet.</source>
        <translation>Votre projet n&apos;a pas encore été enregistré.</translation>
    </message>
    <message>
        <source>Save Now</source>
        <translation>Enregistrer maintenant</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Project was restored</source>
        <translation>Le projet a été restauré</translation>
    </message>
    <message>
        <source>Beacuse of an error during the last save we have restored your Project.</source>
        <translation>En raison d&apos;une erreur lors du dernier enregistrement, nous avons restauré votre projet.</translation>
    </message>
    <message>
        <source>Please check your Project for correctness. Especially the last changes.</source>
        <translation>Veuillez vérifier votre projet, en particulier les dernières modifications.</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Projets récents</translation>
    </message>
    <message>
        <source>Dont show this anymore</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Please update</source>
        <translation>Veuillez mettre à jour</translation>
    </message>
    <message>
        <source>With your current Version of Velmora you cannot order anymore. Please update to the current Version</source>
        <translation>Avec votre version actuelle de Velmora, vous ne pouvez plus commander. Veuillez passer à la version actuelle</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Installer la mise à jour</translation>
    </message>
    <message>
        <source>Not correctly installed</source>
        <translation>Installation incorrecte</translation>
    </message>
    <message>
        <source>Um Velmora korrekt zu nutzen müssen sie die App in den Applications Ordner ziehen</source>
        <translation>Pour utiliser Velmora correctement, faites glisser l&apos;application dans le dossier des applications</translation>
    </message>
    <message>
        <source>Choose Log Path</source>
        <translation>Choisir l&apos;emplacement des journaux</translation>
    </message>
    <message>
        <source>Bitte fügen Sie die Log Dateien (logs_velmora.zip) unter {{PATH}} als Anhang dieser Mail an.</source>
        <translation>Veuillez joindre à ce mail les fichiers journaux (logs_velmora.zip) qui se trouvent sous {{PATH}}.</translation>
    </message>
    <message>
        <source>Check for pending updates...</source>
        <translation>Recherche de mises à jour en attente...</translation>
    </message>
    <message>
        <source>Cleanup Temp Files...</source>
        <translation>Nettoyage des fichiers temporaires...</translation>
    </message>
    <message>
        <source>Loading Holidays...</source>
        <translation>Chargement des jours fériés...</translation>
    </message>
    <message>
        <source>Loading allowed Versions...</source>
        <translation>Chargement des versions autorisées...</translation>
    </message>
    <message>
        <source>Loading Links...</source>
        <translation>Chargement des liens...</translation>
    </message>
    <message>
        <source>Loading Enhancement values...</source>
        <translation>Chargement des valeurs d&apos;optimisation...</translation>
    </message>
    <message>
        <source>Loading Product Updates...</source>
        <translation>Chargement des mises à jour des produits...</translation>
    </message>
    <message>
        <source>Checking for finished Orders...</source>
        <translation>Vérification des commandes terminées...</translation>
    </message>
    <message>
        <source>Loading Webview Config...</source>
        <translation>Chargement de la configuration de la vue web...</translation>
    </message>
    <message>
        <source>You are not allowed to use this Version!</source>
        <translation>Vous n&apos;êtes pas autorisé à utiliser cette version !</translation>
    </message>
    <message>
        <source>You System Version is too old for this Software ! More Information you can find %1</source>
        <translation>La version de votre système est trop ancienne pour ce logiciel ! Vous trouverez plus d&apos;informations %1</translation>
    </message>
    <message>
        <source>here</source>
        <translation>ici</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>Aucune image</translation>
    </message>
    <message>
        <source>Your Project does not contain any images to export!</source>
        <translation>Votre projet ne contient aucune image à exporter !</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Nouveau projet...</translation>
    </message>
    <message>
        <source>Open Project...</source>
        <translation>Ouvrir un projet...</translation>
    </message>
    <message>
        <source>New ThemePack</source>
        <translation>Nouveau ThemePack</translation>
    </message>
    <message>
        <source>Open ThemePack...</source>
        <translation>Ouvrir un pack de thèmes...</translation>
    </message>
    <message>
        <source>Add Project to ThemePack...</source>
        <translation>Ajouter un projet au pack de thèmes...</translation>
    </message>
    <message>
        <source>Remove Project from ThemePack</source>
        <translation>Retirer le projet du pack de thèmes</translation>
    </message>
    <message>
        <source>Create ThemePack from Projects</source>
        <translation>Créer un pack de thèmes à partir de projets</translation>
    </message>
    <message>
        <source>Change ThemePack Ids</source>
        <translation>Modifier les identifiants du pack de thèmes</translation>
    </message>
    <message>
        <source>Change Presets</source>
        <translation>Modifier les préréglages</translation>
    </message>
    <message>
        <source>Copy Current Thempack Projekt to new Format</source>
        <translation>Copier le projet du pack de thèmes actuel dans un nouveau format</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Export themepack</source>
        <translation>Exporter le pack de thèmes</translation>
    </message>
    <message>
        <source>Export themepack To Folder</source>
        <translation>Exporter le pack de thèmes dans un dossier</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>Tout fermer</translation>
    </message>
    <message>
        <source>Project properties</source>
        <translation>Propriétés du projet</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>Importer des images</translation>
    </message>
    <message>
        <source>Add to Cart</source>
        <translation>Ajouter au panier</translation>
    </message>
    <message>
        <source>Cart</source>
        <translation>Panier</translation>
    </message>
    <message>
        <source>Create Preview PDF</source>
        <translation>Créer un PDF d&apos;aperçu</translation>
    </message>
    <message>
        <source>Change this Themepack</source>
        <translation>Modifier ce pack de thèmes</translation>
    </message>
    <message>
        <source>This Double page</source>
        <translation>Cette double page</translation>
    </message>
    <message>
        <source>This Left page</source>
        <translation>Cette page de gauche</translation>
    </message>
    <message>
        <source>This Right page</source>
        <translation>Cette page de droite</translation>
    </message>
    <message>
        <source>Change Preset</source>
        <translation>Modifier le préréglage</translation>
    </message>
    <message>
        <source>Export Images</source>
        <translation>Exporter les images</translation>
    </message>
    <message>
        <source>Change Format</source>
        <translation>Changer de format</translation>
    </message>
    <message>
        <source>Expert Mode</source>
        <translation>Mode manuel</translation>
    </message>
    <message>
        <source>Optimize Project</source>
        <translation>Optimiser le projet</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Disconnect from Google</source>
        <translation>Se déconnecter de Google</translation>
    </message>
    <message>
        <source>Spellcheck</source>
        <translation>Correcteur orthographique</translation>
    </message>
    <message>
        <source>Change Language</source>
        <translation>Changer de langue</translation>
    </message>
    <message>
        <source>Change Appreance</source>
        <translation>Changer d&apos;apparence</translation>
    </message>
    <message>
        <source>Change Performance</source>
        <translation>Changer de performance</translation>
    </message>
    <message>
        <source>Allow GoogleAnalytics</source>
        <translation>Autoriser GoogleAnalytics</translation>
    </message>
    <message>
        <source>Ruler on/off</source>
        <translation>Règle activée/désactivée</translation>
    </message>
    <message>
        <source>Fixation for Reference Line on/off</source>
        <translation>Fixation des lignes de repère activée/désactivée</translation>
    </message>
    <message>
        <source>Show Tooltips</source>
        <translation>Afficher les info-bulles</translation>
    </message>
    <message>
        <source>Automatic Save on/off</source>
        <translation>Enregistrement automatique activé/désactivé</translation>
    </message>
    <message>
        <source>Texedit Zoom on/off</source>
        <translation>Zoom d&apos;édition de texte activé/désactivé</translation>
    </message>
    <message>
        <source>Item Clipboard on/off</source>
        <translation>Presse-papiers d&apos;objets activé/désactivé</translation>
    </message>
    <message>
        <source>Face Detection on/off</source>
        <translation>Détection des visages activée/désactivée</translation>
    </message>
    <message>
        <source>Automatic Sidebar Switch on/off</source>
        <translation>Changement automatique de la barre latérale activé/désactivé</translation>
    </message>
    <message>
        <source>Use OpenGL on/off</source>
        <translation>Utiliser OpenGL activé/désactivé</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lent</translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation>Équilibré</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>My Photos</source>
        <comment>action in view Menu</comment>
        <translation>Mes photos</translation>
    </message>
    <message>
        <source>Details</source>
        <comment>action in view Menu</comment>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <comment>action in view Menu</comment>
        <translation>Détails</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version : </translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation>Rechercher des mises à jour...</translation>
    </message>
    <message>
        <source>Quantity Discount</source>
        <translation>Remise sur quantité</translation>
    </message>
    <message>
        <source>Data Protection</source>
        <translation>Protection des données</translation>
    </message>
    <message>
        <source>Third Party Licences</source>
        <translation>Licences de tiers</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Tutorials</source>
        <translation>Tutoriels</translation>
    </message>
    <message>
        <source>Log Files</source>
        <translation>Fichiers journaux</translation>
    </message>
    <message>
        <source>Start with</source>
        <translation>Démarrer avec</translation>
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
        <translation>Contact</translation>
    </message>
    <message>
        <source>Add Project to &quot;%1&quot;...</source>
        <translation>Ajouter un projet à « %1 »...</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from &quot;%2&quot;</source>
        <translation>Retirer « %1 » de « %2 »</translation>
    </message>
    <message>
        <source>Save &quot;%1&quot;</source>
        <translation>Enregistrer « %1 »</translation>
    </message>
    <message>
        <source>Close &quot;%1&quot;</source>
        <translation>Fermer « %1 »</translation>
    </message>
    <message>
        <source>Optimisation cleans up and reduces the size of your project file. Once optimised, you cannot revert it to its previous state.

Do you wish to continue?</source>
        <translation>L&apos;optimisation nettoie votre fichier de projet et en réduit la taille. Une fois optimisé, il ne peut plus revenir à son état précédent.

Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Your project is already optimized.</source>
        <translation>Votre projet est déjà optimisé.</translation>
    </message>
    <message>
        <source>Not enough disk space available. The optimization requires at least %1 MB of free disk space.</source>
        <translation>Espace disque insuffisant. L&apos;optimisation nécessite au moins %1 Mo d&apos;espace libre.</translation>
    </message>
    <message>
        <source>Your project is being optimised. Depending on the size of the project, this process may take a little longer. Please do not close the Velmora software.</source>
        <translation>Votre projet est en cours d&apos;optimisation. Selon la taille du projet, cette opération peut prendre un peu de temps. Veuillez ne pas fermer le logiciel Velmora.</translation>
    </message>
    <message>
        <source>The optimization could not be completed.</source>
        <translation>L&apos;optimisation n&apos;a pas pu être terminée.</translation>
    </message>
    <message>
        <source>Optimization complete.
%1 MB freed.
New project size: %2 MB.</source>
        <translation>Optimisation terminée.
%1 Mo libérés.
Nouvelle taille du projet : %2 Mo.</translation>
    </message>
    <message>
        <source>Only one ThemePack can be opened. Please close your opened ThemePack first!</source>
        <translation>Un seul ThemePack peut être ouvert. Veuillez d&apos;abord fermer le ThemePack ouvert !</translation>
    </message>
    <message>
        <source>ThemePack error</source>
        <translation>Erreur de ThemePack</translation>
    </message>
    <message>
        <source>ThemePack export</source>
        <translation>Exportation du ThemePack</translation>
    </message>
    <message>
        <source>ThemePack successfully exported.</source>
        <translation>ThemePack exporté avec succès.</translation>
    </message>
    <message>
        <source>The ThemePack could not be exported.</source>
        <translation>Le ThemePack n&apos;a pas pu être exporté.</translation>
    </message>
    <message>
        <source>get Export directory</source>
        <translation>Choisir le dossier d&apos;exportation</translation>
    </message>
    <message>
        <source>Please note that the PDF is not produced in print quality and is used for control purposes only and is intended to simplify the voting. You can tune in your book with help of the PDF file with friends or for checking by mail.</source>
        <translation>Veuillez noter que le PDF n&apos;est pas produit en qualité d&apos;impression et sert uniquement au contrôle, pour faciliter la concertation : vous pouvez partager le fichier PDF avec vos amis ou le faire vérifier par e-mail.</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Enregistrer le PDF</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>Pdf (*.pdf)</source>
        <translation>Pdf (*.pdf)</translation>
    </message>
    <message>
        <source>Choose album</source>
        <translation>Choisir un album</translation>
    </message>
    <message>
        <source>Invalid Folder</source>
        <translation>Dossier non valide</translation>
    </message>
    <message>
        <source>The selected folder doesnt contain any images</source>
        <translation>Le dossier sélectionné ne contient aucune image</translation>
    </message>
    <message>
        <source>The manual mode</source>
        <translation>Le mode manuel</translation>
    </message>
    <message>
        <source>Freie Grösse und Position für Bild- und Textboxen</source>
        <translation>Taille et position libres pour les cadres photo et texte</translation>
    </message>
    <message>
        <source>Freies Gestalten</source>
        <translation>Création libre</translation>
    </message>
    <message>
        <source>Eigene Layouts anlegen</source>
        <translation>Créer vos propres mises en page</translation>
    </message>
    <message>
        <source>For automatic image assignment...</source>
        <translation>Pour l&apos;attribution automatique des images...</translation>
    </message>
    <message>
        <source>Drop Images on page</source>
        <translation>Déposez les images sur la page</translation>
    </message>
    <message>
        <source>Switch layout</source>
        <translation>Changez de mise en page</translation>
    </message>
    <message>
        <source>Already done</source>
        <translation>C&apos;est déjà fait</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Markieren Sie Ihre Lieblingsbilder als Favoriten</source>
        <translation>Marquez vos photos préférées comme favoris</translation>
    </message>
    <message>
        <source>Bessere Bildübersicht durch Filterung nach Favoriten-Bilder</source>
        <translation>Une meilleure vue d&apos;ensemble en filtrant les photos favorites</translation>
    </message>
    <message>
        <source>Ihre Favoriten-Bilder landen automatisch im Favoriten-Ordner</source>
        <translation>Vos photos favorites sont placées automatiquement dans le dossier des favoris</translation>
    </message>
    <message>
        <source>No Layout found</source>
        <translation>Aucune mise en page trouvée</translation>
    </message>
    <message>
        <source>Maximale Anzahl an Bilder erreicht. Für mehr Bilder wechseln sie bitte in den manuellen Modus.</source>
        <translation>Nombre maximal d&apos;images atteint. Pour ajouter d&apos;autres images, passez en mode manuel.</translation>
    </message>
    <message>
        <source>For your new image no layout was found. Please note that automatic layouting is only for max 6 Images.</source>
        <translation>Aucune mise en page n&apos;a été trouvée pour votre nouvelle image. Veuillez noter que la mise en page automatique ne fonctionne que pour 6 images au maximum.</translation>
    </message>
    <message>
        <source>Please change to manual mode if you would like to add more images..</source>
        <translation>Veuillez passer en mode manuel si vous souhaitez ajouter d&apos;autres images.</translation>
    </message>
    <message>
        <source>Change to Manual Mode</source>
        <translation>Passer en mode manuel</translation>
    </message>
    <message>
        <source>Object at invalid position</source>
        <translation>Objet à une position non valide</translation>
    </message>
    <message>
        <source>Object too close to the final format</source>
        <translation>Objet trop proche du format final</translation>
    </message>
    <message>
        <source>Please change the position of the object. </source>
        <translation>Veuillez modifier la position de l&apos;objet. </translation>
    </message>
    <message>
        <source>Place the embossing boxes in the designated areas.</source>
        <translation>Placez les cadres de gaufrage dans les zones prévues.</translation>
    </message>
    <message>
        <source>Move it further into the trimming area (dark gray area) or increase the distance to the edge. </source>
        <translation>Déplacez-le davantage dans la zone de coupe (zone gris foncé) ou augmentez la distance par rapport au bord. </translation>
    </message>
    <message>
        <source>Otherwise, when cropping a project with narrow margins, it can lead to undesirable results.</source>
        <translation>Sinon, lors de la découpe d&apos;un projet aux marges étroites, le résultat peut être indésirable.</translation>
    </message>
</context>
<context>
    <name>DoublePageSheet</name>
    <message>
        <source>Card back</source>
        <translation>Dos de la carte</translation>
    </message>
    <message>
        <source>Card front</source>
        <translation>Recto de la carte</translation>
    </message>
    <message>
        <source>Card Inlay</source>
        <translation>Intérieur de la carte</translation>
    </message>
    <message>
        <source>Cover back</source>
        <translation>Dos de couverture</translation>
    </message>
    <message>
        <source>Cover front</source>
        <translation>Couverture avant</translation>
    </message>
    <message>
        <source>Bookendpaper</source>
        <translation>Page de garde</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>DoublePageSheetGraphics</name>
    <message>
        <source>Start your design on this page.</source>
        <translation>Commencez votre création sur cette page.</translation>
    </message>
    <message>
        <source>Flat books print their first page as well.</source>
        <translation>Les livres à plat impriment aussi leur première page.</translation>
    </message>
    <message>
        <source>Lay-flat photo books print their first page as well.</source>
        <translation>Les livres photo à ouverture à plat impriment aussi leur première page.</translation>
    </message>
</context>
<context>
    <name>DragDropActor</name>
    <message>
        <source>You are in preview mode! Please switch to layout mode to change content!</source>
        <translation>Vous êtes en mode aperçu ! Veuillez passer en mode mise en page pour modifier le contenu !</translation>
    </message>
    <message>
        <source>Apply Background Image</source>
        <translation>Appliquer l&apos;image d&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Where do you want to apply the background image?</source>
        <translation>Où voulez-vous appliquer l&apos;image d&apos;arrière-plan ?</translation>
    </message>
    <message>
        <source>This page</source>
        <translation>Cette page</translation>
    </message>
    <message>
        <source>Whole project</source>
        <translation>Projet entier</translation>
    </message>
    <message>
        <source>Background Images applied</source>
        <translation>Images d&apos;arrière-plan appliquées</translation>
    </message>
</context>
<context>
    <name>DrawingProjectWidget</name>
    <message>
        <source>Preview Mode</source>
        <translation type="vanished">Mode aperçu</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Remove selected sheets</source>
        <translation>Supprimer les pages sélectionnées</translation>
    </message>
    <message>
        <source>Remove selected sheet</source>
        <translation>Supprimer la page sélectionnée</translation>
    </message>
</context>
<context>
    <name>DrawingProjectWidgetSideBar</name>
    <message>
        <source>Details</source>
        <translation type="vanished">Détails</translation>
    </message>
    <message>
        <source>show design</source>
        <translation>afficher le design</translation>
    </message>
    <message>
        <source>show my photos</source>
        <translation>afficher mes photos</translation>
    </message>
    <message>
        <source>show product details</source>
        <translation>afficher les détails du produit</translation>
    </message>
    <message>
        <source>use preset effects</source>
        <translation>utiliser les effets prédéfinis</translation>
    </message>
    <message>
        <source>create own effects</source>
        <translation>créer ses propres effets</translation>
    </message>
</context>
<context>
    <name>DrawingView</name>
    <message>
        <source>We are sorry...</source>
        <translation>Nous sommes désolés...</translation>
    </message>
    <message>
        <source>Due production reasons this product can not be produced anymore.</source>
        <translation>Pour des raisons de production, ce produit ne peut plus être fabriqué.</translation>
    </message>
    <message>
        <source>Click here to change the format</source>
        <translation>Cliquez ici pour changer de format</translation>
    </message>
</context>
<context>
    <name>EdgeEffect</name>
    <message>
        <source>Radius changed</source>
        <translation>Rayon modifié</translation>
    </message>
</context>
<context>
    <name>EffectCorrectionPropertyWidget</name>
    <message>
        <source>Image editing</source>
        <translation>Retouche d&apos;image</translation>
    </message>
    <message>
        <source>Back to Original Image</source>
        <translation>Réinitialiser les corrections</translation>
    </message>
    <message>
        <source>reset changes to image</source>
        <translation>Annuler les modifications de l&apos;image</translation>
    </message>
</context>
<context>
    <name>EffectListNavigationPage</name>
    <message>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
    <message>
        <source>effect menu</source>
        <translation>menu des effets</translation>
    </message>
    <message>
        <source>Save as Effect..</source>
        <translation>Enregistrer comme effet..</translation>
    </message>
    <message>
        <source>Reset Effect</source>
        <translation>Réinitialiser l&apos;effet</translation>
    </message>
    <message>
        <source>Apply Effect</source>
        <translation>Appliquer l&apos;effet</translation>
    </message>
    <message>
        <source>Save as Preset</source>
        <translation>Enregistrer comme modèle</translation>
    </message>
    <message>
        <source>Export ...</source>
        <translation>Exporter ...</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Save Effect</source>
        <translation>Enregistrer l&apos;effet</translation>
    </message>
    <message>
        <source>Please type in Effect name</source>
        <translation>Veuillez saisir le nom de l&apos;effet</translation>
    </message>
    <message>
        <source>Preset saved</source>
        <translation>Modèle enregistré</translation>
    </message>
    <message>
        <source>Your preset has benn created, and added to the other Presets.</source>
        <translation>Votre modèle a été créé et ajouté aux autres modèles.</translation>
    </message>
    <message>
        <source>Choose the Export file</source>
        <translation>Choisir le fichier d&apos;exportation</translation>
    </message>
    <message>
        <source>Effect Preset xml (*.xml)</source>
        <translation>Modèles d&apos;effets XML (*.xml)</translation>
    </message>
    <message>
        <source>The chosen file is no effect preset file. Replace it?</source>
        <translation>Le fichier choisi n&apos;est pas un fichier de modèles d&apos;effets. Le remplacer ?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>The Effect Preset couldn&apos;t be exported!</source>
        <translation>Le modèle d&apos;effet n&apos;a pas pu être exporté !</translation>
    </message>
</context>
<context>
    <name>EffectPresetsNavigationPage</name>
    <message>
        <source>Effect Presets</source>
        <translation>Modèles d&apos;effets</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Sharpen Soft</source>
        <translation>Netteté douce</translation>
    </message>
    <message>
        <source>Sharpen Strong</source>
        <translation>Netteté forte</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>Renommer %1</translation>
    </message>
    <message>
        <source>New name for effect preset:</source>
        <translation>Nouveau nom du modèle d&apos;effet :</translation>
    </message>
</context>
<context>
    <name>EffectPropertyWidget</name>
    <message>
        <source>add an effect to image</source>
        <translation>Ajouter un effet d&apos;image</translation>
    </message>
    <message>
        <source>Add Image effect</source>
        <translation>Ajouter un effet d&apos;image</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Open image in effect editor</source>
        <translation>Modifier les effets d&apos;image</translation>
    </message>
</context>
<context>
    <name>EffectSideBarWidget</name>
    <message>
        <source>Effect Options</source>
        <translation>Options d&apos;effet</translation>
    </message>
    <message>
        <source>Create Effect</source>
        <translation>Créer un effet</translation>
    </message>
    <message>
        <source>use preset effects</source>
        <translation>utiliser des effets prédéfinis</translation>
    </message>
    <message>
        <source>create own effects</source>
        <translation>créer ses propres effets</translation>
    </message>
    <message>
        <source>Reset Effect</source>
        <translation>Réinitialiser l&apos;effet</translation>
    </message>
    <message>
        <source>Custom Settings are only possible for Custom Effect. Your current Effect will be reseted?</source>
        <translation>Les réglages personnalisés ne sont possibles qu&apos;avec l&apos;effet personnalisé. Votre effet actuel sera-t-il réinitialisé ?</translation>
    </message>
</context>
<context>
    <name>EffectValueWidget</name>
    <message>
        <source>correct image automatically</source>
        <translation>Corriger l&apos;image automatiquement</translation>
    </message>
    <message>
        <source>change brightness</source>
        <translation>Modifier la luminosité</translation>
    </message>
    <message>
        <source>change contrast</source>
        <translation>Modifier le contraste</translation>
    </message>
    <message>
        <source>change saturation</source>
        <translation>Modifier la saturation</translation>
    </message>
    <message>
        <source>%1 changed</source>
        <translation>%1 modifié</translation>
    </message>
</context>
<context>
    <name>EmbossingPropertyWidget</name>
    <message>
        <source>left align</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>right align</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>centre</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>full justification</source>
        <translation>Justifier</translation>
    </message>
    <message>
        <source>rotate by 180°</source>
        <translation>Tourner le texte du dos de 180°</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Alignement :</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Embossing</source>
        <translation>Gaufrage</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur :</translation>
    </message>
</context>
<context>
    <name>EmbossingTextItem</name>
    <message>
        <source>embossing color changed</source>
        <translation>Couleur du gaufrage modifiée</translation>
    </message>
</context>
<context>
    <name>EmbossingTextItemGraphics</name>
    <message>
        <source>Embossing Text is too close on cropbox. Click for more information</source>
        <translation>Le texte gaufré est trop proche de la zone de coupe. Cliquez pour plus d’informations</translation>
    </message>
</context>
<context>
    <name>FacebookLoginWidget</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>An Error occured. Please try again!</source>
        <translation>Une erreur s&apos;est produite. Veuillez réessayer !</translation>
    </message>
</context>
<context>
    <name>FilterButtonToggle</name>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
</context>
<context>
    <name>FilterSelectionWidget</name>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Utilisées</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Non utilisées</translation>
    </message>
</context>
<context>
    <name>FlickrLoginWidget</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>An Error occured. Please try again!</source>
        <translation>Une erreur s&apos;est produite. Veuillez réessayer !</translation>
    </message>
</context>
<context>
    <name>FontFamilyComboBox</name>
    <message>
        <source>Serif</source>
        <translation>Avec empattements</translation>
    </message>
    <message>
        <source>Sans Serif</source>
        <translation>Sans empattements</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Fantaisie</translation>
    </message>
    <message>
        <source>Handwriting</source>
        <translation>Manuscrites</translation>
    </message>
    <message>
        <source>Monospace</source>
        <translation>Chasse fixe</translation>
    </message>
</context>
<context>
    <name>GammaCorrectionEffect</name>
    <message>
        <source>Gamma changed</source>
        <translation>Gamma modifié</translation>
    </message>
</context>
<context>
    <name>GammaCorrectionRGBEffect</name>
    <message>
        <source>Red changed</source>
        <translation>Rouge modifié</translation>
    </message>
    <message>
        <source>Green changed</source>
        <translation>Vert modifié</translation>
    </message>
    <message>
        <source>Blue changed</source>
        <translation>Bleu modifié</translation>
    </message>
</context>
<context>
    <name>GaussianBlurEffect</name>
    <message>
        <source>Width changed</source>
        <translation>Largeur modifiée</translation>
    </message>
    <message>
        <source>Sigma changed</source>
        <translation>Sigma modifié</translation>
    </message>
</context>
<context>
    <name>GeometryPropertyWidget</name>
    <message>
        <source>move box on x-axis</source>
        <translation>Déplacer le cadre sur l&apos;axe x</translation>
    </message>
    <message>
        <source>move box on y-axis</source>
        <translation>Déplacer le cadre sur l&apos;axe y</translation>
    </message>
    <message>
        <source>change box width</source>
        <translation>Modifier la largeur du cadre</translation>
    </message>
    <message>
        <source>change box height</source>
        <translation>Modifier la hauteur du cadre</translation>
    </message>
    <message>
        <source>rotate box</source>
        <translation>Faire pivoter le cadre</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation :</translation>
    </message>
    <message>
        <source>Position &amp; Size</source>
        <translation>Position et taille</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X :</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y :</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>left aligned</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>center horizontally</source>
        <translation>Centrer horizontalement</translation>
    </message>
    <message>
        <source>right aligned</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>distribute horizontally</source>
        <translation>Répartir horizontalement</translation>
    </message>
    <message>
        <source>aligned towards the top</source>
        <translation>Aligner en haut</translation>
    </message>
    <message>
        <source>center vertically</source>
        <translation>Centrer verticalement</translation>
    </message>
    <message>
        <source>aligned towards the bottom</source>
        <translation>Aligner en bas</translation>
    </message>
    <message>
        <source>distribute vertically</source>
        <translation>Répartir verticalement</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Alignement :</translation>
    </message>
    <message>
        <source>Item rotation changed</source>
        <translation>Rotation de l&apos;élément modifiée</translation>
    </message>
    <message>
        <source>Item alignment changed</source>
        <translation>Alignement des éléments modifié</translation>
    </message>
    <message>
        <source>The items cannot be distributed horizontally.</source>
        <translation>Les éléments ne peuvent pas être répartis horizontalement.</translation>
    </message>
    <message>
        <source>The items cannot be distributed vertically.</source>
        <translation>Les éléments ne peuvent pas être répartis verticalement.</translation>
    </message>
</context>
<context>
    <name>GooglePhotosLoginWidget</name>
    <message>
        <source>Callback received. Feel free to close this page</source>
        <translation>Réponse reçue. Vous pouvez fermer cette page</translation>
    </message>
</context>
<context>
    <name>GooglePhotosPickerWidget</name>
    <message>
        <source>Choose from Google Photos</source>
        <translation>Choisir dans Google Photos</translation>
    </message>
    <message>
        <source>Choose your photos from Google Photos to use in this application</source>
        <translation>Choisissez vos photos dans Google Photos pour les utiliser dans cette application</translation>
    </message>
    <message>
        <source>&lt;br&gt;Alternatively, scan the QR code with your phone to open the Google Photos Picker there.&lt;br&gt;</source>
        <translation>&lt;br&gt;Vous pouvez aussi scanner le code QR avec votre téléphone pour y ouvrir le sélecteur Google Photos.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Something went wrong while preparing the Google Photos Picker. Please try again.</source>
        <translation>Un problème est survenu lors de la préparation du sélecteur Google Photos. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>&lt;br&gt;Click &lt;i&gt;Choose photos&lt;/i&gt; to open the Google Photos Picker. Select the photos you want and confirm your choice.&lt;br&gt;</source>
        <translation>&lt;br&gt;Cliquez sur &lt;i&gt;Choisir des photos&lt;/i&gt; pour ouvrir le sélecteur Google Photos. Sélectionnez les photos souhaitées et confirmez votre choix.&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;i&gt;Waiting for the Picker URL…&lt;/i&gt;</source>
        <translation>&lt;i&gt;En attente de l&apos;adresse du sélecteur…&lt;/i&gt;</translation>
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
        <translation>Aperçu avant impression</translation>
    </message>
</context>
<context>
    <name>ImageCorrectionEffect</name>
    <message>
        <source>AutoCorrection changend</source>
        <translation>Correction automatique modifiée</translation>
    </message>
    <message>
        <source>Brightness changed</source>
        <translation>Luminosité modifiée</translation>
    </message>
    <message>
        <source>Contrast changed</source>
        <translation>Contraste modifié</translation>
    </message>
    <message>
        <source>Saturation changed</source>
        <translation>Saturation modifiée</translation>
    </message>
</context>
<context>
    <name>ImageDetailContentWidget</name>
    <message>
        <source>Error on load</source>
        <translation>Erreur de chargement</translation>
    </message>
    <message>
        <source>There was an error loading the image</source>
        <translation>Une erreur s&apos;est produite lors du chargement de l&apos;image</translation>
    </message>
</context>
<context>
    <name>ImageDetailOverlayWidget</name>
    <message>
        <source>You can browse for more products and inspiring ideas on our website.</source>
        <translation>Découvrez d&apos;autres produits et des idées inspirantes sur notre site web.</translation>
    </message>
    <message>
        <source>Discover now.</source>
        <translation>Découvrir maintenant.</translation>
    </message>
</context>
<context>
    <name>ImageEffect</name>
    <message>
        <source>Apply Default Effect Values</source>
        <translation>Appliquer les valeurs par défaut de l’effet</translation>
    </message>
</context>
<context>
    <name>ImageInformationPropertyWidget</name>
    <message>
        <source>Image Information</source>
        <translation>Informations sur l&apos;image</translation>
    </message>
    <message>
        <source>Print Resolution:</source>
        <translation>Résolution d&apos;impression :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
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
        <translation>Image modifiée</translation>
    </message>
    <message>
        <source>Image position changed</source>
        <translation>Position de l&apos;image modifiée</translation>
    </message>
    <message>
        <source>Image size changed</source>
        <translation>Taille de l&apos;image modifiée</translation>
    </message>
    <message>
        <source>Optimize image in PDF changed</source>
        <translation>Optimisation de l&apos;image dans le PDF modifiée</translation>
    </message>
    <message>
        <source>Image flipped horizontally</source>
        <translation>Image retournée horizontalement</translation>
    </message>
    <message>
        <source>Image flipped vertically</source>
        <translation>Image retournée verticalement</translation>
    </message>
    <message>
        <source>type number changed</source>
        <translation>Numéro de type modifié</translation>
    </message>
    <message>
        <source>Image Label changed</source>
        <translation>Légende de l&apos;image modifiée</translation>
    </message>
    <message>
        <source>Image removed</source>
        <translation>Image supprimée</translation>
    </message>
    <message>
        <source>Image rotation changed</source>
        <translation>Rotation de l’image modifiée</translation>
    </message>
    <message>
        <source>Image scale changed</source>
        <translation>Échelle de l’image modifiée</translation>
    </message>
    <message>
        <source>Image fitted to Frame</source>
        <translation>Image ajustée au cadre</translation>
    </message>
    <message>
        <source>Frame fitted to Image</source>
        <translation>Cadre ajusté à l’image</translation>
    </message>
    <message>
        <source>Rotate 90 Degrees</source>
        <translation>Pivoter de 90 degrés</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Détection des visages</translation>
    </message>
    <message>
        <source>Image assigned</source>
        <translation>Image attribuée</translation>
    </message>
    <message>
        <source>Image exchanged</source>
        <translation>Images échangées</translation>
    </message>
    <message>
        <source>Image effects changed</source>
        <translation>Effets de l’image modifiés</translation>
    </message>
    <message>
        <source>Image corrected</source>
        <translation>Image corrigée</translation>
    </message>
</context>
<context>
    <name>ImageItemGraphics</name>
    <message>
        <source>Loading Error</source>
        <translation>Erreur de chargement</translation>
    </message>
    <message>
        <source>Low resolution</source>
        <translation>Résolution faible</translation>
    </message>
    <message>
        <source>item part moved</source>
        <translation>cadrage déplacé</translation>
    </message>
</context>
<context>
    <name>ImageItemPopoverWidget</name>
    <message>
        <source>adjust image in image box by percentage</source>
        <translation>ajuster l&apos;image dans le cadre en pourcentage</translation>
    </message>
    <message>
        <source>rotate image in image box</source>
        <translation>faire pivoter l&apos;image dans le cadre</translation>
    </message>
    <message>
        <source>Image scale changed</source>
        <translation>Taille de l&apos;image modifiée</translation>
    </message>
    <message>
        <source>Image rotation changed</source>
        <translation>Rotation de l&apos;image modifiée</translation>
    </message>
</context>
<context>
    <name>InstagramLoginWidget</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>An Error occured. Please try again!</source>
        <translation>Une erreur s&apos;est produite. Veuillez réessayer !</translation>
    </message>
</context>
<context>
    <name>IssueLabel</name>
    <message>
        <source>Please click on the Label to get to the Page causes the Error</source>
        <translation>Veuillez cliquer sur la ligne pour accéder à la page qui cause l&apos;erreur</translation>
    </message>
</context>
<context>
    <name>IssueNavigationPage</name>
    <message>
        <source>Your project has Errors. A project with errors cant be ordered. Please go back to your project and correct the errors.</source>
        <translation>Votre projet contient des erreurs. Un projet comportant des erreurs ne peut pas être commandé. Veuillez revenir à votre projet et corriger les erreurs.</translation>
    </message>
    <message>
        <source>A Warning descripes some minor issues. They can be ignored if you want to.</source>
        <translation>Un avertissement décrit des problèmes mineurs. Vous pouvez les ignorer si vous le souhaitez.</translation>
    </message>
    <message>
        <source>Return to project</source>
        <translation>Retour au projet</translation>
    </message>
    <message>
        <source>I have checked the project for possible errors and i want to order it.</source>
        <translation>J&apos;ai vérifié le projet pour d&apos;éventuelles erreurs et je souhaite le commander.</translation>
    </message>
    <message>
        <source>Add to cart</source>
        <translation>Ajouter au panier</translation>
    </message>
    <message>
        <source>Error report</source>
        <translation>Rapport d&apos;erreurs</translation>
    </message>
</context>
<context>
    <name>Item</name>
    <message>
        <source>Item position changed</source>
        <translation>Position de l&apos;élément modifiée</translation>
    </message>
    <message>
        <source>Item size changed</source>
        <translation>Taille de l&apos;élément modifiée</translation>
    </message>
    <message>
        <source>Item rotation changed</source>
        <translation>Rotation de l&apos;élément modifiée</translation>
    </message>
    <message>
        <source>Item rotation origin changed</source>
        <translation>Centre de rotation de l&apos;élément modifié</translation>
    </message>
    <message>
        <source>Item geometry lock changed</source>
        <translation>Verrouillage de la géométrie modifié</translation>
    </message>
    <message>
        <source>Visible changed</source>
        <translation>Visibilité modifiée</translation>
    </message>
    <message>
        <source>ItemStyle Changed</source>
        <translation>Style de l&apos;élément modifié</translation>
    </message>
    <message>
        <source>Item zValue changed</source>
        <translation>Ordre de superposition modifié</translation>
    </message>
</context>
<context>
    <name>ItemClipboardWidget</name>
    <message>
        <source>Clipboard</source>
        <translation>Presse-papiers</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>ItemGraphics</name>
    <message>
        <source>item resized</source>
        <translation>taille modifiée</translation>
    </message>
    <message>
        <source>item moved</source>
        <translation>élément déplacé</translation>
    </message>
    <message>
        <source>item rotated</source>
        <translation>élément pivoté</translation>
    </message>
    <message>
        <source>item shape changed</source>
        <translation>forme modifiée</translation>
    </message>
    <message>
        <source>delete box</source>
        <translation>supprimer le cadre</translation>
    </message>
    <message>
        <source>delete content from image box</source>
        <translation>supprimer le contenu du cadre photo</translation>
    </message>
    <message>
        <source>delete content from text box</source>
        <translation>supprimer le contenu du cadre texte</translation>
    </message>
    <message>
        <source>delete content from box</source>
        <translation>supprimer le contenu du cadre</translation>
    </message>
</context>
<context>
    <name>ItemStyle</name>
    <message>
        <source>Own property changed</source>
        <translation>Réglage propre modifié</translation>
    </message>
    <message>
        <source>Shadow color changed</source>
        <translation>Couleur de l&apos;ombre modifiée</translation>
    </message>
    <message>
        <source>has Shadow changed</source>
        <translation>Ombre modifiée</translation>
    </message>
    <message>
        <source>shadowXOffset changed</source>
        <translation>Décalage horizontal de l&apos;ombre modifié</translation>
    </message>
    <message>
        <source>shadowYOffset changed</source>
        <translation>Décalage vertical de l&apos;ombre modifié</translation>
    </message>
    <message>
        <source>shadowBlurRadius changed</source>
        <translation>Flou de l&apos;ombre modifié</translation>
    </message>
    <message>
        <source>Shadow opacity changed</source>
        <translation>Opacité de l&apos;ombre modifiée</translation>
    </message>
    <message>
        <source>Shape Changed</source>
        <translation>Forme modifiée</translation>
    </message>
</context>
<context>
    <name>ItemWidget</name>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>rotate by 180°</source>
        <translation>faire pivoter de 180°</translation>
    </message>
    <message>
        <source>Image rotate 90</source>
        <translation>Faire pivoter l&apos;image de 90°</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Détection des visages</translation>
    </message>
    <message>
        <source>To Clipboard</source>
        <translation>Vers le presse-papiers</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Change to Text</source>
        <translation>Changer en texte</translation>
    </message>
    <message>
        <source>Change to Image</source>
        <translation>Changer en image</translation>
    </message>
    <message>
        <source>No Face detected !</source>
        <translation>Aucun visage détecté !</translation>
    </message>
</context>
<context>
    <name>LayoutSwitcher</name>
    <message>
        <source>Save as Layout</source>
        <translation>Enregistrer comme mise en page</translation>
    </message>
</context>
<context>
    <name>LayoutSwitcherGrid</name>
    <message>
        <source>No Themepacks available</source>
        <translation>Aucun themepack disponible</translation>
    </message>
    <message>
        <source>Text will be lost</source>
        <translation>Du texte sera perdu</translation>
    </message>
    <message>
        <source>With changing the themepack, %1 textboxes will be lost. Proceed?</source>
        <translation>En changeant de themepack, %1 zones de texte seront perdues. Continuer ?</translation>
    </message>
    <message>
        <source>Lines will be lost</source>
        <translation>Des lignes seront perdues</translation>
    </message>
    <message>
        <source>With changing the themepack, %1 lineboxes will be lost. Proceed?</source>
        <translation>En changeant de themepack, %1 lignes seront perdues. Continuer ?</translation>
    </message>
    <message>
        <source>Images will be lost</source>
        <translation>Des images seront perdues</translation>
    </message>
    <message>
        <source>With changing the themepack, %1 imageboxes will be lost. Proceed?</source>
        <translation>En changeant de themepack, %1 cadres photo seront perdus. Continuer ?</translation>
    </message>
    <message>
        <source>themepack changed</source>
        <translation>Themepack modifié</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Rename &quot;%1&quot;</source>
        <translation>Renommer « %1 »</translation>
    </message>
    <message>
        <source>New name for Layout:</source>
        <translation>Nouveau nom de la mise en page :</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Do you really want to delete the layouts?</source>
        <translation>Voulez-vous vraiment supprimer les mises en page ?</translation>
    </message>
</context>
<context>
    <name>LineHeightComboBox</name>
    <message>
        <source>0.5 - Half</source>
        <translation>0.5 - Demi</translation>
    </message>
    <message>
        <source>1.0 - Default</source>
        <translation>1.0 - Par défaut</translation>
    </message>
    <message>
        <source>2.0 - Double</source>
        <translation>2.0 - Double</translation>
    </message>
</context>
<context>
    <name>LineItem</name>
    <message>
        <source>Pen Style changed</source>
        <translation>Style de trait modifié</translation>
    </message>
    <message>
        <source>Line Height changed</source>
        <translation>Épaisseur de ligne modifiée</translation>
    </message>
    <message>
        <source>Line Color changed</source>
        <translation>Couleur de ligne modifiée</translation>
    </message>
    <message>
        <source>Horizontal Count changed</source>
        <translation>Nombre horizontal modifié</translation>
    </message>
    <message>
        <source>Vertical Count changed</source>
        <translation>Nombre vertical modifié</translation>
    </message>
    <message>
        <source>Line Opacity changed</source>
        <translation>Opacité de ligne modifiée</translation>
    </message>
    <message>
        <source>Line Type Start changed</source>
        <translation>Début de ligne modifié</translation>
    </message>
    <message>
        <source>Line Type End changed</source>
        <translation>Fin de ligne modifiée</translation>
    </message>
    <message>
        <source>Cap Style changed</source>
        <translation>Style d&apos;extrémité modifié</translation>
    </message>
    <message>
        <source>Horizontal Margin changed</source>
        <translation>Marge horizontale modifiée</translation>
    </message>
    <message>
        <source>Vertical Margin changed</source>
        <translation>Marge verticale modifiée</translation>
    </message>
</context>
<context>
    <name>LineItemPropertyWidget</name>
    <message>
        <source>Line Style</source>
        <translation>Style de ligne</translation>
    </message>
    <message>
        <source>Line Style: </source>
        <translation>Style de ligne : </translation>
    </message>
    <message>
        <source>Line Color: </source>
        <translation>Couleur de ligne : </translation>
    </message>
    <message>
        <source>Line Height: </source>
        <translation>Épaisseur de ligne : </translation>
    </message>
    <message>
        <source>Vertical Count: </source>
        <translation>Nombre de lignes : </translation>
    </message>
    <message>
        <source>Round Caps:</source>
        <translation>Extrémités arrondies:</translation>
    </message>
    <message>
        <source>Line Type Start: </source>
        <translation>Début de ligne : </translation>
    </message>
    <message>
        <source>Line Type End: </source>
        <translation>Fin de ligne : </translation>
    </message>
</context>
<context>
    <name>LinkPixmapGridItem</name>
    <message>
        <source>Show Image Preview</source>
        <translation>Afficher l&apos;aperçu de l&apos;image</translation>
    </message>
    <message>
        <source>Set as Favorite</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Retirer des favoris</translation>
    </message>
    <message>
        <source>Set as favorite</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>Unreadable Image File!</source>
        <translation>Fichier image illisible !</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <source>Creation Date</source>
        <translation>Date de création</translation>
    </message>
</context>
<context>
    <name>LocalisationUtilities</name>
    <message>
        <source>Photobook Premium</source>
        <translation>Livre photo Premium</translation>
    </message>
    <message>
        <source>Photobook Premium description</source>
        <translation>Livre photo à couverture rigide sur papier premium de haute qualité.</translation>
    </message>
    <message>
        <source>Photobook Professional</source>
        <translation>Livre photo Professional</translation>
    </message>
    <message>
        <source>Photobook Professional description</source>
        <translation>Livre photo aux pages extra-épaisses pour les séries d’images exigeantes.</translation>
    </message>
    <message>
        <source>Photobook Photo Paper</source>
        <translation>Livre photo papier photo</translation>
    </message>
    <message>
        <source>Photobook Photo Paper description</source>
        <translation>Livre photo dont les pages sont développées sur du vrai papier photo.</translation>
    </message>
    <message>
        <source>Economy Books</source>
        <translation>Livres Economy</translation>
    </message>
    <message>
        <source>Economy Books description</source>
        <translation>Livre photo économique à reliure spirale.</translation>
    </message>
    <message>
        <source>Booklet</source>
        <translation>Brochure</translation>
    </message>
    <message>
        <source>Booklet description</source>
        <translation>Brochure agrafée à couverture souple.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>Calendar description</source>
        <translation>Calendrier mural avec vos photos pour chaque mois.</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Toile</translation>
    </message>
    <message>
        <source>Canvas description</source>
        <translation>Impression photo sur toile, tendue sur un cadre en bois.</translation>
    </message>
    <message>
        <source>cardFolded</source>
        <translation>Carte pliée</translation>
    </message>
    <message>
        <source>cardFolded_desc</source>
        <translation>Carte de vœux pliée avec de la place pour photos et textes.</translation>
    </message>
    <message>
        <source>poster</source>
        <translation>Affiche</translation>
    </message>
    <message>
        <source>poster_desc</source>
        <translation>Votre photo en affiche dans de nombreux formats.</translation>
    </message>
    <message>
        <source>realphotoplus</source>
        <translation>Livre photo papier photo Plus</translation>
    </message>
    <message>
        <source>realphotoplus_desc</source>
        <translation>Livre photo sur vrai papier photo aux pages extra-rigides.</translation>
    </message>
    <message>
        <source>acryl</source>
        <translation>Verre acrylique</translation>
    </message>
    <message>
        <source>acryl_desc</source>
        <translation>Impression photo derrière un verre acrylique brillant.</translation>
    </message>
    <message>
        <source>stool</source>
        <translation>Tabouret</translation>
    </message>
    <message>
        <source>stool_desc</source>
        <translation>Tabouret avec votre photo sur l’assise.</translation>
    </message>
    <message>
        <source>flyer</source>
        <translation>Flyer</translation>
    </message>
    <message>
        <source>flyer_desc</source>
        <translation>Flyer imprimé au recto ou recto verso.</translation>
    </message>
    <message>
        <source>foldflyer</source>
        <translation>Dépliant</translation>
    </message>
    <message>
        <source>foldflyer_desc</source>
        <translation>Dépliant plié en plusieurs volets.</translation>
    </message>
    <message>
        <source>cup</source>
        <translation>Mug photo</translation>
    </message>
    <message>
        <source>cup_desc</source>
        <translation>Mug avec votre photo.</translation>
    </message>
    <message>
        <source>photoCard</source>
        <translation>Carte photo</translation>
    </message>
    <message>
        <source>photoCard_desc</source>
        <translation>Carte sur papier photo.</translation>
    </message>
    <message>
        <source>flatbook</source>
        <translation>Livre photo à plat</translation>
    </message>
    <message>
        <source>flatbook_desc</source>
        <translation>Livre photo dont les doubles pages s’ouvrent entièrement à plat.</translation>
    </message>
    <message>
        <source>flatbookplus</source>
        <translation>Livre photo à plat Plus</translation>
    </message>
    <message>
        <source>flatbookplus_desc</source>
        <translation>Livre photo à plat aux pages extra-rigides.</translation>
    </message>
    <message>
        <source>softcover</source>
        <translation>Livre photo couverture souple</translation>
    </message>
    <message>
        <source>softcover_desc</source>
        <translation>Livre photo à couverture souple.</translation>
    </message>
    <message>
        <source>forex</source>
        <translation>Panneau Forex</translation>
    </message>
    <message>
        <source>forex_desc</source>
        <translation>Impression photo légère sur panneau en mousse rigide.</translation>
    </message>
    <message>
        <source>aludibond</source>
        <translation>Composite aluminium</translation>
    </message>
    <message>
        <source>aludibond_desc</source>
        <translation>Impression photo sur panneau composite aluminium.</translation>
    </message>
    <message>
        <source>realphotocalendar</source>
        <translation>Calendrier papier photo</translation>
    </message>
    <message>
        <source>realphotocalendar_desc</source>
        <translation>Calendrier sur vrai papier photo.</translation>
    </message>
    <message>
        <source>smartphonecase</source>
        <translation>Coque de smartphone</translation>
    </message>
    <message>
        <source>smartphonecase_desc</source>
        <translation>Coque de protection avec votre photo.</translation>
    </message>
    <message>
        <source>voucher</source>
        <translation>Bon cadeau</translation>
    </message>
    <message>
        <source>voucher_desc</source>
        <translation>Bon à offrir.</translation>
    </message>
    <message>
        <source>photoprints</source>
        <translation>Tirages photo</translation>
    </message>
    <message>
        <source>photoprints_desc</source>
        <translation>Tirages de vos photos dans des formats classiques.</translation>
    </message>
    <message>
        <source>photoprints_wood</source>
        <translation>Tirages photo avec support en bois</translation>
    </message>
    <message>
        <source>photoprints_wood_desc</source>
        <translation>Tirages photo avec un support en bois.</translation>
    </message>
    <message>
        <source>photoprints-brass</source>
        <translation>Tirages photo avec support en laiton</translation>
    </message>
    <message>
        <source>photoprints-brass_desc</source>
        <translation>Tirages photo avec des supports en laiton.</translation>
    </message>
    <message>
        <source>photoprints-walnut</source>
        <translation>Tirages photo avec support en noyer</translation>
    </message>
    <message>
        <source>photoprints-walnut_desc</source>
        <translation>Tirages photo avec un support en noyer.</translation>
    </message>
    <message>
        <source>photostrips</source>
        <translation>Bandes photo</translation>
    </message>
    <message>
        <source>photostrips_desc</source>
        <translation>Plusieurs photos les unes sous les autres sur une bande.</translation>
    </message>
    <message>
        <source>monthlyplannercalendar</source>
        <translation>Planificateur mensuel</translation>
    </message>
    <message>
        <source>monthlyplannercalendar_desc</source>
        <translation>Calendrier avec beaucoup de place pour les rendez-vous de chaque mois.</translation>
    </message>
    <message>
        <source>signature_flat</source>
        <translation>Livre d’or à plat</translation>
    </message>
    <message>
        <source>signature_flat_desc</source>
        <translation>Livre à plat dont les pages peuvent être écrites.</translation>
    </message>
    <message>
        <source>cube_flat</source>
        <translation>Cube photo</translation>
    </message>
    <message>
        <source>cube_flat_desc</source>
        <translation>Cube avec une photo sur chaque face.</translation>
    </message>
    <message>
        <source>puzzle</source>
        <translation>Puzzle photo</translation>
    </message>
    <message>
        <source>puzzle_desc</source>
        <translation>Puzzle réalisé à partir de votre photo.</translation>
    </message>
    <message>
        <source>gallery</source>
        <translation>Cadre galerie</translation>
    </message>
    <message>
        <source>gallery_desc</source>
        <translation>Impression photo dans un cadre galerie.</translation>
    </message>
    <message>
        <source>deskcalendar</source>
        <translation>Calendrier de bureau</translation>
    </message>
    <message>
        <source>deskcalendar_desc</source>
        <translation>Calendrier à poser sur le bureau.</translation>
    </message>
    <message>
        <source>deskcalendar-walnut</source>
        <translation>Calendrier de bureau noyer</translation>
    </message>
    <message>
        <source>deskcalendar-walnut_desc</source>
        <translation>Calendrier de bureau avec un support en noyer.</translation>
    </message>
    <message>
        <source>deskcalendar-refill</source>
        <translation>Recharge calendrier de bureau</translation>
    </message>
    <message>
        <source>deskcalendar-refill_desc</source>
        <translation>Nouvelles feuilles pour votre calendrier de bureau.</translation>
    </message>
    <message>
        <source>familyplannercalendar</source>
        <translation>Calendrier familial</translation>
    </message>
    <message>
        <source>familyplannercalendar_desc</source>
        <translation>Calendrier avec une colonne pour chaque membre de la famille.</translation>
    </message>
    <message>
        <source>adventcalendar</source>
        <translation>Calendrier de l’Avent</translation>
    </message>
    <message>
        <source>adventcalendar_desc</source>
        <translation>Calendrier de l’Avent à 24 fenêtres.</translation>
    </message>
    <message>
        <source>winter</source>
        <translation>Calendrier de l’Avent Pays d’hiver</translation>
    </message>
    <message>
        <source>winter_desc</source>
        <translation>Calendrier de l’Avent au motif hivernal.</translation>
    </message>
    <message>
        <source>adv_elegant</source>
        <translation>Calendrier de l’Avent Élégant</translation>
    </message>
    <message>
        <source>adv_elegant_desc</source>
        <translation>Calendrier de l’Avent au motif élégant.</translation>
    </message>
    <message>
        <source>snow</source>
        <translation>Calendrier de l’Avent Lapin des neiges</translation>
    </message>
    <message>
        <source>snow_desc</source>
        <translation>Calendrier de l’Avent au motif de lapin des neiges.</translation>
    </message>
    <message>
        <source>stylecalendar</source>
        <translation>Calendrier design</translation>
    </message>
    <message>
        <source>stylecalendar_desc</source>
        <translation>Calendrier aux pages mensuelles décorées.</translation>
    </message>
    <message>
        <source>stylecalendar-refill</source>
        <translation>Recharge calendrier design</translation>
    </message>
    <message>
        <source>stylecalendar-refill_desc</source>
        <translation>Nouvelles pages mensuelles pour votre calendrier design.</translation>
    </message>
    <message>
        <source>desk</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>cards</source>
        <translation>Cartes</translation>
    </message>
    <message>
        <source>books</source>
        <translation>Livres photo</translation>
    </message>
    <message>
        <source>photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>wallpictures</source>
        <translation>Tableaux muraux</translation>
    </message>
    <message>
        <source>calendars</source>
        <translation>Calendriers</translation>
    </message>
    <message>
        <source>stools</source>
        <translation>Tabourets</translation>
    </message>
    <message>
        <source>gifts</source>
        <translation>Cadeaux</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projets</translation>
    </message>
    <message>
        <source>Endleaf</source>
        <translation>Page de garde</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Coating</source>
        <translation>Finition</translation>
    </message>
    <message>
        <source>Calender style</source>
        <translation>Style du calendrier</translation>
    </message>
    <message>
        <source>Binding</source>
        <translation>Reliure</translation>
    </message>
    <message>
        <source>orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>acrylSuspension</source>
        <translation>Fixation</translation>
    </message>
    <message>
        <source>White</source>
        <comment>captialize first char!</comment>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>captialize first char!</comment>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>Noël</translation>
    </message>
    <message>
        <source>Glossy</source>
        <translation>Brillant</translation>
    </message>
    <message>
        <source>Mat</source>
        <translation>Mat</translation>
    </message>
    <message>
        <source>Weave</source>
        <translation>Texture toile</translation>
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
        <translation>Agrafage</translation>
    </message>
    <message>
        <source>Thread</source>
        <translation>Couture au fil</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>galerie</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>leather-fibre</source>
        <translation>Fibre de cuir</translation>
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
        <translation>Argent glacé</translation>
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
        <translation>Papier poster satiné</translation>
    </message>
    <message>
        <source>Opaque White</source>
        <translation>Blanc opaque</translation>
    </message>
    <message>
        <source>not show</source>
        <translation>Ne pas afficher</translation>
    </message>
    <message>
        <source>bottom, discreet</source>
        <translation>En bas, discret</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>En bas</translation>
    </message>
    <message>
        <source>family</source>
        <translation>Famille</translation>
    </message>
    <message>
        <source>right</source>
        <translation>À droite</translation>
    </message>
    <message>
        <source>left</source>
        <translation>À gauche</translation>
    </message>
    <message>
        <source>Start Month:</source>
        <translation>Mois de début :</translation>
    </message>
    <message>
        <source>Start Year:</source>
        <translation>Année de début :</translation>
    </message>
    <message>
        <source>Monthly Planner</source>
        <translation>Planificateur mensuel</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>photogloss-paper</source>
        <translation>Papier photo brillant</translation>
    </message>
    <message>
        <source>photomatt-paper</source>
        <translation>Papier photo mat</translation>
    </message>
    <message>
        <source>flatwhite-paper</source>
        <translation>À plat blanc</translation>
    </message>
    <message>
        <source>flatnatural-paper</source>
        <translation>À plat blanc naturel</translation>
    </message>
    <message>
        <source>flatmunkenpolar-paper</source>
        <translation>À plat Munken Polar</translation>
    </message>
    <message>
        <source>flatmunkenpolar-paper-170</source>
        <translation>À plat Munken Polar 170 g/m²</translation>
    </message>
    <message>
        <source>flatmunkenpolar-paper-cube</source>
        <translation>À plat Munken Polar (cube)</translation>
    </message>
    <message>
        <source>flatmunkenkristall-paper</source>
        <translation>À plat Munken Kristall</translation>
    </message>
    <message>
        <source>framethickness</source>
        <translation>Épaisseur du cadre</translation>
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
        <translation>Matériau de couverture</translation>
    </message>
    <message>
        <source>silk-black</source>
        <translation>Soie noire</translation>
    </message>
    <message>
        <source>silk-blue</source>
        <translation>Soie bleue</translation>
    </message>
    <message>
        <source>silk-red</source>
        <translation>Soie rouge</translation>
    </message>
    <message>
        <source>silk-white</source>
        <translation>Soie blanche</translation>
    </message>
    <message>
        <source>silk-yellow</source>
        <translation>Soie jaune</translation>
    </message>
    <message>
        <source>velvet-blue</source>
        <translation>Velours bleu</translation>
    </message>
    <message>
        <source>velvet-red</source>
        <translation>Velours rouge</translation>
    </message>
    <message>
        <source>velvet-black</source>
        <translation>Velours noir</translation>
    </message>
    <message>
        <source>croco-red</source>
        <translation>Croco rouge</translation>
    </message>
    <message>
        <source>croco-black</source>
        <translation>Croco noir</translation>
    </message>
    <message>
        <source>croco-brown</source>
        <translation>Croco brun</translation>
    </message>
    <message>
        <source>croco-pink</source>
        <translation>Croco rose</translation>
    </message>
    <message>
        <source>croco-turquoise</source>
        <translation>Croco turquoise</translation>
    </message>
    <message>
        <source>croco-violet</source>
        <translation>Croco violet</translation>
    </message>
    <message>
        <source>croco-white</source>
        <translation>Croco blanc</translation>
    </message>
    <message>
        <source>lizard-red</source>
        <translation>Lézard rouge</translation>
    </message>
    <message>
        <source>lizard-black</source>
        <translation>Lézard noir</translation>
    </message>
    <message>
        <source>lizard-brown</source>
        <translation>Lézard brun</translation>
    </message>
    <message>
        <source>lizard-pink</source>
        <translation>Lézard rose</translation>
    </message>
    <message>
        <source>lizard-turquoise</source>
        <translation>Lézard turquoise</translation>
    </message>
    <message>
        <source>lizard-violet</source>
        <translation>Lézard violet</translation>
    </message>
    <message>
        <source>lizard-white</source>
        <translation>Lézard blanc</translation>
    </message>
    <message>
        <source>leather-black</source>
        <translation>Cuir noir</translation>
    </message>
    <message>
        <source>leather-red</source>
        <translation>Cuir rouge</translation>
    </message>
    <message>
        <source>leather-brown</source>
        <translation>Cuir brun</translation>
    </message>
    <message>
        <source>wintan-safia-black</source>
        <translation>Wintan Safia noir</translation>
    </message>
    <message>
        <source>wintan-safia-red</source>
        <translation>Wintan Safia rouge</translation>
    </message>
    <message>
        <source>wintan-safia-blue</source>
        <translation>Wintan Safia bleu</translation>
    </message>
    <message>
        <source>wintan-safia-brown</source>
        <translation>Wintan Safia brun</translation>
    </message>
    <message>
        <source>palma-black</source>
        <translation>Palma noir</translation>
    </message>
    <message>
        <source>palma-cuero</source>
        <translation>Palma cuero</translation>
    </message>
    <message>
        <source>palma-weinrot</source>
        <translation>Palma bordeaux</translation>
    </message>
    <message>
        <source>kashmir-sand</source>
        <translation>Cachemire sable</translation>
    </message>
    <message>
        <source>kashmir-rot</source>
        <translation>Cachemire rouge</translation>
    </message>
    <message>
        <source>kashmir-anthrazit</source>
        <translation>Cachemire anthracite</translation>
    </message>
    <message>
        <source>kashmir-dunkelblau</source>
        <translation>Cachemire bleu foncé</translation>
    </message>
    <message>
        <source>kashmir-hellbraun</source>
        <translation>Cachemire brun clair</translation>
    </message>
    <message>
        <source>embossingColor</source>
        <translation>Couleur du marquage</translation>
    </message>
    <message>
        <source>gold</source>
        <translation>Or</translation>
    </message>
    <message>
        <source>silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>transparent</source>
        <translation>Marquage à sec</translation>
    </message>
    <message>
        <source>embossingFont</source>
        <translation>Police du marquage</translation>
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
        <translation>Fixation ronde</translation>
    </message>
    <message>
        <source>none-suspension</source>
        <translation>Sans fixation</translation>
    </message>
    <message>
        <source>screw-suspension</source>
        <translation>Fixation par vis</translation>
    </message>
    <message>
        <source>mirror-suspension</source>
        <translation>Fixation miroir</translation>
    </message>
    <message>
        <source>rail-suspension</source>
        <translation>Fixation sur rail</translation>
    </message>
    <message>
        <source>barcode</source>
        <translation>Code-barres</translation>
    </message>
    <message>
        <source>no-barcode</source>
        <translation>Sans code-barres</translation>
    </message>
    <message>
        <source>no-card-barcode</source>
        <translation>Sans code-barres sur la carte</translation>
    </message>
    <message>
        <source>no-cube-barcode</source>
        <translation>Sans code-barres sur le cube</translation>
    </message>
    <message>
        <source>normal-barcode</source>
        <translation>Code-barres standard</translation>
    </message>
    <message>
        <source>logo-barcode</source>
        <translation>Code-barres avec logo</translation>
    </message>
    <message>
        <source>card-barcode</source>
        <translation>Code-barres sur la carte</translation>
    </message>
    <message>
        <source>cube-barcode</source>
        <translation>Code-barres sur le cube</translation>
    </message>
    <message>
        <source>couvert</source>
        <translation>Enveloppes</translation>
    </message>
    <message>
        <source>with_envelope</source>
        <translation>Avec enveloppe</translation>
    </message>
    <message>
        <source>without_envelope</source>
        <translation>Sans enveloppe</translation>
    </message>
    <message>
        <source>brassCount</source>
        <translation>Nombre de supports en laiton</translation>
    </message>
    <message>
        <source>brasscount-1</source>
        <translation>1 support</translation>
    </message>
    <message>
        <source>brasscount-2</source>
        <translation>2 supports</translation>
    </message>
    <message>
        <source>brasscount-3</source>
        <translation>3 supports</translation>
    </message>
    <message>
        <source>brasscount-4</source>
        <translation>4 supports</translation>
    </message>
    <message>
        <source>giftBox</source>
        <translation>Coffret cadeau</translation>
    </message>
    <message>
        <source>no-giftbox</source>
        <translation>Sans coffret cadeau</translation>
    </message>
    <message>
        <source>giftbox</source>
        <translation>Avec coffret cadeau</translation>
    </message>
    <message>
        <source>sharedProject</source>
        <translation>Partager le projet</translation>
    </message>
    <message>
        <source>sharedProject-true</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>sharedProject-false</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>eBook</source>
        <translation>Livre numérique</translation>
    </message>
    <message>
        <source>eBook-true</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>eBook-false</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>serverImageEnhancement</source>
        <translation>Optimisation des images</translation>
    </message>
    <message>
        <source>serverImageEnhancement-true</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>serverImageEnhancement-false</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Photo Print Style</source>
        <translation>Style des tirages</translation>
    </message>
    <message>
        <source>without frame</source>
        <translation>Sans cadre</translation>
    </message>
    <message>
        <source>Polaroid</source>
        <translation>Cadre photo instantanée</translation>
    </message>
    <message>
        <source>white frame</source>
        <translation>Cadre blanc</translation>
    </message>
    <message>
        <source>Photo Strip Style</source>
        <translation>Style des bandes photo</translation>
    </message>
    <message>
        <source>Classic White</source>
        <translation>Blanc classique</translation>
    </message>
    <message>
        <source>Vintage Photo Strip</source>
        <translation>Bande photo vintage</translation>
    </message>
    <message>
        <source>Design Yourself</source>
        <translation>À créer soi-même</translation>
    </message>
    <message>
        <source>B</source>
        <comment>the unit for bytes</comment>
        <translation>o</translation>
    </message>
    <message>
        <source>KB</source>
        <comment>the unit for kilobytes</comment>
        <translation>Ko</translation>
    </message>
    <message>
        <source>MB</source>
        <comment>the unit for megabytes</comment>
        <translation>Mo</translation>
    </message>
    <message>
        <source>GB</source>
        <comment>the unit for gigabytes</comment>
        <translation>Go</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>%1 of %2 at %3/s</source>
        <translation>%1 sur %2 à %3/s</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
</context>
<context>
    <name>MagnetPopoverWidget</name>
    <message>
        <source>Show grid always</source>
        <translation>Toujours afficher la grille</translation>
    </message>
    <message>
        <source>Use Magnetism</source>
        <translation>Utiliser le magnétisme</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Tout réinitialiser</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>Snap to all</source>
        <translation>Aimanter à tout</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>Custom Style:</source>
        <translation>Style personnalisé :</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur :</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Lignes :</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Colonnes :</translation>
    </message>
    <message>
        <source>Gap:</source>
        <translation>Espacement :</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Marges</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Haut :</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Bas :</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Gauche :</translation>
    </message>
    <message>
        <source>Outside:</source>
        <translation>Extérieur :</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Droite :</translation>
    </message>
    <message>
        <source>Inside:</source>
        <translation>Intérieur :</translation>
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
        <translation>Vraiment quitter l&apos;application ?</translation>
    </message>
    <message>
        <source>Application will be closed. Are you sure?</source>
        <translation>L&apos;application va être fermée. Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Choose Dir</source>
        <translation>Choisir un dossier</translation>
    </message>
</context>
<context>
    <name>NavigationTitleBar</name>
    <message>
        <source>back</source>
        <translation>retour</translation>
    </message>
</context>
<context>
    <name>NavigationToolBar</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>NavigationWidget</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>NoMasterThemepackOverlayWidget</name>
    <message>
        <source>Installation failure</source>
        <translation>Échec de l&apos;installation</translation>
    </message>
    <message>
        <source>It seems that your installtion is broken.</source>
        <translation>Votre installation semble endommagée.</translation>
    </message>
    <message>
        <source>Try reinstall</source>
        <translation>Essayez de réinstaller</translation>
    </message>
    <message>
        <source>Download a new copy</source>
        <translation>Télécharger une nouvelle copie</translation>
    </message>
    <message>
        <source>Quit Application</source>
        <translation>Quitter l&apos;application</translation>
    </message>
</context>
<context>
    <name>OrderConfirmationNavigationPage</name>
    <message>
        <source>Upload successfull</source>
        <translation>Envoi réussi</translation>
    </message>
    <message>
        <source>Your order was uploaded successfully to %1. You will receive an order confirmation shortly per E-Mail.</source>
        <translation>Votre commande a bien été transmise à %1. Vous recevrez sous peu une confirmation de commande par e-mail.</translation>
    </message>
    <message>
        <source>With clicking on the Button the cart will open in you standard browser.</source>
        <translation>En cliquant sur le bouton, le panier s&apos;ouvre dans votre navigateur par défaut.</translation>
    </message>
    <message>
        <source>Open Online-Cart</source>
        <translation>Ouvrir le panier en ligne</translation>
    </message>
    <message>
        <source>Order confirmation</source>
        <translation>Confirmation de commande</translation>
    </message>
    <message>
        <source>Payment error</source>
        <translation>Erreur de paiement</translation>
    </message>
    <message>
        <source>Unable to open Browser for your order.</source>
        <translation>Impossible d&apos;ouvrir le navigateur pour votre commande.</translation>
    </message>
</context>
<context>
    <name>OrderOptionNavigationPage</name>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
</context>
<context>
    <name>OrientationChangeRunner</name>
    <message>
        <source>Switch Orientation</source>
        <translation>Changer l’orientation</translation>
    </message>
</context>
<context>
    <name>Pagination</name>
    <message>
        <source>Pagination active changed</source>
        <translation>Pagination activée ou désactivée</translation>
    </message>
    <message>
        <source>Pagination position changed</source>
        <translation>Position de la pagination modifiée</translation>
    </message>
    <message>
        <source>Pagination format changed</source>
        <translation>Style de la pagination modifié</translation>
    </message>
    <message>
        <source>Pagination text format changed</source>
        <translation>Format du texte de la pagination modifié</translation>
    </message>
    <message>
        <source>First Page Pagination visible changed</source>
        <translation>Numéro de la première page affiché ou masqué</translation>
    </message>
    <message>
        <source>Last Page Pagination visible changed</source>
        <translation>Numéro de la dernière page affiché ou masqué</translation>
    </message>
    <message>
        <source>Start Offset Changed</source>
        <translation>Pages non numérotées au début modifiées</translation>
    </message>
    <message>
        <source>End Offset Changed</source>
        <translation>Pages non numérotées à la fin modifiées</translation>
    </message>
</context>
<context>
    <name>PaginationPropertyWidget</name>
    <message>
        <source>Pagination</source>
        <translation>Pagination</translation>
    </message>
    <message>
        <source>Active:</source>
        <translation>Active :</translation>
    </message>
    <message>
        <source>add page numbers</source>
        <translation>ajouter des numéros de page</translation>
    </message>
    <message>
        <source>Show Right Pagination:</source>
        <translation>Afficher le numéro de droite :</translation>
    </message>
    <message>
        <source>Show Left Pagination:</source>
        <translation>Afficher le numéro de gauche :</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Start Page:</source>
        <translation>Première page :</translation>
    </message>
    <message>
        <source>End Page:</source>
        <translation>Dernière page :</translation>
    </message>
    <message>
        <source>Apply Pagination Color</source>
        <translation>Appliquer la couleur des numéros de page</translation>
    </message>
    <message>
        <source>Where do you want to apply the pagination color?</source>
        <translation>Où voulez-vous appliquer la couleur des numéros de page ?</translation>
    </message>
    <message>
        <source>Right pagination color changed</source>
        <translation>Couleur du numéro de droite modifiée</translation>
    </message>
    <message>
        <source>Left pagination color changed</source>
        <translation>Couleur du numéro de gauche modifiée</translation>
    </message>
</context>
<context>
    <name>PdfCreationNavigationPage</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Your Preview PDF will be created...</source>
        <translation>Votre PDF d&apos;aperçu est en cours de création...</translation>
    </message>
    <message>
        <source>Your project is being prepared for ordering...</source>
        <translation>Votre projet est en cours de préparation pour la commande...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Préparation...</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>Annulation...</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Your Preview PDF has been saved successfully.</source>
        <translation>Votre PDF d&apos;aperçu a été enregistré avec succès.</translation>
    </message>
    <message>
        <source>Progress %1%</source>
        <translation>Progression %1%</translation>
    </message>
    <message>
        <source>An error occurred while creating the Preview PDF.</source>
        <translation>Une erreur s&apos;est produite lors de la création du PDF d&apos;aperçu.</translation>
    </message>
    <message>
        <source>An error occurred while creating the order file.</source>
        <translation>Une erreur s&apos;est produite lors de la création du fichier de commande.</translation>
    </message>
    <message>
        <source>Make sure you have enough free disk space.</source>
        <translation>Assurez-vous de disposer de suffisamment d&apos;espace disque libre.</translation>
    </message>
    <message>
        <source>Please restart the Software.</source>
        <translation>Veuillez redémarrer le logiciel.</translation>
    </message>
    <message>
        <source>Your shopping cart will remain unaffected.</source>
        <translation>Votre panier n&apos;est pas affecté.</translation>
    </message>
</context>
<context>
    <name>PdfCreationOptionNavigationPage</name>
    <message>
        <source>Your images will be automatically optimzed by data transfer.</source>
        <translation>Vos images seront automatiquement optimisées lors du transfert des données.</translation>
    </message>
    <message>
        <source>contrast and brightness will be adjusted by 12%</source>
        <translation>le contraste et la luminosité seront ajustés de 12 %</translation>
    </message>
    <message>
        <source>Please disable optimization only when... %1.</source>
        <translation>Veuillez désactiver l&apos;optimisation uniquement si... %1.</translation>
    </message>
    <message>
        <source>I already optimzed my images. Please do not touch these.</source>
        <translation>J&apos;ai déjà optimisé mes images. Veuillez ne pas les modifier.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Image Optimization</source>
        <translation>Optimisation des images</translation>
    </message>
    <message>
        <source>Your Images will NOT be optimzed. Do you want to proceed?</source>
        <translation>Vos images ne seront PAS optimisées. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Your Images will be optimzed. Do you want to proceed?</source>
        <translation>Vos images seront optimisées. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
</context>
<context>
    <name>PenStyleComboBox</name>
    <message>
        <source>No Border</source>
        <translation>Sans bordure</translation>
    </message>
</context>
<context>
    <name>PixmapDelegate</name>
    <message>
        <source>No Border</source>
        <translation>Sans bordure</translation>
    </message>
</context>
<context>
    <name>PixmapGridItem</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>PosterSheet</name>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Cup</source>
        <translation>Tasse</translation>
    </message>
    <message>
        <source>photoCard Front Side</source>
        <translation>Carte photo recto</translation>
    </message>
    <message>
        <source>photoCard Back Side</source>
        <translation>Carte photo verso</translation>
    </message>
    <message>
        <source>Signature Front Side</source>
        <translation>Signature recto</translation>
    </message>
    <message>
        <source>Signature Back Side</source>
        <translation>Signature verso</translation>
    </message>
    <message>
        <source>Cube Front Side</source>
        <translation>Cube recto</translation>
    </message>
    <message>
        <source>Cube Back Side</source>
        <translation>Cube verso</translation>
    </message>
    <message>
        <source>Advent Calendar</source>
        <translation>Calendrier de l’Avent</translation>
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
        <translation>Une erreur d&apos;API s&apos;est produite. Veuillez réessayer plus tard</translation>
    </message>
    <message>
        <source>Prepare Uploadlist...</source>
        <translation>Préparation de la liste d&apos;envoi...</translation>
    </message>
    <message>
        <source>Prepare Project %1 of %2...</source>
        <translation>Préparation du projet %1 sur %2...</translation>
    </message>
</context>
<context>
    <name>PreviewIndicator</name>
    <message>
        <source>Printpreview</source>
        <translation>Aperçu avant impression</translation>
    </message>
</context>
<context>
    <name>PreviewSheetGraphics</name>
    <message>
        <source>Add Sheet</source>
        <translation>Ajouter une page</translation>
    </message>
    <message>
        <source>Switch to detail mode with double click</source>
        <translation>Double-cliquez pour passer à la vue détaillée</translation>
    </message>
</context>
<context>
    <name>Product</name>
    <message>
        <source>%1, (+%2 per Page)</source>
        <translation>%1, (+%2 par page)</translation>
    </message>
</context>
<context>
    <name>ProductAttributeChangedDialog</name>
    <message>
        <source>Product Attributes Changed</source>
        <translation>Options du produit modifiées</translation>
    </message>
    <message>
        <source>Due to Production Reasons some product Attributes have to be changed.</source>
        <translation>Pour des raisons de production, certaines options du produit ont dû être modifiées.</translation>
    </message>
    <message>
        <source>Cut Countour</source>
        <translation>Contour de découpe</translation>
    </message>
    <message>
        <source>Max pagecount was set to %1</source>
        <translation>Le nombre maximal de pages a été fixé à %1</translation>
    </message>
    <message>
        <source>Confirm changes</source>
        <translation>Confirmer les modifications</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>The product is not available.</source>
        <translation>Le produit n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>UsedThemePackProjectId Changed</source>
        <translation>Design modifié</translation>
    </message>
    <message>
        <source>Apply Image Fill...</source>
        <translation>Application du remplissage d’images...</translation>
    </message>
    <message>
        <source>Image Fill</source>
        <translation>Remplissage d’images</translation>
    </message>
    <message>
        <source>This project was made for a product that is no longer offered. It cannot be opened.</source>
        <translation>Ce projet a été créé pour un produit qui n&apos;est plus proposé. Il ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>Attention: This Preview-PDF do not contain high resolution Pictures! It is only for controlling purposes.</source>
        <translation>Attention : ce PDF d&apos;aperçu ne contient pas d&apos;images en haute résolution ! Il sert uniquement au contrôle.</translation>
    </message>
    <message>
        <source>ThemePack is changing...</source>
        <translation>Changement du ThemePack...</translation>
    </message>
    <message>
        <source>ThemePack changed</source>
        <translation>ThemePack modifié</translation>
    </message>
    <message>
        <source>Change Preset</source>
        <translation>Modifier le préréglage</translation>
    </message>
</context>
<context>
    <name>ProjectDesignPropertyWidget</name>
    <message>
        <source>Project Design</source>
        <translation>Design du projet</translation>
    </message>
</context>
<context>
    <name>ProjectDesignStyle</name>
    <message>
        <source>BackgroundColorMode changed</source>
        <translation>Mode de couleur d&apos;arrière-plan modifié</translation>
    </message>
    <message>
        <source>FontFamily changed</source>
        <translation>Police modifiée</translation>
    </message>
    <message>
        <source>FontSize changed</source>
        <translation>Taille de police modifiée</translation>
    </message>
    <message>
        <source>TextColor changed</source>
        <translation>Couleur du texte modifiée</translation>
    </message>
    <message>
        <source>backgroundColor changed</source>
        <translation>Couleur d&apos;arrière-plan modifiée</translation>
    </message>
</context>
<context>
    <name>ProjectDesignStyleWidget</name>
    <message>
        <source>Border:</source>
        <translation>Bordure :</translation>
    </message>
    <message>
        <source>Shadow:</source>
        <translation>Ombre :</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Image Box</source>
        <translation>Cadre d&apos;image</translation>
    </message>
    <message>
        <source>offset shadow from image box on y-axis</source>
        <translation>Décaler l&apos;ombre du cadre photo sur l&apos;axe Y</translation>
    </message>
    <message>
        <source>offset shadow from image box on x-axis</source>
        <translation>Décaler l&apos;ombre du cadre photo sur l&apos;axe X</translation>
    </message>
    <message>
        <source>add border to image box</source>
        <translation>Ajouter une bordure au cadre photo</translation>
    </message>
    <message>
        <source>add shadow to image box</source>
        <translation>Ajouter une ombre au cadre photo</translation>
    </message>
    <message>
        <source>change shadow width</source>
        <translation>Modifier la largeur de l&apos;ombre</translation>
    </message>
    <message>
        <source>change shadow opacity</source>
        <translation>Modifier l&apos;opacité de l&apos;ombre</translation>
    </message>
    <message>
        <source>select shadow colour</source>
        <translation>Choisir la couleur de l&apos;ombre</translation>
    </message>
    <message>
        <source>change border width</source>
        <translation>Modifier la largeur de bordure</translation>
    </message>
    <message>
        <source>select border colour</source>
        <translation>Choisir la couleur de bordure</translation>
    </message>
</context>
<context>
    <name>ProjectFunctionsPropertyWidget</name>
    <message>
        <source>Project Functions</source>
        <translation>Fonctions du projet</translation>
    </message>
    <message>
        <source>Open Product Options</source>
        <translation>Ouvrir les options du produit</translation>
    </message>
    <message>
        <source>Create Preview PDF</source>
        <translation>Créer un PDF d&apos;aperçu</translation>
    </message>
    <message>
        <source>Export Images</source>
        <translation>Exporter les images</translation>
    </message>
    <message>
        <source>Change Format</source>
        <translation>Changer de format</translation>
    </message>
    <message>
        <source>Change Format Orientation</source>
        <translation>Changer l&apos;orientation</translation>
    </message>
    <message>
        <source>Apply Layout:</source>
        <translation>Appliquer la mise en page :</translation>
    </message>
    <message>
        <source>on all Double pages</source>
        <translation>sur toutes les doubles pages</translation>
    </message>
    <message>
        <source>on all Left pages</source>
        <translation>sur toutes les pages de gauche</translation>
    </message>
    <message>
        <source>on all Right pages</source>
        <translation>sur toutes les pages de droite</translation>
    </message>
</context>
<context>
    <name>ProjectInformationWidget</name>
    <message>
        <source>Category:</source>
        <translation>Catégorie :</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Produit :</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Orientation :</translation>
    </message>
    <message>
        <source>Set   %1:</source>
        <translation>Lot   %1 :</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Prix :</translation>
    </message>
    <message>
        <source>Pagecount:</source>
        <translation>Nombre de pages :</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>(Discounts)</source>
        <translation>(Remises)</translation>
    </message>
</context>
<context>
    <name>ProjectSelector</name>
    <message>
        <source>overview of open projects</source>
        <translation>aperçu des projets ouverts</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Blur</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>Sigma</source>
        <translation>Sigma</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Bluesky</source>
        <translation>Ciel bleu</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Transition</source>
        <translation>Transition</translation>
    </message>
    <message>
        <source>Sunshine</source>
        <translation>Soleil</translation>
    </message>
    <message>
        <source>Sunlight</source>
        <translation>Lumière du soleil</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>RedEye Removal</source>
        <translation>Correction des yeux rouges</translation>
    </message>
    <message>
        <source>Enhance</source>
        <translation>Améliorer</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>Equalize</source>
        <translation>Égaliser</translation>
    </message>
    <message>
        <source>Charcoil</source>
        <translation>Fusain</translation>
    </message>
    <message>
        <source>Gaussian Blur</source>
        <translation>Flou gaussien</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Gamme Correction (RGB)</source>
        <translation>Correction gamma (RVB)</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Gamme Correction</source>
        <translation>Correction gamma</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Negate</source>
        <translation>Négatif</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sépia</translation>
    </message>
    <message>
        <source>Treshhold</source>
        <translation>Seuil</translation>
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
        <translation>Tilt-shift</translation>
    </message>
    <message>
        <source>Greyscale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>Image Correction</source>
        <translation>Correction d’image</translation>
    </message>
    <message>
        <source>Auto Correct</source>
        <translation>Correction automatique</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>User %1</source>
        <translation>Utilisateur %1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun(e)</translation>
    </message>
    <message>
        <source>Swiss German</source>
        <translation>Allemand (Suisse)</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand (Allemagne)</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>The document has not a valid format.</source>
        <translation>Le document n&apos;a pas un format valide.</translation>
    </message>
    <message>
        <source>%1 (ReadOnly)</source>
        <translation>%1 (lecture seule)</translation>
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
        <translation>Pas d&apos;arrière-plan</translation>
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
    <message>
        <source>Items grouped</source>
        <translation>Éléments groupés</translation>
    </message>
    <message>
        <source>Item group destroyed</source>
        <translation>Groupe d&apos;éléments dissous</translation>
    </message>
    <message>
        <source>item added</source>
        <translation>Élément ajouté</translation>
    </message>
    <message>
        <source>item removed</source>
        <translation>Élément supprimé</translation>
    </message>
    <message>
        <source>layer added</source>
        <translation>Calque ajouté</translation>
    </message>
    <message>
        <source>layer removed</source>
        <translation>Calque supprimé</translation>
    </message>
    <message>
        <source>%1 Sheets added</source>
        <translation>%1 pages ajoutées</translation>
    </message>
    <message>
        <source>%1 Sheets removed</source>
        <translation>%1 pages supprimées</translation>
    </message>
    <message>
        <source>%1 Sheets moved</source>
        <translation>%1 pages déplacées</translation>
    </message>
    <message>
        <source>TextBox edited</source>
        <translation>Zone de texte modifiée</translation>
    </message>
    <message>
        <source>This page</source>
        <translation>Cette page</translation>
    </message>
    <message>
        <source>Whole project</source>
        <translation>Projet entier</translation>
    </message>
    <message>
        <source>Image Effect added</source>
        <translation>Effet d&apos;image ajouté</translation>
    </message>
    <message>
        <source>Image Effect removed</source>
        <translation>Effet d&apos;image supprimé</translation>
    </message>
    <message>
        <source>Image Effect moved</source>
        <translation>Effet d&apos;image déplacé</translation>
    </message>
    <message>
        <source>%1 Image Effects added</source>
        <translation>%1 effets d&apos;image ajoutés</translation>
    </message>
    <message>
        <source>%1 Image Effects removed</source>
        <translation>%1 effets d&apos;image supprimés</translation>
    </message>
    <message>
        <source>%1 Image Effects moved</source>
        <translation>%1 effets d&apos;image déplacés</translation>
    </message>
    <message>
        <source>You need to login to Facebook.</source>
        <translation>Vous devez vous connecter à Facebook.</translation>
    </message>
    <message>
        <source>A Network problem occured during requesting Facebook.</source>
        <translation>Un problème de réseau est survenu lors de la requête à Facebook.</translation>
    </message>
    <message>
        <source>You need to login to Flickr.</source>
        <translation>Vous devez vous connecter à Flickr.</translation>
    </message>
    <message>
        <source>A Network problem occured during requesting Flickr.</source>
        <translation>Un problème de réseau est survenu lors de la requête à Flickr.</translation>
    </message>
    <message>
        <source>My Layouts</source>
        <translation>Mes mises en page</translation>
    </message>
    <message>
        <source>Default ThemePack</source>
        <translation>Pack de thèmes standard</translation>
    </message>
    <message>
        <source>move box</source>
        <translation>déplacer le cadre</translation>
    </message>
    <message>
        <source>adjust box size</source>
        <translation>ajuster la taille du cadre</translation>
    </message>
    <message>
        <source>rotate box</source>
        <translation>faire pivoter le cadre</translation>
    </message>
    <message>
        <source>You need to login to Instagram.</source>
        <translation>Vous devez vous connecter à Instagram.</translation>
    </message>
    <message>
        <source>A Network problem occured during requesting Instagram.</source>
        <translation>Un problème de réseau est survenu lors de la requête à Instagram.</translation>
    </message>
    <message>
        <source>Invalid page count</source>
        <translation>Nombre de pages non valide</translation>
    </message>
    <message>
        <source>Has text over flow</source>
        <translation>Le texte dépasse de la zone de texte</translation>
    </message>
    <message>
        <source>Embossed text may not be placed in the cropping or on the spine.</source>
        <translation>Le texte gaufré ne doit pas être placé dans la zone de coupe ni sur le dos.</translation>
    </message>
    <message>
        <source>Embossed text may not be empty.</source>
        <translation>Le texte gaufré ne doit pas être vide.</translation>
    </message>
    <message>
        <source>Embossed text may not be placed over another Embossed text.</source>
        <translation>Le texte gaufré ne doit pas être placé sur un autre texte gaufré.</translation>
    </message>
    <message>
        <source>Has loading Error</source>
        <translation>Erreur de chargement</translation>
    </message>
    <message>
        <source>Empty spine box recognized.</source>
        <translation>Zone de texte du dos vide détectée.</translation>
    </message>
    <message>
        <source>The project contains empty text boxes.</source>
        <translation>Le projet contient des zones de texte vides.</translation>
    </message>
    <message>
        <source>Has low resolution</source>
        <translation>Résolution insuffisante</translation>
    </message>
    <message>
        <source>Has empty image box</source>
        <translation>Cadre photo vide</translation>
    </message>
    <message>
        <source>Your project doesn&apos;t contain any content (neither image nor text boxes).</source>
        <translation>Votre projet ne contient aucun contenu (ni cadres photo ni zones de texte).</translation>
    </message>
    <message>
        <source>Your Calendar doesn&apos;t have a calendarium!</source>
        <translation>Votre calendrier ne comporte pas de grille de calendrier !</translation>
    </message>
    <message>
        <source>Your project contains a calendarium from a previous year!</source>
        <translation>Votre projet contient une grille de calendrier d&apos;une année passée !</translation>
    </message>
    <message>
        <source>Image is used more than once!</source>
        <translation>L&apos;image est utilisée plusieurs fois !</translation>
    </message>
    <message>
        <source>Sheet is Empty</source>
        <translation>La page est vide</translation>
    </message>
    <message>
        <source>Imagebox should not be placed in the cropping.</source>
        <translation>Le cadre photo ne devrait pas être placé dans la zone de coupe.</translation>
    </message>
    <message>
        <source>Your product has an invalid pagecount. This is caused by production limitations. Please change your pagecount. Valid pagecounts are divideable by %1</source>
        <translation>Votre produit a un nombre de pages non valide. Cela est dû à des contraintes de production. Veuillez modifier le nombre de pages. Les nombres de pages valides sont divisibles par %1</translation>
    </message>
    <message>
        <source>The calendarium of your project starts in %1. Please choose the wanted start year in the sidebar.</source>
        <translation>La grille de calendrier de votre projet commence en %1. Veuillez choisir l&apos;année de début souhaitée dans la barre latérale.</translation>
    </message>
    <message>
        <source>Pages %1</source>
        <translation>Pages %1</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Background Style</source>
        <translation>Style d&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Spine Style</source>
        <translation>Style du dos</translation>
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
        <translation>Rayon modifié</translation>
    </message>
    <message>
        <source>Sigma changed</source>
        <translation>Sigma modifié</translation>
    </message>
</context>
<context>
    <name>RecentProjectsManager</name>
    <message>
        <source>Search Source File</source>
        <translation>Rechercher le fichier du projet</translation>
    </message>
    <message>
        <source>The project is no longer available on disk! Would you like to search for it?</source>
        <translation>Le projet n&apos;est plus sur le disque ! Tu veux le chercher ?</translation>
    </message>
</context>
<context>
    <name>RedEye</name>
    <message>
        <source>Eye rectangle changed</source>
        <translation>Zone de l’œil modifiée</translation>
    </message>
    <message>
        <source>Threshold changed</source>
        <translation>Seuil modifié</translation>
    </message>
</context>
<context>
    <name>RedEyeRemovalEffectWidget</name>
    <message>
        <source>add a further eye remover</source>
        <translation>ajouter une autre correction des yeux rouges</translation>
    </message>
</context>
<context>
    <name>RedEyeWidget</name>
    <message>
        <source>Threshold</source>
        <translation>Seuil</translation>
    </message>
</context>
<context>
    <name>ReferenceLine</name>
    <message>
        <source>Refernece Line moved</source>
        <translation>Ligne de repère déplacée</translation>
    </message>
</context>
<context>
    <name>ReferenceLinePropertyWidget</name>
    <message>
        <source>Reference Line</source>
        <translation>Ligne de repère</translation>
    </message>
    <message>
        <source>Line Position: </source>
        <translation>Position de la ligne : </translation>
    </message>
    <message>
        <source>Fixation for Reference Line:</source>
        <translation>Fixer les lignes de repère:</translation>
    </message>
    <message>
        <source>When activated the Reference line will be frozen an can not be moved</source>
        <translation>Une fois activée, les lignes de repère sont figées et ne peuvent plus être déplacées</translation>
    </message>
</context>
<context>
    <name>RemoveItemUndoCommand</name>
    <message>
        <source>item removed</source>
        <translation type="vanished">Élément supprimé</translation>
    </message>
</context>
<context>
    <name>RemoveLayerUndoCommand</name>
    <message>
        <source>layer removed</source>
        <translation type="vanished">Calque supprimé</translation>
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
        <translation>Utiliser les photos exportées comme source pour mon projet</translation>
    </message>
    <message>
        <source>Export project photos</source>
        <translation>Exporter les photos du projet</translation>
    </message>
    <message>
        <source>export project photos description</source>
        <translation>Rassembler toutes les images utilisées dans ce projet sous forme de copies dans un dossier.
Vous pouvez utiliser ce dossier avec votre projet sur un autre ordinateur.
Les photos resteront disponibles à leur emplacement d&apos;origine après l&apos;enregistrement.

ATTENTION : seules les images utilisées dans le projet seront exportées !</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Choose album</source>
        <translation>Choisir un album</translation>
    </message>
    <message>
        <source>Please select a folder using the &apos;...&apos; button.</source>
        <translation>Veuillez sélectionner un dossier à l&apos;aide du bouton « ... ».</translation>
    </message>
    <message>
        <source>Please enter a valid folder path.</source>
        <translation>Veuillez saisir un chemin de dossier valide.</translation>
    </message>
    <message>
        <source>The selected path is not a folder.</source>
        <translation>Le chemin sélectionné n&apos;est pas un dossier.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist. Would you like to create it?</source>
        <translation>Le dossier « %1 » n&apos;existe pas. Voulez-vous le créer ?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The folder could not be created. Please choose a different location.</source>
        <translation>Le dossier n&apos;a pas pu être créé. Veuillez choisir un autre emplacement.</translation>
    </message>
</context>
<context>
    <name>SaveImagesProgressNavigationPage</name>
    <message>
        <source>The Export is finished!</source>
        <translation>Exportation des photos terminée !</translation>
    </message>
    <message>
        <source>%1 of %2 photos could not be exported.</source>
        <translation>%1 photos sur %2 n&apos;ont pas pu être exportées.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>SavedMagneticDefinitionChanger</name>
    <message>
        <source>selection from saved magnetic grid styles</source>
        <translation>sélection parmi les styles de grille magnétique enregistrés</translation>
    </message>
    <message>
        <source>save settings as magnetic grid style</source>
        <translation>enregistrer les réglages comme style de grille magnétique</translation>
    </message>
    <message>
        <source>delete selected magnetic grid style</source>
        <translation>supprimer le style de grille magnétique sélectionné</translation>
    </message>
    <message>
        <source>New magnetic grid style</source>
        <translation>Nouveau style de grille magnétique</translation>
    </message>
    <message>
        <source>Name for new magnetic grid style:</source>
        <translation>Nom du nouveau style de grille magnétique :</translation>
    </message>
    <message>
        <source>Overwrite magnetic grid style?</source>
        <translation>Remplacer le style de grille magnétique ?</translation>
    </message>
    <message>
        <source>A magnetic grid style with this name already exists. Would you like to overwrite the style?</source>
        <translation>Un style de grille magnétique portant ce nom existe déjà. Voulez-vous remplacer ce style ?</translation>
    </message>
    <message>
        <source>Do you really want to delete this magnetic grid style?</source>
        <translation>Voulez-vous vraiment supprimer ce style de grille magnétique ?</translation>
    </message>
</context>
<context>
    <name>SavedStyleChanger</name>
    <message>
        <source>No Style</source>
        <translation>Aucun style</translation>
    </message>
    <message>
        <source>Do you really want to delete?</source>
        <translation>Voulez-vous vraiment supprimer ?</translation>
    </message>
</context>
<context>
    <name>SavedTextStyleChanger</name>
    <message>
        <source>selection from saved text styles</source>
        <translation>sélection parmi les styles de texte enregistrés</translation>
    </message>
    <message>
        <source>save settings as text style</source>
        <translation>enregistrer les réglages comme style de texte</translation>
    </message>
    <message>
        <source>delete selected text style</source>
        <translation>supprimer le style de texte sélectionné</translation>
    </message>
    <message>
        <source>New text style</source>
        <translation>Nouveau style de texte</translation>
    </message>
    <message>
        <source>Name for new text style:</source>
        <translation>Nom du nouveau style de texte :</translation>
    </message>
    <message>
        <source>Overwrite text style?</source>
        <translation>Remplacer le style de texte ?</translation>
    </message>
    <message>
        <source>A text style with this name already exists. Would you like to overwrite the style?</source>
        <translation>Un style de texte portant ce nom existe déjà. Voulez-vous remplacer ce style ?</translation>
    </message>
    <message>
        <source>Do you really want to delete this text style?</source>
        <translation>Voulez-vous vraiment supprimer ce style de texte ?</translation>
    </message>
</context>
<context>
    <name>SensitiveSideBar</name>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
</context>
<context>
    <name>SepiaEffect</name>
    <message>
        <source>Treshhold changed</source>
        <translation>Seuil modifié</translation>
    </message>
</context>
<context>
    <name>ShapePath</name>
    <message>
        <source>shape content changed</source>
        <translation>Forme modifiée</translation>
    </message>
</context>
<context>
    <name>SharedProjectOptionNavigationPage</name>
    <message>
        <source>With «Share my project» you can make your photo book available for people in your environment orderable. We generate a link and you can send it to any person who is interested in your book.</source>
        <translation>Avec «Partager mon projet», vous pouvez rendre votre livre photo commandable par les personnes de votre entourage. Nous générons un lien que vous pouvez envoyer à toute personne intéressée par votre livre.</translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation>En savoir plus</translation>
    </message>
    <message>
        <source>Add my project (free of charge)</source>
        <translation>Ajouter mon projet (gratuit)</translation>
    </message>
    <message>
        <source>Share my project</source>
        <translation>Partager mon projet</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <source>BackgroundMode changed</source>
        <translation>Mode d&apos;arrière-plan modifié</translation>
    </message>
    <message>
        <source>BackgroundColorMode changed</source>
        <translation>Mode de couleur d&apos;arrière-plan modifié</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Cover %1</source>
        <translation>Couverture %1</translation>
    </message>
    <message>
        <source>Left %1</source>
        <translation>Gauche %1</translation>
    </message>
    <message>
        <source>Double %1</source>
        <translation>Double page %1</translation>
    </message>
    <message>
        <source>Calendar Cover %1</source>
        <translation>Couverture du calendrier %1</translation>
    </message>
    <message>
        <source>Calendar Page %1</source>
        <translation>Page du calendrier %1</translation>
    </message>
    <message>
        <source>Card Cover</source>
        <translation>Couverture de la carte</translation>
    </message>
    <message>
        <source>Card Inlay</source>
        <translation>Intérieur de la carte</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>Back side - Front side</source>
        <translation>Verso - Recto</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Couverture</translation>
    </message>
    <message>
        <source>backgroundColor changed</source>
        <translation>Couleur d&apos;arrière-plan modifiée</translation>
    </message>
    <message>
        <source>Sheet size changed</source>
        <translation>Taille de la page modifiée</translation>
    </message>
    <message>
        <source>Right Pagination Visible Changed</source>
        <translation>Visibilité du numéro de page droit modifiée</translation>
    </message>
    <message>
        <source>Left Pagination Visible Changed</source>
        <translation>Visibilité du numéro de page gauche modifiée</translation>
    </message>
    <message>
        <source>Left Pagination Color Changed</source>
        <translation>Couleur du numéro de page gauche modifiée</translation>
    </message>
    <message>
        <source>Right Pagination Color Changed</source>
        <translation>Couleur du numéro de page droit modifiée</translation>
    </message>
    <message>
        <source>Own property changed</source>
        <translation>Propriété propre modifiée</translation>
    </message>
</context>
<context>
    <name>SheetGraphics</name>
    <message>
        <source>Due production reasons this page can&apos;t be printed.</source>
        <translation>Pour des raisons de production, cette page ne peut pas être imprimée.</translation>
    </message>
</context>
<context>
    <name>SheetWidget</name>
    <message>
        <source>Switch to detailed view</source>
        <translation>Passer à la vue détaillée</translation>
    </message>
    <message>
        <source>Show my Fotos</source>
        <translation>Afficher mes photos</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>Delete page</source>
        <translation>Supprimer la page</translation>
    </message>
</context>
<context>
    <name>SideBarToolBar</name>
    <message>
        <source>My Photos</source>
        <translation>Mes photos</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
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
        <translation>Ce livre photo a un dos ouvert. La zone simulée entre la première et la quatrième de couverture ne peut pas être conçue.</translation>
    </message>
</context>
<context>
    <name>SpineBackgroundColorStyle</name>
    <message>
        <source>Spine background color changed</source>
        <translation>Couleur de fond du dos modifiée</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Loading ThemePacks...</source>
        <translation>Chargement des ThemePacks...</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>&lt;center&gt;Software is being loaded&lt;/center&gt;</source>
        <translation>&lt;center&gt;Chargement du logiciel&lt;/center&gt;</translation>
    </message>
</context>
<context>
    <name>StyleChangePropertyWidget</name>
    <message>
        <source>Image Box</source>
        <translation>Cadre d&apos;image</translation>
    </message>
    <message>
        <source>use preset border styles</source>
        <translation>Utiliser des styles de bordure prédéfinis</translation>
    </message>
    <message>
        <source>Image Style</source>
        <translation>Style du cadre d&apos;image</translation>
    </message>
    <message>
        <source>ItemStyle changed</source>
        <translation>Style modifié</translation>
    </message>
</context>
<context>
    <name>SunshineEffect</name>
    <message>
        <source>Sunlight changed</source>
        <translation>Lumière du soleil modifiée</translation>
    </message>
    <message>
        <source>Intensity changed</source>
        <translation>Intensité modifiée</translation>
    </message>
</context>
<context>
    <name>SwitchPageDisplayGraphics</name>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
</context>
<context>
    <name>SystemPreferencesOverlayWidget</name>
    <message>
        <source>You have to go to settings</source>
        <translation>Vous devez ouvrir les réglages</translation>
    </message>
    <message>
        <source>Show Settings</source>
        <translation>Afficher les réglages</translation>
    </message>
</context>
<context>
    <name>TableViewDoneNavigationPage</name>
    <message>
        <source>done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Adds the selected album as a favourite 
 and returns to the favourite page</source>
        <translation>Ajoute l&apos;album sélectionné aux favoris 
 et revient à la page des favoris</translation>
    </message>
</context>
<context>
    <name>TextItem</name>
    <message>
        <source>Text edited</source>
        <translation>Texte modifié</translation>
    </message>
    <message>
        <source>type number changed</source>
        <translation>Numéro de type modifié</translation>
    </message>
    <message>
        <source>Text removed</source>
        <translation>Texte supprimé</translation>
    </message>
    <message>
        <source>Text assigned</source>
        <translation>Texte attribué</translation>
    </message>
    <message>
        <source>You can enter the spinetext here</source>
        <translation>Vous pouvez saisir ici le texte du dos</translation>
    </message>
    <message>
        <source>You can enter the headline here</source>
        <translation>Vous pouvez saisir ici le titre</translation>
    </message>
    <message>
        <source>You can enter text here. Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Aenean commodo ligula eget dolor. Aenean massa.</source>
        <translation>Vous pouvez saisir du texte ici. Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Aenean commodo ligula eget dolor. Aenean massa.</translation>
    </message>
    <message>
        <source>You can enter the title here</source>
        <translation>Vous pouvez saisir ici le titre principal</translation>
    </message>
</context>
<context>
    <name>TextStyleWidget</name>
    <message>
        <source>change text indent left/right</source>
        <translation>Modifier le retrait gauche/droite du texte</translation>
    </message>
    <message>
        <source>change text indent up/down</source>
        <translation>Modifier le retrait haut/bas du texte</translation>
    </message>
    <message>
        <source>Background Image:</source>
        <translation>Image de fond :</translation>
    </message>
    <message>
        <source>use preset text box styles</source>
        <translation>Utiliser des styles de zone de texte prédéfinis</translation>
    </message>
    <message>
        <source>left align</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>right align</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>centre</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>full justification</source>
        <translation>Justifier</translation>
    </message>
    <message>
        <source>aligned towards the top</source>
        <translation>Aligner en haut</translation>
    </message>
    <message>
        <source>centred</source>
        <translation>Centrer verticalement</translation>
    </message>
    <message>
        <source>aligned towards the bottom</source>
        <translation>Aligner en bas</translation>
    </message>
    <message>
        <source>rotate by 180°</source>
        <translation>Faire pivoter de 180°</translation>
    </message>
    <message>
        <source>Textstyle</source>
        <translation>Style de texte</translation>
    </message>
    <message>
        <source>Saved Text Style:</source>
        <translation>Style de texte enregistré :</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Line break:</source>
        <translation>Interligne :</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Alignement :</translation>
    </message>
    <message>
        <source>BackgroundColor:</source>
        <translation>Couleur de fond :</translation>
    </message>
    <message>
        <source>Horizontal Margin:</source>
        <translation>Marge horizontale :</translation>
    </message>
    <message>
        <source>Vertical Margin:</source>
        <translation>Marge verticale :</translation>
    </message>
    <message>
        <source>Text box</source>
        <translation>Zone de texte</translation>
    </message>
    <message>
        <source>Spine box</source>
        <translation>Dos du livre</translation>
    </message>
    <message>
        <source>Text Format Changed</source>
        <translation>Format du texte modifié</translation>
    </message>
    <message>
        <source>Line break changed</source>
        <translation>Interligne modifié</translation>
    </message>
    <message>
        <source>Text style changed</source>
        <translation>Style de texte modifié</translation>
    </message>
</context>
<context>
    <name>ThemePack</name>
    <message>
        <source>Layout</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>New ThemePack</source>
        <translation>Nouveau ThemePack</translation>
    </message>
    <message>
        <source>No Export Path given.</source>
        <translation>Aucun chemin d&apos;exportation indiqué.</translation>
    </message>
    <message>
        <source>No ThemePack Projects in Themepack.</source>
        <translation>Le ThemePack ne contient aucun projet.</translation>
    </message>
    <message>
        <source>You have to set a thumbnail before you can perform the export.</source>
        <translation>Vous devez définir une miniature avant de pouvoir exporter.</translation>
    </message>
    <message>
        <source>Please save your themepack first!</source>
        <translation>Veuillez d’abord enregistrer le ThemePack.</translation>
    </message>
    <message>
        <source>You must export to a location different to the orignal themepack.</source>
        <translation>Vous devez exporter vers un emplacement différent de celui du ThemePack d&apos;origine.</translation>
    </message>
    <message>
        <source>Existing export File &quot;%1&quot; couldn&apos;t be deleted</source>
        <translation>Le fichier d&apos;exportation existant « %1 » n&apos;a pas pu être supprimé</translation>
    </message>
    <message>
        <source>The ThemePack could not be saved: &quot;%1&quot;</source>
        <translation>Le ThemePack n&apos;a pas pu être enregistré : « %1 »</translation>
    </message>
    <message>
        <source>Can not open File &quot;%1&quot; for read</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 » en lecture</translation>
    </message>
    <message>
        <source>Can not open File for read &quot;%1&quot;</source>
        <translation>Impossible de lire le fichier « %1 »</translation>
    </message>
    <message>
        <source>Can not copy File &quot;%1&quot; -&gt; &quot;%2&quot;</source>
        <translation>Impossible de copier le fichier « %1 » vers « %2 »</translation>
    </message>
    <message>
        <source>Can not export thumbnail &quot;%1&quot;</source>
        <translation>Impossible d&apos;exporter la miniature « %1 »</translation>
    </message>
    <message>
        <source>Can not open File for write &quot;%1&quot;</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 » en écriture</translation>
    </message>
    <message>
        <source>Can not write xml &quot;%1&quot;</source>
        <translation>Impossible d&apos;écrire le fichier XML « %1 »</translation>
    </message>
    <message>
        <source>No images to export.</source>
        <translation>Aucune image à exporter.</translation>
    </message>
    <message>
        <source>Can not export stickers to</source>
        <translation>Impossible d&apos;exporter les autocollants vers</translation>
    </message>
    <message>
        <source>Can not export backgrounds to</source>
        <translation>Impossible d&apos;exporter les arrière-plans vers</translation>
    </message>
</context>
<context>
    <name>ThemePackManager</name>
    <message>
        <source>My Layouts</source>
        <translation type="vanished">Mes mises en page</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Vacances</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Sport</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Famille</translation>
    </message>
    <message>
        <source>Festivals and Parties</source>
        <translation>Fêtes et célébrations</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Photographie</translation>
    </message>
    <message>
        <source>Seasons</source>
        <translation>Saisons</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Moments</source>
        <translation>Moments</translation>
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
        <translation>Catégorie :</translation>
    </message>
    <message>
        <source>Title (EN):</source>
        <translation>Titre (EN) :</translation>
    </message>
    <message>
        <source>Title (DE):</source>
        <translation>Titre (DE) :</translation>
    </message>
    <message>
        <source>Title (FR):</source>
        <translation>Titre (FR) :</translation>
    </message>
    <message>
        <source>Title (IT):</source>
        <translation>Titre (IT) :</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source>Min App Version:</source>
        <translation>Version min. de l&apos;app :</translation>
    </message>
    <message>
        <source>Version Ios:</source>
        <translation>Version iOS :</translation>
    </message>
    <message>
        <source>Min App Version Ios:</source>
        <translation>Version min. de l&apos;app iOS :</translation>
    </message>
    <message>
        <source>Thumbnail:</source>
        <translation>Miniature :</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Overview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>show project in page overview</source>
        <translation>Afficher le projet dans l’aperçu des pages</translation>
    </message>
    <message>
        <source>Apply Effect</source>
        <translation>Appliquer l’effet</translation>
    </message>
    <message>
        <source>apply settings to image</source>
        <translation>Appliquer les réglages à l’image</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Nouveau projet...</translation>
    </message>
    <message>
        <source>Preview Mode</source>
        <translation>Mode aperçu</translation>
    </message>
    <message>
        <source>Preview Mode on/off</source>
        <translation>Mode aperçu activé/désactivé</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>switch to page ...</source>
        <translation>Aller à la page ...</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Back to Project</source>
        <translation>Retour au projet</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>zoom in on working plane</source>
        <translation>Agrandir la zone de travail</translation>
    </message>
    <message>
        <source>zoom out from working plane</source>
        <translation>Réduire la zone de travail</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>save my project</source>
        <translation>Enregistrer mon projet</translation>
    </message>
    <message>
        <source>UndoToolBar</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>RedoToolBar</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Add Sheets</source>
        <translation>Ajouter des pages</translation>
    </message>
    <message>
        <source>Adds a new sheet</source>
        <translation>Ajoute une nouvelle page</translation>
    </message>
    <message>
        <source>Remove Sheets</source>
        <translation>Supprimer des pages</translation>
    </message>
    <message>
        <source>Removes the selected sheet</source>
        <translation>Supprime la page sélectionnée</translation>
    </message>
    <message>
        <source>New Text box</source>
        <translation>Nouvelle zone de texte</translation>
    </message>
    <message>
        <source>Adds a new textbox to the current page</source>
        <translation>Ajoute une zone de texte à la page actuelle</translation>
    </message>
    <message>
        <source>New Image box</source>
        <translation>Nouveau cadre photo</translation>
    </message>
    <message>
        <source>Adds a new imagebox to the current page</source>
        <translation>Ajoute un cadre photo à la page actuelle</translation>
    </message>
    <message>
        <source>New Line box</source>
        <translation>Nouvelle ligne</translation>
    </message>
    <message>
        <source>Adds a new linebox to the current page</source>
        <translation>Ajoute une ligne à la page actuelle</translation>
    </message>
    <message>
        <source>Expert Mode</source>
        <translation>Mode manuel</translation>
    </message>
    <message>
        <source>is Expert Mode Active</source>
        <translation>Indique si le mode manuel est actif</translation>
    </message>
    <message>
        <source>Add embossed text</source>
        <translation>Ajouter un texte gaufré</translation>
    </message>
    <message>
        <source>Adds a new Embossing textbox to the cover</source>
        <translation>Ajoute une zone de texte gaufré à la couverture</translation>
    </message>
    <message>
        <source>New Embossing Spine box</source>
        <translation>Nouveau texte gaufré du dos</translation>
    </message>
    <message>
        <source>Adds a Embossing Spine textbox to the cover</source>
        <translation>Ajoute un texte gaufré du dos à la couverture</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>Changes the Magnetic Mode for aligning a Box</source>
        <translation>Change le mode magnétique d’alignement des cadres</translation>
    </message>
    <message>
        <source>Only Poster</source>
        <translation>Poster</translation>
    </message>
    <message>
        <source>Set Advent Calendar View Mode Poster</source>
        <translation>Afficher le calendrier de l’Avent comme poster</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Set Advent Calendar View Mode Normal</source>
        <translation>Afficher le calendrier de l’Avent normalement</translation>
    </message>
    <message>
        <source>With Numbers</source>
        <translation>Fermé</translation>
    </message>
    <message>
        <source>Set Advent Calendar View Mode numbers</source>
        <translation>Afficher le calendrier de l’Avent fermé, avec les numéros</translation>
    </message>
    <message>
        <source>Apply Effect</source>
        <translation>Appliquer l’effet</translation>
    </message>
</context>
<context>
    <name>ToolBarCartButton</name>
    <message>
        <source>show shopping cart contents</source>
        <translation>Afficher le contenu du panier</translation>
    </message>
</context>
<context>
    <name>ToolbarCartWidget</name>
    <message>
        <source>Order</source>
        <translation>Commander</translation>
    </message>
    <message>
        <source>put project in shopping cart</source>
        <translation>Mettre le projet dans le panier</translation>
    </message>
</context>
<context>
    <name>TransferProgressWidget</name>
    <message>
        <source>Transfer Project Data to Online Cart</source>
        <translation>Transférer les données du projet vers le panier en ligne</translation>
    </message>
    <message>
        <source>This Progress takes a while. Do not urn off your machine and connect your notebook to power supply</source>
        <translation>Cette opération prend un certain temps. N&apos;éteignez pas votre ordinateur et branchez votre portable sur le secteur.</translation>
    </message>
    <message>
        <source>Your Data is ready for upload. Please notice that address and payment data has moved to online cart. After Upload your will be redirected to the shopping cart</source>
        <translation>Vos données sont prêtes à être envoyées. Veuillez noter que l&apos;adresse et les données de paiement se saisissent désormais dans le panier en ligne. Après l&apos;envoi, vous serez redirigé vers le panier.</translation>
    </message>
</context>
<context>
    <name>UpdateAvailableOverlayWidget</name>
    <message>
        <source>Update available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Installer la mise à jour maintenant</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>La mise à jour a échoué</translation>
    </message>
    <message>
        <source>No Update available</source>
        <translation>Aucune mise à jour disponible</translation>
    </message>
</context>
<context>
    <name>UploadNavigationPage</name>
    <message>
        <source>Start upload</source>
        <translation>Démarrer l&apos;envoi</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envoi</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Upload is in progress. You can not go back.</source>
        <translation>L&apos;envoi est en cours. Vous ne pouvez pas revenir en arrière.</translation>
    </message>
    <message>
        <source>Upload failed!</source>
        <translation>L&apos;envoi a échoué !</translation>
    </message>
    <message>
        <source>Upload completed successfully.</source>
        <translation>Envoi terminé avec succès.</translation>
    </message>
    <message>
        <source>Upload not started.</source>
        <translation>Envoi non démarré.</translation>
    </message>
    <message>
        <source>Prepare upload...</source>
        <translation>Préparation de l&apos;envoi...</translation>
    </message>
    <message>
        <source>Finalize upload...</source>
        <translation>Finalisation de l&apos;envoi...</translation>
    </message>
    <message>
        <source>Your Project Data is being transfered: %1 % (%2)</source>
        <translation>Les données de votre projet sont en cours de transfert : %1 % (%2)</translation>
    </message>
    <message>
        <source>Your Project Data is being transfered.</source>
        <translation>Les données de votre projet sont en cours de transfert.</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>Vérification...</translation>
    </message>
    <message>
        <source>An Error occoured while uploading your order. Please try again later.</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;envoi de votre commande. Veuillez réessayer plus tard.</translation>
    </message>
</context>
<context>
    <name>UserDefault</name>
    <message>
        <source>Birthdays</source>
        <translation>Anniversaires</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Événements</translation>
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
        <translation> po</translation>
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
        <translation>Tutoriels et FAQ</translation>
    </message>
</context>
<context>
    <name>WebModule</name>
    <message>
        <source>The shop, the sign-ins and the licences are web pages, which cannot be shown while the program runs as the system administrator (root). Please start it as a normal user.</source>
        <translation>La boutique, les connexions et les licences sont des pages web, qui ne peuvent pas être affichées tant que le programme s&apos;exécute en tant qu&apos;administrateur du système (root). Veuillez le démarrer en tant qu&apos;utilisateur normal.</translation>
    </message>
</context>
</TS>
