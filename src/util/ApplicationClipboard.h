// The application clipboard. So far it carries only the application-wide flag that is set
// while the editor view animates; image work that is not needed during an animation reads it.
#pragma once

#include <QObject>

#include <atomic>

class ApplicationClipboard : public QObject
{
    Q_OBJECT

public:
    // Created without parent on the first call; lives until the process ends.
    static ApplicationClipboard *instance();

    // Safe to read from any thread.
    bool isAnimating() const { return mAnimating.load(); }
    void setAnimating(bool animating) { mAnimating.store(animating); }

private:
    ApplicationClipboard();

    std::atomic<bool> mAnimating{false};
};
