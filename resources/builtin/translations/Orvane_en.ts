<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
        <translation>Gallery</translation>
    </message>
    <message>
        <source>Acryl</source>
        <translation>Acrylic</translation>
    </message>
</context>
<context>
    <name>ActionHandler</name>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>You can only add a maximum of %1 embossings to your product</source>
        <translation>You can only add a maximum of %1 embossings to your product</translation>
    </message>
    <message>
        <source>item added</source>
        <translation>item added</translation>
    </message>
    <message>
        <source>%1 items added</source>
        <translation>%1 items added</translation>
    </message>
    <message>
        <source>Item can&apos;t be added</source>
        <translation>Item can&apos;t be added</translation>
    </message>
    <message>
        <source>Spine Embossing added</source>
        <translation>Spine Embossing added</translation>
    </message>
    <message>
        <source>Go to Details</source>
        <translation>Go to Details</translation>
    </message>
    <message>
        <source>Auto Correct</source>
        <translation>Auto Correct</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete Item under Cursor</source>
        <translation>Delete Item under Cursor</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Add To Global Clipboard</source>
        <translation>Add To Global Clipboard</translation>
    </message>
    <message>
        <source>Copy Image style / effect</source>
        <translation>Copy Image style / effect</translation>
    </message>
    <message>
        <source>Copy Text style / format</source>
        <translation>Copy Text style / format</translation>
    </message>
    <message>
        <source>Paste Image content</source>
        <translation>Paste Image content</translation>
    </message>
    <message>
        <source>Apply to selection</source>
        <translation>Apply to selection</translation>
    </message>
    <message>
        <source>Apply to sheet</source>
        <translation>Apply to sheet</translation>
    </message>
    <message>
        <source>Apply to project</source>
        <translation>Apply to project</translation>
    </message>
    <message>
        <source>Paste Image style / effects</source>
        <translation>Paste Image style / effects</translation>
    </message>
    <message>
        <source>Paste Image effects</source>
        <translation>Paste Image effects</translation>
    </message>
    <message>
        <source>Paste Image style</source>
        <translation>Paste Image style</translation>
    </message>
    <message>
        <source>Apply to all projects</source>
        <translation>Apply to all projects</translation>
    </message>
    <message>
        <source>Paste Text style / format</source>
        <translation>Paste Text style / format</translation>
    </message>
    <message>
        <source>Paste Text format</source>
        <translation>Paste Text format</translation>
    </message>
    <message>
        <source>Paste Text style</source>
        <translation>Paste Text style</translation>
    </message>
    <message>
        <source>Change to effect mode</source>
        <translation>Change to effect mode</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Show details</translation>
    </message>
    <message>
        <source>Edit Content</source>
        <translation>Edit Content</translation>
    </message>
    <message>
        <source>Adjust Content</source>
        <translation>Adjust Content</translation>
    </message>
    <message>
        <source>Edit Image Content</source>
        <translation>Edit Image Content</translation>
    </message>
    <message>
        <source>Fit Image to Frame</source>
        <translation>Fit Image to Frame</translation>
    </message>
    <message>
        <source>Fit Frame to Image</source>
        <translation>Fit Frame to Image</translation>
    </message>
    <message>
        <source>Flip Image Horizontally</source>
        <translation>Flip Image Horizontally</translation>
    </message>
    <message>
        <source>Flip Image Vertically</source>
        <translation>Flip Image Vertically</translation>
    </message>
    <message>
        <source>Image rotate 90</source>
        <translation>Image rotate 90</translation>
    </message>
    <message>
        <source>Clear content</source>
        <translation>Clear content</translation>
    </message>
    <message>
        <source>Delete this Background</source>
        <translation>Delete this Background</translation>
    </message>
    <message>
        <source>This Double page</source>
        <translation>This Double page</translation>
    </message>
    <message>
        <source>This Left page</source>
        <translation>This Left page</translation>
    </message>
    <message>
        <source>This Right page</source>
        <translation>This Right page</translation>
    </message>
    <message>
        <source>Define Background Effects</source>
        <translation>Define Background Effects</translation>
    </message>
    <message>
        <source>Define Background Effect</source>
        <translation>Define Background Effect</translation>
    </message>
    <message>
        <source>Apply Layout</source>
        <translation>Apply Layout</translation>
    </message>
    <message>
        <source>on all Double pages</source>
        <translation>on all Double pages</translation>
    </message>
    <message>
        <source>on all Left pages</source>
        <translation>on all Left pages</translation>
    </message>
    <message>
        <source>on all Right pages</source>
        <translation>on all Right pages</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Arrange</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>Bring to Front</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>Send to Back</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Bring Forward</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Send Backward</translation>
    </message>
    <message>
        <source>Group</source>
        <comment>in context of to group something</comment>
        <translation>Group</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <comment>in context of to group something</comment>
        <translation>Ungroup</translation>
    </message>
    <message>
        <source>Add TextBox</source>
        <translation>Add text box</translation>
    </message>
    <message>
        <source>Add ImageBox</source>
        <translation>Add image box</translation>
    </message>
    <message>
        <source>Add EmbossingBox</source>
        <translation>Add embossing box</translation>
    </message>
    <message>
        <source>Add LineBox</source>
        <translation>Add line</translation>
    </message>
    <message>
        <source>Add sheet</source>
        <translation>Add sheet</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>Open external with...</source>
        <translation>Open external with...</translation>
    </message>
    <message>
        <source>Reset to original Image</source>
        <translation>Reset to original Image</translation>
    </message>
    <message>
        <source>Fixation for Reference Line %1</source>
        <translation>Fixation for Reference Line %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>on</source>
        <translation>on</translation>
    </message>
    <message>
        <source>Undo &quot;%1&quot;</source>
        <translation>Undo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Redo &quot;%1&quot;</source>
        <translation>Redo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Edit Text Content</source>
        <translation>Edit Text Content</translation>
    </message>
    <message>
        <source>No Suggestions available</source>
        <translation>No Suggestions available</translation>
    </message>
    <message>
        <source>Please be patient...</source>
        <translation>Please be patient...</translation>
    </message>
    <message>
        <source>Item zValue changed</source>
        <translation>Stacking order changed</translation>
    </message>
    <message>
        <source>Image flipped horizontally</source>
        <translation>Image flipped horizontally</translation>
    </message>
    <message>
        <source>Image flipped vertically</source>
        <translation>Image flipped vertically</translation>
    </message>
    <message>
        <source>Image fitted to Frame</source>
        <translation>Image fitted to frame</translation>
    </message>
    <message>
        <source>Frame fitted to Image</source>
        <translation>Frame fitted to image</translation>
    </message>
    <message>
        <source>Content removed</source>
        <translation>Content removed</translation>
    </message>
    <message>
        <source>TextItem changed to ImageItem</source>
        <translation>Text box changed to image box</translation>
    </message>
    <message>
        <source>ImageItem changed to TextItem</source>
        <translation>Image box changed to text box</translation>
    </message>
    <message>
        <source>Image style and effects changed</source>
        <translation>Image style and effects changed</translation>
    </message>
    <message>
        <source>Text style and format changed</source>
        <translation>Text style and format changed</translation>
    </message>
    <message>
        <source>Image effects changed</source>
        <translation>Image effects changed</translation>
    </message>
    <message>
        <source>Image style changed</source>
        <translation>Image style changed</translation>
    </message>
    <message>
        <source>Text style changed</source>
        <translation>Text style changed</translation>
    </message>
    <message>
        <source>multi Style Change</source>
        <translation>Style of several items changed</translation>
    </message>
    <message>
        <source>Items removed</source>
        <translation>Items removed</translation>
    </message>
    <message>
        <source>%1 items removed</source>
        <translation>%1 items removed</translation>
    </message>
    <message>
        <source>Image assigned</source>
        <translation>Image assigned</translation>
    </message>
    <message>
        <source>%1 Sheets added</source>
        <translation>%1 pages added</translation>
    </message>
    <message>
        <source>Do you really want to remove the selected sheets?</source>
        <translation>Do you really want to remove the selected sheets?</translation>
    </message>
    <message>
        <source>Do you really want to remove the selected sheet?</source>
        <translation>Do you really want to remove the selected sheet?</translation>
    </message>
    <message>
        <source>Remove Sheet</source>
        <translation>Remove Sheet</translation>
    </message>
    <message>
        <source>Die Änderung der Seitenzahl ist nur in %1er-Schritten möglich. Mit der Taste %2 + Mausklick können Sie mehrere Doppelseiten auswählen.</source>
        <translation>The number of pages can only be changed in steps of %1 pages. Hold %2 and click to select several double pages.</translation>
    </message>
    <message>
        <source>The minimum number of pages may not be exceeded. Please select less pages.</source>
        <translation>The number of pages may not fall below the minimum. Please select fewer pages.</translation>
    </message>
    <message>
        <source>The first or last page can not be removed.</source>
        <translation>The first or last page cannot be removed.</translation>
    </message>
    <message>
        <source>The Cover can not be removed.</source>
        <translation>The cover cannot be removed.</translation>
    </message>
    <message>
        <source>Sheet cant be removed</source>
        <translation>Sheet can&apos;t be removed</translation>
    </message>
    <message>
        <source>By applying the layout the current Layout will be overwritten! Are you sure ?</source>
        <translation>Applying the layout overwrites the current layout! Are you sure?</translation>
    </message>
    <message>
        <source>Background Image removed</source>
        <translation>Background Image removed</translation>
    </message>
    <message>
        <source>Define Own Program...</source>
        <translation>Define Own Program...</translation>
    </message>
    <message>
        <source>Remove Own Programs</source>
        <translation>Remove Own Programs</translation>
    </message>
    <message>
        <source>Image changed</source>
        <translation>Image changed</translation>
    </message>
</context>
<context>
    <name>AddItemUndoCommand</name>
    <message>
        <source>item added</source>
        <translation type="vanished">item added</translation>
    </message>
</context>
<context>
    <name>AddLayerUndoCommand</name>
    <message>
        <source>layer added</source>
        <translation type="vanished">layer added</translation>
    </message>
</context>
<context>
    <name>AdditionalOptionsNavigationPage</name>
    <message>
        <source>Die exklusive Geschenkverpackung zum Fotobuch.</source>
        <translation>The exclusive gift box for your photo book.</translation>
    </message>
    <message>
        <source>Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x 306 x 35 mm.</source>
        <translation>Cardboard, covered with an elegant black paper and a satin ribbon. Size: 240 x 306 x 35 mm.</translation>
    </message>
    <message>
        <source>Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box.</source>
        <translation>A black satin ribbon makes it easy to take the book out of the box.</translation>
    </message>
    <message>
        <source>Yes I want a giftbox.</source>
        <translation>Yes I want a giftbox.</translation>
    </message>
    <message>
        <source>So you want a giftbox ?</source>
        <translation>So you want a giftbox ?</translation>
    </message>
    <message>
        <source>Giftbox</source>
        <translation>Giftbox</translation>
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
        <translation>iPhoto Roll</translation>
    </message>
    <message>
        <source>iPhoto Album</source>
        <translation>iPhoto Album</translation>
    </message>
    <message>
        <source>Aperture Album</source>
        <translation>Aperture Album</translation>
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
        <translation>Photos Album</translation>
    </message>
    <message>
        <source>Google Photos</source>
        <translation>Google Photos</translation>
    </message>
    <message>
        <source>Unavailible</source>
        <translation>Unavailable</translation>
    </message>
    <message>
        <source>Not connected to Facebook</source>
        <translation>Not connected to Facebook</translation>
    </message>
    <message>
        <source>Not connected to Instagram</source>
        <translation>Not connected to Instagram</translation>
    </message>
    <message>
        <source>Not connected to Flickr</source>
        <translation>Not connected to Flickr</translation>
    </message>
    <message>
        <source>Not connected to Google</source>
        <translation>Not connected to Google</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>No Images</translation>
    </message>
    <message>
        <source>Remove Favorite</source>
        <translation>Remove Favorite</translation>
    </message>
    <message>
        <source>Do you really want to remove %1 from your favourites?</source>
        <translation>Do you really want to remove %1 from your favourites?</translation>
    </message>
</context>
<context>
    <name>AlbumContentGridNavigator</name>
    <message>
        <source>You have not defined any favorite images.</source>
        <translation>You have not yet set any images as favourites.</translation>
    </message>
    <message>
        <source>There are no images in the selected folder</source>
        <translation>This folder does not contain images.</translation>
    </message>
    <message>
        <source>There are no images for the selected filter</source>
        <translation>No images were found for this filter setting.</translation>
    </message>
    <message>
        <source>The photos could not be loaded.</source>
        <translation>The photos could not be loaded.</translation>
    </message>
</context>
<context>
    <name>AlbumContentGridTitleBar</name>
    <message>
        <source>Image Fill</source>
        <translation>Automatically position images</translation>
    </message>
    <message>
        <source>add all images</source>
        <translation>Add all images</translation>
    </message>
    <message>
        <source>Choose new from Google Photos</source>
        <translation>Re-select photos</translation>
    </message>
    <message>
        <source>Replace your current selection with new photos from Google Photos</source>
        <translation>Replace your current selection with new photos from Google Photos</translation>
    </message>
    <message>
        <source>show filter options</source>
        <translation>Show filter options</translation>
    </message>
    <message>
        <source>show sort options</source>
        <translation>Show sorting options</translation>
    </message>
    <message>
        <source>show more options</source>
        <translation>Show more options</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Image Fill can only be used with placeholders.</source>
        <translation>Placing images automatically is only possible with existing image placeholders</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All images</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Used images</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Unused images</translation>
    </message>
    <message>
        <source>asc</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>desc</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>CreationDate %1</source>
        <translation>Creation date %1</translation>
    </message>
    <message>
        <source>Name %1</source>
        <translation>Name %1</translation>
    </message>
    <message>
        <source>PhotosApp</source>
        <translation>Original (Photos App)</translation>
    </message>
    <message>
        <source>Show Folder name</source>
        <translation>Show folder name</translation>
    </message>
    <message>
        <source>Show File Names</source>
        <translation>Show file names</translation>
    </message>
    <message>
        <source>refresh list</source>
        <translation>Refresh image folder</translation>
    </message>
    <message>
        <source>reset favorites</source>
        <translation>Reset all defined favourites</translation>
    </message>
</context>
<context>
    <name>AlbumNavigator</name>
    <message>
        <source>back to image folder selection</source>
        <translation>back to image folder selection</translation>
    </message>
    <message>
        <source>Choose Photolocation</source>
        <translation>Choose Photo Location</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Instagram disabled</source>
        <translation>Instagram disabled</translation>
    </message>
    <message>
        <source>Instagram is disabled</source>
        <translation>Instagram is disabled</translation>
    </message>
    <message>
        <source>Flickr disabled</source>
        <translation>Flickr disabled</translation>
    </message>
    <message>
        <source>Flickr is disabled</source>
        <translation>Flickr is disabled</translation>
    </message>
    <message>
        <source>Choose album</source>
        <translation>Choose album</translation>
    </message>
</context>
<context>
    <name>AlbumNavigatorEmptyWidget</name>
    <message>
        <source>Add an image folder</source>
        <translation>Add an image folder</translation>
    </message>
</context>
<context>
    <name>Appcast</name>
    <message>
        <source>An error occurred in retrieving update information. Please try again later.</source>
        <translation>An error occurred while retrieving update information. Please try again later.</translation>
    </message>
</context>
<context>
    <name>ApplicationStyleLoader</name>
    <message>
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Bright</translation>
    </message>
</context>
<context>
    <name>AutoLayoutButtonGraphicsItem</name>
    <message>
        <source>Apply next layout</source>
        <translation>Apply next layout</translation>
    </message>
    <message>
        <source>Apply previous layout</source>
        <translation>Apply previous layout</translation>
    </message>
    <message>
        <source>Show all layouts</source>
        <translation>Show all layouts</translation>
    </message>
    <message>
        <source>Add Text Item</source>
        <translation>Add Text Item</translation>
    </message>
</context>
<context>
    <name>BackgroundColorItemStyle</name>
    <message>
        <source>Background alpha changed</source>
        <translation>Background opacity changed</translation>
    </message>
</context>
<context>
    <name>BackgroundColorWidget</name>
    <message>
        <source>fill left page with colour</source>
        <translation>Fill left page with colour</translation>
    </message>
    <message>
        <source>fill right page with colour</source>
        <translation>Fill right page with colour</translation>
    </message>
    <message>
        <source>fill entire background with colour</source>
        <translation>Fill entire background with colour</translation>
    </message>
    <message>
        <source>backgroundColor:</source>
        <translation>Background colour:</translation>
    </message>
    <message>
        <source>Use Project Design Style</source>
        <translation>Use project design</translation>
    </message>
    <message>
        <source>Full background color changed</source>
        <translation>Double page background colour changed</translation>
    </message>
    <message>
        <source>Left background color changed</source>
        <translation>Left background colour changed</translation>
    </message>
    <message>
        <source>Right background color changed</source>
        <translation>Right background colour changed</translation>
    </message>
</context>
<context>
    <name>BackgroundImageItem</name>
    <message>
        <source>Background Image assigned</source>
        <translation>Background image assigned</translation>
    </message>
</context>
<context>
    <name>BackgroundImageWidget</name>
    <message>
        <source>Change Background</source>
        <translation>Insert background image</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Background image left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Background image right</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Background image double page</translation>
    </message>
    <message>
        <source>Image Effects</source>
        <translation>Image effect</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Backgroundimage</source>
        <translation>Background image</translation>
    </message>
    <message>
        <source>full page alpha changed</source>
        <translation>Double page opacity changed</translation>
    </message>
    <message>
        <source>left page alpha changed</source>
        <translation>Left page opacity changed</translation>
    </message>
    <message>
        <source>right page alpha changed</source>
        <translation>Right page opacity changed</translation>
    </message>
    <message>
        <source>A background image can be provided by just dragging any image to an empty area in the canvas. A red frame indicates where the image will be placed.</source>
        <translation>A background image can be provided by dragging any image to an empty area in the canvas. A red frame indicates where the image will be placed.</translation>
    </message>
    <message>
        <source>A background image can be provided by just dragging any image to an empty area in the poster. A red frame indicates where the image will be placed.</source>
        <translation>A background image can be provided by dragging any image to an empty area in the poster. A red frame indicates where the image will be placed.</translation>
    </message>
    <message>
        <source>A background image can be provided by just dragging any image to an empty area in the page. A red frame indicates where the image will be placed.</source>
        <translation>A background image can be provided by dragging any image to an empty area in the page. A red frame indicates where the image will be placed.</translation>
    </message>
    <message>
        <source>A background image can be provided either as left page, right page or as double page. Just drag any image to an empty page area (left, right, or middle). A red frame indicates where the background will be placed.</source>
        <translation>A background image can be set for either the left page, the right page or the complete double page. Just drag any image to an empty page area (left, right or center). A red frame indicates where the background will be placed.</translation>
    </message>
    <message>
        <source>My Photos</source>
        <translation>Show photos</translation>
    </message>
