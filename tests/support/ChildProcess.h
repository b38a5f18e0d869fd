#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// A program a test runs: the simulated receiver, ffmpeg, Orvane itself. Started with posix_spawn
// rather than QProcess, because Qt starts programs with vfork, after which the thread sanitizer
// no longer sees the test's own locks and reports races that are not there.
//
// It runs in a process group of its own, with whatever it starts (xvfb-run's Xvfb, say), and the
// whole group ends with it: when it is killed, when it exits, and when the test process dies
// without cleaning up. For the last, a watchdog in the group (a shell waiting for the end of a
// pipe only the test holds) kills the group once the kernel closes the pipe.
class ChildProcess
{
public:
    enum Capture
    {
        Nothing = 0,
        Out = 1, // standard output is kept for out(); else it goes where the test's goes
        Err = 2,
    };

    // environment: changes to the test's own: "NAME=value" sets a variable, "NAME" removes it.
    ChildProcess(const QString& program, const QStringList& arguments, int capture = Out | Err,
                 const QStringList& environment = {})
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (const int stream : {Out, Err}) {
            const int target = stream == Out ? STDOUT_FILENO : STDERR_FILENO;
            int fds[2] = {-1, -1};
            if (!(capture & stream) || pipe2(fds, O_CLOEXEC) != 0)
                continue;
            posix_spawn_file_actions_adddup2(&actions, fds[1], target);
            m_pipes.push_back({fds[0], fds[1], stream == Out ? &m_out : &m_err});
        }
        std::vector<QByteArray> texts{program.toLocal8Bit()};
        for (const QString& argument : arguments)
            texts.push_back(argument.toLocal8Bit());
        // No session bus unless the test gives one: on an X display libdbus would start one for
        // the program, which leaves the process group and outlives the test.
        QStringList changes = environment;
        if (changes.filter(QRegularExpression(QStringLiteral("^DBUS_SESSION_BUS_ADDRESS(=|$)"))).isEmpty())
            changes << QStringLiteral("DBUS_SESSION_BUS_ADDRESS=disabled:");
        std::vector<QByteArray> variables;
        for (char** variable = environ; *variable; ++variable) {
            const QByteArray entry(*variable);
            const bool replaced = std::any_of(changes.begin(), changes.end(), [&entry](const QString& e) {
                return entry.startsWith(e.section(u'=', 0, 0).toLocal8Bit() + '=');
            });
            if (!replaced)
                variables.push_back(entry);
        }
        for (const QString& entry : changes)
            if (entry.contains(u'='))
                variables.push_back(entry.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (QByteArray& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawnattr_t group;
        posix_spawnattr_init(&group);
        posix_spawnattr_setflags(&group, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&group, 0);
        m_started = posix_spawnp(&m_pid, argv[0], &actions, &group, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        for (Pipe& p : m_pipes) {
            close(p.writeEnd);
            fcntl(p.readEnd, F_SETFL, O_NONBLOCK);
        }
        if (m_started)
            startWatchdog(group);
        posix_spawnattr_destroy(&group);
    }
    ~ChildProcess()
    {
        kill();
        for (const Pipe& p : m_pipes)
            close(p.readEnd);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_started; }

    // Reads what it writes until its output holds text; false when it does not in time.
    bool waitForOutput(const QByteArray& text, int ms)
    {
        return waitUntil([this, &text] { return m_out.contains(text); }, ms);
    }
    // False when it is still running after ms.
    bool waitForFinished(int ms)
    {
        return waitUntil([this] { return reap(WNOHANG); }, ms);
    }
    // The exit status; -1 for one that did not exit by itself.
    int exitCode() const { return m_exitCode; }
    const QByteArray& out() const { return m_out; }
    const QByteArray& err() const { return m_err; }

    void sendSignal(int signal)
    {
        if (m_started && !m_finished)
            ::kill(m_pid, signal);
    }

    // Ends it and everything it started.
    void kill()
    {
        if (!m_started || m_finished)
            return;
        ::kill(-m_pid, SIGKILL);
        reap(0);
    }

private:
    struct Pipe
    {
        int readEnd;
        int writeEnd;
        QByteArray* into;
    };

    // The watchdog joins the group and ends it (itself included) once its standard input, the
    // read end of m_lifeline, reaches its end: when the test process is gone, since no other
    // process holds the write end (it is closed on exec).
    void startWatchdog(posix_spawnattr_t& group)
    {
        int lifeline[2] = {-1, -1};
        if (pipe2(lifeline, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, lifeline[0], STDIN_FILENO);
        // Not the test's output: a test runner waits until every holder of that has closed it.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawnattr_setpgroup(&group, m_pid);
        char shell[] = "/bin/sh";
        char dash_c[] = "-c";
        char script[] = "read -r _; kill -s KILL 0";
        char* argv[] = {shell, dash_c, script, nullptr};
        char* envp[] = {nullptr};
        pid_t watchdog = -1;
        if (posix_spawn(&watchdog, shell, &actions, &group, argv, envp) == 0) {
            m_watchdog = watchdog;
            m_lifeline = lifeline[1];
        } else {
            close(lifeline[1]);
        }
        close(lifeline[0]);
        posix_spawn_file_actions_destroy(&actions);
    }

    // Ends what is left of the group once the program is gone, the watchdog with it. While the
    // watchdog lives the group does too, so its number cannot have gone to another.
    void endGroup()
    {
        if (m_watchdog <= 0)
            return;
        ::kill(-m_pid, SIGKILL);
        waitpid(m_watchdog, nullptr, 0);
        m_watchdog = -1;
        close(m_lifeline);
    }

    template <typename Done> bool waitUntil(Done done, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            drain(20);
            if (done())
                return true;
            if (reap(WNOHANG) || clock.elapsed() >= ms)
                return done();
            if (m_pipes.empty())
                usleep(20000);
        }
    }

    void drain(int ms)
    {
        std::vector<pollfd> fds;
        for (const Pipe& p : m_pipes)
            fds.push_back({p.readEnd, POLLIN, 0});
        if (fds.empty() || poll(fds.data(), fds.size(), ms) <= 0)
            return;
        char buffer[4096];
        for (const Pipe& p : m_pipes) {
            ssize_t n;
            while ((n = read(p.readEnd, buffer, sizeof buffer)) > 0)
                p.into->append(buffer, n);
        }
    }

    bool reap(int options)
    {
        if (!m_started || m_finished)
            return m_finished;
        int status = 0;
        if (waitpid(m_pid, &status, options) != m_pid)
            return false;
        drain(0);
        m_finished = true;
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        endGroup();
        return true;
    }

    pid_t m_pid = -1;
    pid_t m_watchdog = -1;
    int m_lifeline = -1; // the write end of the watchdog's standard input
    bool m_started = false;
    bool m_finished = false;
    int m_exitCode = -1;
    std::vector<Pipe> m_pipes;
    QByteArray m_out;
    QByteArray m_err;
};
