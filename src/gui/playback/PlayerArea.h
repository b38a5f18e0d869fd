#pragma once

#include <QWidget>

class QLabel;

// Where the picture plays: the player's surface (VLCPlugin1), a native window of its own that the
// player draws into, and the cover panel laid over it (Picture2 with its text Label9), shown
// while the player restarts or plays sound only.
class PlayerArea final : public QWidget
{
    Q_OBJECT
public:
    explicit PlayerArea(QWidget* parent);

    // The native window the player draws into.
    unsigned long surfaceId() const;
    void showPicture(bool shown);
    void showCover(bool shown);
    void setCoverText(const QString& text);
    QString coverText() const;
    bool coverShown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_surface;
    QWidget* m_cover;
    QLabel* m_coverText;
};
