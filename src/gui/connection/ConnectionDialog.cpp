/*
 * Builds the connection-check dialog and relays between its fields and a ConnectionCheck: Check
 * passes the typed address to the check, and the check's lineStarted, lineFinished and finished
 * signals fill in a mark, a result and a summary for each line. The layout is a vertical box that
 * buildFields, buildLines and the buttons fill in that order. Captions needed while a check runs
 * come from hidden labels, so the language file translates them like any visible text.
 * updateButtons keeps the button captions and enabled states in step with the host field and with
 * whether a check runs.
 */
#include "gui/connection/ConnectionDialog.h"

#include "gui/common/Named.h"
#include "gui/shell/Translator.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The marks shown beside a line: under way, passed, failed.
const QString kWaiting = QStringLiteral("…");
const QString kPassed = QStringLiteral("✔");
const QString kFailed = QStringLiteral("✘");
} // namespace

ConnectionDialog::ConnectionDialog(BoxTransport& transport, ServiceProbe& probe, const ReceiverAddress& start,
                                   const Translations& texts, QWidget* parent)
    : QDialog(parent), m_check(transport, probe, this), m_start(start)
{
    setObjectName(QStringLiteral("checkconnection"));
    setWindowTitle(QStringLiteral("Check Connection"));
    setMinimumWidth(560);
    // The layout becomes the dialog's; the build steps below append to it from top to bottom.
    new QVBoxLayout(this);
    buildFields();
    buildLines();
    buildRunningTexts();

    auto* buttons = named<QDialogButtonBox>(this, "checkButtons");
    m_checkButton = named<QPushButton>(nullptr, "checkButton", QStringLiteral("Check"));
    m_save = named<QPushButton>(nullptr, "saveButton", QStringLiteral("Save"));
    auto* cancel = named<QPushButton>(nullptr, "cancelButton", QStringLiteral("Cancel"));
    buttons->addButton(m_checkButton, QDialogButtonBox::ActionRole);
    buttons->addButton(m_save, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    layout()->addWidget(buttons);
    m_checkButton->setDefault(true);
    applyTexts(*this, texts);
    // Read after applyTexts, so Stop hands the translated caption back to the button.
    m_checkCaption = m_checkButton->text();

    connect(m_checkButton, &QPushButton::clicked, this, &ConnectionDialog::checkOrStop);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Closing the dialog by any button stops a check still under way.
    connect(this, &QDialog::finished, &m_check, &ConnectionCheck::cancel);
    connect(&m_check, &ConnectionCheck::lineStarted, this, &ConnectionDialog::showStarted);
    connect(&m_check, &ConnectionCheck::lineFinished, this, &ConnectionDialog::showFinished);
    connect(&m_check, &ConnectionCheck::finished, this, &ConnectionDialog::showAllDone);
    for (QLineEdit* field : {m_host, m_user, m_password})
        connect(field, &QLineEdit::textChanged, this, &ConnectionDialog::updateButtons);
    // Sets the initial state from the start address, before any text has changed.
    updateButtons();
}

void ConnectionDialog::buildFields()
{
    auto* form = new QFormLayout;
    m_host = named<QLineEdit>(this, "c_ip", m_start.host);
    m_host->setPlaceholderText(QStringLiteral("the receiver's address, such as 192.168.0.20"));
    m_user = named<QLineEdit>(this, "c_user", m_start.user);
    m_password = named<QLineEdit>(this, "c_pass", m_start.password);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(named<QLabel>(this, "addressLabel", QStringLiteral("Address:")), m_host);
    form->addRow(named<QLabel>(this, "userLabel", QStringLiteral("User name:")), m_user);
    form->addRow(named<QLabel>(this, "passwordLabel", QStringLiteral("Password:")), m_password);
    // The receiver's family (Enigma1, Enigma2) joins these fields once there is more than one.
    static_cast<QVBoxLayout*>(layout())->addLayout(form);
}

void ConnectionDialog::buildLines()
{
    auto* grid = new QGridLayout;
    // Only the result column stretches, so long results wrap there.
    grid->setColumnStretch(2, 1);
    const QList<ConnectionCheck::Line> lines = ConnectionCheck::lines();
    for (int i = 0; i < lines.size(); ++i) {
        auto* mark = new QLabel(this);
        // Each row's labels are named by its index, such as checkMark(0) for the first line.
        mark->setObjectName(QStringLiteral("checkMark(%1)").arg(i));
        auto* result = new QLabel(this);
        result->setObjectName(QStringLiteral("checkResult(%1)").arg(i));
        result->setWordWrap(true);
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* caption = new QLabel(ConnectionCheck::title(lines[i]) + u':', this);
        caption->setObjectName(QStringLiteral("checkLine(%1)").arg(i));
        grid->addWidget(mark, i, 0, Qt::AlignTop);
        grid->addWidget(caption, i, 1, Qt::AlignTop);
        grid->addWidget(result, i, 2);
        m_marks << mark;
        m_results << result;
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
    m_summary = named<QLabel>(this, "checkSummary");
    m_summary->setWordWrap(true);
    layout()->addWidget(m_summary);
}

void ConnectionDialog::buildRunningTexts()
{
    m_stopText = named<QLabel>(this, "stopText", QStringLiteral("Stop"));
    m_checkingText = named<QLabel>(this, "checkingText", QStringLiteral("Checking…"));
    m_stoppedText = named<QLabel>(this, "stoppedText", QStringLiteral("Stopped."));
    m_passedText = named<QLabel>(this, "passedText",
                                 QStringLiteral("Every line passed: Orvane can reach the receiver."));
    m_failedText =
        named<QLabel>(this, "failedText", QStringLiteral("Some lines failed: see what to do beside each."));
    for (QLabel* hidden : {m_stopText, m_checkingText, m_stoppedText, m_passedText, m_failedText})
        hidden->hide(); // texts only, for the language file
}

ReceiverAddress ConnectionDialog::address() const
{
    // Ports and any other fields come from the start address; only the host is trimmed, so spaces
    // in a user name or password are kept.
    ReceiverAddress typed = m_start;
    typed.host = m_host->text().trimmed();
    typed.user = m_user->text();
    typed.password = m_password->text();
    return typed;
}

void ConnectionDialog::checkOrStop()
{
    if (m_check.running()) {
        m_check.cancel();
        // Lines that already finished keep their marks; only the ones still waiting are cleared.
        for (QLabel* mark : std::as_const(m_marks))
            if (mark->text() == kWaiting)
                mark->clear();
        m_summary->setText(m_stoppedText->text());
    } else {
        // A new run starts from blank lines.
        for (int i = 0; i < m_results.size(); ++i) {
            m_marks[i]->clear();
            m_results[i]->clear();
        }
        m_summary->setText(m_checkingText->text());
        m_check.start(address());
    }
    // running() has changed, so the button now reads Stop or its caption again.
    updateButtons();
}

void ConnectionDialog::showStarted(int index)
{
    // index comes from the check and must be below the number of lines built in buildLines.
    m_marks[index]->setText(kWaiting);
}

void ConnectionDialog::showFinished(int index, const ConnectionCheck::Result& result)
{
    m_marks[index]->setText(result.passed ? kPassed : kFailed);
    // A failed line also shows its hint on a second line.
    m_results[index]->setText(result.passed ? result.text : result.text + u'\n' + result.hint);
}

void ConnectionDialog::showAllDone(bool allPassed)
{
    m_summary->setText((allPassed ? m_passedText : m_failedText)->text());
    updateButtons();
}

void ConnectionDialog::updateButtons()
{
    const bool addressGiven = !m_host->text().trimmed().isEmpty();
    m_checkButton->setText(m_check.running() ? m_stopText->text() : m_checkCaption);
    // Stop stays usable even if the host is cleared while a check runs; Save needs a host.
    m_checkButton->setEnabled(addressGiven || m_check.running());
    m_save->setEnabled(addressGiven);
}
