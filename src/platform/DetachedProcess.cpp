/*
 * Starts a program detached through QProcess and reports whether it launched.
 */
#include "platform/DetachedProcess.h"

#include <QProcess>

bool DetachedProcess::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}
