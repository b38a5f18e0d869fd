#pragma once

#include "core/texts/WindowTexts.h"

#include <QStringList>

class QWidget;

// Gives the controls of a window the texts of the language file: the control of each name is
// found among the window's children (menus, actions, labels, buttons, frames, lists, the
// placeholder text of line edits) and its caption set; the window's own name sets its title.
// Returns the names no control of the window answers to.
QStringList applyTexts(QWidget& window, const Translations& translations);

struct StatusTexts;

// The main window's texts: its controls', and the status texts (transt(n)) it shows as it works.
void translateMainWindow(QWidget& window, StatusTexts& texts, const QString& languageFile);
