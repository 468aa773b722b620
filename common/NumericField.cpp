#include "NumericField.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

QChar fnDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

namespace {

// Digits of |value| rounded half away from zero to `decimals` places, taken from the
// 18-significant-digit expansion. Returns the digit string of round(|value| * 10^decimals).
std::string roundedDigits(double magnitude, int decimals)
{
    if (magnitude == 0.0)
        return "0";
    // "d.ddddddddddddddddde+XX": 18 significant digits, correctly rounded, locale-free.
    const QByteArray sci = QByteArray::number(magnitude, 'e', 17);
    const qsizetype ePos = sci.indexOf('e');
    std::string digits;
    for (qsizetype i = 0; i < ePos; ++i) {
        if (sci[i] != '.')
            digits.push_back(sci[i]);
    }
    const int exponent = sci.mid(ePos + 1).toInt();
    // Digits kept: those in front of the decimal point plus `decimals` after it.
    const int kept = exponent + 1 + decimals;
    if (kept < 0)
        return "0";
    if (kept >= int(digits.size()))
        return digits + std::string(std::size_t(kept - int(digits.size())), '0');
    const bool roundUp = digits[std::size_t(kept)] >= '5';
    std::string result = digits.substr(0, std::size_t(kept));
    if (roundUp) {
        int i = int(result.size()) - 1;
        for (; i >= 0; --i) {
            if (result[std::size_t(i)] == '9') {
                result[std::size_t(i)] = '0';
            } else {
                ++result[std::size_t(i)];
                break;
            }
        }
        if (i < 0)
            result.insert(result.begin(), '1');
    }
    const std::size_t nonZero = result.find_first_not_of('0');
    return nonZero == std::string::npos ? std::string("0") : result.substr(nonZero);
}

QString fixedText(double value, int decimals, QChar separator)
{
    std::string digits = roundedDigits(std::fabs(value), decimals);
    const bool isZero = digits == "0";
    if (int(digits.size()) <= decimals)
        digits.insert(0, std::size_t(decimals + 1) - digits.size(), '0');
    QString text;
    if (value < 0 && !isZero)
        text += u'-';
    const std::size_t intLen = digits.size() - std::size_t(decimals);
    text += QString::fromLatin1(digits.data(), qsizetype(intLen));
    if (decimals > 0) {
        text += separator;
        text += QString::fromLatin1(digits.data() + intLen, decimals);
    }
    return text;
}

bool isBlank(QChar c)
{
    return c == u' ';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// One run of the filter on a field, with the nested re-runs that its own writes cause.
void filterRun(EditState &field, QChar separator, int depth);

// Writes a different text into the field: the caret goes to the start and the change event
// runs the filter again, nested. An equal text changes nothing.
void setFieldText(EditState &field, const QString &text, QChar separator, int depth)
{
    if (text == field.text)
        return;
    field.text = text;
    field.caret = 0;
    filterRun(field, separator, depth + 1);
}

void filterRun(EditState &field, QChar separator, int depth)
{
    // Every write makes the text shorter or puts a zero in front of a comma that is then
    // kept, so the nesting ends; the bound only guards against a future mistake.
    if (depth > 64)
        return;
    const int caret = field.caret;
    if (!fnParseNumber(field.text, separator)) {
        if (caret > 0 && caret <= field.text.size()) {
            QString shorter = field.text;
            shorter.remove(caret - 1, 1);
            setFieldText(field, shorter, separator, depth);
            field.caret = std::min<int>(caret - 1, int(field.text.size()));
        }
        return;
    }
    setFieldText(field, fnTrimBlanks(field.text), separator, depth);
    if (field.text.startsWith(u',')) {
        setFieldText(field, u'0' + field.text, separator, depth);
        field.caret = int(field.text.size());
    }
    // A zero in front of an exponent ("0e5") is not superfluous: without it the text could
    // not be read, so it stays.
    const QString &t = field.text;
    if (t.size() >= 2 && t[1] != u',' && t[0] == u'0' && fnParseNumber(t.mid(1), separator)) {
        setFieldText(field, t.mid(1), separator, depth);
        field.caret = int(field.text.size());
    }
}

} // namespace

QString fnFormatNumber(double value, QChar separator)
{
    if (!std::isfinite(value))
        return fixedText(0.0, 2, separator);
    int decimals = 0;
    if (!(value >= 100))
        decimals = 1;
    if (!(value >= 10))
        decimals = 2;
    return fixedText(value, decimals, separator);
}

QString fnPlainNumber(double value, QChar separator)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");
    // 15 significant digits, rounded, then trailing zeros dropped.
    const QByteArray sci = QByteArray::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = sci.indexOf('e');
    QByteArray digits;
    for (qsizetype i = 0; i < ePos; ++i) {
        if (sci[i] != '.')
            digits.append(sci[i]);
    }
    const int exponent = sci.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);

    QString text;
    if (value < 0)
        text += u'-';
    if (exponent >= 15 || exponent < -5) {
        text += QLatin1Char(digits[0]);
        if (digits.size() > 1) {
            text += separator;
            text += QString::fromLatin1(digits.mid(1));
        }
        text += u'E';
        text += QString::number(exponent);
    } else if (exponent < 0) {
        text += u'0';
        text += separator;
        text += QString(-exponent - 1, u'0');
        text += QString::fromLatin1(digits);
    } else {
        const qsizetype intLen = exponent + 1;
        if (digits.size() <= intLen) {
            text += QString::fromLatin1(digits);
            text += QString(intLen - digits.size(), u'0');
        } else {
            text += QString::fromLatin1(digits.left(intLen));
            text += separator;
            text += QString::fromLatin1(digits.mid(intLen));
        }
    }
    return text;
}

