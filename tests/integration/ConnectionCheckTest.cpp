// The connection check against a simulated receiver: on the terminal (`orvane --check-connection`)
// and in its dialog over the real worker.
#include "../support/BoxSim.h"
#include "../support/LoopbackAddresses.h"
#include "../support/Requirements.h"
#include "../support/TempHome.h"
#include "gui/connection/ConnectionDialog.h"
#include "platform/BoxWorker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct CheckRun
{
    int exitCode;
    QByteArray out;
};

CheckRun checkConnection(const TempHome& home)
{
    ChildProcess orvane(
        QStringLiteral(ORVANE_PATH),
        {QStringLiteral("--home"), home.path(), QStringLiteral("--check-connection")},
        ChildProcess::Out | ChildProcess::Err,
        {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")});
    orvane.waitForFinished(60000);
    return {orvane.exitCode(), orvane.out() + orvane.err()};
}

TEST(CheckConnectionCommand, EveryLinePassesAgainstTheReceiver)
{
    const QByteArray address = loopback("ConnectionCheck.CommandLine");
    BoxSim box(QString::fromLatin1(address), BoxSim::scenario("demo"));
    ASSERT_RECEIVER(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), box.ini());
    const CheckRun run = checkConnection(home);
    EXPECT_EQ(run.exitCode, 0) << run.out.constData();
    EXPECT_EQ(run.out, "Checking the receiver at " + address + "\nok    Ping: " + address +
                           " answers\n"
                           "ok    Web interface: answers on port 80\n"
                           "ok    Login: the receiver accepted the user name and password\n"
                           "ok    TV stream port: port 31339 accepts a connection\n"
                           "ok    FTP login: the FTP server accepted the login\n");
}

TEST(CheckConnectionCommand, AReceiverSwitchedOffFailsItsLinesWithHints)
{
    TempHome home;
    // Nothing listens there.
    home.write(QStringLiteral("orvane.ini"),
               QByteArray("[Connection]\r\ns_ip=") + loopback("ConnectionCheck.SwitchedOff") + "\r\n");
    const CheckRun run = checkConnection(home);
    EXPECT_EQ(run.exitCode, 1) << run.out.constData();
    EXPECT_TRUE(run.out.contains("FAIL  Web interface: no answer on port 80\n      Check the address"))
        << run.out.constData();
    EXPECT_TRUE(run.out.contains("FAIL  TV stream port: port 31339 refused the connection\n"));
    EXPECT_TRUE(run.out.contains("FAIL  FTP login: no FTP server answers on port 21\n"));
    EXPECT_FALSE(run.out.contains("tarnwick")); // the password is never printed
}

TEST(CheckConnectionCommand, WithoutSettingsNothingIsContacted)
{
    TempHome home;
    const CheckRun run = checkConnection(home);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.contains("No receiver is set up yet")) << run.out.constData();
    EXPECT_FALSE(run.out.contains("Checking"));
}

// The dialog's lines after a check of what is typed into it.
QStringList dialogCheck(const QString& host, const QString& password)
{
    BoxWorker worker;
    ReceiverAddress start{{},
                          QStringLiteral("root"),
                          {},
                          QStringLiteral("80"),
                          QStringLiteral("31339"),
                          QStringLiteral("31343")};
    ConnectionDialog dialog(worker, worker, start);
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("c_ip")), host);
    dialog.findChild<QLineEdit*>(QStringLiteral("c_pass"))->setText(password);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("checkButton")), Qt::LeftButton);
    auto* summary = dialog.findChild<QLabel*>(QStringLiteral("checkSummary"));
    EXPECT_TRUE(QTest::qWaitFor([summary] { return !summary->text().endsWith(u'…'); }, 30000));
    QStringList lines;
    for (int i = 0; i < 5; ++i)
        lines << dialog.findChild<QLabel*>(QStringLiteral("checkMark(%1)").arg(i))->text() + u' ' +
                     dialog.findChild<QLabel*>(QStringLiteral("checkResult(%1)").arg(i))->text();
    return lines;
}

TEST(CheckConnectionDialog, EveryLinePassesAgainstTheReceiverAndAWrongPasswordFailsTheLogins)
{
    const QString address = QString::fromLatin1(loopback("ConnectionCheck.Dialog"));
    BoxSim box(address, BoxSim::scenario("demo"));
    ASSERT_RECEIVER(box.ready());
    EXPECT_EQ(dialogCheck(address, QStringLiteral("dreambox")),
              QStringList({QStringLiteral("✔ ") + address + QStringLiteral(" answers"),
                           QStringLiteral("✔ answers on port 80"),
                           QStringLiteral("✔ the receiver accepted the user name and password"),
                           QStringLiteral("✔ port 31339 accepts a connection"),
                           QStringLiteral("✔ the FTP server accepted the login")}));

    const QStringList refused = dialogCheck(address, QStringLiteral("wrong"));
    ASSERT_EQ(refused.size(), 5);
    EXPECT_EQ(refused[0], QStringLiteral("✔ ") + address + QStringLiteral(" answers"));
    EXPECT_EQ(refused[1], QStringLiteral("✔ answers on port 80"));
    EXPECT_EQ(refused[2], QStringLiteral("✘ the receiver refused the user name or password\n"
                                         "Type the user name and password that the receiver's web interface "
                                         "asks for."));
    EXPECT_EQ(refused[3], QStringLiteral("✔ port 31339 accepts a connection"));
    EXPECT_TRUE(refused[4].startsWith(QStringLiteral("✘ the FTP server refused the user name or password\n")))
        << refused[4].toStdString();
}

} // namespace
