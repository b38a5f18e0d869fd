#pragma once

#include "core/channels/ChannelTable.h"

#include <QObject>
#include <functional>

class BoxTransport;
class Dialogs;
class QWidget;
class ServiceProbe;
struct ReceiverAddress;
class SettingsModel;

// Where the user sets up the connection to the receiver, in the connection check's dialog: at a
// first start (no orvane.ini yet), before the window has contacted anything, and from File > Check
// Connection. Save keeps the address, user name and password in the settings and writes them;
// when the channel list is empty, it then offers to download it.
class ReceiverSetup final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QWidget& window;
        BoxTransport& transport;
        ServiceProbe& probe;
        Dialogs& dialogs;
        SettingsModel& settings;
        const ChannelTable& channels;
        QString languageFile; // read afresh each time the dialog opens
        std::function<void()> save;
        std::function<void()> downloadChannels;
    };

    explicit ReceiverSetup(Parts parts, QObject* parent = nullptr);

    // The dialog with an empty address (the factory one is never tried unasked); the offer to
    // download the channel list follows once the window has loaded. False when cancelled.
    bool firstStart();
    // The dialog on the receiver of the settings. False when cancelled.
    bool check();

private:
    bool ask(const ReceiverAddress& start);
    void offerDownload();

    Parts m_parts;
};
