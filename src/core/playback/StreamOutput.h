#pragma once

#include <QStringList>

// The stream output options of the presets are stored in an older player's syntax, which libVLC 3
// reads differently; they are translated here, on their way to the player, so stored presets keep
// working unchanged:
// - a destination's "url=" becomes "dst=" (libVLC 3 would ignore it: no file would be written,
//   and an HTTP output would listen on every interface at port 8080 instead of where it says);
// - a TS file keeps the stream's own PIDs (mux=ts{es-id-pid});
// - a raw file (the MP3 of a transcode) takes no video stream, only the soundtrack;
// - an HTTP re-stream is sent as a transport stream, which another player can open;
// - only the streams chosen for playing (the video and the soundtrack picked by language) are
//   output, so the picture shown plays one soundtrack, as the file holds.
QStringList libvlcOptions(const QStringList& options);

// True when the options make the player write an output (a stream output or a dump).
bool hasStreamOutput(const QStringList& options);
