/*
 * Builds the EPG overview panel: a read-only, frameless text view with a pad beside it, all placed
 * in twips and coloured as a panel.
 */
#include "gui/epg/GuidePanel.h"

#include "gui/common/Named.h"
#include "gui/common/Twips.h"

#include <QPlainTextEdit>

GuidePanel::GuidePanel(QWidget* parent)
    : HeaderPanel(parent, "epgframe",
                  {"Label10",
                   QStringLiteral("EPG Overview"),
                   {660, 210, 2385, 270},
                   "Label11",
                   {3060, 120, 330, 315}})
{
    const Twips tw(this);
    tw.place(this, {15, 3090, 3510, HeightTwips});
    m_text = named<QPlainTextEdit>(this, "oepgdesc");
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    setColours(m_text, Colours::Panel, Colours::Text);
    tw.place(m_text, {285, 495, 3135, 2055});
    auto* pad = named<QWidget>(this, "oepgpad");
    setColours(pad, Colours::Panel, Colours::Text);
    tw.place(pad, {187, 495, 165, 2055});
}

void GuidePanel::setText(const QString& text)
{
    // Carriage returns are dropped, so text with CRLF line ends shows no stray characters; the
    // copy leaves the caller's string as it is.
    m_text->setPlainText(QString(text).remove(u'\r'));
}

QString GuidePanel::text() const
{
    return m_text->toPlainText();
}
