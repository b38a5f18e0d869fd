#include "core/layout/Tween.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Panel : TweenTarget
{
    int x = 0;
    int y = 0;
    std::vector<std::pair<int, int>> moves;
    int left() const override { return x; }
    int top() const override { return y; }
    void setLeft(int v) override { x = v; }
    void setTop(int v) override
    {
        y = v;
        moves.emplace_back(x, y);
    }
};

TEST(Tween, EasingsAtTheMiddleAndTheEnds)
{
    EXPECT_EQ(Tween::ease(QStringLiteral("easeoutquad"), 20, 0, 40, 400), 300);
    EXPECT_EQ(Tween::ease(QStringLiteral("easeinquart"), 20, 0, 40, 400), 25);
    EXPECT_EQ(Tween::ease(QStringLiteral("linear"), 20, 0, 40, 400), 200);
    EXPECT_EQ(Tween::ease(QStringLiteral("easeinquad"), 20, 0, 40, 400), 100);
    EXPECT_EQ(Tween::ease(QStringLiteral("easeincubic"), 20, 0, 40, 400), 50);
    for (const char* name : {"linear", "easeinquad", "easeoutquad", "easeincubic", "easeinquart"}) {
        EXPECT_EQ(Tween::ease(QLatin1String(name), 0, -15, 40, -3540), -15) << name;
        EXPECT_EQ(Tween::ease(QLatin1String(name), 40, -15, 40, -3540), -3555) << name;
    }
}

TEST(Tween, RoundsHalvesToEven)
{
    EXPECT_EQ(Tween::ease(QStringLiteral("linear"), 1, 0, 4, 2), 0);  // 0.5
    EXPECT_EQ(Tween::ease(QStringLiteral("linear"), 3, 0, 4, 2), 2);  // 1.5
    EXPECT_EQ(Tween::ease(QStringLiteral("linear"), 5, 0, 4, 2), 2);  // 2.5
    EXPECT_EQ(Tween::ease(QStringLiteral("linear"), 1, 0, 4, -2), 0); // -0.5
}

TEST(Tween, FortyStepsSetThePanel41TimesAndEndOnThe42ndTick)
{
    Panel panel;
    panel.y = 5790;
    Tween tween;
    tween.start(&panel, 0, 3090, QStringLiteral("easeinquart"), 40);
    int ticks = 0;
    while (tween.tick())
        ++ticks;
    EXPECT_EQ(ticks + 1, 42);
    ASSERT_EQ(panel.moves.size(), 41u);
    EXPECT_EQ(panel.moves.front(), std::make_pair(0, 5790));
    EXPECT_EQ(panel.moves.back(), std::make_pair(0, 3090));
    EXPECT_FALSE(tween.running());
}

TEST(Tween, APanelAlreadyThereEndsOnTheFirstTick)
{
    Panel panel;
    Tween tween;
    tween.start(&panel, 0, 0, QStringLiteral("linear"), 40);
    EXPECT_FALSE(tween.tick());
    EXPECT_TRUE(panel.moves.empty());
}

TEST(Tween, ANewStartTakesOverFromWhereThePanelStands)
{
    Panel panel;
    Tween tween;
    tween.start(&panel, 400, 0, QStringLiteral("linear"), 40);
    for (int i = 0; i < 21; ++i)
        tween.tick();
    ASSERT_EQ(panel.x, 200);
    tween.start(&panel, 0, 0, QStringLiteral("linear"), 40);
    tween.tick();
    EXPECT_EQ(panel.x, 200);
    tween.tick();
    EXPECT_EQ(panel.x, 195);
}

} // namespace
