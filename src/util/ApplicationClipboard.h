// The application clipboard. So far it carries the application-wide flag that is set while the
// editor view animates (image work that is not needed during an animation reads it), and the
// staging of copied styles: a copy stages a text style and an image style between `begin` and
// `commit`, and the commit keeps them inside the process, where layouts and new text boxes take
// them. Styles never go on the system clipboard.
#pragma once

#include <QDomDocument>
#include <QObject>

#include <atomic>
#include <memory>

class ItemStyle;

class ApplicationClipboard : public QObject
{
    Q_OBJECT

public:
    // Created without parent on the first call; lives until the process ends.
    static ApplicationClipboard *instance();
    ~ApplicationClipboard() override;

    // Safe to read from any thread.
    bool isAnimating() const { return mAnimating.load(); }
    void setAnimating(bool animating) { mAnimating.store(animating); }

    // ---- staging (GUI thread)

    // Starts a staging; an open one is discarded with a warning.
    void begin();
    // Stage a style (not owned): it is read at the commit and must live until then. Without
    // `begin` they only log a warning.
    void setTextStyle(ItemStyle *style);
    void setImageStyle(ItemStyle *style);
    // Keeps the staged styles (their clipboard-mode XML) in place of the held ones, emits
    // clipboardChanged when one was staged, and ends the staging.
    void commit();

    // ---- held styles

    // A text style was committed.
    bool hasTextStyle() const;
    bool hasImageStyle() const;
    // A new copy of the held style, owned by the caller; null when none is held.
    ItemStyle *textStyle() const;
    ItemStyle *imageStyle() const;

signals:
    void clipboardChanged();

private:
    struct Staging;

    ApplicationClipboard();
    // False, with the warning and the operation's signature, without a staging.
    bool ensureBegun(const char *operation) const;

    std::atomic<bool> mAnimating{false};
    std::unique_ptr<Staging> mStaging;
    QDomDocument mTextStyleDocument;
    QDomDocument mImageStyleDocument;
};
