#include "AnswerWriter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Room for any number as written below: at most 17 digits, a sign, a point and "e-308".
constexpr int NumberRoom = 32;

constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal exponent e of a normal double, 10^e <= magnitude < 10^(e+1), or one less: the
// binary exponent times log10(2) (as 1233 / 4096, exact for binary exponents below 681).
int lowDecimalExponent(double magnitude)
{
    const int binary = int((std::bit_cast<quint64>(magnitude) >> 52) & 0x7ff) - 1023;
    return (binary * 1233) >> 12;
}

// The digits of `magnitude` when a decimal of `significant` digits at most, with the decimal
// exponent e of magnitude (10^e <= magnitude < 10^(e+1), or one less), reads back as exactly
// this double: then those digits without trailing zeros are its shortest form, since no two
// decimals of at most 15 digits round to the same double. The check divides two exact
// doubles, which rounds as reading the decimal does. Returns the digit count, 0 when not.
int shortDecimal(double magnitude, int e, int significant, char *digits, int &point)
{
    const int scale = significant - 1 - e;
    if (scale < 1 || scale > 22)
        return 0;
    auto m = static_cast<quint64>(magnitude * PowersOfTen[scale] + 0.5);
    if (m == 0 || m >= quint64(PowersOfTen[significant])
        || double(m) / PowersOfTen[scale] != magnitude)
        return 0;
    int exponent = -scale;
    while (m % 10 == 0) {
        m /= 10;
        ++exponent;
    }
    const int count = int(std::to_chars(digits, digits + NumberRoom, m).ptr - digits);
    point = count + exponent;
    return count;
}

// The shortest decimal digits that read back as `magnitude` (finite, greater than 0, not a
// whole number up to 2^53): digits d1 d2 ... dn with the value 0.d1d2...dn × 10^point.
// Returns n.
int shortestDigits(double magnitude, char *digits, int &point)
{
    // Most answers are short decimals, rounded to five digits; other numbers seldom need more
    // than 15.
    if (magnitude >= 1e-8 && magnitude < 1e14) {
        int e = lowDecimalExponent(magnitude);
        if (magnitude >= (e + 1 >= 0 ? PowersOfTen[e + 1] : 1 / PowersOfTen[-(e + 1)]))
            ++e;
        for (const int significant : {5, 15}) {
            if (const int count = shortDecimal(magnitude, e, significant, digits, point))
                return count;
        }
    }
    // Any other double: its shortest round-trip digits, as d.ddde±XX.
    char text[NumberRoom];
    const auto r =
            std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    int count = 0;
    const char *p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            digits[count++] = *p;
    }
    ++p;
    int exponent = 0;
    std::from_chars(p + (*p == '+' ? 1 : 0), r.ptr, exponent);
    point = exponent + 1;
    return count;
}

// Writes the digits d1 ... dn of a number 0.d1...dn × 10^point, its sign already written, in
// the form Qt writes: whichever is shorter of d.ddde±XX and the decimal (the decimal on a
// tie), and always the decimal for a whole number (Qt keeps those as integers). Returns the
// end.
char *writeDigits(char *out, const char *digits, int count, int point, bool whole)
{
    const int exponent = point - 1;
    const int exponentLength =
            count + (count > 1 ? 1 : 0) + 2 + (std::abs(exponent) >= 100 ? 3 : 2);
    int decimalLength = count + 1; // ddd.ddd
    if (point <= 0)
        decimalLength = 2 - point + count; // 0.000ddd
    else if (point >= count)
        decimalLength = point; // ddd000
    if (!whole && decimalLength > exponentLength) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, std::size_t(count - 1));
            out += count - 1;
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int e = std::abs(exponent);
        if (e >= 100)
            *out++ = char('0' + e / 100);
        *out++ = char('0' + e / 10 % 10);
        *out++ = char('0' + e % 10);
    } else if (point <= 0) {
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', std::size_t(-point));
        out += -point;
        std::memcpy(out, digits, std::size_t(count));
        out += count;
    } else if (point >= count) {
        std::memcpy(out, digits, std::size_t(count));
        out += count;
        std::memset(out, '0', std::size_t(point - count));
        out += point - count;
    } else {
        std::memcpy(out, digits, std::size_t(point));
        out += point;
        *out++ = '.';
        std::memcpy(out, digits + point, std::size_t(count - point));
        out += count - point;
    }
    return out;
}

