#pragma once

#include <QString>

// One soundtrack of the item playing: the player's id for it (a transport stream's PID) and the
// language its programme map gives ("rus"), empty when none.
struct Soundtrack
{
    int id = 0;
    QString language;

    bool operator==(const Soundtrack&) const = default;
};
