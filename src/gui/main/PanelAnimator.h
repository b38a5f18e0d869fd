#pragma once

#include "core/layout/Tween.h"

#include <QObject>
#include <QTimer>
#include <memory>

class WidgetMover;
class QWidget;

// Slides a panel (the channel column, the guide panel) to a position in twips in 40 steps along
// "easeinquart", one panel at a time, on a 1 ms timer (tmrTween). A new slide takes over from
// wherever the panel stands.
class PanelAnimator final : public QObject
{
    Q_OBJECT
public:
    explicit PanelAnimator(QObject* parent = nullptr);
    ~PanelAnimator() override;

    void slide(QWidget* panel, int leftTwips, int topTwips);
    bool running() const { return m_timer.isActive(); }
    void tick();

Q_SIGNALS:
    void finished();

private:
    Tween m_tween;
    std::unique_ptr<WidgetMover> m_mover;
    QTimer m_timer; // tmrTween
};
