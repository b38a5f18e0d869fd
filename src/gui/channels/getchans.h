#pragma once

#include "channels/ChannelListDownload.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class Pinger;
class Prompts;
class UrlFetcher;

// The channel list download dialog: choose user bouquets or everything, press OK, watch the
// names go by. The receiver is pinged first; the list replaces channels.txt only when the
// download has run to its end.
class getchans : public QDialog, private DownloadObserver
{
public:
    struct Connection
    {
        UrlFetcher& fetcher;
        Pinger& pinger;
        Prompts& prompts;
        QString login;
        QString port3;
        bool withRecordings;
        QString channelsPath;
    };

    getchans(Connection connection, const QString& title, QWidget* parent = nullptr);

    void Form_Load(const QString& title);
    void translateme() {}
    void Command1_Click();              // OK: download
    void Command2_Click() { reject(); } // Close

    QRadioButton* Option1; // Get user bouquets
    QRadioButton* Option2; // Get everything
    QPushButton* Command1; // OK
    QPushButton* Command2; // Close
    QProgressBar* ProgressBar1;
    QLabel* Label1; // what the download does now
    QLabel* Label2; // the explanation above the choice
    QLabel* Label3; // step texts, hidden: "Getting TV Data"
    QLabel* Label4; // "Getting Radio Data"
    QLabel* Label5; // "Getting File Data"
    QLabel* Label6; // "Getting Everything Else"
    QLabel* Label7; // "There was a problem connecting to your box, please check your settings"
    QLabel* Label8; // "Finished"

private:
    void step(int stepIndex) override;
    void channel(const QByteArray& name) override;
    void progress(int value) override;
    void showNow(const QString& text);

    Connection m_connection;
};
