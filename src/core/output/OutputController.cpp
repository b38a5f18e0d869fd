/*
 * Drives a recording or re-stream through a small state machine fed by two timers and the player's
 * signals. start() checks the output folder and asks for a playback restart; outputStarted() then
 * records the final name and arms the watcher. Each watch tick handles a dropped channel-switch
 * request, counts ticks with an empty file, blinks the status with the file's size and stops on a
 * full disk. stop() stops the player and arms the mover, which renames the temporary file once the
 * player lets go of it, retrying every second.
 */
#include "core/output/OutputController.h"

#include "core/common/DroppedFile.h"
#include "core/common/LeadingNumber.h"
#include "core/playback/Player.h"
#include "core/playback/PlayerStart.h"
#include "core/settings/IniDocument.h"
#include "core/system/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace {

// "name h-m-s (2).ext" and so on: the first name not taken.
QString freeName(const QString& path)
{
    // Each taken name gets " (n)" before its extension, counting from 2: "/rec/News.ts" becomes
    // "/rec/News (2).ts", then "/rec/News (3).ts".
    if (!QFileInfo::exists(path))
        return path;
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = path.lastIndexOf(u'/');
    // A dot before the last slash belongs to a folder, so "/my.rec/News" gets no suffix and
    // becomes "/my.rec/News (2)".
    const bool hasDot = dot > slash;
    const QString stem = hasDot ? path.left(dot) : path;
    const QString suffix = hasDot ? path.mid(dot) : QString();
    for (int n = 2;; ++n) {
        // One arg() for all: a "%1" in the channel's name stays text.
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem, QString::number(n), suffix);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString kilobytes(qint64 bytes)
{
    // Whole kilobytes, rounded down, with the group separator forced on: 5,242,880 bytes give
    // 5120, shown as "5,120" in an English locale.
    const qint64 kb = bytes / 1024;
    if (kb == 0)
        return {}; // the pattern "###,###,###" shows no digits for 0
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(kb);
}

} // namespace

OutputController::OutputController(SettingsModel& settings, Player& player, const Clock& clock,
                                   const StatusTexts& texts, QObject* parent)
    : QObject(parent), m_settings(settings), m_player(player), m_clock(clock), m_texts(texts)
{
    // Until an output names it, a leftover temporary file gets a time-stamped name.
    const QTime now = clock.now();
    // Hours, minutes and seconds are not padded, so 9:05:03 gives "9-5-3-zotmpout.out", a relative
    // name that moveTemporaryFile places in the output folder.
    m_finalPath = QStringLiteral("%1-%2-%3-zotmpout.out").arg(now.hour()).arg(now.minute()).arg(now.second());
    m_watch.setParent(this);
    m_watch.setObjectName(QStringLiteral("Timer3"));
    m_watch.setInterval(WatchIntervalMs);
    m_mover.setParent(this);
    m_mover.setObjectName(QStringLiteral("Timer4"));
    m_mover.setInterval(MoveIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, &OutputController::watchTick);
    // The mover stops itself once nothing is left to move; until then it retries every
    // MoveIntervalMs.
    connect(&m_mover, &QTimer::timeout, this, [this] {
        if (moveTemporaryFile())
            m_mover.stop();
    });
    // A move is tried as soon as the player lets go of the file, but only while one is pending,
    // that is, while the mover runs.
    connect(&m_player, &Player::outputReleased, this, [this] {
        if (m_mover.isActive() && moveTemporaryFile())
            m_mover.stop();
    });
    connect(&m_player, &Player::failed, this, [this] {
        if (running())
            stopBecause(QStringLiteral("The player could not play the channel with the output"));
    });
}

