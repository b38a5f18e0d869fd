#pragma once

#include <QByteArray>
#include <QString>

// Clean-up of the receiver's reply text (one byte per character, Windows-1252) before a name or
// description reaches the user: broadcast emphasis codes go, line feeds become CR LF, UTF-8 is
// decoded into the code page where it can be.
QByteArray cleanReplyText(QByteArray text);

// Decodes UTF-8 sequences whose character the code page holds; other sequences stay as bytes.
// A sequence cut off by the end of the text, or one for U+8000 and above, leaves the whole text
// undecoded.
QByteArray utf8decode(const QByteArray& text);

// A name the receiver sent, in any script, as the user should see it: the reply's UTF-8 decoded,
// the broadcast's control characters dropped (U+0092 is the apostrophe cleanReplyText makes of it).
// A reply that is not UTF-8 reads as cleanReplyText leaves it in the code page.
QString receiverText(const QByteArray& raw);