std::optional<double> fnParseNumber(const QString &text, QChar separator)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    std::string plain; // the same number in the C form that from_chars reads
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            plain.push_back('-');
        ++i;
    }
    bool body = false;
    std::string mantissa;
    while (i < n && isDigit(text[i])) {
        mantissa.push_back(char(text[i].unicode()));
        body = true;
        ++i;
    }
    if (i < n && text[i] == separator) {
        body = true;
        ++i;
        mantissa.push_back('.');
        while (i < n && isDigit(text[i])) {
            mantissa.push_back(char(text[i].unicode()));
            ++i;
        }
    }
    if (!body)
        return std::nullopt;
    std::string exponent;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            if (text[i] == u'-')
                exponent.push_back('-');
            ++i;
        }
        bool expDigits = false;
        while (i < n && isDigit(text[i])) {
            exponent.push_back(char(text[i].unicode()));
            expDigits = true;
            ++i;
        }
        if (!expDigits)
            exponent.clear();
    }
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n)
        return std::nullopt;

    // A lone separator, or digits-free fraction, is zero.
    if (mantissa.find_first_of("0123456789") == std::string::npos)
        return 0.0;
    plain += mantissa;
    if (!exponent.empty() && exponent != "-") {
        plain.push_back('e');
        plain += exponent;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double fnReadNumber(const QString &text, QChar separator)
{
    return fnParseNumber(text, separator).value_or(0.0);
}

EditState prNumberEditFilter(const EditState &state, QChar separator)
{
    EditState field = state;
    field.caret = std::clamp<int>(field.caret, 0, int(field.text.size()));
    filterRun(field, separator, 0);
    return field;
}

QString fnTrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

EditState prCellEditFilter(const EditState &state, QChar separator)
{
    const int caret = std::clamp<int>(state.caret, 0, int(state.text.size()));
    if (fnParseNumber(state.text, separator)) {
        const QString trimmed = fnTrimBlanks(state.text);
        return {trimmed, std::min<int>(caret, int(trimmed.size()))};
    }
    QString kept = state.text;
    if (caret > 0)
        kept.remove(caret - 1, 1);
    return {kept, std::max(caret - 1, 0)};
}

QString fnWrittenFieldText(const QString &old, const QString &text, QChar separator)
{
    if (text == old)
        return old;
    return prNumberEditFilter({text, 0}, separator).text;
}

int fnRoundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double result = lower;
    if (fraction > 0.5)
        result = lower + 1;
    else if (fraction == 0.5)
        result = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return int(result);
}
