/*
 * Mirrors the guard's inhibitsChanged onto the desktop screensaver's Inhibit and UnInhibit calls,
 * holding at most one inhibition cookie at a time. follow asks asynchronously and release hands
 * the cookie back. m_wanted lets a late answer be returned at once when the wish changed while the
 * request was out.
 */
#include "platform/ScreenSaverInhibitor.h"

#include "core/desktop/ScreenSaverGuard.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

QDBusMessage screenSaverCall(const char* method)
{
    return QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QLatin1String(method));
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(ScreenSaverGuard& guard, QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus))
{
    if (m_bus.isConnected())
        connect(&guard, &ScreenSaverGuard::inhibitsChanged, this, &ScreenSaverInhibitor::follow);
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    release();
}

void ScreenSaverInhibitor::follow(bool inhibit, const QString& reason)
{
    m_wanted = inhibit;
    if (!inhibit) {
        release();
        return;
    }
    // An inhibition held, or one being asked for, already covers this, so a second Inhibit is
    // never sent.
    if (m_cookie || m_asking)
        return;
    QDBusMessage call = screenSaverCall("Inhibit");
    call << QStringLiteral("Orvane") << reason;
    m_asking = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        m_asking = false;
        const QDBusPendingReply<uint> reply = *answer;
        if (reply.isError())
            return; // no screensaver service here
        m_cookie = reply.value();
        if (!m_wanted)
            release(); // paused or stopped meanwhile
    });
}

void ScreenSaverInhibitor::release()
{
    // The cookie is cleared before UnInhibit goes out, so a second release sends nothing.
    const std::optional<uint> cookie = std::exchange(m_cookie, std::nullopt);
    if (!cookie)
        return;
    QDBusMessage call = screenSaverCall("UnInhibit");
    call << *cookie;
    // Sent without waiting for any reply.
    m_bus.send(call);
}
