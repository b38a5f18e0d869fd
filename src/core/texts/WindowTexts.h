#pragma once

#include <QString>
#include <span>
#include <utility>
#include <vector>

class LanguageFile;

// The windows whose texts the language file replaces, each with its section.
enum class TextWindow
{
    Main,        // [main]
    Channels,    // [channels]: the channel list download
    Stream,      // [stream]: stream information
    Preferences, // [preferences]
    Connection,  // [connection]: the connection check
};

// The control whose text one key sets: its objectName (the window's own for its title; a line
// edit's placeholder text); "transt(n)" for a status text of the main window; "name(i)" for entry i
// of a list.
struct TextTarget
{
    int key; // 1 for l0001
    const char* control;
};

QString sectionOf(TextWindow window);
// Every key of the window, in key order; a key may set more than one control.
std::span<const TextTarget> textTargets(TextWindow window);

// The texts the file gives the window, as (control, text) in key order.
using Translations = std::vector<std::pair<QString, QString>>;
Translations translationsOf(const LanguageFile& file, TextWindow window);
// The same, read afresh from the file at that path.
Translations translationsOf(const QString& languageFile, TextWindow window);
