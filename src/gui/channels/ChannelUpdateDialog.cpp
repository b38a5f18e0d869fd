/*
 * Runs one channel list download from a modal dialog and mirrors its signals in the widgets. OK
 * builds a ChannelListDownload from the Setup and the chosen option, wires its step, channel,
 * progress and outcome signals to the status label and the progress bar, and starts it. While it
 * runs, setRunning disables OK and Close and shows Cancel. The hidden labels hold the step,
 * problem and finished texts, so translated wording reaches the status line through them. Messages
 * to the user go through tellLater, which defers them to the event loop.
 */
#include "gui/channels/ChannelUpdateDialog.h"

#include "core/system/Dialogs.h"
#include "gui/common/Named.h"
#include "gui/shell/Translator.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

ChannelUpdateDialog::ChannelUpdateDialog(Setup setup, const QString& title, const Translations& texts,
                                         QWidget* parent)
    : QDialog(parent), m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("getchans"));
    setWindowTitle(title);
    setModal(true);
    auto* explanation =
        named<QLabel>(this, "Label2",
                      QStringLiteral("Click OK to retrieve the channel data from the Dreambox. "
                                     "This action will overwrite all locally stored data."));
    explanation->setWordWrap(true);
    m_userBouquets = named<QRadioButton>(this, "Option1", QStringLiteral("Get user bouquets"));
    m_everything = named<QRadioButton>(this, "Option2", QStringLiteral("Get everything"));
    m_userBouquets->setChecked(true);
    m_status = named<QLabel>(this, "Label1");
    m_status->setMinimumWidth(320);
    m_progress = named<QProgressBar>(this, "ProgressBar1");
    // This range is provisional: download() sets the maximum to 4 for everything and 3 for user
    // bouquets.
    m_progress->setRange(0, 3);
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_ok = named<QPushButton>(this, "Command1", QStringLiteral("OK"));
    m_close = named<QPushButton>(this, "Command2", QStringLiteral("Close"));
    m_cancel = named<QPushButton>(this, "cancelDownload", QStringLiteral("Cancel"));
    m_cancel->hide();
    // Label3 to Label6 take the download's four step texts in order, so step n from stepStarted
    // shows m_stepTexts[n].
    const char* stepNames[] = {"Label3", "Label4", "Label5", "Label6"};
    for (int i = 0; i < 4; ++i)
        m_stepTexts[i] = named<QLabel>(this, stepNames[i], QLatin1String(ChannelListDownload::StepTexts[i]));
    m_problemText =
        named<QLabel>(this, "Label7",
                      QStringLiteral("There was a problem connecting to your box, please check your "
                                     "settings"));
    m_finishedText = named<QLabel>(this, "Label8", QStringLiteral("Finished"));
    for (QLabel* hidden :
         {m_stepTexts[0], m_stepTexts[1], m_stepTexts[2], m_stepTexts[3], m_problemText, m_finishedText})
        hidden->hide(); // texts only, for the language file

    auto* grid = new QGridLayout(this);
    grid->addWidget(explanation, 0, 0, 1, 3);
    grid->addWidget(m_userBouquets, 1, 0, 1, 3);
    grid->addWidget(m_everything, 2, 0, 1, 3);
    grid->addWidget(m_status, 3, 0, 1, 3);
    grid->addWidget(m_progress, 4, 0, 1, 3);
    grid->addWidget(m_ok, 5, 0);
    grid->addWidget(m_cancel, 5, 1);
    grid->addWidget(m_close, 5, 2);
    connect(m_ok, &QPushButton::clicked, this, &ChannelUpdateDialog::download);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel stops the download and ends the run. OK stays disabled, as after a finished or failed
    // run, and the status line is emptied.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_download->cancel();
        setRunning(false);
        m_ok->setEnabled(false);
        m_status->clear();
    });
    applyTexts(*this, texts);
}

ChannelUpdateDialog::~ChannelUpdateDialog() = default;

void ChannelUpdateDialog::reject()
{
    if (!m_cancel->isVisible()) // the window's close box does nothing while a download runs
        QDialog::reject();
}

// Cancel is visible exactly while a download runs, and reject() relies on that to detect a running
// download.
void ChannelUpdateDialog::setRunning(bool running)
{
    m_ok->setEnabled(!running);
    m_close->setEnabled(!running);
    m_cancel->setVisible(running);
}

void ChannelUpdateDialog::download()
{
    const bool everything = m_everything->isChecked();
    // Each press makes a fresh download. Assigning to m_download destroys any earlier one, and
    // with it the connections made to it.
    m_download = std::make_unique<ChannelListDownload>(
        m_setup.transport, m_setup.address,
        ChannelListDownload::Options{everything, m_setup.withRecordings, m_setup.channelsPath}, nullptr,
        m_setup.family);
    // The receiver did not answer: OK and Close come back, so the user can correct the settings
    // and try again.
    connect(m_download.get(), &ChannelListDownload::unreachable, this, [this] {
        setRunning(false);
        m_progress->hide();
        tellLater(m_problemText->text());
    });
    connect(m_download.get(), &ChannelListDownload::stepStarted, this,
            [this](int step) { m_status->setText(m_stepTexts[step]->text()); });
    // Each channel name goes straight into the status line as the download writes it.
    connect(m_download.get(), &ChannelListDownload::channelWritten, m_status, &QLabel::setText);
    connect(m_download.get(), &ChannelListDownload::progressChanged, m_progress, &QProgressBar::setValue);
    connect(m_download.get(), &ChannelListDownload::finished, this, &ChannelUpdateDialog::finished);
    connect(m_download.get(), &ChannelListDownload::failed, this, &ChannelUpdateDialog::failed);
    // Everything has four steps and user bouquets three; progressChanged values are shown against
    // this maximum.
    m_progress->setMaximum(everything ? 4 : 3);
    m_progress->setValue(0);
    m_progress->show();
    // setRunning comes before start(). Otherwise a handler that ran from within start() would have
    // its setRunning(false) undone here.
    setRunning(true);
    m_download->start();
}

// The channel count is not shown; only the finished text is.
void ChannelUpdateDialog::finished(int)
{
    setRunning(false);
    m_ok->setEnabled(false); // a second download needs the dialog again
    m_status->setText(m_finishedText->text());
}

void ChannelUpdateDialog::failed(ChannelListDownload::Failure failure, const QString& problem)
{
    setRunning(false);
    m_ok->setEnabled(false);
    // Only a problem with the receiver is one of connecting to it.
    const bool receiver = failure == ChannelListDownload::Failure::Receiver;
    // With a Receiver failure and a problem of "timeout", the status line shows the connecting
    // text, and the message holds the connecting text, a blank line, then "timeout". Any other
    // failure shows and tells the problem text alone.
    m_status->setText(receiver ? m_problemText->text() : problem);
    tellLater(receiver ? m_problemText->text() + QStringLiteral("\n\n") + problem : problem);
}

void ChannelUpdateDialog::tellLater(const QString& text)
{
    // After the hand-over of the receiver's answers that brought it, never holding the rest.
    QMetaObject::invokeMethod(
        this, [this, text] { m_setup.dialogs.message(text); }, Qt::QueuedConnection);
}
