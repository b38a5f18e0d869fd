#pragma once

#include <QString>

// Whether the receiver answered the last check, and if not, why not in the status bar's words.
struct Reachability
{
    bool reachable = true;
    QString problem;

    static Reachability ok() { return {}; }
    static Reachability failed(const QString& why) { return {false, why}; }
    bool operator==(const Reachability&) const = default;
};
