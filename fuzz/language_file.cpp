// language.ini as the windows take it: each window's texts, up to the first missing key or
// "end-of-trans" and never more than the keys there are, and the credits. Read from a file, it
// gives what its bytes give.
#include "FuzzInput.h"
#include "core/texts/LanguageFile.h"
#include "core/texts/WindowTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    const LanguageFile file = LanguageFile::fromBytes(bytes);
    for (const TextWindow window :
         {TextWindow::Main, TextWindow::Channels, TextWindow::Stream, TextWindow::Preferences}) {
        const QStringList texts = file.texts(sectionOf(window));
        FUZZ_CHECK(texts.size() <= LanguageFile::MaxKeys && !texts.contains(QStringLiteral("end-of-trans")));
        FUZZ_CHECK(translationsOf(file, window).size() <= textTargets(window).size());
    }
    FUZZ_CHECK(!file.languageName().contains(u'\n') && !file.translator().contains(u'\n'));

    const QString path = scratchFile(QStringLiteral("language.ini"), bytes);
    FUZZ_CHECK(translationsOf(path, TextWindow::Main) == translationsOf(file, TextWindow::Main));
    return 0;
}
