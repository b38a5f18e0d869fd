#include "ChannelUpdateCommand.h"

#include "box/Reachability.h"
#include "channels/ChannelListDownload.h"
#include "settings/SettingsStore.h"

#include <cstdio>

namespace {

const char* const kSteps[] = {"Getting TV Data", "Getting Radio Data", "Getting File Data",
                              "Getting Everything Else"};
const char* const kNoConnection = "There was a problem connecting to your box, please check your settings";

class ConsoleProgress : public DownloadObserver
{
public:
    int channels = 0;
    void step(int stepIndex) override { std::printf("%s\n", kSteps[stepIndex]); }
    void channel(const QByteArray&) override { ++channels; }
    void progress(int) override {}
};

} // namespace

int runChannelUpdate(const ProgramFiles& files, bool everything, UrlFetcher& fetcher, Pinger& pinger)
{
    const Settings settings = SettingsStore(files.ini(), files.folder).load(QSizeF(), nullptr);
    if (!isConnected(ScanIpTwice(settings.login, settings.s_port3, pinger))) {
        std::fprintf(stderr, "%s\n", kNoConnection);
        return 2;
    }
    ConsoleProgress progress;
    ChannelListDownload download(fetcher, settings.login, settings.s_showrecordings == QLatin1String("1"));
    if (!download.run(everything, files.channels(), progress)) {
        std::fprintf(stderr, "%s\n", kNoConnection);
        return 3;
    }
    std::printf("Finished: %d channels\n", progress.channels);
    return 0;
}
