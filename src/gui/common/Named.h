#pragma once

#include <QWidget>

// A child widget with the objectName by which the language file and the tests find it.
template <typename Widget, typename... Args> Widget* named(QWidget* parent, const char* name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Background and text colours of a widget.
void setColours(QWidget* widget, const QColor& back, const QColor& text);
