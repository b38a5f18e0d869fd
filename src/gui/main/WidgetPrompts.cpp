/*
 * Shows Prompts' message boxes and save dialogs modally over m_owner, which may be null for a
 * dialog with no parent.
 */
#include "WidgetPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

void WidgetPrompts::message(const QString& text, const QString& title, Icon icon)
{
    // The table is indexed by the Icon value, so Icon's order must match NoIcon, Information,
    // Warning, Critical.
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Warning, QMessageBox::Critical};
    QMessageBox box(icons[int(icon)], title, text, QMessageBox::Ok, m_owner);
    box.exec();
}

QString WidgetPrompts::saveFile(const QString& proposedName, const QString& defaultExtension)
{
    QFileDialog dialog(m_owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultExtension);
    dialog.selectFile(proposedName);
    // A cancelled dialog, or one that returns no file, gives back the proposed name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return proposedName;
    return dialog.selectedFiles().constFirst();
}
