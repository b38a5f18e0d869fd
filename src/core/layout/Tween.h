#pragma once

#include <QString>

// Something the tween can move: a panel's left and top, in twips.
class TweenTarget
{
public:
    virtual ~TweenTarget() = default;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
};

// Slides one panel at a time to a target position in a fixed number of steps along a named
// easing curve ("linear", "easeinquad", "easeoutquad", "easeincubic", "easeinquart"; any other
// name moves linearly). A new start replaces the running tween, from wherever the panel stands.
class Tween
{
public:
    void start(TweenTarget* target, int newLeft, int newTop, const QString& easing, int steps);
    // One step. False once the panel stood at its target: the tween has ended.
    bool tick();
    bool running() const { return m_target != nullptr; }

    // The position at step t of d from b, c further on, rounded halves to even.
    static int ease(const QString& easing, int t, int b, int d, int c);

private:
    int position(int axis) const;

    TweenTarget* m_target = nullptr;
    int m_start[2] = {0, 0};
    int m_end[2] = {0, 0};
    int m_step = 0;
    int m_steps = 0;
    QString m_easing;
};
