/*
 * Routes libVLC's log through onMessage. It drops messages below the verbosity read from the
 * player's arguments and replaces every known form of the current password with "****" before
 * writing to stderr. setSecretsOf may run on any thread while libVLC's threads log, so the secrets
 * and the verbosity sit behind one mutex.
 */
#include "platform/VlcLog.h"

#include "core/common/Cp1252.h"
#include "core/common/PercentEncoding.h"

#include <QUrl>
#include <cstdio>
#include <vlc/vlc.h>

VlcLog::VlcLog(libvlc_instance_t* instance, const QList<QByteArray>& arguments) : m_instance(instance)
{
    {
        const std::lock_guard lock(m_mutex); // libVLC's threads read it
        m_verbosity = verbosityOf(arguments);
    }
    libvlc_log_set(m_instance, &VlcLog::onMessage, this);
}

VlcLog::~VlcLog()
{
    libvlc_log_unset(m_instance); // waits for a message being written
}

void VlcLog::setSecretsOf(const QString& address, const QStringList& options)
{
    QList<QByteArray> secrets;
    // mid(9) skips the nine characters of ":ftp-pwd=".
    for (const QString& option : options)
        if (option.startsWith(QLatin1String(":ftp-pwd=")))
            secrets << formsOf(option.mid(9));
    const QByteArray encoded = QUrl(address).password(QUrl::FullyEncoded).toLatin1(); // the bytes, escaped
    if (!encoded.isEmpty()) {
        // The decoded bytes are read both as Cp1252 and as UTF-8, and each reading adds its own
        // forms.
        const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
        secrets << encoded << formsOf(Cp1252::toUnicode(bytes)) << formsOf(QString::fromUtf8(bytes));
    }
    setSecrets(std::move(secrets));
}

void VlcLog::setSecrets(QList<QByteArray> secrets)
{
    // Empty entries are dropped so that no empty pattern is ever replaced.
    secrets.removeAll(QByteArray());
    const std::lock_guard lock(m_mutex);
    m_secrets = std::move(secrets);
}

int VlcLog::verbosityOf(const QList<QByteArray>& arguments)
{
    int verbosity = 0;
    // The last argument that sets a level wins. "-vv" has three characters, two of them 'v', which
    // gives 2. A lone "-" fails the size test.
    for (const QByteArray& argument : arguments) {
        if (argument == "--quiet" || argument == "-q")
            verbosity = -1;
        else if (argument.startsWith("--verbose="))
            verbosity = argument.mid(10).toInt();
        else if (argument == "--verbose")
            verbosity = 1;
        else if (argument.size() > 1 && argument.count('v') == argument.size() - 1 &&
                 argument.startsWith('-'))
            verbosity = int(argument.size() - 1); // -v, -vv
    }
    return verbosity;
}

QList<QByteArray> VlcLog::formsOf(const QString& password)
{
    if (password.isEmpty())
        return {};
    return {password.toUtf8(), Cp1252::fromUnicode(password), percentEncodeUserInfo(password)};
}

void VlcLog::onMessage(void* self, int level, const vlc_log_t* context, const char* format, va_list args)
{
    auto* log = static_cast<VlcLog*>(self);
    // Errors need verbosity 0, warnings 1, and anything lower 2.
    const int needed = level >= LIBVLC_ERROR ? 0 : level >= LIBVLC_WARNING ? 1 : 2;
    const std::lock_guard lock(log->m_mutex);
    if (log->m_verbosity < needed)
        return;
    char text[4096];
    // Longer messages are cut to 4095 bytes before masking.
    std::vsnprintf(text, sizeof text, format, args);
    QByteArray line(text);
    for (const QByteArray& secret : log->m_secrets)
        line.replace(secret, "****");
    const char* module = nullptr;
    const char* file = nullptr;
    unsigned lineNumber = 0;
    libvlc_log_get_context(context, &module, &file, &lineNumber);
    std::fprintf(stderr, "libvlc %s: %s\n", module ? module : "", line.constData());
}
