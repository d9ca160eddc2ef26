// A label that reports presses: the side-bar section title. The pointer turns into a pointing
// hand while it is over the label.
#pragma once

#include <QLabel>

class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = {});

signals:
    // A mouse press on the label, emitted before the label handles the press itself.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
