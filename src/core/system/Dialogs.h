#pragma once

#include <QString>

// Message boxes and the file and folder choosers, so that tests can answer them.
class Dialogs
{
public:
    enum class Icon
    {
        None,
        Information,
        Warning,
        Critical,
    };

    virtual ~Dialogs() = default;
    virtual void message(const QString& text, const QString& title = {}, Icon icon = Icon::None) = 0;
    // A question with the answers Yes and No: true for Yes.
    virtual bool question(const QString& text, const QString& title) = 0;
    // The file chosen for saving, or an empty text when the user cancelled.
    virtual QString saveFileName(const QString& proposedName, const QString& defaultSuffix) = 0;
    // The folder chosen, or an empty text when the user cancelled.
    virtual QString folder(const QString& title) = 0;
};
