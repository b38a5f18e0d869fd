#pragma once

#include "app/Clock.h"
#include "app/Prompts.h"
#include "box/Reachability.h"
#include "box/UrlFetcher.h"
#include "playback/PlayerControl.h"

#include <QHash>
#include <QStringList>
#include <deque>

// Stand-ins for the outside world, recording what the program asked of them.

class FakePlayer : public PlayerControl
{
public:
    QStringList calls; // "playlistClear", "addTarget <mrl> <options>", "stop", "key <code>", ...
    QString mrl;
    QStringList options;
    bool loaded = false;
    bool playing = false;
    float position = 0;
    int volume = 50;
    bool autoLoop = true;

    void playlistClear() override
    {
        calls << QStringLiteral("playlistClear");
        loaded = playing = false;
    }
    void addTarget(const QString& address, const QStringList& opts, int mode, int pos) override
    {
        calls << QStringLiteral("addTarget %1 %2 %3 %4").arg(address, opts.join(u' ')).arg(mode).arg(pos);
        mrl = address;
        options = opts;
        loaded = playing = true;
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        playing = false;
    }
    int getVariable(const QString& name) override { return int(qHash(name) % 1000) + 1; }
    void setVariable(const QString& name, int value) override
    {
        calls << QStringLiteral("%1 %2").arg(name).arg(value);
    }
    float Position() override { return loaded && playing ? position : NothingLoaded; }
    void setPosition(float p) override { position = p; }
    void setVolume(int v) override
    {
        volume = v;
        calls << QStringLiteral("volume %1").arg(v);
    }
    bool Playing() override { return playing; }
    void setAutoLoop(bool on) override { autoLoop = on; }
    QString VersionInfo() override { return QStringLiteral("3.0.0 Fake"); }
};

// Answers by address; an address it does not know gets an empty reply.
class FakeFetcher : public UrlFetcher
{
public:
    QHash<QString, QByteArray> replies;
    QStringList requested;
    std::optional<HttpReply> fetch(const QString& url) override
    {
        requested << url;
        if (failAfter >= 0 && requested.size() > failAfter)
            return std::nullopt;
        return HttpReply{status, replies.value(url)};
    }
    int status = 200;
    int failAfter = -1; // requests answered before the connection is lost; -1: never lost
};

class FakePinger : public Pinger
{
public:
    int status = 0;
    bool isOffline = false;
    QStringList pinged;
    int ping(const QString& address, const QByteArray&) override
    {
        pinged << address;
        return status;
    }
    bool offline() override { return isOffline; }
};

class FakeClock : public Clock
{
public:
    QTime time{9, 5, 7};
    int slept = 0;
    int utcOffset = 3600;
    QTime now() override { return time; }
    int utcOffsetSeconds() override { return utcOffset; }
    void sleep(int ms) override
    {
        slept += ms;
        time = time.addMSecs(ms);
    }
};

class FakePrompts : public Prompts
{
public:
    QStringList messages;
    std::deque<QString> savedFiles; // next answers of the save dialog
    void message(const QString& text, const QString&, Icon) override { messages << text; }
    QString saveFile(const QString& proposed, const QString&) override
    {
        if (savedFiles.empty())
            return proposed;
        QString answer = savedFiles.front();
        savedFiles.pop_front();
        return answer;
    }
};
