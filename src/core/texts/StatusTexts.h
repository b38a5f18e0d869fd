#pragma once

#include <QString>

// The fixed texts the main window shows while it works (transt(1)..transt(10)); the language
// file may replace them.
struct StatusTexts
{
    QString switchingChannel = QStringLiteral("Switching Channel");           // transt(1)
    QString playingAudio = QStringLiteral("Playing Audio Stream");            // transt(2)
    QString settingWallpaper = QStringLiteral("Setting Desktop Wallpaper");   // transt(3)
    QString removingWallpaper = QStringLiteral("Removing Desktop Wallpaper"); // transt(4)
    QString offline = QStringLiteral(                                         // transt(5)
        "You are currently Working Offline and will not be able to communicate with the Dreambox. You can "
        "change this setting from the File Menu of Internet Explorer. There is no requirement to actually "
        "connect to the internet.");
    QString startingOutput = QStringLiteral("Starting Stream Output"); // transt(6)
    QString stoppingOutput = QStringLiteral("Stopping Stream Output"); // transt(7)
    QString noInformation = QStringLiteral("No Information");          // transt(8)
    QString outputting = QStringLiteral("Outputing Stream Data");      // transt(9)
    QString noOutput = QStringLiteral("No Stream Output");             // transt(10)

    // Sets the text named "transt(n)"; false for any other name.
    bool assign(const QString& control, const QString& text)
    {
        QString StatusTexts::*const fields[] = {
            &StatusTexts::switchingChannel,  &StatusTexts::playingAudio,  &StatusTexts::settingWallpaper,
            &StatusTexts::removingWallpaper, &StatusTexts::offline,       &StatusTexts::startingOutput,
            &StatusTexts::stoppingOutput,    &StatusTexts::noInformation, &StatusTexts::outputting,
            &StatusTexts::noOutput};
        for (int n = 1; n <= 10; ++n) {
            if (control == QStringLiteral("transt(%1)").arg(n)) {
                this->*fields[n - 1] = text;
                return true;
            }
        }
        return false;
    }
};
