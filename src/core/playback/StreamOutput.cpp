/*
 * Rewrites the ":sout=" options of stored presets for libVLC 3. translateChain finds each "std{"
 * or "standard{" block with closingBrace, splits its contents with items and rewrites them in
 * translateDestination. It then splices the result back in place. libvlcOptions applies this to
 * each ":sout=" option, passes every other option through unchanged and may add ":no-sout-all";
 * hasStreamOutput tells whether an output would be written.
 */
#include "core/playback/StreamOutput.h"

namespace {

// The index of the "}" that closes the "{" at open, or -1.
qsizetype closingBrace(const QString& text, qsizetype open)
{
    // Quoted text toggles a flag, so braces inside quotes do not change the depth.
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'{')
            ++depth;
        else if (!quoted && c == u'}' && --depth == 0)
            return i;
    }
    return -1;
}

// The comma-separated items of a block, commas inside braces and quotes left alone.
QStringList items(const QString& block)
{
    QStringList result;
    int depth = 0;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= block.size(); ++i) {
        // A comma stands in past the end, so the last item is flushed too; an empty block gives
        // one empty item.
        const QChar c = i < block.size() ? block[i] : QChar(u',');
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'{')
            ++depth;
        else if (!quoted && c == u'}')
            --depth;
        else if (!quoted && depth == 0 && c == u',') {
            result << block.mid(start, i - start);
            start = i + 1;
        }
    }
    return result;
}

QString valueOf(const QStringList& list, const QString& name)
{
    for (const QString& item : list)
        if (item.startsWith(name + u'='))
            return item.mid(name.size() + 1);
    // A name that is present with an empty value reads the same as a missing one.
    return {};
}

struct Destination
{
    QString block;
    bool rawFile = false;
};

Destination translateDestination(const QString& block)
{
    QStringList list = items(block);
    const QString access = valueOf(list, QStringLiteral("access"));
    const QString mux = valueOf(list, QStringLiteral("mux"));
    const bool hasDst = !valueOf(list, QStringLiteral("dst")).isEmpty();
    for (QString& item : list) {
        // Replacing the first three characters turns "url=x" into "dst=x"; when a non-empty dst is
        // already given, the url item stays as it is.
        if (item.startsWith(QLatin1String("url=")) && !hasDst)
            item.replace(0, 3, QStringLiteral("dst"));
        else if (item == QLatin1String("mux=ts") && access == QLatin1String("file"))
            item = QStringLiteral("mux=ts{es-id-pid}");
        else if (item == QLatin1String("mux=raw") && access == QLatin1String("http"))
            item = QStringLiteral("mux=ts");
    }
    // Only file access with mux=raw marks a raw file.
    return {list.join(u','), access == QLatin1String("file") && mux == QLatin1String("raw")};
}

QString translateChain(QString chain)
{
    for (const QString& module : {QStringLiteral("std{"), QStringLiteral("standard{")}) {
        for (qsizetype at = chain.indexOf(module); at >= 0; at = chain.indexOf(module, at + 1)) {
            // open is the index of the module's "{".
            const qsizetype open = at + module.size() - 1;
            const qsizetype close = closingBrace(chain, open);
            if (close < 0)
                break;
            const Destination destination = translateDestination(chain.mid(open + 1, close - open - 1));
            // A raw file among duplicate's destinations takes the soundtrack alone.
            const bool duplicated = at >= 4 && QStringView(chain).sliced(at - 4, 4) == u"dst=";
            const QString select =
                destination.rawFile && duplicated ? QStringLiteral(",select=novideo") : QString();
            // Replaces the contents and the closing brace. For
            // "duplicate{dst=std{access=file,mux=raw,dst=a.mp3},dst=display}" the block becomes
            // "std{access=file,mux=raw,dst=a.mp3},select=novideo,dst=display}".
            chain.replace(open + 1, close - open, destination.block + u'}' + select);
        }
    }
    return chain;
}

} // namespace

bool hasStreamOutput(const QStringList& options)
{
    for (const QString& option : options)
        if (option.startsWith(QLatin1String(":sout=")) || option == QLatin1String(":demux=dump"))
            return true;
    return false;
}

QStringList libvlcOptions(const QStringList& options)
{
    QStringList translated;
    bool streamOutput = false;
    for (const QString& option : options) {
        if (option.startsWith(QLatin1String(":sout="))) {
            streamOutput = true;
            translated << QStringLiteral(":sout=") + translateChain(option.mid(6));
        } else {
            translated << option;
        }
    }
    // Appended only when a stream output exists and ":sout-all" was not given, so just the chosen
    // streams are output.
    if (streamOutput && !options.contains(QLatin1String(":sout-all")))
        translated << QStringLiteral(":no-sout-all");
    return translated;
}
