#pragma once

#include "gui/common/Panels.h"

class QPlainTextEdit;

// The EPG overview panel (epgframe) in the channel column: its title (Label10), the click area
// over its close mark (Label11) and the guide text (oepgdesc) with the pad beside it (oepgpad).
class GuidePanel final : public HeaderPanel
{
    Q_OBJECT
public:
    static constexpr int HeightTwips = 2700;

    explicit GuidePanel(QWidget* parent);

    void setText(const QString& text);
    QString text() const;

private:
    QPlainTextEdit* m_text;
};
