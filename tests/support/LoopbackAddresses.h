#pragma once

#include <string_view>

// Every loopback address a test, benchmark or script opens (a simulated receiver, a server, a
// ping), in one table, so that tests run side by side (ctest -j) never share one: a simulated receiver takes
// the receiver's fixed ports (80, 21, 31339, 31343), and a second one on the same address cannot
// bind them. A test names its entry, `loopback("PlayChannel.Radio")`; a name missing from the
// table does not compile, and neither does an address or a name given twice. Shell scripts read
// the same table with tests/support/loopback-address NAME, so keep each entry on a line of its own.
//
// Tests over fakes (unit and window tests) write addresses into settings and expectations but
// never open one, so theirs cannot clash; most use 127.0.0.9, which is kept free of listeners.
//
// Ranges:
//   127.0.0.0/24  the tests here and the demo (127.0.0.2, the simulator's default)
//   127.0.1.0/24  the benchmarks
//   127.0.2.0/24  reserved: tests of the Enigma2 receiver and its simulator
//   127.0.3.0/24  reserved: tests of fixes
//   127.0.4.0/24  reserved: tests of the channel tree
//   127.0.5.0/24  reserved: tests of desktop features
// The work that reserved a range adds its entries here, within it.

struct LoopbackAddress
{
    std::string_view user;
    std::string_view address;
};

