#pragma once

#include "app/Prompts.h"

class QWidget;

// Message boxes and file dialogs owned by a window.
class WidgetPrompts : public Prompts
{
public:
    explicit WidgetPrompts(QWidget* owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }
    void message(const QString& text, const QString& title, Icon icon) override;
    QString saveFile(const QString& proposedName, const QString& defaultExtension) override;

private:
    QWidget* m_owner;
};