// Writes `value` as fnAppendJsonNumber does, from `out` on; returns the end.
char *writeNumber(char *out, double value)
{
    if (!std::isfinite(value)) {
        std::memcpy(out, "null", 4);
        return out + 4;
    }
    // Qt keeps a whole double of up to 53 bits as an integer, and writes it as one.
    constexpr double MaxExactWhole = 9007199254740992.0; // 2^53
    if (std::abs(value) <= MaxExactWhole && value == std::trunc(value))
        return std::to_chars(out, out + NumberRoom, qint64(value)).ptr;

    if (value < 0)
        *out++ = '-';
    char digits[NumberRoom];
    int point = 0;
    const int count = shortestDigits(std::abs(value), digits, point);
    return writeDigits(out, digits, count, point, false);
}

// 10^power for |power| <= 22, exact or correctly rounded.
double powerOfTen(int power)
{
    static constexpr double Negative[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                          1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                          1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    return power >= 0 ? PowersOfTen[power] : Negative[-power];
}

// The scale 10^(4 − e) that fnFiveDigits rounds `magnitude` at, e = floor(log10(magnitude)).
double fiveDigitScale(double magnitude)
{
    const int power = 4 - int(std::floor(std::log10(magnitude)));
    return std::abs(power) <= 22 ? powerOfTen(power) : std::pow(10.0, power);
}

// Writes fnFiveDigits(value) as fnAppendJsonNumber would, from `out` on; returns the end.
char *writeFiveDigits(char *out, double value)
{
    const double magnitude = std::abs(value);
    // Where the scale 10^(4 − e) is a whole power of ten, the rounded number is the decimal
    // m × 10^−scale read correctly, m = round(magnitude × 10^scale), and m's digits are its
    // shortest form. The decimal exponent e comes from the binary one and one comparison:
    // it may differ from floor(log10(magnitude)) only within a few units in the last place of
    // a power of ten, where both scales round to that power.
    if (!(magnitude >= 1e-18 && magnitude < 1e5))
        return writeNumber(out, fnFiveDigits(value));
    int e = lowDecimalExponent(magnitude);
    if (magnitude >= powerOfTen(e + 1))
        ++e;
    const int scale = 4 - e;
    // round() of a number from 10^4 to 10^5, where adding one half is exact.
    auto m = quint32(magnitude * PowersOfTen[scale] + 0.5);
    if (m == 0)
        return writeNumber(out, fnFiveDigits(value));
    if (value < 0)
        *out++ = '-';
    int exponent = -scale;
    while (m % 10 == 0) {
        m /= 10;
        ++exponent;
    }
    char digits[NumberRoom];
    const int count = int(std::to_chars(digits, digits + NumberRoom, m).ptr - digits);
    const int point = count + exponent;
    return writeDigits(out, digits, count, point, point >= count);
}

} // namespace

double fnFiveDigits(double value)
{
    if (!std::isfinite(value))
        return std::numeric_limits<double>::quiet_NaN();
    if (value == 0)
        return 0.0;
    const double scale = fiveDigitScale(std::abs(value));
    const double rounded = std::round(value * scale) / scale;
    return std::isfinite(rounded) ? rounded : value; // the tiniest numbers stay as they are
}

void fnAppendJsonNumber(QByteArray &out, double value)
{
    char text[NumberRoom];
    out.append(text, writeNumber(text, value) - text);
}

AnswerWriter::AnswerWriter(bool direct)
    : m_direct(direct)
{
    if (m_direct)
        grow(4096);
    else
        m_open.emplace_back();
}

void AnswerWriter::grow(qsizetype bytes)
{
    m_text.resize(std::max(2 * m_text.size(), m_used + bytes));
    m_data = m_text.data();
}

void AnswerWriter::put(const char *text, qsizetype bytes)
{
    std::memcpy(room(bytes), text, std::size_t(bytes));
    m_used += bytes;
}

