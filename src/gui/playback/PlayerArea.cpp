/*
 * Stacks two native child windows over the whole area. One is the surface the player draws into,
 * whose id surfaceId returns. The other is a cover, raised above it, with a centred, word-wrapped
 * label. resizeEvent keeps both windows filling the area, and the show methods toggle each one
 * independently.
 */
#include "gui/playback/PlayerArea.h"

#include "gui/common/Named.h"
#include "gui/common/Panels.h"

#include <QLabel>

PlayerArea::PlayerArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("playerArea"));
    m_surface = named<QWidget>(this, "VLCPlugin1");
    // Only this widget becomes native; its ancestors stay non-native.
    m_surface->setAttribute(Qt::WA_DontCreateNativeAncestors);
    m_surface->setAttribute(Qt::WA_NativeWindow);
    setColours(m_surface, Qt::black, Qt::white);

    // Over the player's native window only another native window shows.
    m_cover = named<QWidget>(this, "Picture2");
    m_cover->setAttribute(Qt::WA_DontCreateNativeAncestors);
    m_cover->setAttribute(Qt::WA_NativeWindow);
    setColours(m_cover, Qt::black, Colours::Accent);
    m_coverText = named<QLabel>(m_cover, "Label9", QStringLiteral("No Stream Output"));
    m_coverText->setFont(QFont(QStringLiteral("Tahoma"), 10));
    m_coverText->setAlignment(Qt::AlignCenter);
    m_coverText->setWordWrap(true);
    // The cover is raised last, so it starts above the surface.
    m_cover->raise();
}

unsigned long PlayerArea::surfaceId() const
{
    return m_surface->winId();
}

void PlayerArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_surface->setGeometry(rect());
    m_cover->setGeometry(rect());
    m_coverText->setGeometry(m_cover->rect());
}

void PlayerArea::showPicture(bool shown)
{
    m_surface->setVisible(shown);
}

void PlayerArea::showCover(bool shown)
{
    m_cover->setVisible(shown);
    // Raising on each show keeps the cover above the surface in the stacking order.
    if (shown)
        m_cover->raise();
}

void PlayerArea::setCoverText(const QString& text)
{
    m_coverText->setText(text);
}

QString PlayerArea::coverText() const
{
    return m_coverText->text();
}

bool PlayerArea::coverShown() const
{
    // isHidden reports the cover's own flag, even while the area itself is not visible, where
    // isVisible would be false.
    return !m_cover->isHidden();
}
