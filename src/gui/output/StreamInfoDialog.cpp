/*
 * Builds a modal dialog with a stream's read-only information and six editable PID and provider
 * fields. The constructor lays out the widgets, applies the translations, then fills them from
 * streamInfoOf. fill keeps the whole StreamInfo in m_info. edited returns that copy with the six
 * editable values read back, so the read-only values pass through unchanged. Store accepts the
 * dialog and Close rejects it; the dialog itself stores nothing.
 */
#include "gui/output/StreamInfoDialog.h"

#include "gui/common/Named.h"
#include "gui/shell/Translator.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QLineEdit* readOnlyField(QWidget* parent, const char* name)
{
    auto* field = named<QLineEdit>(parent, name);
    field->setReadOnly(true);
    return field;
}

} // namespace

StreamInfoDialog::StreamInfoDialog(const PlayItem& item, const StreamPids& pids, const ChannelRow* row,
                                   const StreamAddress& playerAddress, const QString& title,
                                   const Translations& texts, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Stream"));
    setWindowTitle(title);
    setModal(true);
    auto* information = named<QGroupBox>(this, "Frame1", QStringLiteral("Information"));
    auto* form = new QFormLayout(information);
    m_channelName = readOnlyField(information, "Text7");
    m_serviceId = readOnlyField(information, "Text8");
    m_audioPids = readOnlyField(information, "Text9");
    m_encryption = readOnlyField(information, "Text10");
    m_address = named<QPlainTextEdit>(information, "Text11");
    m_address->setReadOnly(true);
    m_address->setMaximumHeight(60);
    const std::pair<const char*, const char*> labels[] = {{"Label10", "Channel Name"},
                                                          {"Label11", "Service Id"},
                                                          {"Label8", "Audio Pid's"},
                                                          {"Label9", "Encryption Id's"},
                                                          {"Label12", "VLC MRL"}};
    // Labels and fields are paired by index, so both arrays keep the same order.
    QWidget* fields[] = {m_channelName, m_serviceId, m_audioPids, m_encryption, m_address};
    for (int i = 0; i < 5; ++i)
        form->addRow(named<QLabel>(information, labels[i].first, QLatin1String(labels[i].second)), fields[i]);
    // The hidden label only carries the word for an absent value, which the translations may
    // change.
    m_noneText = named<QLabel>(information, "Label7", QStringLiteral("None"));
    m_noneText->hide();

    auto* editable = named<QGroupBox>(this, "Frame2", QStringLiteral("Editable"));
    auto* row_ = new QGridLayout(editable);
    const std::pair<const char*, const char*> cells[] = {{"Text1", "VPID"}, {"Text2", "APID"},
                                                         {"Text3", "PMT"},  {"Text4", "PPID"},
                                                         {"Text5", "TPID"}, {"Text6", "PROVIDER"}};
    for (int i = 0; i < 6; ++i) {
        // The labels are named Label1..Label6 by column, apart from the Text fields' names.
        const QByteArray labelName = "Label" + QByteArray::number(i + 1);
        row_->addWidget(named<QLabel>(editable, labelName.constData(), QLatin1String(cells[i].second)), 0, i);
        m_editable[i] = named<QLineEdit>(editable, cells[i].first);
        row_->addWidget(m_editable[i], 1, i);
    }
    // The provider column takes the spare width.
    row_->setColumnStretch(5, 3);

    auto* store = named<QPushButton>(this, "Command2", QStringLiteral("Store"));
    auto* close = named<QPushButton>(this, "Command1", QStringLiteral("Close"));
    connect(store, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(information, 0, 0, 1, 3);
    layout->addWidget(editable, 1, 0, 1, 3);
    layout->addWidget(store, 2, 1);
    layout->addWidget(close, 2, 2);
    layout->setColumnStretch(0, 1);

    // The translations come first so that m_noneText hands streamInfoOf the translated word.
    applyTexts(*this, texts);
    fill(streamInfoOf(item, pids, row, playerAddress, m_noneText->text()));
}

void StreamInfoDialog::fill(const StreamInfo& info)
{
    m_info = info;
    m_channelName->setText(info.channelName);
    m_serviceId->setText(info.serviceId);
    m_audioPids->setText(info.audioPids);
    m_encryption->setText(info.encryption);
    m_address->setPlainText(info.playerAddress);
    // This order matches Text1..Text6 (VPID, APID, PMT, PPID, TPID, PROVIDER), and edited reads
    // them back in the same order.
    const QString values[] = {info.videoPid, info.audioPid,    info.pmtPid,
                              info.pcrPid,   info.teletextPid, info.provider};
    for (int i = 0; i < 6; ++i)
        m_editable[i]->setText(values[i]);
}

StreamInfo StreamInfoDialog::edited() const
{
    StreamInfo info = m_info;
    // Pointers into the copy let the loop write each field's text into its member.
    QString* values[] = {&info.videoPid, &info.audioPid,    &info.pmtPid,
                         &info.pcrPid,   &info.teletextPid, &info.provider};
    for (int i = 0; i < 6; ++i)
        *values[i] = m_editable[i]->text();
    return info;
}
