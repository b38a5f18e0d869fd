/*
 * Shows modal message boxes, yes/no questions, a save-file chooser and a folder chooser, each
 * parented to owner() so it opens over whichever window is in front. Each call blocks in exec() or
 * in the static chooser until the user answers.
 */
#include "gui/common/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

void WidgetDialogs::message(const QString& text, const QString& title, Icon icon)
{
    // The Icon's numeric value indexes this table, so Icon's order has to follow it.
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Warning, QMessageBox::Critical};
    QMessageBox box(icons[int(icon)], title, text, QMessageBox::Ok, owner());
    box.exec();
}

bool WidgetDialogs::question(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner());
    // Yes is the default, so Enter answers yes; any other answer returns false.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString WidgetDialogs::saveFileName(const QString& proposedName, const QString& defaultSuffix)
{
    QFileDialog dialog(owner());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposedName);
    // Cancel, or an accept with no file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString WidgetDialogs::folder(const QString& title)
{
    return QFileDialog::getExistingDirectory(owner(), title);
}

QWidget* WidgetDialogs::owner() const
{
    // A dialog open over the window owns what it asks for, so it never hides behind the window.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_owner;
}
