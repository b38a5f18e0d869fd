#pragma once

#include "Twips.h"
#include "ui/Tween.h"

// Lets the tween move a widget by its position in twips.
class WidgetMover : public TweenTarget
{
public:
    explicit WidgetMover(QWidget* widget) : m_widget(widget), m_twips(widget) {}
    int left() const override { return m_twips.fromPxX(m_widget->x()); }
    int top() const override { return m_twips.fromPxY(m_widget->y()); }
    void setLeft(int left) override { m_widget->move(m_twips.toPxX(left), m_widget->y()); }
    void setTop(int top) override { m_widget->move(m_widget->x(), m_twips.toPxY(top)); }

private:
    QWidget* m_widget;
    Twips m_twips;
};
