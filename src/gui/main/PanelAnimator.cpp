/*
 * Moves one widget along a Tween from a QTimer: slide() points a WidgetMover at the panel and
 * starts tween and timer, and each timeout advances the tween until it reports done, when the
 * timer stops and finished is emitted.
 */
#include "gui/main/PanelAnimator.h"

#include "gui/common/WidgetMover.h"

PanelAnimator::PanelAnimator(QObject* parent) : QObject(parent)
{
    m_timer.setParent(this);
    m_timer.setObjectName(QStringLiteral("tmrTween"));
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, &PanelAnimator::tick);
}

PanelAnimator::~PanelAnimator() = default;

void PanelAnimator::slide(QWidget* panel, int leftTwips, int topTwips)
{
    // The mover is kept while the same panel slides again and is rebuilt for any other panel.
    if (!m_mover || m_mover->widget() != panel)
        m_mover = std::make_unique<WidgetMover>(panel);
    m_tween.start(m_mover.get(), leftTwips, topTwips, QStringLiteral("easeinquart"), 40);
    m_timer.start();
}

void PanelAnimator::tick()
{
    if (m_tween.tick())
        return;
    m_timer.stop();
    Q_EMIT finished();
}
