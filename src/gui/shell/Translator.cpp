/*
 * Sets a window's captions from language-file entries keyed by control name. For each entry,
 * applyTexts tries three things in turn: the window's own name, which sets its title; a child of
 * that name whose type setCaption knows; and a "name(i)" entry of a combo box. Entries that none
 * of these take are returned. translateMainWindow first offers each entry to the status texts, and
 * applies to the window only the entries those refuse.
 */
#include "gui/shell/Translator.h"

#include "core/texts/StatusTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

namespace {

// "name(i)": entry i of the list "name".
bool setListEntry(QWidget& window, const QString& control, const QString& text)
{
    // For example, "p_lang1(2)" gives list p_lang1, entry 2; a name without a bracketed number
    // does not match.
    static const QRegularExpression entry(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = entry.match(control);
    if (!match.hasMatch())
        return false;
    auto* list = window.findChild<QComboBox*>(match.captured(1));
    const int index = match.captured(2).toInt();
    // An entry past the list's end is reported as unknown rather than added.
    if (!list || index >= list->count())
        return false;
    list->setItemText(index, text);
    return true;
}

bool setCaption(QObject* control, const QString& text)
{
    // The first type that matches decides; any other type returns false, so the caller can still
    // try the name as a list entry.
    if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
    else if (auto* field = qobject_cast<QLineEdit*>(control))
        field->setPlaceholderText(text); // what is typed is the user's
    else
        return false;
    return true;
}

} // namespace

void translateMainWindow(QWidget& window, StatusTexts& texts, const QString& languageFile)
{
    Translations controls;
    for (auto& [control, text] : translationsOf(languageFile, TextWindow::Main))
        if (!texts.assign(control, text))
            controls.emplace_back(control, text);
    applyTexts(window, controls);
}

QStringList applyTexts(QWidget& window, const Translations& translations)
{
    QStringList unknown;
    for (const auto& [control, text] : translations) {
        if (control == window.objectName()) {
            window.setWindowTitle(text);
            continue;
        }
        QObject* found = window.findChild<QObject*>(control);
        if (!(found && setCaption(found, text)) && !setListEntry(window, control, text))
            unknown << control;
    }
    return unknown;
}
