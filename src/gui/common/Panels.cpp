/*
 * Paints the window's custom pieces in code: the header band of information panels, the play/pause
 * button, the small status indicators and the channel tree's icons, and also sets widget palettes.
 * HeaderPanel places its title and an empty ClickLabel by twips and draws the close mark itself,
 * so the click area and the mark are separate widgets. The status pictures share one transparent
 * 27 by 14 canvas. Tree icons are drawn or taken from the application style once, then cached for
 * later calls.
 */
#include "gui/common/Panels.h"

#include "gui/common/Named.h"
#include "gui/common/Twips.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {
// This is the height of the gradient band in HeaderPanel::paintEvent, in pixels whatever the dpi.
constexpr int kHeaderHeight = 32; // pixels
}

void setColours(QWidget* widget, const QColor& back, const QColor& text)
{
    // Window and Base both take the background, and WindowText and Text the foreground, so plain
    // widgets and item views alike follow the colours.
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    widget->setPalette(p);
    // Without auto-fill, a child widget leaves its Window colour unpainted.
    widget->setAutoFillBackground(true);
}

HeaderPanel::HeaderPanel(QWidget* parent, const char* name, const Header& header) : QWidget(parent)
{
    setObjectName(QLatin1String(name));
    // The twips factors come from this panel's own logical dpi.
    const Twips tw(this);
    auto* title = named<QLabel>(this, header.titleName, header.title);
    title->setFont(QFont(QStringLiteral("Verdana"), 8, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: white"));
    tw.place(title, header.titleArea);
    // The click area has no text or picture; the close mark under it is drawn in paintEvent.
    auto* close = new ClickLabel(this, header.closeName);
    tw.place(close, header.closeArea);
    connect(close, &ClickLabel::clicked, this, &HeaderPanel::closeClicked);
}

void HeaderPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Colours::Panel);
    // A vertical gradient runs from Accent at the top to Text at 32 pixels, and the rest of the
    // panel stays Panel-coloured.
    QLinearGradient band(0, 0, 0, kHeaderHeight);
    band.setColorAt(0, Colours::Accent);
    band.setColorAt(1, Colours::Text);
    p.fillRect(QRect(0, 0, width(), kHeaderHeight), band);
    // Close mark, under the click area at the header's right end.
    const QRect mark(width() - 30, 10, 12, 12);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(mark.topLeft(), mark.bottomRight());
    p.drawLine(mark.topRight(), mark.bottomLeft());
}

GlyphButton::GlyphButton(QWidget* parent, const char* name) : QToolButton(parent)
{
    setObjectName(QLatin1String(name));
    setAutoRaise(true);
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Colours::Panel);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? Colours::Text : QColor(Qt::gray));
    // The box is inset 30% left and right and 25% top and bottom, so a 20 by 20 button gets the
    // box from (6,5) to (14,15).
    const QRectF box =
        QRectF(rect()).adjusted(width() * 0.3, height() * 0.25, -width() * 0.3, -height() * 0.25);
    // A ";" caption draws two bars, each a third of the box wide, with the middle third empty. Any
    // other caption draws a right-pointing triangle.
    if (text() == QLatin1String(";")) {
        const qreal bar = box.width() / 3;
        p.drawRect(QRectF(box.left(), box.top(), bar, box.height()));
        p.drawRect(QRectF(box.right() - bar, box.top(), bar, box.height()));
    } else {
        QPainterPath triangle;
        triangle.moveTo(box.topLeft());
        triangle.lineTo(box.right(), box.center().y());
        triangle.lineTo(box.bottomLeft());
        triangle.closeSubpath();
        p.drawPath(triangle);
    }
}

namespace {

QPixmap blankStatusPicture()
{
    QPixmap picture(27, 14);
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

QPixmap networkPicture(bool reachable)
{
    QPixmap picture = blankStatusPicture();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Colours::Text);
    // The dot is green when the receiver answers and red otherwise.
    p.setBrush(reachable ? Colours::Blink : QColor(200, 40, 40));
    p.drawEllipse(QRectF(8, 2, 10, 10));
    return picture;
}

QPixmap mapPicture(int quarters, bool received)
{
    QPixmap picture = blankStatusPicture();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Colours::Text, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 2, 10, 10));
    p.setBrush(received ? Colours::Blink : Colours::Accent);
    // Qt angles are in sixteenths of a degree. The wedge starts at twelve o'clock, and a negative
    // span runs clockwise, so quarters 2 gives -2880, the right half. Received fills the whole
    // circle in the Blink colour.
    p.drawPie(QRectF(8, 2, 10, 10), 90 * 16, -(received ? 4 : quarters) * 90 * 16);
    return picture;
}

ClickLabel::ClickLabel(QWidget* parent, const char* name) : QLabel(parent)
{
    setObjectName(QLatin1String(name));
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // This emits only if the button is released over the label, so dragging off it cancels the
    // click.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

namespace {

// A channel picture: a screen for TV, a note for radio; a key beside it when scrambled.
QIcon channelPicture(bool radio, bool scrambled)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Colours::Text, 1.2));
    // The radio picture is two note heads with stems joined by a beam. The TV picture is a filled
    // screen with a stand line beneath.
    if (radio) {
        p.setBrush(Colours::Text);
        p.drawEllipse(QRectF(2, 10, 4, 3.5));
        p.drawEllipse(QRectF(8, 8.5, 4, 3.5));
        p.drawLine(QPointF(5.6, 11.5), QPointF(5.6, 3));
        p.drawLine(QPointF(11.6, 10), QPointF(11.6, 1.5));
        p.drawLine(QPointF(5.6, 3), QPointF(11.6, 1.5));
    } else {
        p.setBrush(Colours::Accent);
        p.drawRoundedRect(QRectF(1.5, 2.5, 12, 9), 1.5, 1.5);
        p.drawLine(QPointF(5, 14), QPointF(10, 14));
    }
    // The key, a ring with a shaft, goes in the lower right corner over either picture.
    if (scrambled) {
        p.setPen(QPen(QColor(200, 140, 0), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(10.5, 9.5, 4, 4));
        p.drawLine(QPointF(12.5, 13.5), QPointF(12.5, 15.5));
    }
    return QIcon(picture);
}

} // namespace

QIcon treeIcon(TreeImage image)
{
    // The cache is filled on the first call, which therefore needs the QApplication and its style
    // to exist. Later calls reuse the same icons.
    static QHash<TreeImage, QIcon> icons;
    if (icons.isEmpty()) {
        QStyle* style = QApplication::style();
        icons = {
            {TreeImage::Group, style->standardIcon(QStyle::SP_DirIcon)},
            {TreeImage::Tv, channelPicture(false, false)},
            {TreeImage::Radio, channelPicture(true, false)},
            {TreeImage::TvScrambled, channelPicture(false, true)},
            {TreeImage::RadioScrambled, channelPicture(true, true)},
            {TreeImage::DiskFolder, style->standardIcon(QStyle::SP_DirClosedIcon)},
            {TreeImage::OtherFile, style->standardIcon(QStyle::SP_FileIcon)},
            {TreeImage::Receiver, style->standardIcon(QStyle::SP_DriveHDIcon)},
            {TreeImage::DiskLink, style->standardIcon(QStyle::SP_DirLinkIcon)},
        };
    }
    // TreeImage::None, or any image not listed above, gives a null QIcon.
    return icons.value(image);
}
