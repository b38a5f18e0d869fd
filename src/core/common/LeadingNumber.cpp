/*
 * Parses the number at the start of a settings text leniently.
 */
#include "core/common/LeadingNumber.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

double leadingNumber(const QString& text)
{
    // An exponent is not part of the pattern: "1e3" reads as 1; ".5" and "7." are accepted.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)))"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

int leadingInteger(const QString& text, int low, int high)
{
    const double value = std::trunc(leadingNumber(text));
    // A long run of digits parses to infinity; the sign then picks high or low instead of
    // clamping.
    if (!std::isfinite(value))
        return value > 0 ? high : low;
    return int(std::clamp(value, double(low), double(high)));
}