</context>
<context>
    <name>BasicUpdateDriver</name>
    <message>
        <source>You already have the newest version of %1.</source>
        <translation>You already have the newest version of %1.</translation>
    </message>
    <message>
        <source>did not found a valid update</source>
        <translation>Did not find a valid update</translation>
    </message>
    <message>
        <source>cannot delete temp folder</source>
        <translation>Cannot delete temp folder</translation>
    </message>
    <message>
        <source>Can&apos;t make a temporary directory for the update download at %1.</source>
        <translation>Cannot make a temporary directory for the update download at %1.</translation>
    </message>
    <message>
        <source>An error occurred while downloading the update. Please try again later.</source>
        <translation>An error occurred while downloading the update. Please try again later.</translation>
    </message>
    <message>
        <source>MD5 Check Error: MD5 Check not succeeded.</source>
        <translation>An error has occurred. Please try again later.</translation>
    </message>
    <message>
        <source>An error occurred while extracting the archive. Please try again later.</source>
        <translation>An error occurred while extracting the archive. Please try again later.</translation>
    </message>
    <message>
        <source>An error occurred while installing the update. Please try again later.</source>
        <translation>An error occurred while installing the update. Please try again later.</translation>
    </message>
</context>
<context>
    <name>BlueskyEffect</name>
    <message>
        <source>Opacity changed</source>
        <translation>Opacity changed</translation>
    </message>
    <message>
        <source>Position changed</source>
        <translation>Position changed</translation>
    </message>
    <message>
        <source>Transition changed</source>
        <translation>Transition changed</translation>
    </message>
</context>
<context>
    <name>BorderImageItemStyle</name>
    <message>
        <source>StyleGroup changed</source>
        <translation>Group changed</translation>
    </message>
</context>
<context>
    <name>ButtonGraphicsItem</name>
    <message>
        <source>Change Left Layout</source>
        <translation>Change Left Layout</translation>
    </message>
    <message>
        <source>Change Right Layout</source>
        <translation>Change Right Layout</translation>
    </message>
    <message>
        <source>Change Cover Layout</source>
        <translation>Change Cover Layout</translation>
    </message>
    <message>
        <source>Change Doublesheet Layout</source>
        <translation>Change double-page layout</translation>
    </message>
</context>
<context>
    <name>Calendar</name>
    <message>
        <source>Calendar start month changed</source>
        <translation>Calendar start month changed</translation>
    </message>
    <message>
        <source>Calendar count family member changed</source>
        <translation>Number of family members changed</translation>
    </message>
    <message>
        <source>Family Members Changed</source>
        <translation>Family members changed</translation>
    </message>
    <message>
        <source>Family Member color changed</source>
        <translation>Family member colour changed</translation>
    </message>
    <message>
        <source>Calendar start year changed</source>
        <translation>Calendar start year changed</translation>
    </message>
    <message>
        <source>Calendar language changed</source>
        <translation>Calendar language changed</translation>
    </message>
    <message>
        <source>Calendar background opacity changed</source>
        <translation>Calendar background opacity changed</translation>
    </message>
    <message>
        <source>Calendar background color changed</source>
        <translation>Calendar background colour changed</translation>
    </message>
    <message>
        <source>Calendar header color changed</source>
        <translation>Calendar header colour changed</translation>
    </message>
    <message>
        <source>Calendar weekday color changed</source>
        <translation>Weekday colour changed</translation>
    </message>
    <message>
        <source>Calendar saturday color changed</source>
        <translation>Saturday colour changed</translation>
    </message>
    <message>
        <source>Calendar sunday color changed</source>
        <translation>Sunday colour changed</translation>
    </message>
    <message>
        <source>Calendar holiday color changed</source>
        <translation>Holiday colour changed</translation>
    </message>
    <message>
        <source>Calendar grid color changed</source>
        <translation>Calendar grid colour changed</translation>
    </message>
    <message>
        <source>Calendar year color changed</source>
        <translation>Year colour changed</translation>
    </message>
    <message>
        <source>Calendar weeknumber color changed</source>
        <translation>Week number colour changed</translation>
    </message>
    <message>
        <source>Calendar show week number changed</source>
        <translation>Week number display changed</translation>
    </message>
    <message>
        <source>Holiday List Key Changed</source>
        <translation>Holiday list changed</translation>
    </message>
    <message>
        <source>Calendar show Holidays changed</source>
        <translation>Holiday display changed</translation>
    </message>
    <message>
        <source>Holiday Set Key Changed</source>
        <translation>Calendar dates changed</translation>
    </message>
    <message>
        <source>Calendar margin left changed</source>
        <translation>Calendar left margin changed</translation>
    </message>
    <message>
        <source>Calendar margin right changed</source>
        <translation>Calendar right margin changed</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>German</source>
        <translation>German</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
</context>
<context>
    <name>CalendarCoverSheet</name>
    <message>
        <source>Front Page</source>
        <translation>Front Page</translation>
    </message>
</context>
<context>
    <name>CalendarHolidaySetSettingsWidget</name>
    <message>
        <source>No Icon</source>
        <translation>No Icon</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Birthday</translation>
    </message>
    <message>
        <source>Dead</source>
        <translation>Dead</translation>
    </message>
    <message>
        <source>Wedding</source>
        <translation>Wedding</translation>
    </message>
    <message>
        <source>Save Set</source>
        <translation>Save Set</translation>
    </message>
    <message>
        <source>Set Name:</source>
        <translation>Set Name:</translation>
    </message>
    <message>
        <source>Default Set Type:</source>
        <translation>Default Set Type:</translation>
    </message>
    <message>
        <source>Remove Holiday</source>
        <translation>Remove Holiday</translation>
    </message>
    <message>
        <source>Add Holiday</source>
        <translation>Add Holiday</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icon</translation>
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
        <translation>Name</translation>
    </message>
    <message>
        <source>No Name set</source>
        <translation>No Name set</translation>
    </message>
    <message>
        <source>You haven&apos;t specified a name.</source>
        <translation>You haven&apos;t specified a name.</translation>
    </message>
    <message>
        <source>No Entries</source>
        <translation>No Entries</translation>
    </message>
    <message>
        <source>You haven&apos;t added dates. Please add at least one!</source>
        <translation>You haven&apos;t added dates. Please add at least one!</translation>
    </message>
    <message>
        <source>Save Calendar Style</source>
        <translation>Save Calendar Style</translation>
    </message>
    <message>
        <source>Do you want to save this new created Calendar Style?</source>
        <translation>Do you want to save this new created Calendar Style?</translation>
    </message>
</context>
<context>
    <name>CalendarPropertyWidget</name>
    <message>
        <source>Calendar</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Start Month</source>
        <translation>Start Month</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Color pallette</source>
        <translation>Colour palette</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>Weeknumber</source>
        <translation>Week number</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Family Member</source>
        <translation>Family Member</translation>
    </message>
    <message>
        <source>Backgroundcolor</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>BackgroundOpacity</source>
        <translation>Background opacity</translation>
    </message>
    <message>
        <source>Count Columns</source>
        <translation>Count Columns</translation>
    </message>
    <message>
        <source>Show Week Number</source>
        <translation>Show Week Number</translation>
    </message>
    <message>
        <source>Show Holidays</source>
        <translation>Show Holidays</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Invalid Color</source>
        <translation>Invalid Color</translation>
    </message>
    <message>
        <source>The selected color is the same as your %1 color.</source>
        <translation>The selected color is the same as your %1 color.</translation>
    </message>
    <message>
        <source>We automatically adjusted the color.</source>
        <translation>We automatically adjusted the color.</translation>
    </message>
    <message>
        <source>Calendar Color Changed</source>
        <translation>Calendar Color Changed</translation>
    </message>
    <message>
        <source>Change Calendar Preset</source>
        <translation>Change Calendar Preset</translation>
    </message>
    <message>
        <source>Title Column %1</source>
        <translation>Title Column %1</translation>
    </message>
    <message>
        <source>Add Set</source>
        <translation>Add Set</translation>
    </message>
</context>
<context>
    <name>CalendarSetWidget</name>
    <message>
        <source>Remove Calendar Style</source>
        <translation>Remove Calendar Style</translation>
    </message>
    <message>
        <source>Do you really want to remove this Calendar Style?</source>
        <translation>Do you really want to remove this Calendar Style?</translation>
    </message>
</context>
<context>
    <name>CanvasSheet</name>
    <message>
        <source>Frame width changed</source>
        <translation>Frame width changed</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Canvas</translation>
    </message>
</context>
<context>
    <name>CanvasSheetGraphics</name>
    <message>
        <source>%1mm Canvas Border Frame</source>
        <translation>%1mm Canvas Border Frame</translation>
    </message>
    <message>
        <source>Back Side</source>
        <translation>Back Side</translation>
    </message>
</context>
<context>
    <name>CartItem</name>
    <message>
        <source>unit price: %1</source>
        <translation>unit price: %1</translation>
    </message>
</context>
<context>
    <name>CartItemWidget</name>
    <message>
        <source>added at %1 to the cart</source>
        <translation>added at %1 to the cart</translation>
    </message>
    <message>
        <source>Producttitle:</source>
        <translation>Product title:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Pagecount:</source>
        <translation>Page count:</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>total:</source>
        <translation>total:</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Copies:</translation>
    </message>
    <message>
        <source>remove position</source>
        <translation>remove position</translation>
    </message>
    <message>
        <source>Do you want to delete the position %1 from the cart?</source>
        <translation>Do you want to delete the position %1 from the cart?</translation>
    </message>
</context>
<context>
    <name>CartManager</name>
    <message>
        <source>Unfinished upload</source>
        <translation>Unfinished upload</translation>
    </message>
    <message>
        <source>You have an unfinished upload. Do you wish to continue?</source>
        <translation>You have an unfinished upload. Do you wish to continue?</translation>
    </message>
</context>
<context>
    <name>CartOrder</name>
    <message>
        <source>Unable to load cart</source>
        <translation>Unable to load cart</translation>
    </message>
    <message>
        <source>Your cart could not be restored</source>
        <translation>Your cart could not be restored</translation>
    </message>
    <message>
        <source>Unable to save Cart</source>
        <translation>Unable to save Cart</translation>
    </message>
    <message>
        <source>The cart could not be saved. Please check available diskspace and Write permissions in folder %1</source>
        <translation>The cart could not be saved. Please check available diskspace and Write permissions in folder %1</translation>
    </message>
</context>
<context>
    <name>CartOrderTotalsWidget</name>
    <message>
        <source>Discounts will be considered on checkout.</source>
        <translation>Discounts will be considered on checkout.</translation>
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
        <translation>Your shopping cart is empty.</translation>
    </message>
    <message>
        <source>Start Data Transfer</source>
        <translation>Start Data Transfer</translation>
    </message>
    <message>
        <source>Upload List</source>
        <translation>Upload List</translation>
    </message>
    <message>
        <source>Empty List</source>
        <translation>Empty List</translation>
    </message>
    <message>
        <source>Server Maintenance</source>
        <translation>Server Maintenance</translation>
    </message>
    <message>
        <source>Server Maintenance is active. Please try again later.</source>
        <translation>Server Maintenance is active. Please try again later.</translation>
    </message>
    <message>
        <source>remove all positions</source>
        <translation>remove all positions</translation>
    </message>
    <message>
        <source>Do you want to delete all the positions from the cart?</source>
        <translation>Do you want to delete all the positions from the cart?</translation>
    </message>
</context>
<context>
    <name>CharcoilEffect</name>
    <message>
        <source>Radius changed</source>
        <translation>Radius changed</translation>
    </message>
    <message>
        <source>Sigma changed</source>
        <translation>Sigma changed</translation>
    </message>
</context>
<context>
    <name>CheckCartNavigationPage</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Check Online Cart</source>
        <translation>Check Online Cart</translation>
    </message>
    <message>
        <source>Could not connect to Online Cart. Please check your internet conenction.</source>
        <translation>Could not connect to Online Cart. Please check your internet connection.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>ColorPickerMenu</name>
    <message>
        <source>pick a colour from the screen</source>
        <translation>pick a colour from the screen</translation>
    </message>
    <message>
        <source>more...</source>
        <translation>more...</translation>
    </message>
</context>
<context>
    <name>ConfigExport</name>
    <message>
        <source>Kategorie: %1</source>
        <translation>Category: %1</translation>
    </message>
    <message>
        <source>Produktgruppe: %1</source>
        <translation>Product group: %1</translation>
    </message>
    <message>
        <source>Giftboxes</source>
        <translation>Gift boxes</translation>
    </message>
</context>
<context>
    <name>CoverSheet</name>
    <message>
        <source>Spine width changed</source>
        <translation>Spine width changed</translation>
    </message>
    <message>
        <source>Spine text rotated by 180°</source>
        <translation>Spine text rotated by 180°</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>Cover back</source>
        <translation>Back cover</translation>
    </message>
    <message>
        <source>Cover front</source>
        <translation>Front cover</translation>
    </message>
    <message>
        <source>Spine</source>
        <translation>Spine</translation>
    </message>
</context>
<context>
    <name>CoverSheetGraphics</name>
    <message>
        <source>Due production reasons this page can&apos;t be printed.</source>
        <translation type="vanished">For production reasons this page cannot be printed.</translation>
    </message>
    <message>
        <source>Edge region will be bend!</source>
        <translation>This edge area is folded round the cover!</translation>
    </message>
</context>
<context>
    <name>DbFile</name>
    <message>
        <source>The File has not a valid format.</source>
        <translation>The file does not have a valid format.</translation>
    </message>
    <message>
        <source>File does not exists!</source>
        <translation>The file does not exist!</translation>
    </message>
    <message>
        <source>Invalid project structure!</source>
        <translation>Invalid project structure!</translation>
    </message>
    <message>
        <source>This project was created with a newer version. Please update your Application!</source>
        <translation>This project was created with a newer version. Please update your application!</translation>
    </message>
    <message>
        <source>Can&apos;t upgrade old project structure!</source>
        <translation>The old project structure cannot be upgraded!</translation>
    </message>
    <message>
        <source>Cannot create a copy of the file: %1
%2</source>
        <translation>Cannot create a copy of the file: %1
%2</translation>
    </message>
    <message>
        <source>The folder cannot be used for saving:
%1</source>
        <translation>The folder cannot be used for saving:
%1</translation>
    </message>
    <message>
        <source>Cannot replace the existing file: %1
%2</source>
        <translation>Cannot replace the existing file: %1
%2</translation>
    </message>
    <message>
        <source>Cannot create the file: %1
%2</source>
        <translation>Cannot create the file: %1
%2</translation>
    </message>
</context>
<context>
    <name>DefaultImageItemStyle</name>
    <message>
        <source>Image Style effects changed</source>
        <translation>Image effects changed</translation>
    </message>
</context>
<context>
    <name>DefaultItemStyle</name>
    <message>
        <source>fill color changed</source>
        <translation>Fill colour changed</translation>
    </message>
    <message>
        <source>Opacity changed</source>
        <translation>Opacity changed</translation>
    </message>
    <message>
        <source>background Opacity changed</source>
        <translation>Background opacity changed</translation>
    </message>
    <message>
        <source>Stencil changed</source>
        <translation>Mask changed</translation>
    </message>
    <message>
        <source>Border color changed</source>
        <translation>Border color changed</translation>
    </message>
    <message>
        <source>Border line type changed</source>
        <translation>Border line type changed</translation>
    </message>
    <message>
        <source>Border width changed</source>
        <translation>Border width changed</translation>
    </message>
</context>
<context>
    <name>DefaultItemStyleWidget</name>
    <message>
        <source>Imagebox Shape:</source>
        <translation>Image box shape</translation>
    </message>
    <message>
        <source>Image Stencil:</source>
        <translation>Image stencil</translation>
    </message>
    <message>
        <source>Image Optimization</source>
        <translation>Image optimization</translation>
    </message>
    <message>
        <source>Border:</source>
        <translation>Border:</translation>
    </message>
    <message>
        <source>Shadow:</source>
        <translation>Shadow:</translation>
    </message>
    <message>
        <source>Round Corners:</source>
        <translation>Round corners</translation>
    </message>
    <message>
        <source>Use Project Design Style</source>
        <translation>Use project design</translation>
    </message>
    <message>
        <source>TextBackground:</source>
        <translation>Text box background colour</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>TextOpacity:</source>
        <translation>Opacity text:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacity image:</translation>
    </message>
    <message>
        <source>Borderwidth:</source>
        <translation>Border width:</translation>
    </message>
    <message>
        <source>Bordercolor:</source>
        <translation>Border colour:</translation>
    </message>
    <message>
        <source>Round corner</source>
        <translation>Rounding</translation>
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
        <translation>Size:</translation>
    </message>
    <message>
        <source>ShadowColor:</source>
        <translation>Shadow colour:</translation>
    </message>
    <message>
        <source>place template on image box</source>
        <translation>Place template on image box</translation>
    </message>
    <message>
        <source>select image box shape</source>
        <translation>Select image box shape</translation>
    </message>
    <message>
        <source>offset shadow from text on y-axis</source>
        <translation>Offset shadow from text on Y-axis</translation>
    </message>
    <message>
        <source>offset shadow from image box on y-axis</source>
        <translation>Offset shadow from image box on Y-axis</translation>
    </message>
    <message>
        <source>offset shadow from text on x-axis</source>
        <translation>Offset shadow from text on X-axis</translation>
    </message>
    <message>
        <source>offset shadow from image box on x-axis</source>
        <translation>Offset shadow from image box on X-axis</translation>
    </message>
    <message>
        <source>add shadow to text</source>
        <translation>Add shadow to text</translation>
    </message>
    <message>
        <source>add shadow to image box</source>
        <translation>Add shadow to image box</translation>
    </message>
    <message>
        <source>add border to text box</source>
        <translation>Add border to text box</translation>
    </message>
    <message>
        <source>add border to image box</source>
        <translation>Add border to image box</translation>
    </message>
    <message>
        <source>fill text box with colour</source>
        <translation>Fill text box with colour</translation>
    </message>
    <message>
        <source>fill image box with colour</source>
        <translation>Fill image box with colour</translation>
    </message>
    <message>
        <source>change text opacity</source>
        <translation>Change text opacity</translation>
    </message>
    <message>
        <source>change image opacity</source>
        <translation>Change image opacity</translation>
    </message>
    <message>
        <source>change shadow width</source>
        <translation>Change shadow width</translation>
    </message>
    <message>
        <source>change shadow opacity</source>
        <translation>Change shadow opacity</translation>
    </message>
    <message>
        <source>select shadow colour</source>
        <translation>Select shadow colour</translation>
    </message>
    <message>
        <source>change border width</source>
        <translation>Change border width</translation>
    </message>
    <message>
        <source>select border colour</source>
        <translation>Select border colour</translation>
    </message>
    <message>
        <source>add round corners</source>
        <translation>Add round corners to the placeholder</translation>
    </message>
    <message>
        <source>change background opacity</source>
        <translation>Change background opacity</translation>
    </message>
    <message>
        <source>optimize image for pdf</source>
        <translation>Photo is analysed and optimised during printing</translation>
    </message>
    <message>
        <source>shapePath changed</source>
        <translation>Border form changed</translation>
    </message>