// clang-format off
inline constexpr LoopbackAddress kLoopbackAddresses[] = {
    {"Demo", "127.0.0.2"},
    {"Demo.Enigma2", "127.0.0.3"},
    {"Demo.Enigma2Dreambox", "127.0.0.4"},
    {"Fakes", "127.0.0.9"},
    {"Program.Screenshot", "127.0.0.21"},
    {"Program.NoPlayer", "127.0.0.22"},
    {"Receiver.Folders", "127.0.0.26"},
    {"Receiver.Cancel", "127.0.0.27"},
    {"Receiver.ReplyCeiling", "127.0.0.28"},
    {"Receiver.ErrorStatuses", "127.0.0.29"},
    {"Receiver.Credentials", "127.0.0.31"},
    {"Worker.BoundedTime", "127.0.0.32"},
    {"Worker.Closing", "127.0.0.33"},
    {"Receiver.ServiceLists", "127.0.0.34"},
    {"Ping", "127.0.0.36"},
    {"Receiver.SimulatorPages", "127.0.0.37"},
    {"Simulator.TvPort", "127.0.0.38"},
    {"Receiver.AnyPassword", "127.0.0.39"},
    {"Receiver.RecordedReplies", "127.0.0.40"},
    {"ChannelUpdate.UserBouquets", "127.0.0.41"},
    {"ChannelUpdate.Everything", "127.0.0.42"},
    {"ChannelUpdate.Interrupted", "127.0.0.43"},
    {"ChannelUpdate.WrongPassword", "127.0.0.44"},
    {"ChannelUpdate.AnyPassword", "127.0.0.45"},
    {"ChannelUpdate.ServerError", "127.0.0.46"},
    {"ChannelUpdate.FullDisk", "127.0.0.47"},
    {"PlayChannel.Television", "127.0.0.71"},
    {"PlayChannel.Radio", "127.0.0.72"},
    {"PlayChannel.Recording", "127.0.0.73"},
    {"PlayChannel.AudioFile", "127.0.0.74"},
    {"PlayChannel.AnyPassword", "127.0.0.75"},
    {"PlayChannel.WrongPassword", "127.0.0.76"},
    {"Screenshot", "127.0.0.81"},
    {"Responsiveness.HangingMapPoll", "127.0.0.91"},
    {"Responsiveness.HangingZap", "127.0.0.92"},
    {"Responsiveness.HangingGuide", "127.0.0.93"},
    {"Responsiveness.HugeGuide", "127.0.0.94"},
    {"Responsiveness.LongGuide", "127.0.0.95"},
    {"Responsiveness.ManySoundtracks", "127.0.0.96"},
    {"Output.MpegTs", "127.0.0.101"},
    {"Output.Mp3", "127.0.0.102"},
    {"Output.MpegPs", "127.0.0.103"},
    {"Output.Dump", "127.0.0.104"},
    {"Output.Server", "127.0.0.105"},
    {"Output.Closing", "127.0.0.106"},
    {"DiskBrowsing.Seek", "127.0.0.111"},
    {"DiskBrowsing.Ampersand", "127.0.0.112"},
    {"InstalledProgram", "127.0.0.121"},
    {"BoxSim.OpenWebif", "127.0.2.1"},        // tests/boxsim/test_openwebif.py
    {"BoxSim.Dreambox", "127.0.2.2"},         // tests/boxsim/test_dreambox.py
    {"BoxSim.Streams", "127.0.2.3"},          // tests/boxsim/test_streams.py
    {"Enigma2.Download", "127.0.2.61"},
    {"Enigma2.Disk", "127.0.2.62"},
    {"Enigma2.StreamLogin", "127.0.2.63"},
    {"Enigma2.EmptyStream", "127.0.2.64"},
    {"Enigma2.Dreambox", "127.0.2.65"},
    {"Enigma2.Outputs", "127.0.2.66"},
    {"Enigma2.Enigma1Log", "127.0.2.67"},
    {"Enigma2.Enigma1LogDetected", "127.0.2.68"},
    {"Screenshot.Enigma2", "127.0.2.69"},
    {"Bench.ZapEnigma2", "127.0.2.70"},
    {"Screenshot.UsersVideoOutput", "127.0.4.4"},
    {"Bench.TreeLoad", "127.0.4.1"},
    {"Bench.Search", "127.0.4.5"},
    {"ConnectionCheck.CommandLine", "127.0.5.1"},
    {"ConnectionCheck.SwitchedOff", "127.0.5.2"},
    {"ConnectionCheck.Dialog", "127.0.5.3"},
    {"RequestLog.Zap", "127.0.0.131"},
    {"RequestLog.Recording", "127.0.0.132"},
    {"RequestLog.DiskListing", "127.0.0.133"},
    {"RequestLog.UserBouquets", "127.0.0.134"},
    {"RequestLog.Everything", "127.0.0.135"},
    {"Bench.Download", "127.0.1.1"},
    {"Bench.Zap", "127.0.1.2"},
    {"Bench.HangingMapPoll", "127.0.1.3"},
    {"Bench.LongDownload", "127.0.1.4"},
    {"Bench.Recording", "127.0.1.5"},
    {"Bench.HangingZap", "127.0.1.6"},
    {"Bench.HangingGuide", "127.0.1.7"},
    {"Bench.HugeGuide", "127.0.1.8"},
    {"Bench.LongGuide", "127.0.1.9"},
    {"Bench.ManySoundtracks", "127.0.1.10"},
    {"ChannelUpdate.NotAList.HtmlPage", "127.0.3.1"},
    {"ChannelUpdate.NotAList.JunkLines", "127.0.3.2"},
    {"DiskBrowsing.AmpersandFolder", "127.0.3.11"},
    {"UserCommand.ToTheSameReceiver", "127.0.3.21"},
    {"UserCommand.ToTheSameReceiver.Other", "127.0.3.22"},
    {"UserCommand.ToAnotherHost", "127.0.3.23"},
    {"UserCommand.ToAnotherHost.Other", "127.0.3.24"},
    {"UserCommand.InALoop", "127.0.3.25"},
    {"UserCommand.InALoop.Other", "127.0.3.26"},
    {"UserCommand.ToFtp", "127.0.3.27"},
    {"UserCommand.ToFtp.Other", "127.0.3.28"},
    {"UserCommand.Hanging", "127.0.3.29"},
    {"Output.UnplayableStream", "127.0.3.31"},
    {"Program.CoreFile", "127.0.3.41"},
    {"VlcPlayer.PasswordLog", "127.0.3.51"},
};
// clang-format on

namespace LoopbackTable {

consteval bool allDistinct()
{
    for (const LoopbackAddress& a : kLoopbackAddresses)
        for (const LoopbackAddress& b : kLoopbackAddresses)
            if (&a != &b && (a.user == b.user || a.address == b.address))
                return false;
    return true;
}
static_assert(allDistinct(), "two entries of the loopback table share an address or a name");

} // namespace LoopbackTable

// The address of the table's entry of that name; a name that is not in the table does not compile.
consteval const char* loopback(std::string_view user)
{
    for (const LoopbackAddress& entry : kLoopbackAddresses)
        if (entry.user == user)
            return entry.address.data(); // a literal: it ends in '\0'
    throw "no such entry in the loopback address table";
}
