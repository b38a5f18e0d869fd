#pragma once

#include "core/box/StreamAddress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct Settings;

// Every address of the receiver, built from its connection settings: the web interface, the TV
// and radio stream ports and FTP. The user name and password are percent-encoded where they
// stand in an address, so that any character may be part of them.
struct ReceiverAddress
{
    QString host;      // s_ip
    QString user;      // s_user
    QString password;  // s_pass
    QString webPort;   // s_port3
    QString tvPort;    // s_port
    QString radioPort; // s_port2

    static ReceiverAddress of(const Settings& settings);

    // "http://user:password@host:port/" and the path and query, which must already be in their
    // address form.
    QByteArray web(QByteArrayView pathAndQuery) const;
    // "http://host:tvPort/0,<pid>,<pid>..." for the given PIDs.
    StreamAddress tvStream(const QStringList& pids) const;
    // "http://host:radioPort/<pid>".
    StreamAddress radioStream(const QString& pid) const;
    // "ftp://host/<path>" with the path escaped.
    StreamAddress ftpFile(const QString& path) const;

private:
    QString userInfo() const;
    StreamAddress stream(StreamAddress::Scheme scheme, const QString& port, const QString& path,
                         bool loginNeeded) const;
};
