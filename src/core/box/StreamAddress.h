#pragma once

#include <QString>

// Where the player takes a stream from: a live stream port of the receiver (HTTP), a file of its
// disk (FTP or HTTP), or an address a channel list entry gives whole. Kept in pieces so that each
// use gets its own form: the player's, with the login; the one shown to the user, with the
// password hidden; and the one handed to other programs, without a login where none is needed.
struct StreamAddress
{
    enum class Scheme
    {
        Http,
        Ftp,
    };
    // How the receiver reads the user name and password in an address.
    enum class Login
    {
        Windows1252, // always given, as bytes of that code page
        Utf8,        // as UTF-8, and only when there is a user name
    };
    Scheme scheme = Scheme::Http;
    Login login = Login::Windows1252;
    QString user;
    QString password;
    QString host;
    QString port;             // empty: the scheme's own
    QString encodedPath;      // after the "/" that follows the host, already in its address form
    bool loginNeeded = false; // false: the stream is served to anyone who asks (live TV and radio)
    QString whole;            // an address given whole, used as it is in place of the pieces

    static StreamAddress given(const QString& address)
    {
        StreamAddress a;
        a.whole = address;
        return a;
    }
    bool isEmpty() const { return host.isEmpty() && whole.isEmpty(); }
    QString forPlayer() const;  // vlcstring: with the user name and password
    QString forDisplay() const; // the password as "****"
    QString forHandoff() const; // the player's form, without the login where none is needed

    bool operator==(const StreamAddress&) const = default;

private:
    QString withUserInfo(const QString& userInfo) const;
    QString encoded(const QString& text) const;
};
