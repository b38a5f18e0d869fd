#pragma once

#include "core/channels/ChannelKey.h"
#include "core/layout/Layout.h"

#include <QColor>
#include <QIcon>
#include <QLabel>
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

// A panel in the information colours with a header band: its title in white, and a close mark at
// its top right under an invisible click area.
class HeaderPanel : public QWidget
{
    Q_OBJECT
public:
    // Where the title and the click area go, in twips, and their object names.
    struct Header
    {
        const char* titleName;
        QString title;
        TwipsRect titleArea;
        const char* closeName;
        TwipsRect closeArea;
    };
    HeaderPanel(QWidget* parent, const char* name, const Header& header);

Q_SIGNALS:
    void closeClicked();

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
class ClickLabel final : public QLabel
{
    Q_OBJECT
public:
    ClickLabel(QWidget* parent, const char* name);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

QIcon treeIcon(TreeImage image);

// The network indicator: the receiver answers, or not.
QPixmap networkPicture(bool reachable);
// The programme-map indicator: 1 to 4 quarters while polling (sc1..sc4), whole when received (sc9).
QPixmap mapPicture(int quarters, bool received);