</context>
<context>
    <name>DefaultTextItemStyle</name>
    <message>
        <source>alignment changed</source>
        <translation>Alignment changed</translation>
    </message>
    <message>
        <source>vAlignment changed</source>
        <translation>Vertical alignment changed</translation>
    </message>
    <message>
        <source>Text Format changed</source>
        <translation>Text format changed</translation>
    </message>
    <message>
        <source>Line break changed</source>
        <translation>Line break changed</translation>
    </message>
    <message>
        <source>Horizontal Margin changed</source>
        <translation>Horizontal margin changed</translation>
    </message>
    <message>
        <source>Vertical Margin changed</source>
        <translation>Vertical margin changed</translation>
    </message>
    <message>
        <source>Background Image changed</source>
        <translation>Background image changed</translation>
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
        <translation>The setting takes effect after you have restarted the software. Do you want to restart the software now?</translation>
    </message>
    <message>
        <source>Restart Application</source>
        <translation>Restart Application</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Cleaning up Networking...</source>
        <translation>Cleaning up Networking...</translation>
    </message>
    <message>
        <source>Cleaning up Resources...</source>
        <translation>Cleaning up Resources...</translation>
    </message>
    <message>
        <source>Cleaning up Images...</source>
        <translation>Cleaning up Images...</translation>
    </message>
    <message>
        <source>The document has not a valid format.</source>
        <translation>The document has not a valid format.</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; could not be read.</source>
        <translation>The document &quot;%1&quot; could not be read.</translation>
    </message>
    <message>
        <source>Document Open Request</source>
        <translation>Document Open Request</translation>
    </message>
    <message>
        <source>Do you want to close the opened ThemePack?</source>
        <translation>Do you want to close the opened ThemePack?</translation>
    </message>
    <message>
        <source>No other Document can be opened while a ThemePack is open.</source>
        <translation>No other Document can be opened while a ThemePack is open.</translation>
    </message>
    <message>
        <source>The document has been modified.</source>
        <translation>The document has been modified.</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Do you want to save your changes?</translation>
    </message>
    <message>
        <source>ThemePack is open</source>
        <translation>ThemePack is open</translation>
    </message>
    <message>
        <source>No Project can be created when a ThemePack is open. Please close your opened ThemePack first!</source>
        <translation>No Project can be created when a ThemePack is open. Please close your opened ThemePack first!</translation>
    </message>
    <message>
        <source>No Project can be opened while a ThemePack is open. Please close your opened ThemePack first!</source>
        <translation>No Project can be opened while a ThemePack is open. Please close your opened ThemePack first!</translation>
    </message>
    <message>
        <source>The ThemePack could not be saved.</source>
        <translation>The ThemePack could not be saved.</translation>
    </message>
    <message>
        <source>The Project could not be saved.</source>
        <translation>The Project could not be saved.</translation>
    </message>
    <message>
        <source>The file
%1
is damaged, therefore your changes could not be saved.

Do not continue working on this project and contact our support. Do not delete the file, it is needed to recover whatever is still readable.</source>
        <translation>The file
%1
is damaged, therefore your changes could not be saved.

Do not continue working on this project and contact our support. Do not delete the file, it is needed to recover whatever is still readable.</translation>
    </message>
    <message>
        <source>Your changes could not be written to
%1

Save to a different location using &quot;Save As...&quot;, otherwise your changes will be lost.</source>
        <translation>Your changes could not be written to
%1

Save to a different location using &quot;Save As...&quot;, otherwise your changes will be lost.</translation>
    </message>
    <message>
        <source>A Project with the same name is already opened!</source>
        <translation>A Project with the same name is already opened!</translation>
    </message>
    <message>
        <source>Your changes could not be written to
%1

Choose a different location.</source>
        <translation>Your changes could not be written to
%1

Choose a different location.</translation>
    </message>
    <message>
        <source>Project Files (*.%1)</source>
        <translation>Project Files (*.%1)</translation>
    </message>
    <message>
        <source>ThemePack Files (*.%1)</source>
        <translation>ThemePack Files (*.%1)</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Project</source>
        <comment>menu title</comment>
        <translation>Project</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>ThemePack</source>
        <translation>ThemePack</translation>
    </message>
    <message>
        <source>Save %1 As</source>
        <translation>Save %1 As</translation>
    </message>
    <message>
        <source>Open %1 File</source>
        <translation>Open %1 File</translation>
    </message>
    <message>
        <source>Search Source File</source>
        <translation>Search Source File</translation>
    </message>
    <message>
        <source>The Document is no longer available at disk! Would you like to search it?</source>
        <translation>The Document is no longer available at disk! Would you like to search it?</translation>
    </message>
    <message>
        <source>Fatal Error</source>
        <translation>Fatal Error</translation>
    </message>
    <message>
        <source>That is not the original Project File !</source>
        <translation>That is not the original Project File !</translation>
    </message>
    <message>
        <source>Save it now to choose where your work is stored.</source>
        <translation>Save it now to choose where your work is stored.</translation>
    </message>
    <message>
        <source>Automatic Save takes effect only after the project has been saved for the first time.</source>
        <translation>Automatic Save takes effect only after the project has been saved for the first time.</translation>
    </message>
    <message>
        <source>Your project has not been saved yet.</source>
        <translation>Your project has not been saved yet.</translation>
    </message>
    <message>
        <source>Save Now</source>
        <translation>Save Now</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Project was restored</source>
        <translation>Project was restored</translation>
    </message>
    <message>
        <source>Beacuse of an error during the last save we have restored your Project.</source>
        <translation>Because of an error during the last save we have restored your Project.</translation>
    </message>
    <message>
        <source>Please check your Project for correctness. Especially the last changes.</source>
        <translation>Please check your Project for correctness. Especially the last changes.</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Recent Projects</translation>
    </message>
    <message>
        <source>Dont show this anymore</source>
        <translation>Don&apos;t show this again</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Please update</source>
        <translation>Please update</translation>
    </message>
    <message>
        <source>With your current Version of Velmora you cannot order anymore. Please update to the current Version</source>
        <translation>With your current version of Velmora you can no longer order. Please update to the current version</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Install Update</translation>
    </message>
    <message>
        <source>Not correctly installed</source>
        <translation>Not correctly installed</translation>
    </message>
    <message>
        <source>Um Velmora korrekt zu nutzen müssen sie die App in den Applications Ordner ziehen</source>
        <translation>To use Velmora correctly, drag the app into your applications folder</translation>
    </message>
    <message>
        <source>Choose Log Path</source>
        <translation>Choose Log Path</translation>
    </message>
    <message>
        <source>Bitte fügen Sie die Log Dateien (logs_velmora.zip) unter {{PATH}} als Anhang dieser Mail an.</source>
        <translation>Please attach the log files (logs_velmora.zip) at {{PATH}} to this mail.</translation>
    </message>
    <message>
        <source>Check for pending updates...</source>
        <translation>Check for pending updates...</translation>
    </message>
    <message>
        <source>Cleanup Temp Files...</source>
        <translation>Cleanup Temp Files...</translation>
    </message>
    <message>
        <source>Loading Holidays...</source>
        <translation>Loading Holidays...</translation>
    </message>
    <message>
        <source>Loading allowed Versions...</source>
        <translation>Loading allowed Versions...</translation>
    </message>
    <message>
        <source>Loading Links...</source>
        <translation>Loading Links...</translation>
    </message>
    <message>
        <source>Loading Enhancement values...</source>
        <translation>Loading Enhancement values...</translation>
    </message>
    <message>
        <source>Loading Product Updates...</source>
        <translation>Loading Product Updates...</translation>
    </message>
    <message>
        <source>Checking for finished Orders...</source>
        <translation>Checking for finished Orders...</translation>
    </message>
    <message>
        <source>Loading Webview Config...</source>
        <translation>Loading Webview Config...</translation>
    </message>
    <message>
        <source>You are not allowed to use this Version!</source>
        <translation>You are not allowed to use this Version!</translation>
    </message>
    <message>
        <source>You System Version is too old for this Software ! More Information you can find %1</source>
        <translation>Your system version is too old for this software! You can find more information %1</translation>
    </message>
    <message>
        <source>here</source>
        <translation>here</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>No Images</translation>
    </message>
    <message>
        <source>Your Project does not contain any images to export!</source>
        <translation>Your Project does not contain any images to export!</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>New Project...</translation>
    </message>
    <message>
        <source>Open Project...</source>
        <translation>Open Project...</translation>
    </message>
    <message>
        <source>New ThemePack</source>
        <translation>New ThemePack</translation>
    </message>
    <message>
        <source>Open ThemePack...</source>
        <translation>Open Theme Pack...</translation>
    </message>
    <message>
        <source>Add Project to ThemePack...</source>
        <translation>Add Project to Theme Pack...</translation>
    </message>
    <message>
        <source>Remove Project from ThemePack</source>
        <translation>Remove Project from Theme Pack</translation>
    </message>
    <message>
        <source>Create ThemePack from Projects</source>
        <translation>Create Theme Pack from Projects</translation>
    </message>
    <message>
        <source>Change ThemePack Ids</source>
        <translation>Change Theme Pack Ids</translation>
    </message>
    <message>
        <source>Change Presets</source>
        <translation>Change Presets</translation>
    </message>
    <message>
        <source>Copy Current Thempack Projekt to new Format</source>
        <translation>Copy Current Theme Pack Project to New Format</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>Export themepack</source>
        <translation>Export Theme Pack</translation>
    </message>
    <message>
        <source>Export themepack To Folder</source>
        <translation>Export Theme Pack to Folder</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>Close All</translation>
    </message>
    <message>
        <source>Project properties</source>
        <translation>Project properties</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>Import images</translation>
    </message>
    <message>
        <source>Add to Cart</source>
        <translation>Add to Cart</translation>
    </message>
    <message>
        <source>Cart</source>
        <translation>Cart</translation>
    </message>
    <message>
        <source>Create Preview PDF</source>
        <translation>Create Preview PDF</translation>
    </message>
    <message>
        <source>Change this Themepack</source>
        <translation>Change this Theme Pack</translation>
    </message>
    <message>
        <source>This Double page</source>
        <translation>This Double page</translation>
    </message>
    <message>
        <source>This Left page</source>
        <translation>This Left page</translation>
    </message>
    <message>
        <source>This Right page</source>
        <translation>This Right page</translation>
    </message>
    <message>
        <source>Change Preset</source>
        <translation>Change Preset</translation>
    </message>
    <message>
        <source>Export Images</source>
        <translation>Export Images</translation>
    </message>
    <message>
        <source>Change Format</source>
        <translation>Change Format</translation>
    </message>
    <message>
        <source>Expert Mode</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>Optimize Project</source>
        <translation>Optimize Project</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Disconnect from Google</source>
        <translation>Disconnect from Google</translation>
    </message>
    <message>
        <source>Spellcheck</source>
        <translation>Spellcheck</translation>
    </message>
    <message>
        <source>Change Language</source>
        <translation>Change Language</translation>
    </message>
    <message>
        <source>Change Appreance</source>
        <translation>Change Appearance</translation>
    </message>
    <message>
        <source>Change Performance</source>
        <translation>Change Performance</translation>
    </message>
    <message>
        <source>Allow GoogleAnalytics</source>
        <translation>Allow Google Analytics</translation>
    </message>
    <message>
        <source>Ruler on/off</source>
        <translation>Ruler on/off</translation>
    </message>
    <message>
        <source>Fixation for Reference Line on/off</source>
        <translation>Fixation for Reference Line on/off</translation>
    </message>
    <message>
        <source>Show Tooltips</source>
        <translation>Show Tooltips</translation>
    </message>
    <message>
        <source>Automatic Save on/off</source>
        <translation>Automatic Save on/off</translation>
    </message>
    <message>
        <source>Texedit Zoom on/off</source>
        <translation>Text Editing Zoom on/off</translation>
    </message>
    <message>
        <source>Item Clipboard on/off</source>
        <translation>Item Clipboard on/off</translation>
    </message>
    <message>
        <source>Face Detection on/off</source>
        <translation>Face Detection on/off</translation>
    </message>
    <message>
        <source>Automatic Sidebar Switch on/off</source>
        <translation>Automatic Sidebar Switch on/off</translation>
    </message>
    <message>
        <source>Use OpenGL on/off</source>
        <translation>Use OpenGL on/off</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation>Balanced</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>My Photos</source>
        <comment>action in view Menu</comment>
        <translation>My Photos</translation>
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
        <translation>About</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Check for Update...</source>
        <translation>Check for Update...</translation>
    </message>
    <message>
        <source>Quantity Discount</source>
        <translation>Quantity Discount</translation>
    </message>
    <message>
        <source>Data Protection</source>
        <translation>Data Protection</translation>
    </message>
    <message>
        <source>Third Party Licences</source>
        <translation>Third Party Licences</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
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
        <translation>Log Files</translation>
    </message>
    <message>
        <source>Start with</source>
        <translation>Start with</translation>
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
        <translation>Add Project to &quot;%1&quot;...</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from &quot;%2&quot;</source>
        <translation>Remove &quot;%1&quot; from &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Save &quot;%1&quot;</source>
        <translation>Save &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Close &quot;%1&quot;</source>
        <translation>Close &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Optimisation cleans up and reduces the size of your project file. Once optimised, you cannot revert it to its previous state.

Do you wish to continue?</source>
        <translation>Optimisation cleans up and reduces the size of your project file. Once optimised, you cannot revert it to its previous state.

Do you wish to continue?</translation>
    </message>
    <message>
        <source>Your project is already optimized.</source>
        <translation>Your project is already optimized.</translation>
    </message>
    <message>
        <source>Not enough disk space available. The optimization requires at least %1 MB of free disk space.</source>
        <translation>Not enough disk space available. The optimization requires at least %1 MB of free disk space.</translation>
    </message>
    <message>
        <source>Your project is being optimised. Depending on the size of the project, this process may take a little longer. Please do not close the Velmora software.</source>
        <translation>Your project is being optimised. Depending on the size of the project, this process may take a little longer. Please do not close the Velmora software.</translation>
    </message>
    <message>
        <source>The optimization could not be completed.</source>
        <translation>The optimization could not be completed.</translation>
    </message>
    <message>
        <source>Optimization complete.
%1 MB freed.
New project size: %2 MB.</source>
        <translation>Optimization complete.
%1 MB freed.
New project size: %2 MB.</translation>
    </message>
    <message>
        <source>Only one ThemePack can be opened. Please close your opened ThemePack first!</source>
        <translation>Only one ThemePack can be opened. Please close your opened ThemePack first!</translation>
    </message>
    <message>
        <source>ThemePack error</source>
        <translation>ThemePack error</translation>
    </message>
    <message>
        <source>ThemePack export</source>
        <translation>ThemePack export</translation>
    </message>
    <message>
        <source>ThemePack successfully exported.</source>
        <translation>ThemePack successfully exported.</translation>
    </message>
    <message>
        <source>The ThemePack could not be exported.</source>
        <translation>The ThemePack could not be exported.</translation>
    </message>
    <message>
        <source>get Export directory</source>
        <translation>get Export directory</translation>
    </message>
    <message>
        <source>Please note that the PDF is not produced in print quality and is used for control purposes only and is intended to simplify the voting. You can tune in your book with help of the PDF file with friends or for checking by mail.</source>
        <translation>Please note that the PDF is not produced in print quality and is meant for checking only, to make it easier to agree on your book: you can share the PDF file with friends or send it for checking by mail.</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>Pdf (*.pdf)</source>
        <translation>Pdf (*.pdf)</translation>
    </message>
    <message>
        <source>Choose album</source>
        <translation>Choose album</translation>
    </message>
    <message>
        <source>Invalid Folder</source>
        <translation>Invalid Folder</translation>
    </message>
    <message>
        <source>The selected folder doesnt contain any images</source>
        <translation>The selected folder doesn&apos;t contain any images</translation>
    </message>
    <message>
        <source>The manual mode</source>
        <translation>The manual mode</translation>
    </message>
    <message>
        <source>Freie Grösse und Position für Bild- und Textboxen</source>
        <translation>Free size and position for image and text boxes</translation>
    </message>
    <message>
        <source>Freies Gestalten</source>
        <translation>Free design</translation>
    </message>
    <message>
        <source>Eigene Layouts anlegen</source>
        <translation>Create your own layouts</translation>
    </message>
    <message>
        <source>For automatic image assignment...</source>
        <translation>For automatic image assignment...</translation>
    </message>
    <message>
        <source>Drop Images on page</source>
        <translation>Drop images on the page</translation>
    </message>
    <message>
        <source>Switch layout</source>
        <translation>Switch layout</translation>
    </message>
    <message>
        <source>Already done</source>
        <translation>Already done</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Markieren Sie Ihre Lieblingsbilder als Favoriten</source>
        <translation>Mark your favourite photos as favorites</translation>
    </message>
    <message>
        <source>Bessere Bildübersicht durch Filterung nach Favoriten-Bilder</source>
        <translation>A better overview by filtering for favorite photos</translation>
    </message>
    <message>
        <source>Ihre Favoriten-Bilder landen automatisch im Favoriten-Ordner</source>
        <translation>Your favorite photos go into the favorites folder automatically</translation>
    </message>
    <message>
        <source>No Layout found</source>
        <translation>No layout found</translation>
    </message>
    <message>
        <source>Maximale Anzahl an Bilder erreicht. Für mehr Bilder wechseln sie bitte in den manuellen Modus.</source>
        <translation>Maximum number of images reached. For more images please switch to manual mode.</translation>
    </message>
    <message>
        <source>For your new image no layout was found. Please note that automatic layouting is only for max 6 Images.</source>
        <translation>No layout was found for your new image. Please note that automatic layout works for at most 6 images.</translation>
    </message>
    <message>
        <source>Please change to manual mode if you would like to add more images..</source>
        <translation>Please switch to manual mode if you would like to add more images.</translation>
    </message>
    <message>
        <source>Change to Manual Mode</source>
        <translation>Change to Manual Mode</translation>
    </message>
    <message>
        <source>Object at invalid position</source>
        <translation>Object at invalid position</translation>
    </message>
    <message>
        <source>Object too close to the final format</source>
        <translation>Object too close to the final format</translation>
    </message>
    <message>
        <source>Please change the position of the object. </source>
        <translation>Please change the position of the object. </translation>
    </message>
    <message>
        <source>Place the embossing boxes in the designated areas.</source>
        <translation>Place the embossing boxes in the designated areas.</translation>
    </message>
    <message>
        <source>Move it further into the trimming area (dark gray area) or increase the distance to the edge. </source>
        <translation>Move it further into the trimming area (dark gray area) or increase the distance to the edge. </translation>
    </message>
    <message>
        <source>Otherwise, when cropping a project with narrow margins, it can lead to undesirable results.</source>
        <translation>Otherwise, when cropping a project with narrow margins, it can lead to undesirable results.</translation>
    </message>
