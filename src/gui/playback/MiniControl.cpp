/*
 * A small native panel with two arrow buttons, placed in twips and hidden at start, whose clicks
 * are re-emitted as previousClicked and nextClicked for its owner.
 */
#include "gui/playback/MiniControl.h"

#include "gui/common/Named.h"
#include "gui/common/Panels.h"
#include "gui/common/Twips.h"

#include <QToolButton>

MiniControl::MiniControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("minicontrol"));
    setAttribute(Qt::WA_NativeWindow); // over the player's native window
    setColours(this, Colours::Panel, Colours::Text);
    const Twips tw(this);
    tw.place(this, {10980, 0, 255, 465});
    auto* previous = named<QToolButton>(this, "mcmin");
    previous->setArrowType(Qt::UpArrow);
    tw.place(previous, {0, 0, 255, 240});
    auto* next = named<QToolButton>(this, "mcplus");
    next->setArrowType(Qt::DownArrow);
    tw.place(next, {0, 240, 255, 240});
    connect(previous, &QToolButton::clicked, this, &MiniControl::previousClicked);
    connect(next, &QToolButton::clicked, this, &MiniControl::nextClicked);
    // The panel stays hidden until its owner shows it.
    hide();
}
