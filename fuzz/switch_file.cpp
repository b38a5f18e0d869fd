// switch.me as the recording watcher finds it in its folder: every tick that finds the file
// takes it away and asks for one switch, to a node number within the tree's bounds, whatever the
// file holds.
#include "FuzzInput.h"
#include "core/output/OutputController.h"
#include "core/settings/SettingsStore.h"
#include "tests/fakes/Fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString folder = scratchFolder().path();
    static SettingsModel settings{SettingsStore(QString(), {folder, folder, {}}).defaults()};
    static FakePlayer player;
    static const FakeClock clock;
    static const StatusTexts texts;
    OutputController output(settings, player, clock, texts);
    QList<int> switches;
    QObject::connect(&output, &OutputController::switchRequested,
                     [&switches](int node) { switches << node; });

    const QString request = scratchFile(QStringLiteral("switch.me"), inputBytes(data, size));
    FUZZ_CHECK(!request.isEmpty());
    output.watchTick();
    FUZZ_CHECK(!QFile::exists(request));
    FUZZ_CHECK(switches.size() == 1 && switches[0] >= 0 && switches[0] <= 999999);
    output.watchTick();
    FUZZ_CHECK(switches.size() == 1);
    return 0;
}