void OutputController::setState(State state)
{
    // Only real changes are signalled, so a repeated state does not emit stateChanged again.
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void OutputController::choosePreset(int index)
{
    // Indices outside 0 to 4 leave both the preset and the output string unchanged.
    if (index < 0 || index > 4)
        return;
    m_preset = index;
    m_settings.update([index](Settings& s) { s.outputString = s.presetStrings[size_t(index)]; });
}

void OutputController::channelZapped()
{
    if (m_state == State::Unavailable)
        setState(State::Idle);
}

QString OutputController::folderProblem() const
{
    const QString folder = QDir::toNativeSeparators(m_settings.value().outputFolder);
    if (!QFileInfo(m_settings.value().outputFolder).isDir())
        return QStringLiteral("The output folder %1 does not exist").arg(folder);
    // The probe shows that the folder can be written; QTemporaryFile removes it again when probe
    // goes out of scope.
    QTemporaryFile probe(m_settings.value().outputFolder + QStringLiteral("/.orvane-XXXXXX"));
    if (!probe.open())
        return QStringLiteral("The output folder %1 cannot be written (%2)").arg(folder, probe.errorString());
    const QStorageInfo disk(m_settings.value().outputFolder);
    // When the storage query is invalid, the space check is skipped rather than refusing the
    // start.
    if (disk.isValid() && disk.bytesAvailable() < FullDiskBytes)
        return QStringLiteral("The output folder %1 is full").arg(folder);
    return {};
}

void OutputController::start()
{
    if (m_state != State::Idle)
        return;
    // The folder checks apply only when the output string writes the temporary file.
    if (writesTemporaryFile(m_settings.value().outputString)) {
        if (const QString why = folderProblem(); !why.isEmpty()) {
            Q_EMIT problem(why + QStringLiteral(": the output was not started."));
            return;
        }
    }
    // The state changes before the restart is asked for, so a failure of the restarted player
    // finds running() true and is reported through stopBecause.
    setState(State::Outputting);
    Q_EMIT restartPlayback(m_texts.startingOutput);
}

void OutputController::stop()
{
    if (m_state != State::Outputting)
        return;
    // The watcher stops first so that no tick counts or blinks during the stop. The player is
    // stopped so that it releases the temporary file, which the mover then renames.
    m_watch.stop();
    m_player.stop();
    setState(State::Idle);
    m_mover.start();
    Q_EMIT restartPlayback(m_texts.stoppingOutput);
}

void OutputController::stopBecause(const QString& why)
{
    // The problem is reported even when stop() did nothing because no output was running.
    stop();
    Q_EMIT problem(why + QStringLiteral(": the output was stopped."));
}

void OutputController::outputStarted(const QString& finalPath, const QString& shownName)
{
    // This flag decides whether watchTick counts empty-file ticks for this output; the counter
    // starts again from zero.
    m_writesFile = writesTemporaryFile(m_settings.value().outputString);
    m_ticksWithoutData = 0;
    m_finalPath = finalPath;
    m_statusText = m_caption + QStringLiteral(": ") + shownName;
    m_highlighted = false; // the player's start shows the status in its normal colour
    m_watch.start();
}

QString OutputController::temporaryPath() const
{
    return temporaryOutputPath(m_settings.value().outputFolder);
}

bool OutputController::hasTemporaryFile() const
{
    return QFileInfo::exists(temporaryPath());
}

bool OutputController::moveTemporaryFile()
{
    // No temporary file counts as done, which ends the mover.
    if (!hasTemporaryFile())
        return true;
    if (m_player.writesOutput())
        return false; // the player still writes into it
    QFile recording(temporaryPath());
    // For an empty recording the result is whether the removal worked; a failed removal keeps the
    // mover retrying.
    if (recording.size() == 0)
        return recording.remove(); // nothing recorded: no file to name
    QString target = m_finalPath;
    if (QDir::isRelativePath(target))
        target = m_settings.value().outputFolder + u'/' + target;
    // freeName keeps the rename from replacing an existing recording.
    if (recording.rename(freeName(target)))
        return true;
    // The name does not do (the file system refuses it, say): a plain one instead, and the user is
    // told. When that fails too, the next tick tries again.
    const QString why = recording.errorString();
    // At 14:07:09 with a target of "News.ts", the fallback is "Recording 14-7-9.ts" in the output
    // folder, numbered further if that name is taken.
    const QString fallback =
        freeName(m_settings.value().outputFolder +
                 QStringLiteral("/Recording %1.%2")
                     .arg(m_clock.now().toString(QStringLiteral("H-m-s")), QFileInfo(target).suffix()));
    if (!recording.rename(fallback))
        return false;
    Q_EMIT problem(QStringLiteral("The recording could not be named \"%1\" (%2): it was kept as %3.")
                       .arg(QFileInfo(target).fileName(), why, QDir::toNativeSeparators(fallback)));
    return true;
}

void OutputController::takeSwitchRequest()
{
    const QString request = m_settings.value().switchFolder + QStringLiteral("/switch.me");
    const DroppedFile file = readDroppedFile(request, SwitchRequestMaxBytes);
    if (file.ignored()) {
        if (file.problem != m_ignoredRequest) // said once, not at every tick
            reportIgnoredFile(request, file);
        // Remembering the problem text keeps a bad file that stays there from being reported on
        // every tick; a different problem is reported again.
        m_ignoredRequest = file.problem;
        return;
    }
    m_ignoredRequest.clear();
    // A file that was neither ignored nor read leaves nothing to do.
    if (!file.wasRead())
        return;
    // The index key of the Switch section defaults to "1" when it is missing.
    const QString index = IniDocument::fromBytes(file.bytes)
                              .value(QStringLiteral("Switch"), QStringLiteral("index"), QStringLiteral("1"));
    // The request is removed before the signal, so one file causes only one switch.
    QFile::remove(request);
    Q_EMIT switchRequested(leadingInteger(index, 0, 999999));
}

void OutputController::watchTick()
{
    takeSwitchRequest();

    // A missing temporary file reads as size 0.
    const qint64 size = QFileInfo(temporaryPath()).size();
    // Counted while the player writes the output (not while a zap has it stopped).
    const bool waiting = running() && m_writesFile && m_player.writesOutput() && size == 0;
    // With 2000 ms ticks and NothingWrittenTicks of 3, an output whose file stays empty is stopped
    // on the third counted tick, about 6 s after counting begins.
    if (waiting && ++m_ticksWithoutData >= NothingWrittenTicks) {
        stopBecause(QStringLiteral("Nothing was written into the output folder %1 (is the channel's stream "
                                   "there?)")
                        .arg(QDir::toNativeSeparators(m_settings.value().outputFolder)));
        return;
    }
    const QString text = size > 0
                             ? m_statusText + QStringLiteral(" (") + kilobytes(size) + QStringLiteral("kb)")
                             : m_statusText;
    // The flag flips on every tick, so the status blinks at the watch interval.
    m_highlighted = !m_highlighted;
    Q_EMIT statusShown(text, m_highlighted);

    const QStorageInfo disk(m_settings.value().outputFolder);
    // Only a running output that has written data is stopped for a full disk; stop() also starts
    // the mover, so what was written gets its final name.
    if (running() && size > 0 && disk.isValid() && disk.bytesAvailable() < FullDiskBytes) {
        stop();
        Q_EMIT problem(QStringLiteral("The output folder %1 is full: the output was stopped and what was "
                                      "written is kept.")
                           .arg(QDir::toNativeSeparators(m_settings.value().outputFolder)));
    }
}
