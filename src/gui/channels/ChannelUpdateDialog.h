#pragma once

#include "core/channels/ChannelListDownload.h"
#include "core/texts/WindowTexts.h"

#include <QDialog>
#include <memory>

class Dialogs;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The channel list download dialog (getchans): user bouquets or everything, OK, and the names go
// by while the download runs off the window's thread; Cancel stops it and keeps the old list.
// The receiver is pinged first; channels.txt is replaced only by a download that ran to its end.
class ChannelUpdateDialog final : public QDialog
{
    Q_OBJECT
public:
    struct Setup
    {
        BoxTransport& transport;
        BoxApi::AddressSource address;
        Dialogs& dialogs;
        bool withRecordings;
        QString channelsPath;
        FamilyRef family = ReceiverFamily::enigma1();
    };

    ChannelUpdateDialog(Setup setup, const QString& title, const Translations& texts,
                        QWidget* parent = nullptr);
    ~ChannelUpdateDialog() override;

protected:
    void reject() override;

private:
    void download(); // OK
    void setRunning(bool running);
    void finished(int channels);
    void failed(ChannelListDownload::Failure failure, const QString& problem);
    void tellLater(const QString& text);

    Setup m_setup;
    std::unique_ptr<ChannelListDownload> m_download;
    QRadioButton* m_userBouquets; // Option1
    QRadioButton* m_everything;   // Option2
    QPushButton* m_ok;            // Command1
    QPushButton* m_close;         // Command2
    QPushButton* m_cancel;
    QProgressBar* m_progress; // ProgressBar1
    QLabel* m_status;         // Label1
    QLabel* m_stepTexts[4];   // Label3..Label6
    QLabel* m_problemText;    // Label7
    QLabel* m_finishedText;   // Label8
};
