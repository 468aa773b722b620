// Number to text: fnFormatNumber and fnPlainNumber on any double (every NaN, both
// infinities, subnormals, the largest values).
//
// Input: eight bytes of a double's bit pattern, then one byte of flags (bit 0: '.' instead
// of ',' as the separator).
//
// Properties:
// - fnFormatNumber: NaN and infinities give the formatted zero; otherwise the text is an
//   optional minus, digits, and for 1 or 2 decimals the separator and exactly that many
//   digits, the count chosen on the unrounded value (2 below 10, 1 below 100, else 0); it
//   reads back within half a unit of its last digit; a text that reads 0 has no minus.
// - fnPlainNumber: NaN and infinities give "0"; the text is readable and reads back within
//   its 15 significant digits, except where rounding to 15 digits carries the value past the
//   largest double (it then reads 0, out of range) or the value is subnormal (outside what
//   any reading can produce: a text that small reads 0).

#include "FuzzInput.h"

#include "common/NumericField.h"

#include <cfloat>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    const double value = in.rawDouble();
    const QChar separator = (in.byte() & 1) ? u'.' : u',';

    const QString text = fnFormatNumber(value, separator);
    const QByteArray shown = fnShow(text);
    const QString zero = fnFormatNumber(0.0, separator);
    FUZZ_CHECK(zero == QStringLiteral("0") + separator + QStringLiteral("00"), "%s",
               fnShow(zero).constData());
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text == zero, "value %g gives %s", value, shown.constData());
    } else {
        const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
        qsizetype i = 0;
        if (i < text.size() && text[i] == u'-')
            ++i;
        const qsizetype digitsStart = i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
        FUZZ_CHECK(i > digitsStart, "value %.17g gives %s", value, shown.constData());
        if (decimals > 0) {
            FUZZ_CHECK(i < text.size() && text[i] == separator, "value %.17g gives %s", value,
                       shown.constData());
            ++i;
            const qsizetype fraction = i;
            while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
                ++i;
            FUZZ_CHECK(i - fraction == decimals, "value %.17g gives %s", value, shown.constData());
        }
        FUZZ_CHECK(i == text.size(), "value %.17g gives %s", value, shown.constData());

        const std::optional<double> back = fnParseNumber(text, separator);
        FUZZ_CHECK(back.has_value(), "value %.17g gives unreadable %s", value, shown.constData());
        const double unit = std::pow(10.0, -decimals);
        FUZZ_CHECK(std::fabs(*back - value) <= 0.5 * unit * (1 + 1e-9) + std::fabs(value) * 1e-15,
                   "value %.17g gives %s", value, shown.constData());
        if (*back == 0.0)
            FUZZ_CHECK(!text.startsWith(u'-'), "value %.17g gives %s", value, shown.constData());
    }

    const QString plain = fnPlainNumber(value, separator);
    const QByteArray plainShown = fnShow(plain);
    if (!std::isfinite(value)) {
        FUZZ_CHECK(plain == QStringLiteral("0"), "value %g gives %s", value,
                   plainShown.constData());
    } else {
        const std::optional<double> back = fnParseNumber(plain, separator);
        const bool subnormal = value != 0.0 && std::fabs(value) < DBL_MIN;
        const bool carriedPastMax = std::fabs(value) > DBL_MAX * (1 - 5e-15);
        if (!subnormal && !carriedPastMax) {
            FUZZ_CHECK(back.has_value(), "value %.17g gives unreadable %s", value,
                       plainShown.constData());
            FUZZ_CHECK(std::fabs(*back - value) <= std::fabs(value) * 6e-15, "value %.17g gives %s",
                       value, plainShown.constData());
        }
        FUZZ_CHECK(!plain.contains(separator == u',' ? u'.' : u','), "value %.17g gives %s", value,
                   plainShown.constData());
    }
    return 0;
}
