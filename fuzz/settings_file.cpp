// orvane.ini, hand-edited or from another version. The input up to its first NUL byte is the file;
// when a NUL follows, the next byte picks one of the program's settings and the rest (UTF-8) is
// a value typed for it.
//
// Loaded, saved and loaded again, every setting reads as it did: a save never changes a value
// behind the user's back. A value written into the file reads back as the file's rules make it
// (line breaks and NULs go, blanks around it and one pair of quotes too, 254 characters at most),
// unless the file read as that value already, and every other setting keeps its value.
#include "FuzzInput.h"
#include "core/settings/IniDocument.h"
#include "core/settings/SettingsStore.h"

namespace {

QStringList settingTexts(const Settings& settings)
{
    QStringList texts;
    for (const SettingRow& row : settingsSchema())
        texts << row.text(settings);
    return texts;
}

void checkLoadAndSave(const QByteArray& file)
{
    const QString path = scratchFile(QStringLiteral("orvane.ini"), file);
    const SettingsStore store(path, {scratchFolder().path(), scratchFolder().path(), {14400, 10800}});
    const SettingsStore::Loaded loaded = store.load();
    FUZZ_CHECK(loaded.readable);
    FUZZ_CHECK(store.save(loaded.settings));
    FUZZ_CHECK(settingTexts(store.load().settings) == settingTexts(loaded.settings));
}

QString asRead(QString value)
{
    value.removeIf([](QChar c) { return c.isNull() || c == u'\r' || c == u'\n'; });
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!value.isEmpty() && blank(value.front()))
        value.remove(0, 1);
    while (!value.isEmpty() && blank(value.back()))
        value.chop(1);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.left(IniDocument::MaxValueLength);
}

void checkWrite(const QByteArray& file, std::uint8_t pick, const QString& value)
{
    const std::vector<SettingRow>& schema = settingsSchema();
    const SettingRow& chosen = schema[pick % schema.size()];
    IniDocument document = IniDocument::fromBytes(file);
    const IniDocument before = document;
    document.setValue(chosen.section, chosen.key, value);
    const IniDocument after = IniDocument::fromBytes(document.toBytes());
    const QString none = QStringLiteral("\x01none");
    const bool unchanged = before.value(chosen.section, chosen.key, none) == value;
    FUZZ_CHECK(after.value(chosen.section, chosen.key, none) == (unchanged ? value : asRead(value)));
    for (const SettingRow& row : schema)
        if (&row != &chosen)
            FUZZ_CHECK(after.value(row.section, row.key, none) == before.value(row.section, row.key, none));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = inputBytes(data, size);
    const qsizetype end = input.indexOf('\0');
    const QByteArray file = input.left(end);
    checkLoadAndSave(file);
    if (end >= 0 && end + 1 < input.size())
        checkWrite(file, std::uint8_t(input[end + 1]), QString::fromUtf8(input.mid(end + 2)));
    return 0;
}
