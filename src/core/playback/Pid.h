#pragma once

#include <QList>
#include <QString>
#include <optional>

// A packet identifier of the transport stream: 13 bits, or none. The receiver and the channel
// list file write each as four hexadecimal digits, "0000" standing for none; that text is made
// only where a file, an address or a label needs it.
using Pid = std::optional<quint16>;

constexpr quint16 MaxPid = 0x1fff;

// Four hexadecimal digits of a PID up to 1fff; anything else, and "0000", is none.
Pid pidFromText(QStringView text);
// "00a1"; "0000" for none.
QString pidText(Pid pid);
// As the status bar shows it: "00A1"; empty for none.
QString pidLabel(Pid pid);
