// The main window's full-area overlay for long operations: it dims everything below it, takes the
// mouse input meant for the widgets below, and shows a panel in its centre with either a single
// message, or a title under a turning progress picture and an optional explanatory text.
// Hidden until `showProgress` or `showMessage`; its owner keeps it sized to the area it covers.
#pragma once

#include <QFont>
#include <QString>
#include <QTimer>
#include <QWidget>

class ProgressOverlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressOverlayWidget(QWidget *parent = nullptr);

    // The title with the turning picture and, when not empty, the detail text below it.
    void showProgress(const QString &title, const QString &detail);
    // One message centred in the panel; no picture, no detail.
    void showMessage(const QString &text);
    // Replaces the title.
    void setText(const QString &text);
    void hideOverlay();

    const QString &title() const { return mTitle; }
    const QString &detail() const { return mDetail; }
    bool showsIndicator() const { return mShowIndicator; }
    // Degrees, 0 ≤ angle < 360; 12 more on every tick of the 25 ms timer.
    double angle() const { return mAngle; }
    const QTimer &animationTimer() const { return mTimer; }

    // Verdana at the point size of 14 px at the screen's logical resolution.
    static QFont panelFont();
    // The panel: 400 px wide, centred; its height follows the texts.
    QRectF panelRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void onTimerTick();

private:
    // The height of the detail text wrapped to the panel's text width; 0 without the indicator
    // or without a detail text. Measured once per text.
    double detailHeight() const;
    QRectF indicatorRect() const;
    void showAndRaise();

    QString mTitle;
    QString mDetail;
    bool mShowIndicator = true;
    double mAngle = 0.0;
    QTimer mTimer;
    // The measured detail height and the text it belongs to.
    mutable QString mMeasuredDetail;
    mutable double mMeasuredHeight = 0.0;
};
