#pragma once

#include <QColor>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

namespace Colours {
inline const QColor Panel{237, 242, 243};
inline const QColor ChannelBack{237, 242, 249};
inline const QColor Text{14, 66, 121};
inline const QColor Accent{128, 128, 255};
inline const QColor Blink{0, 192, 0};
} // namespace Colours

// A panel in the information colours with a header band and a close mark at its top right,
// over which the window lays its title label and an invisible click area.
class HeaderPanel : public QWidget
{
public:
    HeaderPanel(QWidget* parent, const char* name);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The play/pause button of the media strip. Its caption is a symbol-font glyph as the rest of
// the window knows it (";" pause, "4" play); it paints the symbol that glyph stands for.
class GlyphButton : public QToolButton
{
public:
    GlyphButton(QWidget* parent, const char* name);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Small status pictures: "neton", "netoff" (network), "sc1".."sc4" (waiting for the programme
// map, a quarter more each), "sc9" (map received).
QPixmap statusPicture(const QString& name);
