#pragma once

#include <QString>

// Message boxes and file dialogs of the main window and its dialogs.
class Prompts
{
public:
    virtual ~Prompts() = default;
    enum class Icon
    {
        None,
        Information,
        Exclamation,
        Critical
    };
    virtual void message(const QString& text, const QString& title = QString(), Icon icon = Icon::None) = 0;
    // The chosen file, or proposedName unchanged when the user cancels.
    virtual QString saveFile(const QString& proposedName, const QString& defaultExtension) = 0;
};
