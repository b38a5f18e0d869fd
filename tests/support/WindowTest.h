#pragma once

#include "../fakes/Fakes.h"
#include "TempHome.h"
#include "main/Orvane.h"

#include <gtest/gtest.h>

// A main window over fakes of the outside world, in a program folder of its own.
class WindowTest : public ::testing::Test
{
protected:
    FakeFetcher fetcher;
    FakePinger pinger;
    FakeClock clock;
    FakePrompts prompts;
    FakePlayer* player = nullptr; // the player of the window opened last
    TempHome home;

    std::unique_ptr<Orvane> open()
    {
        auto window = std::make_unique<Orvane>(
            ProgramFiles{home.path()}, OrvaneServices{fetcher, pinger, clock, prompts, [this](unsigned long) {
                                                          auto made = std::make_unique<FakePlayer>();
                                                          player = made.get();
                                                          return made;
                                                      }});
        window->Form_Load();
        return window;
    }
};
