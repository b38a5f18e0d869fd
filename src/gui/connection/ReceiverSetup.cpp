#include "gui/connection/ReceiverSetup.h"

#include "core/app/Dialogs.h"
#include "core/settings/Settings.h"
#include "gui/connection/ConnectionDialog.h"

#include <QTimer>

ReceiverSetup::ReceiverSetup(Parts parts, QObject* parent) : QObject(parent), m(std::move(parts)) {}

bool ReceiverSetup::firstStart()
{
    ReceiverAddress start = ReceiverAddress::of(m.settings);
    start.host.clear();
    if (!ask(start))
        return false;
    QTimer::singleShot(0, this, &ReceiverSetup::offerDownload);
    return true;
}

bool ReceiverSetup::check()
{
    if (!ask(ReceiverAddress::of(m.settings)))
        return false;
    offerDownload();
    return true;
}

bool ReceiverSetup::ask(const ReceiverAddress& start)
{
    ConnectionDialog dialog(m.transport, m.probe, start, &m.window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const ReceiverAddress typed = dialog.address();
    m.settings.ip = typed.host;
    m.settings.user = typed.user;
    m.settings.password = typed.password;
    m.save();
    return true;
}

void ReceiverSetup::offerDownload()
{
    if (m.channels.isEmpty() &&
        m.dialogs.question(QStringLiteral("The channel list is empty. Download it from the receiver now?"),
                           QStringLiteral("Orvane")))
        m.downloadChannels();
}
