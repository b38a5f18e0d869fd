/*
 * Builds the status bar from fixed twips positions and routes each kind of playback status to its
 * own field. The constructor creates the fields once and stores them in m_field by their sbx
 * numbers, with slot 0 left empty. The other methods only set text, colour, tooltip or picture on
 * these fields.
 */
#include "gui/main/StatusBar.h"

#include "gui/common/Named.h"
#include "gui/common/Panels.h"
#include "gui/common/Twips.h"

#include <QLabel>

namespace {

// QColor::name gives "#rrggbb", so the style sheet sets only the text colour.
QString colourStyle(const QColor& colour)
{
    return QStringLiteral("color: %1").arg(colour.name());
}

} // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("statbarx"));
    setColours(this, Colours::Panel, Colours::Text);
    const Twips tw(this);
    tw.place(this, {0, 5820, 11355, 375});
    m_line = named<QWidget>(this, "Line1");
    setColours(m_line, Colours::Accent, Colours::Accent);
    // The line starts 15 twips left of the bar, and resizeEvent keeps it one pixel wider than the
    // bar.
    tw.place(m_line, {-15, 0, 11355, 15});

    struct Field
    {
        int left;
        int width;
    };
    // sbx7 is wider than designed so "NETWORK ERROR" fits.
    constexpr Field fields[8] = {{0, 0},      {120, 4875}, {5100, 795}, {6000, 795},
                                 {6900, 795}, {7800, 795}, {7500, 195}, {9600, 1500}};
    // Entry 0 of fields is padding so that fields[i] matches sbx i. Only sbx1 is 165 twips high;
    // the others are 195.
    for (int i = 1; i <= 7; ++i) {
        m_field[size_t(i)] = new QLabel(this);
        m_field[size_t(i)]->setObjectName(QStringLiteral("sbx%1").arg(i));
        m_field[size_t(i)]->setFont(QFont(QStringLiteral("Tahoma"), 7));
        tw.place(m_field[size_t(i)], {fields[i].left, 90, fields[i].width, i == 1 ? 165 : 195});
    }
    // This runs after the loop, so it replaces Tahoma for sbx6 alone.
    m_field[6]->setFont(QFont(QStringLiteral("Small Fonts"), 6));
    m_field[1]->setStyleSheet(colourStyle(Colours::Accent));
    m_network = named<QLabel>(this, "netind");
    tw.place(m_network, {8820, 75, 405, 210});
    m_lock = named<QLabel>(this, "lockind");
    tw.place(m_lock, {9300, 75, 405, 210});
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base class handles the event first; the line then follows the new width and keeps its
    // own height.
    m_line->resize(width() + 1, m_line->height());
}

void StatusBar::clear()
{
    m_field[1]->setToolTip(QString());
    // sbx7 and both pictures are kept, so the network state and the poll picture survive a clear.
    for (int i = 1; i <= 6; ++i)
        m_field[size_t(i)]->clear();
}

void StatusBar::showName(const QString& text)
{
    // A new name always drops the output's green highlight.
    setHighlighted(false);
    showText(text);
}

void StatusBar::showText(const QString& text)
{
    m_field[1]->setText(text);
}

void StatusBar::setHighlighted(bool highlighted)
{
    m_field[1]->setStyleSheet(colourStyle(highlighted ? Colours::Blink : Colours::Accent));
}

void StatusBar::setDescription(const QString& text)
{
    m_field[1]->setToolTip(text);
}

void StatusBar::showPids(const QString& pmt, const QString& video, const QString& audio, const QString& pcr)
{
    const std::pair<int, QString> fields[] = {{2, QStringLiteral("PMT:") + pmt},
                                              {3, QStringLiteral("VPID:") + video},
                                              {4, QStringLiteral("APID:") + audio},
                                              {5, QStringLiteral("PPID:") + pcr}};
    // An empty PID leaves only the label and its colon, such as "VPID:", which is skipped so the
    // field keeps its old value.
    for (const auto& [field, text] : fields)
        if (!text.endsWith(u':'))
            m_field[size_t(field)]->setText(text);
}

void StatusBar::showPoll(int polls)
{
    // At the fourth poll the counter text goes empty while the picture shows its last waiting
    // stage.
    m_field[6]->setText(polls == 4 ? QString() : QString::number(polls));
    m_lock->setPixmap(mapPicture(polls, false));
}

void StatusBar::showMapReceived()
{
    m_field[6]->clear();
    // The map picture is asked for as stage 4 with the received flag, and the counter is emptied.
    m_lock->setPixmap(mapPicture(4, true));
}

void StatusBar::showNetwork(const Reachability& network)
{
    m_field[7]->setText(network.reachable ? QStringLiteral("NETWORK OK") : QStringLiteral("NETWORK ERROR"));
    m_field[7]->setToolTip(network.problem);
    m_network->setToolTip(network.problem);
    m_network->setPixmap(networkPicture(network.reachable));
}

QString StatusBar::nameText() const
{
    return m_field[1]->text();
}