void AnswerWriter::key(Name name)
{
    char *p = room(name.size + 4);
    char *const start = p;
    if (m_hasMember[std::size_t(m_depth)])
        *p++ = ',';
    m_hasMember[std::size_t(m_depth)] = true;
    if (name.text) {
        Q_ASSERT(!m_lastName[std::size_t(m_depth)]
                 || std::strcmp(m_lastName[std::size_t(m_depth)], name.text) < 0);
        m_lastName[std::size_t(m_depth)] = name.text;
        *p++ = '"';
        std::memcpy(p, name.text, std::size_t(name.size));
        p += name.size;
        *p++ = '"';
        *p++ = ':';
    }
    m_used += p - start;
}

void AnswerWriter::add(Name name, const QJsonValue &value)
{
    Open &open = m_open.back();
    if (open.isArray)
        open.array.append(value);
    else
        open.object.insert(QLatin1String(name.text, name.size), value);
}

void AnswerWriter::number(Name name, double value)
{
    if (m_direct) {
        key(name);
        char *p = room(NumberRoom);
        m_used += writeNumber(p, value) - p;
    } else {
        add(name, std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null));
    }
}

void AnswerWriter::rounded(Name name, double value)
{
    if (m_direct) {
        key(name);
        char *p = room(NumberRoom);
        m_used += writeFiveDigits(p, value) - p;
    } else {
        number(name, fnFiveDigits(value));
    }
}

void AnswerWriter::integer(Name name, qint64 value)
{
    if (m_direct) {
        key(name);
        char *p = room(NumberRoom);
        m_used += std::to_chars(p, p + NumberRoom, value).ptr - p;
    } else {
        add(name, value);
    }
}

void AnswerWriter::boolean(Name name, bool value)
{
    if (m_direct) {
        key(name);
        if (value)
            put("true", 4);
        else
            put("false", 5);
    } else {
        add(name, value);
    }
}

void AnswerWriter::null(Name name)
{
    if (m_direct) {
        key(name);
        put("null", 4);
    } else {
        add(name, QJsonValue::Null);
    }
}

void AnswerWriter::string(Name name, QLatin1String text)
{
    if (m_direct) {
        key(name);
        // Our own texts: plain ASCII, checked all the same.
        for (const char c : text) {
            if (uchar(c) < 0x20 || uchar(c) >= 0x80 || c == '"' || c == '\\')
                m_plain = false;
        }
        put("\"", 1);
        put(text.data(), text.size());
        put("\"", 1);
    } else {
        add(name, QString(text));
    }
}

void AnswerWriter::string(Name name, const QString &text)
{
    if (m_direct) {
        key(name);
        QByteArray quoted;
        m_plain = fnAppendPlainString(quoted, text) && m_plain;
        put(quoted.constData(), quoted.size());
    } else {
        add(name, text);
    }
}

void AnswerWriter::begin(Name name, bool isArray)
{
    if (m_direct) {
        key(name);
        put(isArray ? "[" : "{", 1);
        ++m_depth;
        Q_ASSERT(m_depth < MaxDepth);
        m_hasMember[std::size_t(m_depth)] = false;
        m_lastName[std::size_t(m_depth)] = nullptr;
    } else {
        Open open;
        if (name.text)
            open.name = QLatin1String(name.text, name.size);
        open.isArray = isArray;
        m_open.push_back(std::move(open));
    }
}

void AnswerWriter::end()
{
    if (m_direct) {
        --m_depth;
        return;
    }
    Open open = std::move(m_open.back());
    m_open.pop_back();
    const QJsonValue value = open.isArray ? QJsonValue(open.array) : QJsonValue(open.object);
    Open &outer = m_open.back();
    if (outer.isArray)
        outer.array.append(value);
    else
        outer.object.insert(open.name, value);
}

void AnswerWriter::beginObject(Name name)
{
    begin(name, false);
}

void AnswerWriter::endObject()
{
    if (m_direct)
        put("}", 1);
    end();
}

void AnswerWriter::beginArray(Name name)
{
    begin(name, true);
}

void AnswerWriter::endArray()
{
    if (m_direct)
        put("]", 1);
    end();
}

void AnswerWriter::placeId()
{
    if (m_direct)
        m_idAt = m_used;
}

Reply AnswerWriter::reply()
{
    if (complete()) {
        Reply r;
        m_text.truncate(m_used);
        r.text = std::move(m_text);
        r.idAt = m_idAt;
        return r;
    }
    return Reply {m_open.empty() ? QJsonObject() : m_open.front().object, {}};
}
