/*
 * Twips per pixel are 1440 divided by the logical dpi, rounded, and at least 1.
 */
#include "gui/common/Twips.h"

#include <QtMath>

Twips::Twips(const QWidget* reference)
    : m_x(qMax(1, qRound(1440.0 / reference->logicalDpiX()))),
      m_y(qMax(1, qRound(1440.0 / reference->logicalDpiY())))
{}
