// The scene that shows model graphics: the editor's scene or a render scene (order and preview
// PDFs, thumbnails) that carries its context value. Model objects create their graphics for a
// scene on demand and keep them per scene; the scene tells them when it goes away.
#pragma once

#include <QGraphicsScene>
#include <QSet>

class GraphicsProvider;
struct PdfRenderInfo;

class GraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    // The context values of a scene.
    enum SceneContext
    {
        EditorContext = 0,
        OrderPdfContext = 1,
        PreviewPdfContext = 2,
        ThumbnailContext = 3,
        GridPictureContext = 4,
        FurtherThumbnailContext = 5,
        OtherThumbnailContext = 6,
    };

    // What the editor scene shows.
    enum DisplayMode
    {
        OverviewMode = 0,
        SingleSheetMode = 1,
        EffectMode = 2,
    };

    // A render scene without layers or actors.
    explicit GraphicsScene(int sceneContext, QObject *parent = nullptr);
    ~GraphicsScene() override;

    int sceneContext() const { return mSceneContext; }
    // Every context but the editor's renders off screen.
    bool isRenderScene() const { return mSceneContext != EditorContext; }

    // The order-PDF job whose page this scene draws (not owned; null elsewhere).
    PdfRenderInfo *pdfRenderInfo() const { return mPdfRenderInfo; }
    void setPdfRenderInfo(PdfRenderInfo *info) { mPdfRenderInfo = info; }

    // The providers that keep graphics in this scene, told when the scene goes away.
    void registerProvider(GraphicsProvider *provider);
    void unregisterProvider(GraphicsProvider *provider);

    // True while the view animates or the project reports a running operation; styles then skip
    // costly extras such as stencils.
    bool isInteractionBlocked() const { return mInteractionBlocked; }
    void setInteractionBlocked(bool blocked) { mInteractionBlocked = blocked; }

    // The page overview until the view chooses another mode.
    int displayMode() const { return mDisplayMode; }
    void setDisplayMode(int mode) { mDisplayMode = mode; }

private:
    bool mInteractionBlocked = false;
    int mDisplayMode = OverviewMode;
    int mSceneContext = EditorContext;
    PdfRenderInfo *mPdfRenderInfo = nullptr;
    QSet<GraphicsProvider *> mProviders;
};
