#pragma once

#include "core/output/StreamInfo.h"
#include "core/texts/WindowTexts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The stream information dialog (Stream): what is known of the stream playing, and the channel's
// PIDs and provider to correct. Store closes it accepted; the caller stores edited() then.
class StreamInfoDialog final : public QDialog
{
    Q_OBJECT
public:
    StreamInfoDialog(const PlayItem& item, const StreamPids& pids, const ChannelRow* row,
                     const StreamAddress& playerAddress, const QString& title, const Translations& texts,
                     QWidget* parent = nullptr);

    StreamInfo edited() const;

private:
    void fill(const StreamInfo& info);

    StreamInfo m_info;
    QLabel* m_noneText; // Label7, hidden: "None"
    QLineEdit* m_channelName;
    QLineEdit* m_serviceId;
    QLineEdit* m_audioPids;
    QLineEdit* m_encryption;
    QPlainTextEdit* m_address;
    QLineEdit* m_editable[6]; // VPID, APID, PMT, PPID, TPID, PROVIDER
};