</context>
<context>
    <name>DoublePageSheet</name>
    <message>
        <source>Card back</source>
        <translation>Card back</translation>
    </message>
    <message>
        <source>Card front</source>
        <translation>Card front</translation>
    </message>
    <message>
        <source>Card Inlay</source>
        <translation>Card Inlay</translation>
    </message>
    <message>
        <source>Cover back</source>
        <translation>Cover back</translation>
    </message>
    <message>
        <source>Cover front</source>
        <translation>Cover front</translation>
    </message>
    <message>
        <source>Bookendpaper</source>
        <translation>End paper</translation>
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
        <translation>Start your design on this page.</translation>
    </message>
    <message>
        <source>Flat books print their first page as well.</source>
        <translation>Flat books print their first page as well.</translation>
    </message>
    <message>
        <source>Lay-flat photo books print their first page as well.</source>
        <translation>Lay-flat photo books print their first page as well.</translation>
    </message>
</context>
<context>
    <name>DragDropActor</name>
    <message>
        <source>You are in preview mode! Please switch to layout mode to change content!</source>
        <translation>You are in preview mode! Please switch to layout mode to change content!</translation>
    </message>
    <message>
        <source>Apply Background Image</source>
        <translation>Apply Background Image</translation>
    </message>
    <message>
        <source>Where do you want to apply the background image?</source>
        <translation>Where do you want to apply the background image?</translation>
    </message>
    <message>
        <source>This page</source>
        <translation>This page</translation>
    </message>
    <message>
        <source>Whole project</source>
        <translation>Whole project</translation>
    </message>
    <message>
        <source>Background Images applied</source>
        <translation>Background Images applied</translation>
    </message>
</context>
<context>
    <name>DrawingProjectWidget</name>
    <message>
        <source>Preview Mode</source>
        <translation type="vanished">Preview Mode</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Remove selected sheets</source>
        <translation>Remove selected sheets</translation>
    </message>
    <message>
        <source>Remove selected sheet</source>
        <translation>Remove selected sheet</translation>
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
        <translation>show design</translation>
    </message>
    <message>
        <source>show my photos</source>
        <translation>show my photos</translation>
    </message>
    <message>
        <source>show product details</source>
        <translation>show product details</translation>
    </message>
    <message>
        <source>use preset effects</source>
        <translation>use preset effects</translation>
    </message>
    <message>
        <source>create own effects</source>
        <translation>create own effects</translation>
    </message>
</context>
<context>
    <name>DrawingView</name>
    <message>
        <source>We are sorry...</source>
        <translation>We are sorry...</translation>
    </message>
    <message>
        <source>Due production reasons this product can not be produced anymore.</source>
        <translation>For production reasons this product can no longer be made.</translation>
    </message>
    <message>
        <source>Click here to change the format</source>
        <translation>Click here to change the format</translation>
    </message>
</context>
<context>
    <name>EdgeEffect</name>
    <message>
        <source>Radius changed</source>
        <translation>Radius changed</translation>
    </message>
</context>
<context>
    <name>EffectCorrectionPropertyWidget</name>
    <message>
        <source>Image editing</source>
        <translation>Image editing</translation>
    </message>
    <message>
        <source>Back to Original Image</source>
        <translation>Reset image corrections</translation>
    </message>
    <message>
        <source>reset changes to image</source>
        <translation>Reset changes to image</translation>
    </message>
</context>
<context>
    <name>EffectListNavigationPage</name>
    <message>
        <source>Effects</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>effect menu</source>
        <translation>effect menu</translation>
    </message>
    <message>
        <source>Save as Effect..</source>
        <translation>Save as Effect..</translation>
    </message>
    <message>
        <source>Reset Effect</source>
        <translation>Reset Effect</translation>
    </message>
    <message>
        <source>Apply Effect</source>
        <translation>Apply Effect</translation>
    </message>
    <message>
        <source>Save as Preset</source>
        <translation>Save as Preset</translation>
    </message>
    <message>
        <source>Export ...</source>
        <translation>Export ...</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Save Effect</source>
        <translation>Save Effect</translation>
    </message>
    <message>
        <source>Please type in Effect name</source>
        <translation>Please type in Effect name</translation>
    </message>
    <message>
        <source>Preset saved</source>
        <translation>Preset saved</translation>
    </message>
    <message>
        <source>Your preset has benn created, and added to the other Presets.</source>
        <translation>Your preset has been created, and added to the other Presets.</translation>
    </message>
    <message>
        <source>Choose the Export file</source>
        <translation>Choose the Export file</translation>
    </message>
    <message>
        <source>Effect Preset xml (*.xml)</source>
        <translation>Effect Preset xml (*.xml)</translation>
    </message>
    <message>
        <source>The chosen file is no effect preset file. Replace it?</source>
        <translation>The chosen file is no effect preset file. Replace it?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The Effect Preset couldn&apos;t be exported!</source>
        <translation>The Effect Preset couldn&apos;t be exported!</translation>
    </message>
</context>
<context>
    <name>EffectPresetsNavigationPage</name>
    <message>
        <source>Effect Presets</source>
        <translation>Effect Presets</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Sharpen Soft</source>
        <translation>Sharpen Soft</translation>
    </message>
    <message>
        <source>Sharpen Strong</source>
        <translation>Sharpen Strong</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>Rename %1</translation>
    </message>
    <message>
        <source>New name for effect preset:</source>
        <translation>New name for effect preset:</translation>
    </message>
</context>
<context>
    <name>EffectPropertyWidget</name>
    <message>
        <source>add an effect to image</source>
        <translation>Add image effect</translation>
    </message>
    <message>
        <source>Add Image effect</source>
        <translation>Add image effect</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Open image in effect editor</source>
        <translation>Edit image effects</translation>
    </message>
</context>
<context>
    <name>EffectSideBarWidget</name>
    <message>
        <source>Effect Options</source>
        <translation>Effect Options</translation>
    </message>
    <message>
        <source>Create Effect</source>
        <translation>Create Effect</translation>
    </message>
    <message>
        <source>use preset effects</source>
        <translation>use preset effects</translation>
    </message>
    <message>
        <source>create own effects</source>
        <translation>create own effects</translation>
    </message>
    <message>
        <source>Reset Effect</source>
        <translation>Reset Effect</translation>
    </message>
    <message>
        <source>Custom Settings are only possible for Custom Effect. Your current Effect will be reseted?</source>
        <translation>Custom Settings are only possible for Custom Effect. Your current effect will be reset. Continue?</translation>
    </message>
</context>
<context>
    <name>EffectValueWidget</name>
    <message>
        <source>correct image automatically</source>
        <translation>Correct image automatically</translation>
    </message>
    <message>
        <source>change brightness</source>
        <translation>Change brightness</translation>
    </message>
    <message>
        <source>change contrast</source>
        <translation>Change contrast</translation>
    </message>
    <message>
        <source>change saturation</source>
        <translation>Change saturation</translation>
    </message>
    <message>
        <source>%1 changed</source>
        <translation>%1 changed</translation>
    </message>
</context>
<context>
    <name>EmbossingPropertyWidget</name>
    <message>
        <source>left align</source>
        <translation>Left align</translation>
    </message>
    <message>
        <source>right align</source>
        <translation>Right align</translation>
    </message>
    <message>
        <source>centre</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>full justification</source>
        <translation>Full justification</translation>
    </message>
    <message>
        <source>rotate by 180°</source>
        <translation>Rotate spine text 180 degrees</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Alignment:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Embossing</source>
        <translation>Embossing</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Colour:</translation>
    </message>
</context>
<context>
    <name>EmbossingTextItem</name>
    <message>
        <source>embossing color changed</source>
        <translation>Embossing colour changed</translation>
    </message>
</context>
<context>
    <name>EmbossingTextItemGraphics</name>
    <message>
        <source>Embossing Text is too close on cropbox. Click for more information</source>
        <translation>Embossing text is too close to the crop box. Click for more information</translation>
    </message>
</context>
<context>
    <name>FacebookLoginWidget</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>An Error occured. Please try again!</source>
        <translation>An error occurred. Please try again!</translation>
    </message>
</context>
<context>
    <name>FilterButtonToggle</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>FilterSelectionWidget</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Unused</translation>
    </message>
</context>
<context>
    <name>FlickrLoginWidget</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>An Error occured. Please try again!</source>
        <translation>An error occurred. Please try again!</translation>
    </message>
</context>
<context>
    <name>FontFamilyComboBox</name>
    <message>
        <source>Serif</source>
        <translation>Serif</translation>
    </message>
    <message>
        <source>Sans Serif</source>
        <translation>Sans Serif</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Handwriting</source>
        <translation>Handwriting</translation>
    </message>
    <message>
        <source>Monospace</source>
        <translation>Monospace</translation>
    </message>
</context>
<context>
    <name>GammaCorrectionEffect</name>
    <message>
        <source>Gamma changed</source>
        <translation>Gamma changed</translation>
    </message>
</context>
<context>
    <name>GammaCorrectionRGBEffect</name>
    <message>
        <source>Red changed</source>
        <translation>Red changed</translation>
    </message>
    <message>
        <source>Green changed</source>
        <translation>Green changed</translation>
    </message>
    <message>
        <source>Blue changed</source>
        <translation>Blue changed</translation>
    </message>
</context>
<context>
    <name>GaussianBlurEffect</name>
    <message>
        <source>Width changed</source>
        <translation>Width changed</translation>
    </message>
    <message>
        <source>Sigma changed</source>
        <translation>Sigma changed</translation>
    </message>
</context>
<context>
    <name>GeometryPropertyWidget</name>
    <message>
        <source>move box on x-axis</source>
        <translation>move box on x-axis</translation>
    </message>
    <message>
        <source>move box on y-axis</source>
        <translation>move box on y-axis</translation>
    </message>
    <message>
        <source>change box width</source>
        <translation>change box width</translation>
    </message>
    <message>
        <source>change box height</source>
        <translation>change box height</translation>
    </message>
    <message>
        <source>rotate box</source>
        <translation>rotate box</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>Position &amp; Size</source>
        <translation>Position &amp; Size</translation>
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
        <translation>Width:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>left aligned</source>
        <translation>left aligned</translation>
    </message>
    <message>
        <source>center horizontally</source>
        <translation>center horizontally</translation>
    </message>
    <message>
        <source>right aligned</source>
        <translation>right aligned</translation>
    </message>
    <message>
        <source>distribute horizontally</source>
        <translation>distribute horizontally</translation>
    </message>
    <message>
        <source>aligned towards the top</source>
        <translation>aligned towards the top</translation>
    </message>
    <message>
        <source>center vertically</source>
        <translation>center vertically</translation>
    </message>
    <message>
        <source>aligned towards the bottom</source>
        <translation>aligned towards the bottom</translation>
    </message>
    <message>
        <source>distribute vertically</source>
        <translation>distribute vertically</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Alignment:</translation>
    </message>
    <message>
        <source>Item rotation changed</source>
        <translation>Item rotation changed</translation>
    </message>
    <message>
        <source>Item alignment changed</source>
        <translation>Item alignment changed</translation>
    </message>
    <message>
        <source>The items cannot be distributed horizontally.</source>
        <translation>The items cannot be distributed horizontally.</translation>
    </message>
    <message>
        <source>The items cannot be distributed vertically.</source>
        <translation>The items cannot be distributed vertically.</translation>
    </message>
</context>
<context>
    <name>GooglePhotosLoginWidget</name>
    <message>
        <source>Callback received. Feel free to close this page</source>
        <translation>Callback received. Feel free to close this page</translation>
    </message>
</context>
<context>
    <name>GooglePhotosPickerWidget</name>
    <message>
        <source>Choose from Google Photos</source>
        <translation>Choose from Google Photos</translation>
    </message>
    <message>
        <source>Choose your photos from Google Photos to use in this application</source>
        <translation>Choose your photos from Google Photos to use in this application</translation>
    </message>
    <message>
        <source>&lt;br&gt;Alternatively, scan the QR code with your phone to open the Google Photos Picker there.&lt;br&gt;</source>
        <translation>&lt;br&gt;Alternatively, scan the QR code with your phone to open the Google Photos Picker there.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Something went wrong while preparing the Google Photos Picker. Please try again.</source>
        <translation>Something went wrong while preparing the Google Photos Picker. Please try again.</translation>
    </message>
    <message>
        <source>&lt;br&gt;Click &lt;i&gt;Choose photos&lt;/i&gt; to open the Google Photos Picker. Select the photos you want and confirm your choice.&lt;br&gt;</source>
        <translation>&lt;br&gt;Click &lt;i&gt;Choose photos&lt;/i&gt; to open the Google Photos Picker. Select the photos you want and confirm your choice.&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;i&gt;Waiting for the Picker URL…&lt;/i&gt;</source>
        <translation>&lt;i&gt;Waiting for the Picker URL…&lt;/i&gt;</translation>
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
        <translation>Print preview</translation>
    </message>
</context>
<context>
    <name>ImageCorrectionEffect</name>
    <message>
        <source>AutoCorrection changend</source>
        <translation>Auto correction changed</translation>
    </message>
    <message>
        <source>Brightness changed</source>
        <translation>Brightness changed</translation>
    </message>
    <message>
        <source>Contrast changed</source>
        <translation>Contrast changed</translation>
    </message>
    <message>
        <source>Saturation changed</source>
        <translation>Saturation changed</translation>
    </message>
</context>
<context>
    <name>ImageDetailContentWidget</name>
    <message>
        <source>Error on load</source>
        <translation>Error on load</translation>
    </message>
    <message>
        <source>There was an error loading the image</source>
        <translation>There was an error loading the image</translation>
    </message>
</context>
<context>
    <name>ImageDetailOverlayWidget</name>
    <message>
        <source>You can browse for more products and inspiring ideas on our website.</source>
        <translation>You can browse for more products and inspiring ideas on our website.</translation>
    </message>
    <message>
        <source>Discover now.</source>
        <translation>Discover now.</translation>
    </message>
</context>
<context>
    <name>ImageEffect</name>
    <message>
        <source>Apply Default Effect Values</source>
        <translation>Apply default effect values</translation>
    </message>
</context>
<context>
    <name>ImageInformationPropertyWidget</name>
    <message>
        <source>Image Information</source>
        <translation>Image Information</translation>
    </message>
    <message>
        <source>Print Resolution:</source>
        <translation>Print Resolution:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Size:</translation>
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
        <translation>Image changed</translation>
    </message>
    <message>
        <source>Image position changed</source>
        <translation>Image position changed</translation>
    </message>
    <message>
        <source>Image size changed</source>
        <translation>Image size changed</translation>
    </message>
    <message>
        <source>Optimize image in PDF changed</source>
        <translation>Optimize image in PDF changed</translation>
    </message>
    <message>
        <source>Image flipped horizontally</source>
        <translation>Image flipped horizontally</translation>
    </message>
    <message>
        <source>Image flipped vertically</source>
        <translation>Image flipped vertically</translation>
    </message>
    <message>
        <source>type number changed</source>
        <translation>type number changed</translation>
    </message>
    <message>
        <source>Image Label changed</source>
        <translation>Image Label changed</translation>
    </message>
    <message>
        <source>Image removed</source>
        <translation>Image removed</translation>
    </message>
    <message>
        <source>Image rotation changed</source>
        <translation>Image rotation changed</translation>
    </message>
    <message>
        <source>Image scale changed</source>
        <translation>Image scale changed</translation>
    </message>
    <message>
        <source>Image fitted to Frame</source>
        <translation>Image fitted to frame</translation>
    </message>
    <message>
        <source>Frame fitted to Image</source>
        <translation>Frame fitted to image</translation>
    </message>
    <message>
        <source>Rotate 90 Degrees</source>
        <translation>Rotate 90 degrees</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Face detection</translation>
    </message>
    <message>
        <source>Image assigned</source>
        <translation>Image assigned</translation>
    </message>
    <message>
        <source>Image exchanged</source>
        <translation>Images exchanged</translation>
    </message>
    <message>
        <source>Image effects changed</source>
        <translation>Image effects changed</translation>
    </message>
    <message>
        <source>Image corrected</source>
        <translation>Image corrected</translation>
    </message>
</context>
<context>
    <name>ImageItemGraphics</name>
    <message>
        <source>Loading Error</source>
        <translation>Loading Error</translation>
    </message>
    <message>
        <source>Low resolution</source>
        <translation>Low resolution</translation>
    </message>
    <message>
        <source>item part moved</source>
        <translation>item part moved</translation>
    </message>
</context>
<context>
    <name>ImageItemPopoverWidget</name>
    <message>
        <source>adjust image in image box by percentage</source>
        <translation>adjust image in image box by percentage</translation>
    </message>
    <message>
        <source>rotate image in image box</source>
        <translation>rotate image in image box</translation>
    </message>
    <message>
        <source>Image scale changed</source>
        <translation>Image scale changed</translation>
    </message>
    <message>
        <source>Image rotation changed</source>
        <translation>Image rotation changed</translation>
    </message>
</context>
<context>
    <name>InstagramLoginWidget</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>An Error occured. Please try again!</source>
        <translation>An error occurred. Please try again!</translation>
    </message>
</context>
<context>
    <name>IssueLabel</name>
    <message>
        <source>Please click on the Label to get to the Page causes the Error</source>
        <translation>Please click on the Label to get to the Page causes the Error</translation>
    </message>
</context>
<context>
    <name>IssueNavigationPage</name>
    <message>
        <source>Your project has Errors. A project with errors cant be ordered. Please go back to your project and correct the errors.</source>
        <translation>Your project has Errors. A project with errors cant be ordered. Please go back to your project and correct the errors.</translation>
    </message>
    <message>
        <source>A Warning descripes some minor issues. They can be ignored if you want to.</source>
        <translation>A warning describes some minor issues. They can be ignored if you want to.</translation>
    </message>
    <message>
        <source>Return to project</source>
        <translation>Return to project</translation>
    </message>
    <message>
        <source>I have checked the project for possible errors and i want to order it.</source>
        <translation>I have checked the project for possible errors and i want to order it.</translation>
    </message>
    <message>
        <source>Add to cart</source>
        <translation>Add to cart</translation>
    </message>
    <message>
        <source>Error report</source>
        <translation>Error report</translation>
    </message>
