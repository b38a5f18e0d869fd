#pragma once

#include "core/box/ConnectionCheck.h"
#include "core/texts/WindowTexts.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

// The connection check's window: the receiver's address, user name and password, and the lines of
// the check with what each found and what to do. Check runs the check on what is typed (and stops
// one under way), Save keeps what is typed, Cancel drops it. Nothing is contacted before Check.
// The texts of the language file's [connection] section replace the design texts.
class ConnectionDialog final : public QDialog
{
    Q_OBJECT
public:
    ConnectionDialog(BoxTransport& transport, ServiceProbe& probe, const ReceiverAddress& start,
                     const Translations& texts = {}, QWidget* parent = nullptr);

    // What is typed, with the ports the dialog started with.
    ReceiverAddress address() const;

private:
    void buildFields();
    void buildLines();
    void buildRunningTexts();
    void checkOrStop();
    void showStarted(int index);
    void showFinished(int index, const ConnectionCheck::Result& result);
    void showAllDone(bool allPassed);
    void updateButtons();

    ConnectionCheck m_check;
    ReceiverAddress m_start;
    QLineEdit* m_host = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_checkButton = nullptr;
    QString m_checkCaption; // the button's while no check runs
    QPushButton* m_save = nullptr;
    QList<QLabel*> m_marks;
    QList<QLabel*> m_results;
    QLabel* m_summary = nullptr;
    // Hidden: what the button and the summary say while a check runs and when it ends.
    QLabel* m_stopText = nullptr;
    QLabel* m_checkingText = nullptr;
    QLabel* m_stoppedText = nullptr;
    QLabel* m_passedText = nullptr;
    QLabel* m_failedText = nullptr;
};
