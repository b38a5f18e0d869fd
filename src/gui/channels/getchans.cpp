/*
 * Runs the channel list download on the window's own thread from a modal dialog. The OK handler
 * pings the receiver, then runs ChannelListDownload to its end within the click, with this dialog
 * as its DownloadObserver. The step, channel and progress reports update the status label and
 * progress bar, and showNow pumps paint events. The hidden labels Label3 to Label8 only hold texts
 * that the handlers copy into the status line and the messages.
 */
#include "getchans.h"

#include "app/Prompts.h"
#include "box/Reachability.h"
#include "common/Cp1252.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Builds a widget whose constructor takes its text and then its parent, and gives it the object
// name used for lookup.
template <typename W> W* named(QWidget* parent, const char* name, const QString& text = {})
{
    auto* w = new W(text, parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

getchans::getchans(Connection connection, const QString& title, QWidget* parent)
    : QDialog(parent), m_connection(std::move(connection))
{
    setObjectName(QStringLiteral("getchans"));
    setModal(true);
    Label2 = named<QLabel>(
        this, "Label2",
        QStringLiteral("Click OK to retrieve the channel data from the Dreambox. This action will "
                       "overwrite all locally stored data."));
    Label2->setWordWrap(true);
    Option1 = named<QRadioButton>(this, "Option1", QStringLiteral("Get user bouquets"));
    Option2 = named<QRadioButton>(this, "Option2", QStringLiteral("Get everything"));
    Option1->setChecked(true);
    Label1 = named<QLabel>(this, "Label1");
    Label1->setMinimumWidth(320);
    // QProgressBar has no constructor that takes a text, so it is made and named here without
    // named().
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 3);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    Command1 = named<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = named<QPushButton>(this, "Command2", QStringLiteral("Close"));
    using Texts = ChannelListDownload;
    Label3 = named<QLabel>(this, "Label3", QLatin1String(Texts::StepTexts[0]));
    Label4 = named<QLabel>(this, "Label4", QLatin1String(Texts::StepTexts[1]));
    Label5 = named<QLabel>(this, "Label5", QLatin1String(Texts::StepTexts[2]));
    Label6 = named<QLabel>(this, "Label6", QLatin1String(Texts::StepTexts[3]));
    Label7 = named<QLabel>(this, "Label7", QLatin1String(Texts::NoConnectionText));
    Label8 = named<QLabel>(this, "Label8", QLatin1String(Texts::FinishedText));
    for (QLabel* text : {Label3, Label4, Label5, Label6, Label7, Label8})
        text->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0, 1, 2);
    grid->addWidget(Option1, 1, 0, 1, 2);
    grid->addWidget(Option2, 2, 0, 1, 2);
    grid->addWidget(Label1, 3, 0, 1, 2);
    grid->addWidget(ProgressBar1, 4, 0, 1, 2);
    grid->addWidget(Command1, 5, 0);
    grid->addWidget(Command2, 5, 1);
    connect(Command1, &QPushButton::clicked, this, &getchans::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &getchans::Command2_Click);
    Form_Load(title);
}

void getchans::Form_Load(const QString& title)
{
    setWindowTitle(title);
    translateme();
}

void getchans::Command1_Click()
{
    Connection& c = m_connection;
    // An unreachable receiver ends the click here with a message. Nothing is downloaded and the
    // buttons stay as they are.
    if (!isConnected(ScanIpTwice(c.login, c.port3, c.pinger))) {
        c.prompts.message(Label7->text());
        return;
    }
    const bool everything = Option2->isChecked();
    ProgressBar1->setMaximum(everything ? 4 : 3);
    ProgressBar1->show();
    Command1->setEnabled(false);
    Command2->setEnabled(false);

    // run() blocks until the download ends. Until then, the observer callbacks below are the only
    // way the window changes.
    ChannelListDownload download(c.fetcher, c.login, c.withRecordings);
    const bool finished = download.run(everything, c.channelsPath, *this);
    // Only Close comes back. OK stays disabled after both a finished and an unfinished download.
    Command2->setEnabled(true);
    if (!finished) {
        // The old list stays; a second try needs the dialog again, as after a finished one.
        showNow(Label7->text());
        c.prompts.message(Label7->text());
        return;
    }
    showNow(Label8->text());
}

void getchans::step(int stepIndex)
{
    // stepIndex must be 0 to 3, one for each step label.
    const QLabel* texts[] = {Label3, Label4, Label5, Label6};
    showNow(texts[stepIndex]->text());
}

void getchans::channel(const QByteArray& name)
{
    // Names arrive as bytes and go through Cp1252::toUnicode before display.
    showNow(Cp1252::toUnicode(name));
}

void getchans::progress(int value)
{
    ProgressBar1->setValue(value);
}

void getchans::showNow(const QString& text)
{
    Label1->setText(text);
    // Paint as the names go by; the user's input waits until the download is over.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