</context>
<context>
    <name>Item</name>
    <message>
        <source>Item position changed</source>
        <translation>Item position changed</translation>
    </message>
    <message>
        <source>Item size changed</source>
        <translation>Item size changed</translation>
    </message>
    <message>
        <source>Item rotation changed</source>
        <translation>Item rotation changed</translation>
    </message>
    <message>
        <source>Item rotation origin changed</source>
        <translation>Item rotation origin changed</translation>
    </message>
    <message>
        <source>Item geometry lock changed</source>
        <translation>Item geometry lock changed</translation>
    </message>
    <message>
        <source>Visible changed</source>
        <translation>Visible changed</translation>
    </message>
    <message>
        <source>ItemStyle Changed</source>
        <translation>Item style changed</translation>
    </message>
    <message>
        <source>Item zValue changed</source>
        <translation>Stacking order changed</translation>
    </message>
</context>
<context>
    <name>ItemClipboardWidget</name>
    <message>
        <source>Clipboard</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>ItemGraphics</name>
    <message>
        <source>item resized</source>
        <translation>item resized</translation>
    </message>
    <message>
        <source>item moved</source>
        <translation>item moved</translation>
    </message>
    <message>
        <source>item rotated</source>
        <translation>item rotated</translation>
    </message>
    <message>
        <source>item shape changed</source>
        <translation>item shape changed</translation>
    </message>
    <message>
        <source>delete box</source>
        <translation>delete box</translation>
    </message>
    <message>
        <source>delete content from image box</source>
        <translation>delete content from image box</translation>
    </message>
    <message>
        <source>delete content from text box</source>
        <translation>delete content from text box</translation>
    </message>
    <message>
        <source>delete content from box</source>
        <translation>delete content from box</translation>
    </message>
</context>
<context>
    <name>ItemStyle</name>
    <message>
        <source>Own property changed</source>
        <translation>Own setting changed</translation>
    </message>
    <message>
        <source>Shadow color changed</source>
        <translation>Shadow color changed</translation>
    </message>
    <message>
        <source>has Shadow changed</source>
        <translation>Shadow changed</translation>
    </message>
    <message>
        <source>shadowXOffset changed</source>
        <translation>Horizontal shadow offset changed</translation>
    </message>
    <message>
        <source>shadowYOffset changed</source>
        <translation>Vertical shadow offset changed</translation>
    </message>
    <message>
        <source>shadowBlurRadius changed</source>
        <translation>Shadow blur changed</translation>
    </message>
    <message>
        <source>Shadow opacity changed</source>
        <translation>Shadow opacity changed</translation>
    </message>
    <message>
        <source>Shape Changed</source>
        <translation>Shape changed</translation>
    </message>
</context>
<context>
    <name>ItemWidget</name>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>rotate by 180°</source>
        <translation>rotate by 180°</translation>
    </message>
    <message>
        <source>Image rotate 90</source>
        <translation>Rotate image by 90°</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Face Detection</translation>
    </message>
    <message>
        <source>To Clipboard</source>
        <translation>To Clipboard</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Change to Text</source>
        <translation>Change to Text</translation>
    </message>
    <message>
        <source>Change to Image</source>
        <translation>Change to Image</translation>
    </message>
    <message>
        <source>No Face detected !</source>
        <translation>No Face detected !</translation>
    </message>
</context>
<context>
    <name>LayoutSwitcher</name>
    <message>
        <source>Save as Layout</source>
        <translation>Save as Layout</translation>
    </message>
</context>
<context>
    <name>LayoutSwitcherGrid</name>
    <message>
        <source>No Themepacks available</source>
        <translation>No Themepacks available</translation>
    </message>
    <message>
        <source>Text will be lost</source>
        <translation>Text will be lost</translation>
    </message>
    <message>
        <source>With changing the themepack, %1 textboxes will be lost. Proceed?</source>
        <translation>With changing the themepack, %1 textboxes will be lost. Proceed?</translation>
    </message>
    <message>
        <source>Lines will be lost</source>
        <translation>Lines will be lost</translation>
    </message>
    <message>
        <source>With changing the themepack, %1 lineboxes will be lost. Proceed?</source>
        <translation>With changing the themepack, %1 lines will be lost. Proceed?</translation>
    </message>
    <message>
        <source>Images will be lost</source>
        <translation>Images will be lost</translation>
    </message>
    <message>
        <source>With changing the themepack, %1 imageboxes will be lost. Proceed?</source>
        <translation>With changing the themepack, %1 image boxes will be lost. Proceed?</translation>
    </message>
    <message>
        <source>themepack changed</source>
        <translation>themepack changed</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Rename &quot;%1&quot;</source>
        <translation>Rename &quot;%1&quot;</translation>
    </message>
    <message>
        <source>New name for Layout:</source>
        <translation>New name for Layout:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Do you really want to delete the layouts?</source>
        <translation>Do you really want to delete the layouts?</translation>
    </message>
</context>
<context>
    <name>LineHeightComboBox</name>
    <message>
        <source>0.5 - Half</source>
        <translation>0.5 - Half</translation>
    </message>
    <message>
        <source>1.0 - Default</source>
        <translation>1.0 - Default</translation>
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
        <translation>Pen Style changed</translation>
    </message>
    <message>
        <source>Line Height changed</source>
        <translation>Line Height changed</translation>
    </message>
    <message>
        <source>Line Color changed</source>
        <translation>Line Color changed</translation>
    </message>
    <message>
        <source>Horizontal Count changed</source>
        <translation>Horizontal Count changed</translation>
    </message>
    <message>
        <source>Vertical Count changed</source>
        <translation>Vertical Count changed</translation>
    </message>
    <message>
        <source>Line Opacity changed</source>
        <translation>Line Opacity changed</translation>
    </message>
    <message>
        <source>Line Type Start changed</source>
        <translation>Line Type Start changed</translation>
    </message>
    <message>
        <source>Line Type End changed</source>
        <translation>Line Type End changed</translation>
    </message>
    <message>
        <source>Cap Style changed</source>
        <translation>Cap Style changed</translation>
    </message>
    <message>
        <source>Horizontal Margin changed</source>
        <translation>Horizontal margin changed</translation>
    </message>
    <message>
        <source>Vertical Margin changed</source>
        <translation>Vertical margin changed</translation>
    </message>
</context>
<context>
    <name>LineItemPropertyWidget</name>
    <message>
        <source>Line Style</source>
        <translation>Line Style</translation>
    </message>
    <message>
        <source>Line Style: </source>
        <translation>Line Style: </translation>
    </message>
    <message>
        <source>Line Color: </source>
        <translation>Line Color: </translation>
    </message>
    <message>
        <source>Line Height: </source>
        <translation>Line Height: </translation>
    </message>
    <message>
        <source>Vertical Count: </source>
        <translation>Vertical Count: </translation>
    </message>
    <message>
        <source>Round Caps:</source>
        <translation>Round Caps:</translation>
    </message>
    <message>
        <source>Line Type Start: </source>
        <translation>Line Type Start: </translation>
    </message>
    <message>
        <source>Line Type End: </source>
        <translation>Line Type End: </translation>
    </message>
</context>
<context>
    <name>LinkPixmapGridItem</name>
    <message>
        <source>Show Image Preview</source>
        <translation>Show Image Preview</translation>
    </message>
    <message>
        <source>Set as Favorite</source>
        <translation>Set as Favorite</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Remove from favorites</translation>
    </message>
    <message>
        <source>Set as favorite</source>
        <translation>Set as favorite</translation>
    </message>
    <message>
        <source>Unreadable Image File!</source>
        <translation>Unreadable Image File!</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Creation Date</source>
        <translation>Creation Date</translation>
    </message>
</context>
<context>
    <name>LocalisationUtilities</name>
    <message>
        <source>Photobook Premium</source>
        <translation>Photobook Premium</translation>
    </message>
    <message>
        <source>Photobook Premium description</source>
        <translation>Hardcover photo book on high-quality premium paper.</translation>
    </message>
    <message>
        <source>Photobook Professional</source>
        <translation>Photobook Professional</translation>
    </message>
    <message>
        <source>Photobook Professional description</source>
        <translation>Photo book with extra-thick pages for demanding picture series.</translation>
    </message>
    <message>
        <source>Photobook Photo Paper</source>
        <translation>Photobook Photo Paper</translation>
    </message>
    <message>
        <source>Photobook Photo Paper description</source>
        <translation>Photo book whose pages are exposed on genuine photo paper.</translation>
    </message>
    <message>
        <source>Economy Books</source>
        <translation>Economy Books</translation>
    </message>
    <message>
        <source>Economy Books description</source>
        <translation>Affordable photo book with spiral binding.</translation>
    </message>
    <message>
        <source>Booklet</source>
        <translation>Booklet</translation>
    </message>
    <message>
        <source>Booklet description</source>
        <translation>Stapled booklet with a soft cover.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Calendar description</source>
        <translation>Wall calendar with your photos for every month.</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>Canvas description</source>
        <translation>Photo print on canvas, stretched on a wooden frame.</translation>
    </message>
    <message>
        <source>cardFolded</source>
        <translation>Folded Card</translation>
    </message>
    <message>
        <source>cardFolded_desc</source>
        <translation>Folded greeting card with room for photos and texts.</translation>
    </message>
    <message>
        <source>poster</source>
        <translation>Poster</translation>
    </message>
    <message>
        <source>poster_desc</source>
        <translation>Your photo as a poster in many sizes.</translation>
    </message>
    <message>
        <source>realphotoplus</source>
        <translation>Photobook Photo Paper Plus</translation>
    </message>
    <message>
        <source>realphotoplus_desc</source>
        <translation>Photo book on genuine photo paper with extra-stiff pages.</translation>
    </message>
    <message>
        <source>acryl</source>
        <translation>Acrylic Glass</translation>
    </message>
    <message>
        <source>acryl_desc</source>
        <translation>Photo print behind brilliant acrylic glass.</translation>
    </message>
    <message>
        <source>stool</source>
        <translation>Stool</translation>
    </message>
    <message>
        <source>stool_desc</source>
        <translation>Stool with your photo on the seat.</translation>
    </message>
    <message>
        <source>flyer</source>
        <translation>Flyer</translation>
    </message>
    <message>
        <source>flyer_desc</source>
        <translation>Flyer printed on one or both sides.</translation>
    </message>
    <message>
        <source>foldflyer</source>
        <translation>Folded Flyer</translation>
    </message>
    <message>
        <source>foldflyer_desc</source>
        <translation>Folded flyer with several panels.</translation>
    </message>
    <message>
        <source>cup</source>
        <translation>Photo Mug</translation>
    </message>
    <message>
        <source>cup_desc</source>
        <translation>Mug with your photo.</translation>
    </message>
    <message>
        <source>photoCard</source>
        <translation>Photo Card</translation>
    </message>
    <message>
        <source>photoCard_desc</source>
        <translation>Card on photo paper.</translation>
    </message>
    <message>
        <source>flatbook</source>
        <translation>Lay-Flat Photobook</translation>
    </message>
    <message>
        <source>flatbook_desc</source>
        <translation>Photo book whose double pages open completely flat.</translation>
    </message>
    <message>
        <source>flatbookplus</source>
        <translation>Lay-Flat Photobook Plus</translation>
    </message>
    <message>
        <source>flatbookplus_desc</source>
        <translation>Lay-flat photo book with extra-stiff pages.</translation>
    </message>
    <message>
        <source>softcover</source>
        <translation>Softcover Photobook</translation>
    </message>
    <message>
        <source>softcover_desc</source>
        <translation>Photo book with a flexible cover.</translation>
    </message>
    <message>
        <source>forex</source>
        <translation>Forex Board</translation>
    </message>
    <message>
        <source>forex_desc</source>
        <translation>Lightweight photo print on a rigid foam board.</translation>
    </message>
    <message>
        <source>aludibond</source>
        <translation>Aluminium Composite</translation>
    </message>
    <message>
        <source>aludibond_desc</source>
        <translation>Photo print on an aluminium composite panel.</translation>
    </message>
    <message>
        <source>realphotocalendar</source>
        <translation>Photo Paper Calendar</translation>
    </message>
    <message>
        <source>realphotocalendar_desc</source>
        <translation>Calendar on genuine photo paper.</translation>
    </message>
    <message>
        <source>smartphonecase</source>
        <translation>Smartphone Case</translation>
    </message>
    <message>
        <source>smartphonecase_desc</source>
        <translation>Protective case with your photo.</translation>
    </message>
    <message>
        <source>voucher</source>
        <translation>Gift Voucher</translation>
    </message>
    <message>
        <source>voucher_desc</source>
        <translation>Voucher to give as a gift.</translation>
    </message>
    <message>
        <source>photoprints</source>
        <translation>Photo Prints</translation>
    </message>
    <message>
        <source>photoprints_desc</source>
        <translation>Prints of your photos in classic sizes.</translation>
    </message>
    <message>
        <source>photoprints_wood</source>
        <translation>Photo Prints with Wooden Stand</translation>
    </message>
    <message>
        <source>photoprints_wood_desc</source>
        <translation>Photo prints with a wooden stand.</translation>
    </message>
    <message>
        <source>photoprints-brass</source>
        <translation>Photo Prints with Brass Stand</translation>
    </message>
    <message>
        <source>photoprints-brass_desc</source>
        <translation>Photo prints with brass stands.</translation>
    </message>
    <message>
        <source>photoprints-walnut</source>
        <translation>Photo Prints with Walnut Stand</translation>
    </message>
    <message>
        <source>photoprints-walnut_desc</source>
        <translation>Photo prints with a walnut stand.</translation>
    </message>
    <message>
        <source>photostrips</source>
        <translation>Photo Strips</translation>
    </message>
    <message>
        <source>photostrips_desc</source>
        <translation>Several photos one above the other on a strip.</translation>
    </message>
    <message>
        <source>monthlyplannercalendar</source>
        <translation>Monthly Planner Calendar</translation>
    </message>
    <message>
        <source>monthlyplannercalendar_desc</source>
        <translation>Calendar with plenty of room for appointments every month.</translation>
    </message>
    <message>
        <source>signature_flat</source>
        <translation>Lay-Flat Guest Book</translation>
    </message>
    <message>
        <source>signature_flat_desc</source>
        <translation>Lay-flat book with pages that can be written on.</translation>
    </message>
    <message>
        <source>cube_flat</source>
        <translation>Photo Cube</translation>
    </message>
    <message>
        <source>cube_flat_desc</source>
        <translation>Cube with a photo on every side.</translation>
    </message>
    <message>
        <source>puzzle</source>
        <translation>Photo Puzzle</translation>
    </message>
    <message>
        <source>puzzle_desc</source>
        <translation>Puzzle made from your photo.</translation>
    </message>
    <message>
        <source>gallery</source>
        <translation>Gallery Frame</translation>
    </message>
    <message>
        <source>gallery_desc</source>
        <translation>Photo print in a gallery frame.</translation>
    </message>
    <message>
        <source>deskcalendar</source>
        <translation>Desk Calendar</translation>
    </message>
    <message>
        <source>deskcalendar_desc</source>
        <translation>Standing calendar for the desk.</translation>
    </message>
    <message>
        <source>deskcalendar-walnut</source>
        <translation>Desk Calendar Walnut</translation>
    </message>
    <message>
        <source>deskcalendar-walnut_desc</source>
        <translation>Desk calendar with a walnut stand.</translation>
    </message>
    <message>
        <source>deskcalendar-refill</source>
        <translation>Desk Calendar Refill</translation>
    </message>
    <message>
        <source>deskcalendar-refill_desc</source>
        <translation>New calendar sheets for your desk calendar.</translation>
    </message>
    <message>
        <source>familyplannercalendar</source>
        <translation>Family Planner Calendar</translation>
    </message>
    <message>
        <source>familyplannercalendar_desc</source>
        <translation>Calendar with a column for every family member.</translation>
    </message>
    <message>
        <source>adventcalendar</source>
        <translation>Advent Calendar</translation>
    </message>
    <message>
        <source>adventcalendar_desc</source>
        <translation>Advent calendar with 24 doors.</translation>
    </message>
    <message>
        <source>winter</source>
        <translation>Advent Calendar Winter Wonderland</translation>
    </message>
    <message>
        <source>winter_desc</source>
        <translation>Advent calendar with a wintry design.</translation>
    </message>
    <message>
        <source>adv_elegant</source>
        <translation>Advent Calendar Elegant</translation>
    </message>
    <message>
        <source>adv_elegant_desc</source>
        <translation>Advent calendar with an elegant design.</translation>
    </message>
    <message>
        <source>snow</source>
        <translation>Advent Calendar Snow Rabbit</translation>
    </message>
    <message>
        <source>snow_desc</source>
        <translation>Advent calendar with a snow rabbit design.</translation>
    </message>
    <message>
        <source>stylecalendar</source>
        <translation>Style Calendar</translation>
    </message>
    <message>
        <source>stylecalendar_desc</source>
        <translation>Calendar with designed monthly pages.</translation>
    </message>
    <message>
        <source>stylecalendar-refill</source>
        <translation>Style Calendar Refill</translation>
    </message>
    <message>
        <source>stylecalendar-refill_desc</source>
        <translation>New monthly pages for your style calendar.</translation>
    </message>
    <message>
        <source>desk</source>
        <translation>Desk</translation>
    </message>
    <message>
        <source>cards</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>books</source>
        <translation>Photobooks</translation>
    </message>
    <message>
        <source>photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>wallpictures</source>
        <translation>Wall Pictures</translation>
    </message>
    <message>
        <source>calendars</source>
        <translation>Calendars</translation>
    </message>
    <message>
        <source>stools</source>
        <translation>Stools</translation>
    </message>
    <message>
        <source>gifts</source>
        <translation>Gifts</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Endleaf</source>
        <translation>Endleaf</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Coating</source>
        <translation>Coating</translation>
    </message>
    <message>
        <source>Calender style</source>
        <translation>Calendar style</translation>
    </message>
    <message>
        <source>Binding</source>
        <translation>Binding</translation>
    </message>
    <message>
        <source>orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>acrylSuspension</source>
        <translation>Hanging</translation>
    </message>
    <message>
        <source>White</source>
        <comment>captialize first char!</comment>
        <translation>White</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>captialize first char!</comment>
        <translation>Black</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>Christmas</translation>
    </message>
    <message>
        <source>Glossy</source>
        <translation>Glossy</translation>
    </message>
    <message>
        <source>Mat</source>
        <translation>Matt</translation>
    </message>
    <message>
        <source>Weave</source>
        <translation>Weave</translation>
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
        <translation>Staple Binding</translation>
    </message>
    <message>
        <source>Thread</source>
        <translation>Thread Sewing</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>galerie</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>leather-fibre</source>
        <translation>Leather Fibre</translation>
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
        <translation>Ice Silver</translation>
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
        <translation>Poster Paper Silk</translation>
    </message>
    <message>
        <source>Opaque White</source>
        <translation>Opaque White</translation>
    </message>
    <message>
        <source>not show</source>
        <translation>Not shown</translation>
    </message>
    <message>
        <source>bottom, discreet</source>
        <translation>Bottom, discreet</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>family</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Start Month:</source>
        <translation>Start Month:</translation>
    </message>
    <message>
        <source>Start Year:</source>
        <translation>Start Year:</translation>
    </message>
    <message>
        <source>Monthly Planner</source>
        <translation>Monthly Planner</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>photogloss-paper</source>
        <translation>Photo Paper Glossy</translation>
    </message>
    <message>
        <source>photomatt-paper</source>
        <translation>Photo Paper Matt</translation>
    </message>
    <message>
        <source>flatwhite-paper</source>
        <translation>Lay-Flat White</translation>
    </message>
    <message>
        <source>flatnatural-paper</source>
        <translation>Lay-Flat Natural White</translation>
    </message>
    <message>
        <source>flatmunkenpolar-paper</source>
        <translation>Lay-Flat Munken Polar</translation>
    </message>
    <message>
        <source>flatmunkenpolar-paper-170</source>
        <translation>Lay-Flat Munken Polar 170 g/m²</translation>
    </message>
    <message>
        <source>flatmunkenpolar-paper-cube</source>
        <translation>Lay-Flat Munken Polar (Cube)</translation>
    </message>
    <message>
        <source>flatmunkenkristall-paper</source>
        <translation>Lay-Flat Munken Kristall</translation>
    </message>
    <message>
        <source>framethickness</source>
        <translation>Frame Thickness</translation>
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
        <translation>Cover Material</translation>
    </message>
    <message>
        <source>silk-black</source>
        <translation>Silk Black</translation>
    </message>
    <message>
        <source>silk-blue</source>
        <translation>Silk Blue</translation>
    </message>
    <message>
        <source>silk-red</source>
        <translation>Silk Red</translation>
    </message>
    <message>
        <source>silk-white</source>
        <translation>Silk White</translation>
    </message>
    <message>
        <source>silk-yellow</source>
        <translation>Silk Yellow</translation>
    </message>
    <message>
        <source>velvet-blue</source>
        <translation>Velvet Blue</translation>
    </message>
    <message>
        <source>velvet-red</source>
        <translation>Velvet Red</translation>
    </message>
    <message>
        <source>velvet-black</source>
        <translation>Velvet Black</translation>
    </message>
    <message>
        <source>croco-red</source>
        <translation>Croco Red</translation>
    </message>
    <message>
        <source>croco-black</source>
        <translation>Croco Black</translation>
    </message>
    <message>
        <source>croco-brown</source>
        <translation>Croco Brown</translation>
    </message>
    <message>
        <source>croco-pink</source>
        <translation>Croco Pink</translation>
    </message>
    <message>
        <source>croco-turquoise</source>
        <translation>Croco Turquoise</translation>
    </message>
    <message>
        <source>croco-violet</source>
        <translation>Croco Violet</translation>
    </message>
    <message>
        <source>croco-white</source>
        <translation>Croco White</translation>
    </message>
    <message>
        <source>lizard-red</source>
        <translation>Lizard Red</translation>
    </message>
    <message>
        <source>lizard-black</source>
        <translation>Lizard Black</translation>
    </message>
    <message>
        <source>lizard-brown</source>
        <translation>Lizard Brown</translation>
    </message>
    <message>
        <source>lizard-pink</source>
        <translation>Lizard Pink</translation>
    </message>
    <message>
        <source>lizard-turquoise</source>
        <translation>Lizard Turquoise</translation>
    </message>
    <message>
        <source>lizard-violet</source>
        <translation>Lizard Violet</translation>
    </message>
    <message>
        <source>lizard-white</source>
        <translation>Lizard White</translation>
    </message>
    <message>
        <source>leather-black</source>
        <translation>Leather Black</translation>
    </message>
    <message>
        <source>leather-red</source>
        <translation>Leather Red</translation>
    </message>
    <message>
        <source>leather-brown</source>
        <translation>Leather Brown</translation>
    </message>
    <message>
        <source>wintan-safia-black</source>
        <translation>Wintan Safia Black</translation>
    </message>
    <message>
        <source>wintan-safia-red</source>
        <translation>Wintan Safia Red</translation>
    </message>
    <message>
        <source>wintan-safia-blue</source>
        <translation>Wintan Safia Blue</translation>
    </message>
    <message>
        <source>wintan-safia-brown</source>
        <translation>Wintan Safia Brown</translation>
    </message>
    <message>
        <source>palma-black</source>
        <translation>Palma Black</translation>
    </message>
    <message>
        <source>palma-cuero</source>
        <translation>Palma Cuero</translation>
    </message>
    <message>
        <source>palma-weinrot</source>
        <translation>Palma Wine Red</translation>
    </message>
    <message>
        <source>kashmir-sand</source>
        <translation>Cashmere Sand</translation>
    </message>
    <message>
        <source>kashmir-rot</source>
        <translation>Cashmere Red</translation>
    </message>
    <message>
        <source>kashmir-anthrazit</source>
        <translation>Cashmere Anthracite</translation>
    </message>
    <message>
        <source>kashmir-dunkelblau</source>
        <translation>Cashmere Dark Blue</translation>
    </message>
    <message>
        <source>kashmir-hellbraun</source>
        <translation>Cashmere Light Brown</translation>
    </message>
    <message>
        <source>embossingColor</source>
        <translation>Embossing Colour</translation>
    </message>
    <message>
        <source>gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>silver</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>transparent</source>
        <translation>Blind Embossing</translation>
    </message>
    <message>
        <source>embossingFont</source>
        <translation>Embossing Font</translation>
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
        <translation>Round Hanger</translation>
    </message>
    <message>
        <source>none-suspension</source>
        <translation>No Hanging</translation>
    </message>
    <message>
        <source>screw-suspension</source>
        <translation>Screw Mounting</translation>
    </message>
    <message>
        <source>mirror-suspension</source>
        <translation>Mirror Hanger</translation>
    </message>
    <message>
        <source>rail-suspension</source>
        <translation>Rail Hanging</translation>
    </message>
    <message>
        <source>barcode</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>no-barcode</source>
        <translation>No Barcode</translation>
    </message>
    <message>
        <source>no-card-barcode</source>
        <translation>No Barcode on the Card</translation>
    </message>
    <message>
        <source>no-cube-barcode</source>
        <translation>No Barcode on the Cube</translation>
    </message>
    <message>
        <source>normal-barcode</source>
        <translation>Standard Barcode</translation>
    </message>
    <message>
        <source>logo-barcode</source>
        <translation>Barcode with Logo</translation>
    </message>
    <message>
        <source>card-barcode</source>
        <translation>Barcode on the Card</translation>
    </message>
    <message>
        <source>cube-barcode</source>
        <translation>Barcode on the Cube</translation>
    </message>
    <message>
        <source>couvert</source>
        <translation>Envelopes</translation>
    </message>
    <message>
        <source>with_envelope</source>
        <translation>With Envelope</translation>
    </message>
    <message>
        <source>without_envelope</source>
        <translation>Without Envelope</translation>
    </message>
    <message>
        <source>brassCount</source>
        <translation>Number of Brass Stands</translation>
    </message>
    <message>
        <source>brasscount-1</source>
        <translation>1 Stand</translation>
    </message>
    <message>
        <source>brasscount-2</source>
        <translation>2 Stands</translation>
    </message>
    <message>
        <source>brasscount-3</source>
        <translation>3 Stands</translation>
    </message>
    <message>
        <source>brasscount-4</source>
        <translation>4 Stands</translation>
    </message>
    <message>
        <source>giftBox</source>
        <translation>Gift Box</translation>
    </message>
    <message>
        <source>no-giftbox</source>
        <translation>No Gift Box</translation>
    </message>
    <message>
        <source>giftbox</source>
        <translation>With Gift Box</translation>
    </message>
    <message>
        <source>sharedProject</source>
        <translation>Share Project</translation>
    </message>
    <message>
        <source>sharedProject-true</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>sharedProject-false</source>
        <translation>No</translation>
    </message>
    <message>
        <source>eBook</source>
        <translation>E-Book</translation>
    </message>
    <message>
        <source>eBook-true</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>eBook-false</source>
        <translation>No</translation>
    </message>
    <message>
        <source>serverImageEnhancement</source>
        <translation>Image Enhancement</translation>
    </message>
    <message>
        <source>serverImageEnhancement-true</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>serverImageEnhancement-false</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Photo Print Style</source>
        <translation>Photo Print Style</translation>
    </message>
    <message>
        <source>without frame</source>
        <translation>Without Frame</translation>
    </message>
    <message>
        <source>Polaroid</source>
        <translation>Instant Photo Frame</translation>
    </message>
    <message>
        <source>white frame</source>
        <translation>White Frame</translation>
    </message>
    <message>
        <source>Photo Strip Style</source>
        <translation>Photo Strip Style</translation>
    </message>
    <message>
        <source>Classic White</source>
        <translation>Classic White</translation>
    </message>
    <message>
        <source>Vintage Photo Strip</source>
        <translation>Vintage Photo Strip</translation>
    </message>
    <message>
        <source>Design Yourself</source>
        <translation>Design Yourself</translation>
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
        <translation>German</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>%1 of %2 at %3/s</source>
        <translation>%1 of %2 at %3/s</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>MagnetPopoverWidget</name>
    <message>
        <source>Show grid always</source>
        <translation>Show grid always</translation>
    </message>
    <message>
        <source>Use Magnetism</source>
        <translation>Use Magnetism</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Reset All</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Snap to all</source>
        <translation>Snap to all</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Custom Style:</source>
        <translation>Custom Style:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>Gap:</source>
        <translation>Gap:</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>Outside:</source>
        <translation>Outside:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>Inside:</source>
        <translation>Inside:</translation>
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
        <translation>Really quit Application?</translation>
    </message>
    <message>
        <source>Application will be closed. Are you sure?</source>
        <translation>Application will be closed. Are you sure?</translation>
    </message>
    <message>
        <source>Choose Dir</source>
        <translation>Choose Dir</translation>
    </message>
