#pragma once

#include <QString>

// Names that come from outside (a channel's name) made into names of files this program writes.

// The longest file name, in bytes, that the usual file systems take.
constexpr qsizetype MaxFileNameBytes = 255;

// The text fit to be one file name: no path separators and none of the characters file systems
// refuse, so that it cannot place the file outside its folder.
QString fileNameOf(const QString& text);

// The longest start of the text whose name on disk takes at most maxBytes bytes, cut between
// characters, so that a long name fits and stays readable.
QString cutToBytes(const QString& text, qsizetype maxBytes);
