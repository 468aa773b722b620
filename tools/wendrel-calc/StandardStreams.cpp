#include "StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <thread>
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace {

constexpr qsizetype ChunkBytes = 64 * 1024;

#ifdef _WIN32
qsizetype readSome(int fd, char *data, qsizetype size)
{
    return _read(fd, data, unsigned(size));
}

qsizetype writeSome(int fd, const char *data, qsizetype size)
{
    return _write(fd, data, unsigned(size));
}

void waitFor(int, bool)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
#else
qsizetype readSome(int fd, char *data, qsizetype size)
{
    return ::read(fd, data, std::size_t(size));
}

qsizetype writeSome(int fd, const char *data, qsizetype size)
{
    return ::write(fd, data, std::size_t(size));
}

// Waits until a non-blocking descriptor can be read (or written).
void waitFor(int fd, bool forReading)
{
    pollfd p {fd, short(forReading ? POLLIN : POLLOUT), 0};
    while (::poll(&p, 1, -1) < 0 && errno == EINTR) { }
}
#endif

bool mustWait(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

InputLines::InputLines(int fd, qsizetype maxLineBytes)
    : m_fd(fd)
    , m_maxLineBytes(maxLineBytes)
{ }

bool InputLines::fill()
{
    if (m_atEnd || m_error != 0)
        return false;
    if (m_start > 0) {
        m_buffer.remove(0, m_start);
        m_start = 0;
    }
    if (m_beforeWait)
        m_beforeWait();
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + ChunkBytes);
    for (;;) {
        const qsizetype n = readSome(m_fd, m_buffer.data() + kept, ChunkBytes);
        if (n > 0) {
            m_buffer.resize(kept + n);
            return true;
        }
        const int error = errno;
        if (n < 0 && error == EINTR)
            continue;
        if (n < 0 && mustWait(error)) {
            waitFor(m_fd, true);
            continue;
        }
        m_buffer.resize(kept);
        if (n == 0)
            m_atEnd = true;
        else
            m_error = error;
        return false;
    }
}

bool InputLines::hasLine() const
{
    const qsizetype available = m_buffer.size() - m_start;
    return std::memchr(m_buffer.constData() + m_start + m_searched, '\n',
                       std::size_t(available - m_searched))
            != nullptr;
}

InputLines::Result InputLines::next(QByteArrayView &line)
{
    for (;;) {
        const char *begin = m_buffer.constData() + m_start;
        const qsizetype available = m_buffer.size() - m_start;
        const auto *newline = static_cast<const char *>(
                std::memchr(begin + m_searched, '\n', std::size_t(available - m_searched)));
        if (newline) {
            const qsizetype length = newline - begin;
            const bool tooLong = m_skipping || length > m_maxLineBytes;
            if (!tooLong)
                line = QByteArrayView(begin, length);
            m_skipping = false;
            m_start += length + 1;
            m_searched = 0;
            return tooLong ? Result::TooLong : Result::Line;
        }
        m_searched = available;
        if (m_skipping || available > m_maxLineBytes) {
            // Drop what there is of the line; only its end is still to be found.
            m_skipping = true;
            m_start = m_buffer.size();
            m_searched = 0;
        }
        if (!fill()) {
            if (m_error != 0)
                return Result::Error;
            if (m_skipping) {
                m_skipping = false;
                return Result::TooLong;
            }
            if (m_buffer.size() > m_start) {
                line = QByteArrayView(m_buffer).sliced(m_start);
                m_start = m_buffer.size();
                m_searched = 0;
                return Result::Line;
            }
            return Result::End;
        }
    }
}

OutputBuffer::OutputBuffer(int fd)
    : m_fd(fd)
{ }

bool OutputBuffer::append(const QByteArray &bytes)
{
    if (m_error != 0)
        return false;
    m_pending += bytes;
    return m_pending.size() < ChunkBytes || flush();
}

bool OutputBuffer::flush()
{
    qsizetype done = 0;
    while (m_error == 0 && done < m_pending.size()) {
        const qsizetype n = writeSome(m_fd, m_pending.constData() + done, m_pending.size() - done);
        if (n >= 0) {
            done += n;
            continue;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        if (mustWait(error))
            waitFor(m_fd, false);
        else
            m_error = error;
    }
    m_pending.remove(0, done);
    return m_error == 0;
}

void fnSetBinaryStandardStreams()
{
#ifdef _WIN32
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
#endif
}

bool fnDescriptorOpen(int fd)
{
#ifdef _WIN32
    // The C runtime gives a stream without a handle a negative number; asking about the
    // handle itself would call the runtime's invalid-parameter handler.
    FILE *stream = fd == 0 ? stdin : stdout;
    if (_fileno(stream) >= 0)
        return true;
#else
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return true;
    const int placeholder = ::open("/dev/null", O_RDWR);
    if (placeholder >= 0 && placeholder != fd) {
        ::dup2(placeholder, fd);
        ::close(placeholder);
    }
#endif
    return false;
}

bool fnIsTerminal(int fd)
{
#ifdef _WIN32
    return _isatty(fd) != 0;
#else
    return ::isatty(fd) != 0;
#endif
}