</context>
<context>
    <name>NavigationTitleBar</name>
    <message>
        <source>back</source>
        <translation>back</translation>
    </message>
</context>
<context>
    <name>NavigationToolBar</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NavigationWidget</name>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>NoMasterThemepackOverlayWidget</name>
    <message>
        <source>Installation failure</source>
        <translation>Installation failure</translation>
    </message>
    <message>
        <source>It seems that your installtion is broken.</source>
        <translation>It seems that your installation is broken.</translation>
    </message>
    <message>
        <source>Try reinstall</source>
        <translation>Try reinstall</translation>
    </message>
    <message>
        <source>Download a new copy</source>
        <translation>Download a new copy</translation>
    </message>
    <message>
        <source>Quit Application</source>
        <translation>Quit Application</translation>
    </message>
</context>
<context>
    <name>OrderConfirmationNavigationPage</name>
    <message>
        <source>Upload successfull</source>
        <translation>Upload successful</translation>
    </message>
    <message>
        <source>Your order was uploaded successfully to %1. You will receive an order confirmation shortly per E-Mail.</source>
        <translation>Your order was uploaded successfully to %1. You will receive an order confirmation shortly per E-Mail.</translation>
    </message>
    <message>
        <source>With clicking on the Button the cart will open in you standard browser.</source>
        <translation>With clicking on the Button the cart will open in you standard browser.</translation>
    </message>
    <message>
        <source>Open Online-Cart</source>
        <translation>Open Online-Cart</translation>
    </message>
    <message>
        <source>Order confirmation</source>
        <translation>Order confirmation</translation>
    </message>
    <message>
        <source>Payment error</source>
        <translation>Payment error</translation>
    </message>
    <message>
        <source>Unable to open Browser for your order.</source>
        <translation>Unable to open Browser for your order.</translation>
    </message>
</context>
<context>
    <name>OrderOptionNavigationPage</name>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>OrientationChangeRunner</name>
    <message>
        <source>Switch Orientation</source>
        <translation>Switch Orientation</translation>
    </message>
</context>
<context>
    <name>Pagination</name>
    <message>
        <source>Pagination active changed</source>
        <translation>Page numbers switched on or off</translation>
    </message>
    <message>
        <source>Pagination position changed</source>
        <translation>Page number position changed</translation>
    </message>
    <message>
        <source>Pagination format changed</source>
        <translation>Page number style changed</translation>
    </message>
    <message>
        <source>Pagination text format changed</source>
        <translation>Page number text format changed</translation>
    </message>
    <message>
        <source>First Page Pagination visible changed</source>
        <translation>First page number shown or hidden</translation>
    </message>
    <message>
        <source>Last Page Pagination visible changed</source>
        <translation>Last page number shown or hidden</translation>
    </message>
    <message>
        <source>Start Offset Changed</source>
        <translation>Unnumbered pages at the start changed</translation>
    </message>
    <message>
        <source>End Offset Changed</source>
        <translation>Unnumbered pages at the end changed</translation>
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
        <translation>Active:</translation>
    </message>
    <message>
        <source>add page numbers</source>
        <translation>add page numbers</translation>
    </message>
    <message>
        <source>Show Right Pagination:</source>
        <translation>Show Right Pagination:</translation>
    </message>
    <message>
        <source>Show Left Pagination:</source>
        <translation>Show Left Pagination:</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>Start Page:</source>
        <translation>Start Page:</translation>
    </message>
    <message>
        <source>End Page:</source>
        <translation>End Page:</translation>
    </message>
    <message>
        <source>Apply Pagination Color</source>
        <translation>Apply Pagination Colour</translation>
    </message>
    <message>
        <source>Where do you want to apply the pagination color?</source>
        <translation>Where do you want to apply the pagination colour?</translation>
    </message>
    <message>
        <source>Right pagination color changed</source>
        <translation>Right pagination colour changed</translation>
    </message>
    <message>
        <source>Left pagination color changed</source>
        <translation>Left pagination colour changed</translation>
    </message>
</context>
<context>
    <name>PdfCreationNavigationPage</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Your Preview PDF will be created...</source>
        <translation>Your Preview PDF will be created...</translation>
    </message>
    <message>
        <source>Your project is being prepared for ordering...</source>
        <translation>Your project is being prepared for ordering...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Preparing...</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>Canceling...</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Canceled</translation>
    </message>
    <message>
        <source>Your Preview PDF has been saved successfully.</source>
        <translation>Your Preview PDF has been saved successfully.</translation>
    </message>
    <message>
        <source>Progress %1%</source>
        <translation>Progress %1%</translation>
    </message>
    <message>
        <source>An error occurred while creating the Preview PDF.</source>
        <translation>An error occurred while creating the Preview PDF.</translation>
    </message>
    <message>
        <source>An error occurred while creating the order file.</source>
        <translation>An error occurred while creating the order file.</translation>
    </message>
    <message>
        <source>Make sure you have enough free disk space.</source>
        <translation>Make sure you have enough free disk space.</translation>
    </message>
    <message>
        <source>Please restart the Software.</source>
        <translation>Please restart the Software.</translation>
    </message>
    <message>
        <source>Your shopping cart will remain unaffected.</source>
        <translation>Your shopping cart will remain unaffected.</translation>
    </message>
</context>
<context>
    <name>PdfCreationOptionNavigationPage</name>
    <message>
        <source>Your images will be automatically optimzed by data transfer.</source>
        <translation>Your images will be optimised automatically when they are transferred.</translation>
    </message>
    <message>
        <source>contrast and brightness will be adjusted by 12%</source>
        <translation>contrast and brightness will be adjusted by 12%</translation>
    </message>
    <message>
        <source>Please disable optimization only when... %1.</source>
        <translation>Please disable optimization only when... %1.</translation>
    </message>
    <message>
        <source>I already optimzed my images. Please do not touch these.</source>
        <translation>I have already optimised my images. Please do not touch these.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Image Optimization</source>
        <translation>Image Optimization</translation>
    </message>
    <message>
        <source>Your Images will NOT be optimzed. Do you want to proceed?</source>
        <translation>Your images will NOT be optimised. Do you want to proceed?</translation>
    </message>
    <message>
        <source>Your Images will be optimzed. Do you want to proceed?</source>
        <translation>Your images will be optimised. Do you want to proceed?</translation>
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
        <translation>No Border</translation>
    </message>
</context>
<context>
    <name>PixmapDelegate</name>
    <message>
        <source>No Border</source>
        <translation>No Border</translation>
    </message>
</context>
<context>
    <name>PixmapGridItem</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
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
        <translation>Mug</translation>
    </message>
    <message>
        <source>photoCard Front Side</source>
        <translation>Photo card front side</translation>
    </message>
    <message>
        <source>photoCard Back Side</source>
        <translation>Photo card back side</translation>
    </message>
    <message>
        <source>Signature Front Side</source>
        <translation>Signature front side</translation>
    </message>
    <message>
        <source>Signature Back Side</source>
        <translation>Signature back side</translation>
    </message>
    <message>
        <source>Cube Front Side</source>
        <translation>Cube front side</translation>
    </message>
    <message>
        <source>Cube Back Side</source>
        <translation>Cube back side</translation>
    </message>
    <message>
        <source>Advent Calendar</source>
        <translation>Advent calendar</translation>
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
        <translation>An API error occurred. Please try again later</translation>
    </message>
    <message>
        <source>Prepare Uploadlist...</source>
        <translation>Preparing the upload list...</translation>
    </message>
    <message>
        <source>Prepare Project %1 of %2...</source>
        <translation>Prepare Project %1 of %2...</translation>
    </message>
</context>
<context>
    <name>PreviewIndicator</name>
    <message>
        <source>Printpreview</source>
        <translation>Print preview</translation>
    </message>
</context>
<context>
    <name>PreviewSheetGraphics</name>
    <message>
        <source>Add Sheet</source>
        <translation>Add Sheet</translation>
    </message>
    <message>
        <source>Switch to detail mode with double click</source>
        <translation>Switch to detail mode with double click</translation>
    </message>
</context>
<context>
    <name>Product</name>
    <message>
        <source>%1, (+%2 per Page)</source>
        <translation>%1, (+%2 per Page)</translation>
    </message>
