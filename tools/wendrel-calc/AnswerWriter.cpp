#include "AnswerWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

void fnAppendJsonNumber(QByteArray &out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Qt keeps a whole double of up to 53 bits as an integer, and writes it as one.
    constexpr double MaxExactWhole = 9007199254740992.0; // 2^53
    if (std::abs(value) <= MaxExactWhole && value == std::trunc(value)) {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, qint64(value));
        out.append(buffer, r.ptr - buffer);
        return;
    }
    // The shortest digits that read back as `value`, as d.ddde±XX.
    const auto r =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char *p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[24];
    int count = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            digits[count++] = *p;
    }
    const char *exponentText = p + 1;
    int exponent = 0;
    std::from_chars(exponentText + (*exponentText == '+' ? 1 : 0), r.ptr, exponent);

    // The value is 0.ddd × 10^point. Qt writes whichever form is shorter.
    const int point = exponent + 1;
    const int exponentLength =
            count + (count > 1 ? 1 : 0) + 2 + (std::abs(exponent) >= 100 ? 3 : 2);
    int decimalLength = count + 1; // ddd.ddd
    if (point <= 0)
        decimalLength = 2 - point + count; // 0.000ddd
    else if (point >= count)
        decimalLength = point; // ddd000
    if (decimalLength > exponentLength) {
        out.append(buffer, r.ptr - buffer);
        return;
    }
    if (negative)
        out += '-';
    if (point <= 0) {
        out += "0.";
        out.append(-point, '0');
        out.append(digits, count);
    } else if (point >= count) {
        out.append(digits, count);
        out.append(point - count, '0');
    } else {
        out.append(digits, point);
        out += '.';
        out.append(digits + point, count - point);
    }
}

AnswerWriter::AnswerWriter(bool direct)
    : m_direct(direct)
{
    if (m_direct)
        m_text.reserve(2048);
    else
        m_open.emplace_back();
}

void AnswerWriter::key(const char *name)
{
    if (m_hasMember[std::size_t(m_depth)])
        m_text += ',';
    m_hasMember[std::size_t(m_depth)] = true;
    if (name) {
        Q_ASSERT(!m_lastName[std::size_t(m_depth)]
                 || std::strcmp(m_lastName[std::size_t(m_depth)], name) < 0);
        m_lastName[std::size_t(m_depth)] = name;
        m_text += '"';
        m_text += name;
        m_text += "\":";
    }
}

void AnswerWriter::add(const char *name, const QJsonValue &value)
{
    Open &open = m_open.back();
    if (open.isArray)
        open.array.append(value);
    else
        open.object.insert(QLatin1String(name), value);
}

void AnswerWriter::number(const char *name, double value)
{
    if (m_direct) {
        key(name);
        fnAppendJsonNumber(m_text, value);
    } else {
        add(name, std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null));
    }
}

void AnswerWriter::integer(const char *name, qint64 value)
{
    if (m_direct) {
        key(name);
        m_text += QByteArray::number(value);
    } else {
        add(name, value);
    }
}

void AnswerWriter::boolean(const char *name, bool value)
{
    if (m_direct) {
        key(name);
        m_text += value ? "true" : "false";
    } else {
        add(name, value);
    }
}

void AnswerWriter::null(const char *name)
{
    if (m_direct) {
        key(name);
        m_text += "null";
    } else {
        add(name, QJsonValue::Null);
    }
}

void AnswerWriter::string(const char *name, QLatin1String text)
{
    if (m_direct) {
        key(name);
        // Our own texts: plain ASCII, checked all the same.
        for (const char c : text) {
            if (uchar(c) < 0x20 || uchar(c) >= 0x80 || c == '"' || c == '\\')
                m_plain = false;
        }
        m_text += '"';
        m_text += QByteArrayView(text.data(), text.size());
        m_text += '"';
    } else {
        add(name, QString(text));
    }
}

void AnswerWriter::string(const char *name, const QString &text)
{
    if (m_direct) {
        key(name);
        m_plain = fnAppendPlainString(m_text, text) && m_plain;
    } else {
        add(name, text);
    }
}

void AnswerWriter::begin(const char *name, bool isArray)
{
    if (m_direct) {
        key(name);
        m_text += isArray ? '[' : '{';
        ++m_depth;
        Q_ASSERT(m_depth < MaxDepth);
        m_hasMember[std::size_t(m_depth)] = false;
        m_lastName[std::size_t(m_depth)] = nullptr;
    } else {
        Open open;
        if (name)
            open.name = QLatin1String(name);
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

void AnswerWriter::beginObject(const char *name)
{
    begin(name, false);
}

void AnswerWriter::endObject()
{
    if (m_direct)
        m_text += '}';
    end();
}

void AnswerWriter::beginArray(const char *name)
{
    begin(name, true);
}

void AnswerWriter::endArray()
{
    if (m_direct)
        m_text += ']';
    end();
}

void AnswerWriter::placeId()
{
    if (m_direct)
        m_idAt = m_text.size();
}

Reply AnswerWriter::reply() const
{
    if (complete()) {
        Reply r;
        r.text = m_text;
        r.idAt = m_idAt;
        return r;
    }
    return Reply {m_open.empty() ? QJsonObject() : m_open.front().object, {}};
}
