// The receiver's version page as the About box shows it: "unknown" when the page says "Error",
// else the page itself, on the "Box Info" line.
#include "FuzzInput.h"
#include "core/box/BoxReply.h"
#include "core/common/Cp1252.h"
#include "core/texts/AboutText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray page = inputBytes(data, size);
    const QString info = boxInfoOf(BoxReply::answered(200, page));
    FUZZ_CHECK(info == (page.contains("Error") ? QStringLiteral("unknown") : Cp1252::toUnicode(page)));
    FUZZ_CHECK(aboutText({QStringLiteral("3.0"), info, QStringLiteral("English"), QStringLiteral("N/A")})
                   .contains(QStringLiteral("Box Info    : ") + info));
    return 0;
}
