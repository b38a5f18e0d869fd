#pragma once

#include <QWidget>

// The mini control at the player's top right corner: previous (mcmin) and next channel (mcplus).
class MiniControl final : public QWidget
{
    Q_OBJECT
public:
    explicit MiniControl(QWidget* parent);

Q_SIGNALS:
    void previousClicked();
    void nextClicked();
};
