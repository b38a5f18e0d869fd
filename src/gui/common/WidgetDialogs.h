/*
 * Dialogs drawn as Qt widgets: setOwner names the window they open over, and a modal dialog
 * already showing takes its place; QPointer turns a destroyed owner into null.
 */
#pragma once

#include "core/system/Dialogs.h"

#include <QPointer>
#include <QWidget>

// Message boxes and choosers owned by a window.
class WidgetDialogs : public Dialogs
{
public:
    void setOwner(QWidget* owner) { m_owner = owner; }
    void message(const QString& text, const QString& title, Icon icon) override;
    bool question(const QString& text, const QString& title) override;
    QString saveFileName(const QString& proposedName, const QString& defaultSuffix) override;
    QString folder(const QString& title) override;

private:
    QWidget* owner() const;

    QPointer<QWidget> m_owner;
};
