#pragma once

#include "core/shell/WindowTexts.h"

#include <QStringList>

class QWidget;

// Gives the controls of a window the texts of the language file: the control of each name is
// found among the window's children (menus, actions, labels, buttons, frames, lists) and its
// caption set. Returns the names no control of the window answers to.
QStringList applyTexts(QWidget& window, const Translations& translations);