</context>
<context>
    <name>ProductAttributeChangedDialog</name>
    <message>
        <source>Product Attributes Changed</source>
        <translation>Product Attributes Changed</translation>
    </message>
    <message>
        <source>Due to Production Reasons some product Attributes have to be changed.</source>
        <translation>Due to Production Reasons some product Attributes have to be changed.</translation>
    </message>
    <message>
        <source>Cut Countour</source>
        <translation>Cut contour</translation>
    </message>
    <message>
        <source>Max pagecount was set to %1</source>
        <translation>The maximum page count was set to %1</translation>
    </message>
    <message>
        <source>Confirm changes</source>
        <translation>Confirm changes</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>The product is not available.</source>
        <translation>The product is not available.</translation>
    </message>
    <message>
        <source>UsedThemePackProjectId Changed</source>
        <translation>Design changed</translation>
    </message>
    <message>
        <source>Apply Image Fill...</source>
        <translation>Apply Image Fill...</translation>
    </message>
    <message>
        <source>Image Fill</source>
        <translation>Image Fill</translation>
    </message>
    <message>
        <source>This project was made for a product that is no longer offered. It cannot be opened.</source>
        <translation>This project was made for a product that is no longer offered. It cannot be opened.</translation>
    </message>
    <message>
        <source>Attention: This Preview-PDF do not contain high resolution Pictures! It is only for controlling purposes.</source>
        <translation>Attention: This Preview-PDF do not contain high resolution Pictures! It is only for controlling purposes.</translation>
    </message>
    <message>
        <source>ThemePack is changing...</source>
        <translation>ThemePack is changing...</translation>
    </message>
    <message>
        <source>ThemePack changed</source>
        <translation>ThemePack changed</translation>
    </message>
    <message>
        <source>Change Preset</source>
        <translation>Change Preset</translation>
    </message>
</context>
<context>
    <name>ProjectDesignPropertyWidget</name>
    <message>
        <source>Project Design</source>
        <translation>Project design</translation>
    </message>
</context>
<context>
    <name>ProjectDesignStyle</name>
    <message>
        <source>BackgroundColorMode changed</source>
        <translation>Background colour mode changed</translation>
    </message>
    <message>
        <source>FontFamily changed</source>
        <translation>Font changed</translation>
    </message>
    <message>
        <source>FontSize changed</source>
        <translation>Font size changed</translation>
    </message>
    <message>
        <source>TextColor changed</source>
        <translation>Text colour changed</translation>
    </message>
    <message>
        <source>backgroundColor changed</source>
        <translation>Background colour changed</translation>
    </message>
</context>
<context>
    <name>ProjectDesignStyleWidget</name>
    <message>
        <source>Border:</source>
        <translation>Border:</translation>
    </message>
    <message>
        <source>Shadow:</source>
        <translation>Shadow:</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Image Box</source>
        <translation>Image box</translation>
    </message>
    <message>
        <source>offset shadow from image box on y-axis</source>
        <translation>Offset shadow from image box on Y-axis</translation>
    </message>
    <message>
        <source>offset shadow from image box on x-axis</source>
        <translation>Offset shadow from image box on X-axis</translation>
    </message>
    <message>
        <source>add border to image box</source>
        <translation>Add border to image box</translation>
    </message>
    <message>
        <source>add shadow to image box</source>
        <translation>Add shadow to image box</translation>
    </message>
    <message>
        <source>change shadow width</source>
        <translation>Change shadow width</translation>
    </message>
    <message>
        <source>change shadow opacity</source>
        <translation>Change shadow opacity</translation>
    </message>
    <message>
        <source>select shadow colour</source>
        <translation>Select shadow colour</translation>
    </message>
    <message>
        <source>change border width</source>
        <translation>Change border width</translation>
    </message>
    <message>
        <source>select border colour</source>
        <translation>Select border colour</translation>
    </message>
</context>
<context>
    <name>ProjectFunctionsPropertyWidget</name>
    <message>
        <source>Project Functions</source>
        <translation>Project Functions</translation>
    </message>
    <message>
        <source>Open Product Options</source>
        <translation>Open Product Options</translation>
    </message>
    <message>
        <source>Create Preview PDF</source>
        <translation>Create Preview PDF</translation>
    </message>
    <message>
        <source>Export Images</source>
        <translation>Export Images</translation>
    </message>
    <message>
        <source>Change Format</source>
        <translation>Change Format</translation>
    </message>
    <message>
        <source>Change Format Orientation</source>
        <translation>Change Format Orientation</translation>
    </message>
    <message>
        <source>Apply Layout:</source>
        <translation>Apply Layout:</translation>
    </message>
    <message>
        <source>on all Double pages</source>
        <translation>on all Double pages</translation>
    </message>
    <message>
        <source>on all Left pages</source>
        <translation>on all Left pages</translation>
    </message>
    <message>
        <source>on all Right pages</source>
        <translation>on all Right pages</translation>
    </message>
</context>
<context>
    <name>ProjectInformationWidget</name>
    <message>
        <source>Category:</source>
        <translation>Category:</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Orientation:</translation>
    </message>
    <message>
        <source>Set   %1:</source>
        <translation>Set   %1:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Price:</translation>
    </message>
    <message>
        <source>Pagecount:</source>
        <translation>Page count:</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>(Discounts)</source>
        <translation>(Discounts)</translation>
    </message>
</context>
<context>
    <name>ProjectSelector</name>
    <message>
        <source>overview of open projects</source>
        <translation>overview of open projects</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Blur</source>
        <translation>Blur</translation>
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
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>Bluesky</source>
        <translation>Blue Sky</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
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
        <translation>Sunshine</translation>
    </message>
    <message>
        <source>Sunlight</source>
        <translation>Sunlight</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>RedEye Removal</source>
        <translation>Red-Eye Removal</translation>
    </message>
    <message>
        <source>Enhance</source>
        <translation>Enhance</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Edges</translation>
    </message>
    <message>
        <source>Equalize</source>
        <translation>Equalise</translation>
    </message>
    <message>
        <source>Charcoil</source>
        <translation>Charcoal</translation>
    </message>
    <message>
        <source>Gaussian Blur</source>
        <translation>Gaussian Blur</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Gamme Correction (RGB)</source>
        <translation>Gamma Correction (RGB)</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Gamme Correction</source>
        <translation>Gamma Correction</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Negate</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Treshhold</source>
        <translation>Threshold</translation>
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
        <translation>Tilt Shift</translation>
    </message>
    <message>
        <source>Greyscale</source>
        <translation>Greyscale</translation>
    </message>
    <message>
        <source>Image Correction</source>
        <translation>Image Correction</translation>
    </message>
    <message>
        <source>Auto Correct</source>
        <translation>Auto Correct</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>User %1</source>
        <translation>User %1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Swiss German</source>
        <translation>German (Switzerland)</translation>
    </message>
    <message>
        <source>German</source>
        <translation>German (Germany)</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>The document has not a valid format.</source>
        <translation>The document does not have a valid format.</translation>
    </message>
    <message>
        <source>%1 (ReadOnly)</source>
        <translation>%1 (read-only)</translation>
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
        <translation>Instant Photo Frame</translation>
    </message>
    <message>
        <source>Fabric</source>
        <translation>Fabric</translation>
    </message>
    <message>
        <source>Graphic</source>
        <translation>Graphic</translation>
    </message>
    <message>
        <source>Wood</source>
        <translation>Wood</translation>
    </message>
    <message>
        <source>Grunge</source>
        <translation>Grunge</translation>
    </message>
    <message>
        <source>Paint</source>
        <translation>Paint</translation>
    </message>
    <message>
        <source>Photo Strip</source>
        <translation>Photo Strip</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Nature</source>
        <translation>Nature</translation>
    </message>
    <message>
        <source>Various</source>
        <translation>Various</translation>
    </message>
    <message>
        <source>Stool</source>
        <translation>Stool</translation>
    </message>
    <message>
        <source>animal</source>
        <translation>animal</translation>
    </message>
    <message>
        <source>celebrations</source>
        <translation>celebrations</translation>
    </message>
    <message>
        <source>fruit</source>
        <translation>fruit</translation>
    </message>
    <message>
        <source>holiday</source>
        <translation>holiday</translation>
    </message>
    <message>
        <source>human</source>
        <translation>human</translation>
    </message>
    <message>
        <source>love</source>
        <translation>love</translation>
    </message>
    <message>
        <source>numbers</source>
        <translation>numbers</translation>
    </message>
    <message>
        <source>puzzle</source>
        <translation>Photo Puzzle</translation>
    </message>
    <message>
        <source>Stencil</source>
        <translation>Stencil</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>Arrows</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Common</translation>
    </message>
    <message>
        <source>Default Style</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>No Background</source>
        <translation>No Background</translation>
    </message>
    <message>
        <source>RectPath</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>No Stencil</source>
        <translation>No Stencil</translation>
    </message>
    <message>
        <source>No Line Type</source>
        <translation>No Line Type</translation>
    </message>
    <message>
        <source>Items grouped</source>
        <translation>Items grouped</translation>
    </message>
    <message>
        <source>Item group destroyed</source>
        <translation>Item group destroyed</translation>
    </message>
    <message>
        <source>item added</source>
        <translation>item added</translation>
    </message>
    <message>
        <source>item removed</source>
        <translation>item removed</translation>
    </message>
    <message>
        <source>layer added</source>
        <translation>layer added</translation>
    </message>
    <message>
        <source>layer removed</source>
        <translation>layer removed</translation>
    </message>
    <message>
        <source>%1 Sheets added</source>
        <translation>%1 pages added</translation>
    </message>
    <message>
        <source>%1 Sheets removed</source>
        <translation>%1 pages removed</translation>
    </message>
    <message>
        <source>%1 Sheets moved</source>
        <translation>%1 pages moved</translation>
    </message>
    <message>
        <source>TextBox edited</source>
        <translation>Text box edited</translation>
    </message>
    <message>
        <source>This page</source>
        <translation>This page</translation>
    </message>
    <message>
        <source>Whole project</source>
        <translation>Whole project</translation>
    </message>
    <message>
        <source>Image Effect added</source>
        <translation>Image Effect added</translation>
    </message>
    <message>
        <source>Image Effect removed</source>
        <translation>Image Effect removed</translation>
    </message>
    <message>
        <source>Image Effect moved</source>
        <translation>Image Effect moved</translation>
    </message>
    <message>
        <source>%1 Image Effects added</source>
        <translation>%1 Image Effects added</translation>
    </message>
    <message>
        <source>%1 Image Effects removed</source>
        <translation>%1 Image Effects removed</translation>
    </message>
    <message>
        <source>%1 Image Effects moved</source>
        <translation>%1 Image Effects moved</translation>
    </message>
    <message>
        <source>You need to login to Facebook.</source>
        <translation>You need to log in to Facebook.</translation>
    </message>
    <message>
        <source>A Network problem occured during requesting Facebook.</source>
        <translation>A network problem occurred while contacting Facebook.</translation>
    </message>
    <message>
        <source>You need to login to Flickr.</source>
        <translation>You need to log in to Flickr.</translation>
    </message>
    <message>
        <source>A Network problem occured during requesting Flickr.</source>
        <translation>A network problem occurred while contacting Flickr.</translation>
    </message>
    <message>
        <source>My Layouts</source>
        <translation>My Layouts</translation>
    </message>
    <message>
        <source>Default ThemePack</source>
        <translation>Default ThemePack</translation>
    </message>
    <message>
        <source>move box</source>
        <translation>move box</translation>
    </message>
    <message>
        <source>adjust box size</source>
        <translation>adjust box size</translation>
    </message>
    <message>
        <source>rotate box</source>
        <translation>rotate box</translation>
    </message>
    <message>
        <source>You need to login to Instagram.</source>
        <translation>You need to log in to Instagram.</translation>
    </message>
    <message>
        <source>A Network problem occured during requesting Instagram.</source>
        <translation>A network problem occurred while contacting Instagram.</translation>
    </message>
    <message>
        <source>Invalid page count</source>
        <translation>Invalid page count</translation>
    </message>
    <message>
        <source>Has text over flow</source>
        <translation>Has text over flow</translation>
    </message>
    <message>
        <source>Embossed text may not be placed in the cropping or on the spine.</source>
        <translation>Embossed text may not be placed in the cropping or on the spine.</translation>
    </message>
    <message>
        <source>Embossed text may not be empty.</source>
        <translation>Embossed text may not be empty.</translation>
    </message>
    <message>
        <source>Embossed text may not be placed over another Embossed text.</source>
        <translation>Embossed text may not be placed over another Embossed text.</translation>
    </message>
    <message>
        <source>Has loading Error</source>
        <translation>Has loading Error</translation>
    </message>
    <message>
        <source>Empty spine box recognized.</source>
        <translation>Empty spine box recognized.</translation>
    </message>
    <message>
        <source>The project contains empty text boxes.</source>
        <translation>The project contains empty text boxes.</translation>
    </message>
    <message>
        <source>Has low resolution</source>
        <translation>Has low resolution</translation>
    </message>
    <message>
        <source>Has empty image box</source>
        <translation>Has empty image box</translation>
    </message>
    <message>
        <source>Your project doesn&apos;t contain any content (neither image nor text boxes).</source>
        <translation>Your project doesn&apos;t contain any content (neither image nor text boxes).</translation>
    </message>
    <message>
        <source>Your Calendar doesn&apos;t have a calendarium!</source>
        <translation>Your Calendar doesn&apos;t have a calendarium!</translation>
    </message>
    <message>
        <source>Your project contains a calendarium from a previous year!</source>
        <translation>Your project contains a calendarium from a previous year!</translation>
    </message>
    <message>
        <source>Image is used more than once!</source>
        <translation>Image is used more than once!</translation>
    </message>
    <message>
        <source>Sheet is Empty</source>
        <translation>Sheet is Empty</translation>
    </message>
    <message>
        <source>Imagebox should not be placed in the cropping.</source>
        <translation>An image box should not be placed in the area that is cut off.</translation>
    </message>
    <message>
        <source>Your product has an invalid pagecount. This is caused by production limitations. Please change your pagecount. Valid pagecounts are divideable by %1</source>
        <translation>Your product has an invalid page count. This is caused by production limitations. Please change your page count. Valid page counts are divisible by %1</translation>
    </message>
    <message>
        <source>The calendarium of your project starts in %1. Please choose the wanted start year in the sidebar.</source>
        <translation>The calendarium of your project starts in %1. Please choose the wanted start year in the sidebar.</translation>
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
        <translation>Background Style</translation>
    </message>
    <message>
        <source>Spine Style</source>
        <translation>Spine Style</translation>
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
        <translation>Radius changed</translation>
    </message>
    <message>
        <source>Sigma changed</source>
        <translation>Sigma changed</translation>
    </message>
</context>
<context>
    <name>RecentProjectsManager</name>
    <message>
        <source>Search Source File</source>
        <translation>Search project file</translation>
    </message>
    <message>
        <source>The project is no longer available on disk! Would you like to search for it?</source>
        <translation>The project is no longer available on disk! Would you like to search for it?</translation>
    </message>
</context>
<context>
    <name>RedEye</name>
    <message>
        <source>Eye rectangle changed</source>
        <translation>Eye area changed</translation>
    </message>
    <message>
        <source>Threshold changed</source>
        <translation>Threshold changed</translation>
    </message>
</context>
<context>
    <name>RedEyeRemovalEffectWidget</name>
    <message>
        <source>add a further eye remover</source>
        <translation>add a further eye remover</translation>
    </message>
</context>
<context>
    <name>RedEyeWidget</name>
    <message>
        <source>Threshold</source>
        <translation>Threshold</translation>
    </message>
</context>
<context>
    <name>ReferenceLine</name>
    <message>
        <source>Refernece Line moved</source>
        <translation>Reference line moved</translation>
    </message>
</context>
<context>
    <name>ReferenceLinePropertyWidget</name>
    <message>
        <source>Reference Line</source>
        <translation>Reference Line</translation>
    </message>
    <message>
        <source>Line Position: </source>
        <translation>Line Position: </translation>
    </message>
    <message>
        <source>Fixation for Reference Line:</source>
        <translation>Fix reference lines:</translation>
    </message>
    <message>
        <source>When activated the Reference line will be frozen an can not be moved</source>
        <translation>When activated, the reference lines are frozen and cannot be moved</translation>
    </message>
</context>
<context>
    <name>RemoveItemUndoCommand</name>
    <message>
        <source>item removed</source>
        <translation type="vanished">item removed</translation>
    </message>
</context>
<context>
    <name>RemoveLayerUndoCommand</name>
    <message>
        <source>layer removed</source>
        <translation type="vanished">layer removed</translation>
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
        <translation>Use exported photos as a source for my project</translation>
    </message>
    <message>
        <source>Export project photos</source>
        <translation>Export project photos</translation>
    </message>
    <message>
        <source>export project photos description</source>
        <translation>Collect all images used in this project as copies in a folder.
You can use that folder together with your project on another computer.
The photos will still be available in their original location after saving.

ATTENTION: Only images used in the project will be exported!</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Choose album</source>
        <translation>Choose album</translation>
    </message>
    <message>
        <source>Please select a folder using the &apos;...&apos; button.</source>
        <translation>Please select a folder using the &apos;...&apos; button.</translation>
    </message>
    <message>
        <source>Please enter a valid folder path.</source>
        <translation>Please enter a valid folder path.</translation>
    </message>
    <message>
        <source>The selected path is not a folder.</source>
        <translation>The selected path is not a folder.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist. Would you like to create it?</source>
        <translation>The folder &quot;%1&quot; does not exist. Would you like to create it?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The folder could not be created. Please choose a different location.</source>
        <translation>The folder could not be created. Please choose a different location.</translation>
    </message>
</context>
<context>
    <name>SaveImagesProgressNavigationPage</name>
    <message>
        <source>The Export is finished!</source>
        <translation>Photo export complete!</translation>
    </message>
    <message>
        <source>%1 of %2 photos could not be exported.</source>
        <translation>%1 of %2 photos could not be exported.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SavedMagneticDefinitionChanger</name>
    <message>
        <source>selection from saved magnetic grid styles</source>
        <translation>selection from saved magnetic grid styles</translation>
    </message>
    <message>
        <source>save settings as magnetic grid style</source>
        <translation>save settings as magnetic grid style</translation>
    </message>
    <message>
        <source>delete selected magnetic grid style</source>
        <translation>delete selected magnetic grid style</translation>
    </message>
    <message>
        <source>New magnetic grid style</source>
        <translation>New magnetic grid style</translation>
    </message>
    <message>
        <source>Name for new magnetic grid style:</source>
        <translation>Name for new magnetic grid style:</translation>
    </message>
    <message>
        <source>Overwrite magnetic grid style?</source>
        <translation>Overwrite magnetic grid style?</translation>
    </message>
    <message>
        <source>A magnetic grid style with this name already exists. Would you like to overwrite the style?</source>
        <translation>A magnetic grid style with this name already exists. Would you like to overwrite the style?</translation>
    </message>
    <message>
        <source>Do you really want to delete this magnetic grid style?</source>
        <translation>Do you really want to delete this magnetic grid style?</translation>
    </message>
