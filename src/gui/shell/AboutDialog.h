#pragma once

#include "core/box/BoxApi.h"
#include "core/texts/AboutText.h"

#include <QDialog>

class QPlainTextEdit;

// The About box (about): the program, the player's version, what the receiver says of itself and
// the language file's credits. It opens at once; the receiver's line is filled in when the
// receiver has answered (or is found not to), and the question is dropped when the box closes.
class AboutDialog final : public QDialog
{
    Q_OBJECT
public:
    struct Setup
    {
        BoxTransport& transport;
        BoxApi::AddressSource address;
        QString playerVersion;
        QString languageFile;
        QString title; // the caption of Help → About
        FamilyRef family = ReceiverFamily::enigma1();
    };

    explicit AboutDialog(const Setup& setup, QWidget* parent = nullptr);

    QString text() const;

private:
    void showFacts(const AboutFacts& facts);

    BoxApi m_api;
    AboutFacts m_facts;
    QPlainTextEdit* m_text; // oversion
};
