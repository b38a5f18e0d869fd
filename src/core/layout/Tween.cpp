/*
 * Moves one TweenTarget from where it stands to a new left and top over a set number of steps.
 * start records the endpoints, and each tick writes the eased position for the current step
 * through ease, which applies the named curve to the fraction t/d.
 */
#include "core/layout/Tween.h"

#include <algorithm>
#include <cmath>

void Tween::start(TweenTarget* target, int newLeft, int newTop, const QString& easing, int steps)
{
    m_target = target;
    m_step = 0;
    m_steps = steps;
    m_easing = easing;
    m_start[0] = target->left();
    m_start[1] = target->top();
    m_end[0] = newLeft;
    m_end[1] = newTop;
}

bool Tween::tick()
{
    if (!m_target)
        return false;
    // The end check comes before moving, so the tick that reaches the target still returns true
    // and the next one ends the tween.
    if (m_target->left() == m_end[0] && m_target->top() == m_end[1]) {
        m_target = nullptr;
        return false;
    }
    m_target->setLeft(position(0));
    m_target->setTop(position(1));
    ++m_step;
    return true;
}

int Tween::position(int axis) const
{
    // The step is clamped to m_steps, so ticks past the last step keep giving the end position.
    return ease(m_easing, std::min(m_step, m_steps), m_start[axis], m_steps, m_end[axis] - m_start[axis]);
}

int Tween::ease(const QString& easing, int t, int b, int d, int c)
{
    // With zero steps r is 1, so the panel jumps straight to its end. For example, linear with
    // t=1, d=4, b=0, c=10 gives 2.5, which rounds to 2.
    const double r = d == 0 ? 1.0 : double(t) / d;
    double value;
    if (easing == QLatin1String("easeinquad"))
        value = c * r * r + b;
    else if (easing == QLatin1String("easeoutquad"))
        value = -c * r * (r - 2) + b;
    else if (easing == QLatin1String("easeincubic"))
        value = c * r * r * r + b;
    else if (easing == QLatin1String("easeinquart"))
        value = c * r * r * r * r + b;
    else
        value = c * r + b;
    return int(std::nearbyint(value)); // the default rounding mode rounds halves to even
}
