#pragma once

#include "core/layout/Tween.h"
#include "gui/common/Twips.h"

// Lets the tween move a widget by its position in twips. A position set is remembered, so the
// tween finds the widget at its target at any screen scale, even where twips do not convert
// exactly to pixels and back.
class WidgetMover : public TweenTarget
{
public:
    explicit WidgetMover(QWidget* widget) : WidgetMover(widget, Twips(widget)) {}
    WidgetMover(QWidget* widget, Twips twips) : m_widget(widget), m_twips(twips) {}
    int left() const override
    {
        return m_twips.toPxX(m_left) == m_widget->x() ? m_left : m_twips.fromPxX(m_widget->x());
    }
    int top() const override
    {
        return m_twips.toPxY(m_top) == m_widget->y() ? m_top : m_twips.fromPxY(m_widget->y());
    }
    void setLeft(int left) override
    {
        m_left = left;
        m_widget->move(m_twips.toPxX(left), m_widget->y());
    }
    void setTop(int top) override
    {
        m_top = top;
        m_widget->move(m_widget->x(), m_twips.toPxY(top));
    }
    QWidget* widget() const { return m_widget; }

private:
    QWidget* m_widget;
    Twips m_twips;
    int m_left = 0;
    int m_top = 0;
};
