#pragma once

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

// A reply as the receiver gives it, from its reference samples (tests/data/box); a sample that
// cannot be read fails the test.
inline QByteArray receiverSample(const char* name)
{
    QFile file(QStringLiteral(TEST_DATA "/box/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}
