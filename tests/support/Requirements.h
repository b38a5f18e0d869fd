#pragma once

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// What some tests need of the machine. Where it is missing they say so and skip; the README's
// test command installs everything and runs as root, as CI does, so there they all run.

// Empty when the program is installed, else why the test cannot run.
inline std::string missingProgram(const char* program)
{
    return QStandardPaths::findExecutable(QLatin1String(program)).isEmpty()
               ? std::string("needs ") + program + ", which is not installed"
               : std::string();
}

// Empty when the simulated receiver can run here, else why not.
inline std::string missingReceiver()
{
    if (geteuid() != 0)
        return "needs root: the simulated receiver listens on the receiver's ports (80, 21)";
    if (!QFile::exists(QStringLiteral(TEST_STREAMS "/tv.ts")))
        return "needs the receiver's test streams, which ffmpeg makes (make_test_streams)";
    return {};
}

#define SKIP_UNLESS_EMPTY(why)                                                                               \
    do {                                                                                                     \
        if (const std::string reason = (why); !reason.empty())                                               \
            GTEST_SKIP() << reason;                                                                          \
    } while (false)

// Skips the test where the simulated receiver cannot run, fails it where it did not start.
#define ASSERT_RECEIVER(started)                                                                             \
    do {                                                                                                     \
        SKIP_UNLESS_EMPTY(missingReceiver());                                                                \
        ASSERT_TRUE(started);                                                                                \
    } while (false)
