#pragma once

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>
#include <functional>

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

// A label that reports a click on it.
class ClickLabel : public QLabel
{
public:
    ClickLabel(QWidget* parent, const char* name);
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The channel tree's pictures by number: 2 bouquet or folder, 3 TV, 4 radio or audio, 5 and 6
// the same scrambled, 7 folder of the receiver's disk, 8 other file, 9 the receiver, 10 link.
QIcon treeImage(int number);

// Small status pictures: "neton", "netoff" (network), "sc1".."sc4" (waiting for the programme
// map, a quarter more each), "sc9" (map received).
QPixmap statusPicture(const QString& name);
