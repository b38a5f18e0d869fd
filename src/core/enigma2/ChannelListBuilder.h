#pragma once

#include "core/enigma2/MovieList.h"
#include "core/enigma2/ServiceList.h"

#include <QHash>

namespace Enigma2 {

// The lists the channel list is made from, as the download collects them (see ChannelListPlan).
struct ChannelListSource
{
    // Every service list the receiver gave, by the reference it was asked for: the TV and radio
    // roots, their bouquets and sub-bouquets, the groups of alternatives, the satellites' lists.
    // A list that is missing was left out, and so is what it would have filled.
    QHash<QString, std::vector<ServiceEntry>> lists;
    bool everything = false; // add the satellites' lists
    // The recordings by folder (ending in "/"), from recordingsRoot down; no root, no recordings.
    QHash<QString, MovieList> recordings;
    std::optional<QString> recordingsRoot;
};

// The root lists, as the receiver's own channel list asks for them.
extern const QString TvRoot;
extern const QString RadioRoot;
// The satellites' service lists, TV and radio (Enigma2's own query for the satellites' lists).
extern const QString SatellitesTvRoot;
extern const QString SatellitesRadioRoot;
// The one bouquet of a receiver in single-bouquet mode, asked for when a root lists nothing.
extern const QString FavouritesTv;
extern const QString FavouritesRadio;

// The channel list in the lines of channels.txt (see ChannelFile), without their line ends: the TV
// bouquets, the radio bouquets, "Recordings", then with everything one bouquet per satellite list
// ("<satellite> - TV", "<satellite> - Radio"). In a bouquet, in its order: markers as separator
// lines (their flags written as 64, as separators are told), services, IPTV entries (with their
// own address in the reference), and each group of alternatives as its first playable member
// under the group's name; hidden entries are left out. Sub-bouquets follow their bouquet's own
// entries as folder lines "%%>" depth "%%>" name, depth 1 inside the bouquet (a folder takes every
// line up to the next folder or bouquet, so nothing of the parent can follow it). Each bouquet and
// recording folder is written once, where it is first met, so the file grows with the lists and
// not with the number of ways to reach them. References keep their text but for ";" and line
// breaks, which the file cannot hold (written "%3b", "%0d", "%0a", as the receiver writes its own
// escapes); names lose ";" (","), line breaks and tabs (a blank).
struct ChannelListText
{
    QStringList lines;
    QStringList channelNames; // of every channel line in order (separators included)
};
ChannelListText buildChannelList(const ChannelListSource& source);

} // namespace Enigma2
