#pragma once

#include "core/box/Reachability.h"

#include <QWidget>
#include <array>

class QLabel;

// The status bar (statbarx): the name of what plays or the output's progress (sbx1), the PIDs
// (sbx2..sbx5), the programme-map poll counter (sbx6) with its picture (lockind), and the
// network state (sbx7) with its picture (netind).
class StatusBar final : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent);

    void clear();                             // sbx1..sbx6 and sbx1's tooltip emptied
    void showName(const QString& text);       // sbx1 in the accent colour
    void showText(const QString& text);       // sbx1, colour kept
    void setHighlighted(bool highlighted);    // sbx1 green (an output's blink) or the accent
    void setDescription(const QString& text); // sbx1's tooltip: the running programme
    // Each non-empty PID shown after its label; an empty one leaves its field alone.
    void showPids(const QString& pmt, const QString& video, const QString& audio, const QString& pcr);
    void showPoll(int polls); // 1..4
    void showMapReceived();
    void showNetwork(const Reachability& network);

    QString nameText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_line;                  // Line1: the bar's top edge
    std::array<QLabel*, 8> m_field{}; // sbx1..sbx7 at their numbers
    QLabel* m_network;                // netind
    QLabel* m_lock;                   // lockind
};
