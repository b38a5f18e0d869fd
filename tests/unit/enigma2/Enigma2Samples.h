#pragma once

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

// A reply of an Enigma2 receiver from the protocol reference's samples (tests/data/enigma2); a
// sample that cannot be read fails the test.
inline QByteArray enigma2Sample(const char* name)
{
    QFile file(QStringLiteral(TEST_DATA "/enigma2/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}
