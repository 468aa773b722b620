#pragma once
// Helpers shared by the fuzz targets: a reader that takes bytes off the front of the input,
// and the check that stops the run when a property fails.

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Stops with a message; libFuzzer and the corpus replay both report the input as failing.
#define FUZZ_CHECK(condition, ...) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::fprintf(stderr, __VA_ARGS__); \
            std::fprintf(stderr, "\n"); \
            std::abort(); \
        } \
    } while (0)

class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }

    bool empty() const { return m_size == 0; }

    std::uint8_t byte()
    {
        if (m_size == 0)
            return 0;
        const std::uint8_t b = *m_data;
        ++m_data;
        --m_size;
        return b;
    }

    double rawDouble()
    {
        double d = 0;
        std::uint8_t bytes[sizeof d] = {};
        for (auto &b : bytes)
            b = byte();
        std::memcpy(&d, bytes, sizeof d);
        return d;
    }

    // The bytes up to the next newline (or the end), read as UTF-8: any bytes give a text.
    QString line()
    {
        std::size_t n = 0;
        while (n < m_size && m_data[n] != '\n')
            ++n;
        const QString text =
                QString::fromUtf8(reinterpret_cast<const char *>(m_data), qsizetype(n));
        const std::size_t taken = n < m_size ? n + 1 : n;
        m_data += taken;
        m_size -= taken;
        return text;
    }

    // The rest of the input as UTF-16 code units (any units, lone surrogates included).
    QString restUtf16()
    {
        QString text(qsizetype(m_size / 2), Qt::Uninitialized);
        std::memcpy(text.data(), m_data, std::size_t(text.size()) * 2);
        m_data += m_size;
        m_size = 0;
        return text;
    }

    QString restUtf8()
    {
        const QString text =
                QString::fromUtf8(reinterpret_cast<const char *>(m_data), qsizetype(m_size));
        m_data += m_size;
        m_size = 0;
        return text;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
};

inline QByteArray fnShow(const QString &text)
{
    return text.toUtf8();
}
