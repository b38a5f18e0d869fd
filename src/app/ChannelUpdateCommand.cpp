#include "ChannelUpdateCommand.h"

#include "box/Reachability.h"
#include "channels/ChannelListDownload.h"
#include "settings/SettingsStore.h"

#include <cstdio>

namespace {

class ConsoleProgress : public DownloadObserver
{
public:
    int channels = 0;
    void step(int stepIndex) override { std::printf("%s\n", ChannelListDownload::StepTexts[stepIndex]); }
    void channel(const QByteArray&) override { ++channels; }
    void progress(int) override {}
};

} // namespace

int runChannelUpdate(const ProgramFiles& files, bool everything, UrlFetcher& fetcher, Pinger& pinger)
{
    const Settings settings = SettingsStore(files.ini(), files.folder).load(QSizeF(), nullptr);
    if (!isConnected(ScanIpTwice(settings.login, settings.s_port3, pinger))) {
        std::fprintf(stderr, "%s\n", ChannelListDownload::NoConnectionText);
        return 2;
    }
    ConsoleProgress progress;
    ChannelListDownload download(fetcher, settings.login, settings.s_showrecordings == QLatin1String("1"));
    if (!download.run(everything, files.channels(), progress)) {
        std::fprintf(stderr, "%s\n", ChannelListDownload::NoConnectionText);
        return 3;
    }
    std::printf("%s: %d channels\n", ChannelListDownload::FinishedText, progress.channels);
    return 0;
}
