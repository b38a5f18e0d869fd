#include "gui/common/WidgetDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

void WidgetDialogs::message(const QString& text, const QString& title, Icon icon)
{
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Warning, QMessageBox::Critical};
    QMessageBox box(icons[int(icon)], title, text, QMessageBox::Ok, m_owner);
    box.exec();
}

QString WidgetDialogs::saveFileName(const QString& proposedName, const QString& defaultSuffix)
{
    QFileDialog dialog(m_owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString WidgetDialogs::folder(const QString& title)
{
    return QFileDialog::getExistingDirectory(m_owner, title);
}
