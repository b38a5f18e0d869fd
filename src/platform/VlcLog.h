#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdarg>
#include <mutex>

struct libvlc_instance_t;
struct vlc_log_t;

// libVLC's messages on the terminal, at the verbosity its arguments set ("--quiet" or "-q": none,
// by default errors, "-v" warnings too, "-vv" or "--verbose=2" everything), each with the
// secrets of the item playing masked: whatever libVLC writes of an address or an option, the
// password never reaches the terminal or a log that a user passes on.
class VlcLog
{
public:
    Q_DISABLE_COPY_MOVE(VlcLog)

    VlcLog(libvlc_instance_t* instance, const QList<QByteArray>& arguments);
    ~VlcLog();

    // Any thread: masks from now on the password of the item with this address and options, in
    // every form libVLC may write it (the FTP option's, the address's escaped and plain).
    void setSecretsOf(const QString& address, const QStringList& options);

    // -1 for none, 0 errors, 1 warnings, 2 everything: the last of the arguments that sets it.
    static int verbosityOf(const QList<QByteArray>& arguments);
    // Every form of a password that an address or an option of the player may hold.
    static QList<QByteArray> formsOf(const QString& password);

private:
    void setSecrets(QList<QByteArray> secrets);
    static void onMessage(void* self, int level, const vlc_log_t* context, const char* format, va_list args);

    libvlc_instance_t* m_instance;
    std::mutex m_mutex;
    int m_verbosity = 0;         // guarded by m_mutex
    QList<QByteArray> m_secrets; // guarded by m_mutex
};
