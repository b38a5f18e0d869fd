/*
 * Runs the connection dialog and, on Save, writes the typed address, user name and password into
 * the settings and saves them, then offers to download the channel list if it is empty.
 */
#include "gui/connection/ReceiverSetup.h"

#include "core/settings/SettingsModel.h"
#include "core/system/Dialogs.h"
#include "gui/connection/ConnectionDialog.h"

#include <QTimer>

ReceiverSetup::ReceiverSetup(Parts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts)) {}

bool ReceiverSetup::firstStart()
{
    ReceiverAddress start = ReceiverAddress::of(m_parts.settings.value());
    // The first start shows an empty address rather than the settings' default one.
    start.host.clear();
    if (!ask(start))
        return false;
    // Deferred to the event loop, so the question comes after the caller has gone on to load the
    // window.
    QTimer::singleShot(0, this, &ReceiverSetup::offerDownload);
    return true;
}

bool ReceiverSetup::check()
{
    if (!ask(ReceiverAddress::of(m_parts.settings.value())))
        return false;
    offerDownload();
    return true;
}

bool ReceiverSetup::ask(const ReceiverAddress& start)
{
    ConnectionDialog dialog(m_parts.transport, m_parts.probe, start,
                            translationsOf(m_parts.languageFile, TextWindow::Connection), &m_parts.window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const ReceiverAddress typed = dialog.address();
    m_parts.settings.update([&typed](Settings& s) {
        s.ip = typed.host;
        s.user = typed.user;
        s.password = typed.password;
    });
    m_parts.save();
    return true;
}

void ReceiverSetup::offerDownload()
{
    // Asks only while the channel table is empty; a No leaves it empty.
    if (m_parts.channels.size() == 0 &&
        m_parts.dialogs.question(
            QStringLiteral("The channel list is empty. Download it from the receiver now?"),
            QStringLiteral("Orvane")))
        m_parts.downloadChannels();
}