</context>
<context>
    <name>SavedStyleChanger</name>
    <message>
        <source>No Style</source>
        <translation>No Style</translation>
    </message>
    <message>
        <source>Do you really want to delete?</source>
        <translation>Do you really want to delete?</translation>
    </message>
</context>
<context>
    <name>SavedTextStyleChanger</name>
    <message>
        <source>selection from saved text styles</source>
        <translation>selection from saved text styles</translation>
    </message>
    <message>
        <source>save settings as text style</source>
        <translation>save settings as text style</translation>
    </message>
    <message>
        <source>delete selected text style</source>
        <translation>delete selected text style</translation>
    </message>
    <message>
        <source>New text style</source>
        <translation>New text style</translation>
    </message>
    <message>
        <source>Name for new text style:</source>
        <translation>Name for new text style:</translation>
    </message>
    <message>
        <source>Overwrite text style?</source>
        <translation>Overwrite text style?</translation>
    </message>
    <message>
        <source>A text style with this name already exists. Would you like to overwrite the style?</source>
        <translation>A text style with this name already exists. Would you like to overwrite the style?</translation>
    </message>
    <message>
        <source>Do you really want to delete this text style?</source>
        <translation>Do you really want to delete this text style?</translation>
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
        <translation>Threshold changed</translation>
    </message>
</context>
<context>
    <name>ShapePath</name>
    <message>
        <source>shape content changed</source>
        <translation>Shape changed</translation>
    </message>
</context>
<context>
    <name>SharedProjectOptionNavigationPage</name>
    <message>
        <source>With «Share my project» you can make your photo book available for people in your environment orderable. We generate a link and you can send it to any person who is interested in your book.</source>
        <translation>With «Share my project» you can make your photo book available for people in your environment orderable. We generate a link and you can send it to any person who is interested in your book.</translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation>Learn more</translation>
    </message>
    <message>
        <source>Add my project (free of charge)</source>
        <translation>Add my project (free of charge)</translation>
    </message>
    <message>
        <source>Share my project</source>
        <translation>Share my project</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <source>BackgroundMode changed</source>
        <translation>Background mode changed</translation>
    </message>
    <message>
        <source>BackgroundColorMode changed</source>
        <translation>Background colour mode changed</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Cover %1</source>
        <translation>Cover %1</translation>
    </message>
    <message>
        <source>Left %1</source>
        <translation>Left %1</translation>
    </message>
    <message>
        <source>Double %1</source>
        <translation>Double %1</translation>
    </message>
    <message>
        <source>Calendar Cover %1</source>
        <translation>Calendar Cover %1</translation>
    </message>
    <message>
        <source>Calendar Page %1</source>
        <translation>Calendar Page %1</translation>
    </message>
    <message>
        <source>Card Cover</source>
        <translation>Card Cover</translation>
    </message>
    <message>
        <source>Card Inlay</source>
        <translation>Card Inlay</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>Back side - Front side</source>
        <translation>Back side - Front side</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>backgroundColor changed</source>
        <translation>Background colour changed</translation>
    </message>
    <message>
        <source>Sheet size changed</source>
        <translation>Sheet size changed</translation>
    </message>
    <message>
        <source>Right Pagination Visible Changed</source>
        <translation>Right Pagination Visible Changed</translation>
    </message>
    <message>
        <source>Left Pagination Visible Changed</source>
        <translation>Left Pagination Visible Changed</translation>
    </message>
    <message>
        <source>Left Pagination Color Changed</source>
        <translation>Left Pagination Color Changed</translation>
    </message>
    <message>
        <source>Right Pagination Color Changed</source>
        <translation>Right Pagination Color Changed</translation>
    </message>
    <message>
        <source>Own property changed</source>
        <translation>Own property changed</translation>
    </message>
</context>
<context>
    <name>SheetGraphics</name>
    <message>
        <source>Due production reasons this page can&apos;t be printed.</source>
        <translation>For production reasons this page cannot be printed.</translation>
    </message>
</context>
<context>
    <name>SheetWidget</name>
    <message>
        <source>Switch to detailed view</source>
        <translation>Switch to detailed view</translation>
    </message>
    <message>
        <source>Show my Fotos</source>
        <translation>Show my Fotos</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Show details</translation>
    </message>
    <message>
        <source>Delete page</source>
        <translation>Delete page</translation>
    </message>
</context>
<context>
    <name>SideBarToolBar</name>
    <message>
        <source>My Photos</source>
        <translation>My Photos</translation>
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
        <translation>This photo book has an open spine. The simulated area between the front cover and the back cover cannot be designed.</translation>
    </message>
</context>
<context>
    <name>SpineBackgroundColorStyle</name>
    <message>
        <source>Spine background color changed</source>
        <translation>Spine background colour changed</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Loading ThemePacks...</source>
        <translation>Loading ThemePacks...</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>&lt;center&gt;Software is being loaded&lt;/center&gt;</source>
        <translation>&lt;center&gt;Software is being loaded&lt;/center&gt;</translation>
    </message>
</context>
<context>
    <name>StyleChangePropertyWidget</name>
    <message>
        <source>Image Box</source>
        <translation>Image box</translation>
    </message>
    <message>
        <source>use preset border styles</source>
        <translation>Use preset border styles</translation>
    </message>
    <message>
        <source>Image Style</source>
        <translation>Image box style</translation>
    </message>
    <message>
        <source>ItemStyle changed</source>
        <translation>Style changed</translation>
    </message>
</context>
<context>
    <name>SunshineEffect</name>
    <message>
        <source>Sunlight changed</source>
        <translation>Sunlight changed</translation>
    </message>
    <message>
        <source>Intensity changed</source>
        <translation>Intensity changed</translation>
    </message>
</context>
<context>
    <name>SwitchPageDisplayGraphics</name>
    <message>
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
</context>
<context>
    <name>SystemPreferencesOverlayWidget</name>
    <message>
        <source>You have to go to settings</source>
        <translation>You have to go to settings</translation>
    </message>
    <message>
        <source>Show Settings</source>
        <translation>Show Settings</translation>
    </message>
</context>
<context>
    <name>TableViewDoneNavigationPage</name>
    <message>
        <source>done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Adds the selected album as a favourite 
 and returns to the favourite page</source>
        <translation>Adds the selected album as a favourite 
 and returns to the favourite page</translation>
    </message>
</context>
<context>
    <name>TextItem</name>
    <message>
        <source>Text edited</source>
        <translation>Text edited</translation>
    </message>
    <message>
        <source>type number changed</source>
        <translation>type number changed</translation>
    </message>
    <message>
        <source>Text removed</source>
        <translation>Text removed</translation>
    </message>
    <message>
        <source>Text assigned</source>
        <translation>Text assigned</translation>
    </message>
    <message>
        <source>You can enter the spinetext here</source>
        <translation>You can enter the spine text here</translation>
    </message>
    <message>
        <source>You can enter the headline here</source>
        <translation>You can enter the headline here</translation>
    </message>
    <message>
        <source>You can enter text here. Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Aenean commodo ligula eget dolor. Aenean massa.</source>
        <translation>You can enter text here. Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Aenean commodo ligula eget dolor. Aenean massa.</translation>
    </message>
    <message>
        <source>You can enter the title here</source>
        <translation>You can enter the title here</translation>
    </message>
</context>
<context>
    <name>TextStyleWidget</name>
    <message>
        <source>change text indent left/right</source>
        <translation>Change the left/right text indent</translation>
    </message>
    <message>
        <source>change text indent up/down</source>
        <translation>Change the top/bottom text indent</translation>
    </message>
    <message>
        <source>Background Image:</source>
        <translation>Background image:</translation>
    </message>
    <message>
        <source>use preset text box styles</source>
        <translation>Use preset text box styles</translation>
    </message>
    <message>
        <source>left align</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>right align</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>centre</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>full justification</source>
        <translation>Justify</translation>
    </message>
    <message>
        <source>aligned towards the top</source>
        <translation>Align to the top</translation>
    </message>
    <message>
        <source>centred</source>
        <translation>Centre vertically</translation>
    </message>
    <message>
        <source>aligned towards the bottom</source>
        <translation>Align to the bottom</translation>
    </message>
    <message>
        <source>rotate by 180°</source>
        <translation>Rotate by 180°</translation>
    </message>
    <message>
        <source>Textstyle</source>
        <translation>Text style</translation>
    </message>
    <message>
        <source>Saved Text Style:</source>
        <translation>Saved text style:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>Line break:</source>
        <translation>Line spacing:</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Alignment:</translation>
    </message>
    <message>
        <source>BackgroundColor:</source>
        <translation>Background colour:</translation>
    </message>
    <message>
        <source>Horizontal Margin:</source>
        <translation>Horizontal margin:</translation>
    </message>
    <message>
        <source>Vertical Margin:</source>
        <translation>Vertical margin:</translation>
    </message>
    <message>
        <source>Text box</source>
        <translation>Text box</translation>
    </message>
    <message>
        <source>Spine box</source>
        <translation>Spine</translation>
    </message>
    <message>
        <source>Text Format Changed</source>
        <translation>Text format changed</translation>
    </message>
    <message>
        <source>Line break changed</source>
        <translation>Line spacing changed</translation>
    </message>
    <message>
        <source>Text style changed</source>
        <translation>Text style changed</translation>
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
        <translation>New ThemePack</translation>
    </message>
    <message>
        <source>No Export Path given.</source>
        <translation>No export path given.</translation>
    </message>
    <message>
        <source>No ThemePack Projects in Themepack.</source>
        <translation>The theme pack holds no projects.</translation>
    </message>
    <message>
        <source>You have to set a thumbnail before you can perform the export.</source>
        <translation>You have to set a thumbnail before you can export.</translation>
    </message>
    <message>
        <source>Please save your themepack first!</source>
        <translation>Please save your theme pack first.</translation>
    </message>
    <message>
        <source>You must export to a location different to the orignal themepack.</source>
        <translation>You must export to a location other than the original theme pack.</translation>
    </message>
    <message>
        <source>Existing export File &quot;%1&quot; couldn&apos;t be deleted</source>
        <translation>The existing export file &quot;%1&quot; could not be deleted</translation>
    </message>
    <message>
        <source>The ThemePack could not be saved: &quot;%1&quot;</source>
        <translation>The theme pack could not be saved: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Can not open File &quot;%1&quot; for read</source>
        <translation>Cannot open the file &quot;%1&quot; for reading</translation>
    </message>
    <message>
        <source>Can not open File for read &quot;%1&quot;</source>
        <translation>Cannot read the file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Can not copy File &quot;%1&quot; -&gt; &quot;%2&quot;</source>
        <translation>Cannot copy the file &quot;%1&quot; to &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Can not export thumbnail &quot;%1&quot;</source>
        <translation>Cannot export the thumbnail &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Can not open File for write &quot;%1&quot;</source>
        <translation>Cannot open the file &quot;%1&quot; for writing</translation>
    </message>
    <message>
        <source>Can not write xml &quot;%1&quot;</source>
        <translation>Cannot write the XML file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>No images to export.</source>
        <translation>No images to export.</translation>
    </message>
    <message>
        <source>Can not export stickers to</source>
        <translation>Can not export stickers to</translation>
    </message>
    <message>
        <source>Can not export backgrounds to</source>
        <translation>Can not export backgrounds to</translation>
    </message>
</context>
<context>
    <name>ThemePackManager</name>
    <message>
        <source>My Layouts</source>
        <translation type="vanished">My Layouts</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Sport</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Festivals and Parties</source>
        <translation>Festivals and Parties</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Photography</translation>
    </message>
    <message>
        <source>Seasons</source>
        <translation>Seasons</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Countries</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Others</translation>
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
        <translation>Theme pack</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Category:</translation>
    </message>
    <message>
        <source>Title (EN):</source>
        <translation>Title (EN):</translation>
    </message>
    <message>
        <source>Title (DE):</source>
        <translation>Title (DE):</translation>
    </message>
    <message>
        <source>Title (FR):</source>
        <translation>Title (FR):</translation>
    </message>
    <message>
        <source>Title (IT):</source>
        <translation>Title (IT):</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Min App Version:</source>
        <translation>Min App Version:</translation>
    </message>
    <message>
        <source>Version Ios:</source>
        <translation>Version Ios:</translation>
    </message>
    <message>
        <source>Min App Version Ios:</source>
        <translation>Min App Version Ios:</translation>
    </message>
    <message>
        <source>Thumbnail:</source>
        <translation>Thumbnail:</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Overview</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>show project in page overview</source>
        <translation>Show the project in the page overview</translation>
    </message>
    <message>
        <source>Apply Effect</source>
        <translation>Apply Effect</translation>
    </message>
    <message>
        <source>apply settings to image</source>
        <translation>Apply the settings to the image</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>New Project...</translation>
    </message>
    <message>
        <source>Preview Mode</source>
        <translation>Preview Mode</translation>
    </message>
    <message>
        <source>Preview Mode on/off</source>
        <translation>Preview mode on/off</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>switch to page ...</source>
        <translation>Switch to page ...</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Back to Project</source>
        <translation>Back to Project</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>zoom in on working plane</source>
        <translation>Zoom in on the working area</translation>
    </message>
    <message>
        <source>zoom out from working plane</source>
        <translation>Zoom out from the working area</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>save my project</source>
        <translation>Save my project</translation>
    </message>
    <message>
        <source>UndoToolBar</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>RedoToolBar</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Add Sheets</source>
        <translation>Add Sheets</translation>
    </message>
    <message>
        <source>Adds a new sheet</source>
        <translation>Adds a new sheet</translation>
    </message>
    <message>
        <source>Remove Sheets</source>
        <translation>Remove Sheets</translation>
    </message>
    <message>
        <source>Removes the selected sheet</source>
        <translation>Removes the selected sheet</translation>
    </message>
    <message>
        <source>New Text box</source>
        <translation>New Text box</translation>
    </message>
    <message>
        <source>Adds a new textbox to the current page</source>
        <translation>Adds a new text box to the current page</translation>
    </message>
    <message>
        <source>New Image box</source>
        <translation>New Image box</translation>
    </message>
    <message>
        <source>Adds a new imagebox to the current page</source>
        <translation>Adds a new image box to the current page</translation>
    </message>
    <message>
        <source>New Line box</source>
        <translation>New Line box</translation>
    </message>
    <message>
        <source>Adds a new linebox to the current page</source>
        <translation>Adds a new line to the current page</translation>
    </message>
    <message>
        <source>Expert Mode</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>is Expert Mode Active</source>
        <translation>Whether manual mode is on</translation>
    </message>
    <message>
        <source>Add embossed text</source>
        <translation>Add embossed text</translation>
    </message>
    <message>
        <source>Adds a new Embossing textbox to the cover</source>
        <translation>Adds a new embossing text box to the cover</translation>
    </message>
    <message>
        <source>New Embossing Spine box</source>
        <translation>New Embossing Spine box</translation>
    </message>
    <message>
        <source>Adds a Embossing Spine textbox to the cover</source>
        <translation>Adds an embossing spine text box to the cover</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Changes the Magnetic Mode for aligning a Box</source>
        <translation>Changes the magnetic mode for aligning a box</translation>
    </message>
    <message>
        <source>Only Poster</source>
        <translation>Poster</translation>
    </message>
    <message>
        <source>Set Advent Calendar View Mode Poster</source>
        <translation>Show the advent calendar as a poster</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Set Advent Calendar View Mode Normal</source>
        <translation>Show the advent calendar normally</translation>
    </message>
    <message>
        <source>With Numbers</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Set Advent Calendar View Mode numbers</source>
        <translation>Show the advent calendar closed, with numbers</translation>
    </message>
    <message>
        <source>Apply Effect</source>
        <translation>Apply Effect</translation>
    </message>
</context>
<context>
    <name>ToolBarCartButton</name>
    <message>
        <source>show shopping cart contents</source>
        <translation>show shopping cart contents</translation>
    </message>
</context>
<context>
    <name>ToolbarCartWidget</name>
    <message>
        <source>Order</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>put project in shopping cart</source>
        <translation>put project in shopping cart</translation>
    </message>
</context>
<context>
    <name>TransferProgressWidget</name>
    <message>
        <source>Transfer Project Data to Online Cart</source>
        <translation>Transfer Project Data to Online Cart</translation>
    </message>
    <message>
        <source>This Progress takes a while. Do not urn off your machine and connect your notebook to power supply</source>
        <translation>This takes a while. Do not turn off your computer, and connect your notebook to its power supply.</translation>
    </message>
    <message>
        <source>Your Data is ready for upload. Please notice that address and payment data has moved to online cart. After Upload your will be redirected to the shopping cart</source>
        <translation>Your data is ready for upload. Please note that address and payment details are entered in the online cart: after the upload you will be taken to the shopping cart.</translation>
    </message>
</context>
<context>
    <name>UpdateAvailableOverlayWidget</name>
    <message>
        <source>Update available</source>
        <translation>Update available</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Install the update now</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>No Update available</source>
        <translation>No Update available</translation>
    </message>
</context>
<context>
    <name>UploadNavigationPage</name>
    <message>
        <source>Start upload</source>
        <translation>Start upload</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Upload is in progress. You can not go back.</source>
        <translation>Upload is in progress. You can not go back.</translation>
    </message>
    <message>
        <source>Upload failed!</source>
        <translation>Upload failed!</translation>
    </message>
    <message>
        <source>Upload completed successfully.</source>
        <translation>Upload completed successfully.</translation>
    </message>
    <message>
        <source>Upload not started.</source>
        <translation>Upload not started.</translation>
    </message>
    <message>
        <source>Prepare upload...</source>
        <translation>Prepare upload...</translation>
    </message>
    <message>
        <source>Finalize upload...</source>
        <translation>Finalize upload...</translation>
    </message>
    <message>
        <source>Your Project Data is being transfered: %1 % (%2)</source>
        <translation>Your project data is being transferred: %1 % (%2)</translation>
    </message>
    <message>
        <source>Your Project Data is being transfered.</source>
        <translation>Your project data is being transferred.</translation>
    </message>
    <message>
        <source>Verifying...</source>
        <translation>Verifying...</translation>
    </message>
    <message>
        <source>An Error occoured while uploading your order. Please try again later.</source>
        <translation>An error occurred while uploading your order. Please try again later.</translation>
    </message>
</context>
<context>
    <name>UserDefault</name>
    <message>
        <source>Birthdays</source>
        <translation>Birthdays</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Events</translation>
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
        <translation>Tutorials and FAQ</translation>
    </message>
</context>
<context>
    <name>WebModule</name>
    <message>
        <source>The shop, the sign-ins and the licences are web pages, which cannot be shown while the program runs as the system administrator (root). Please start it as a normal user.</source>
        <translation>The shop, the sign-ins and the licences are web pages, which cannot be shown while the program runs as the system administrator (root). Please start it as a normal user.</translation>
    </message>
</context>
</TS>
