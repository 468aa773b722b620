#pragma once
// Byte-exact standard input and output for wendrel-calc.
//
// InputLines hands out the lines of a file descriptor as raw bytes, whatever they hold (NUL
// bytes included), up to each '\n'. A line longer than the limit is skipped up to its newline
// without being kept, and reported as too long; it still counts as one line. A read that finds
// no data yet (a non-blocking descriptor) waits for more instead of ending the line. Before any
// read that may wait, the `beforeWait` callback runs, so that the answers written so far reach
// a reader that is waiting for them before the tool waits for its next request.
//
// OutputBuffer collects answers and writes them in large pieces, checking every write.

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

class InputLines
{
public:
    enum class Result {
        Line, // `line` holds the next line, without its '\n'
        TooLong, // a line over the limit was skipped
        End, // no more input
        Error, // a read failed; error() gives errno
    };

    InputLines(int fd, qsizetype maxLineBytes);

    // `line` points into the reader's buffer. It stays valid while the calls that follow are
    // answered from the buffer (hasLine() was true before each), so that a run of buffered
    // lines can be handled together; a call that has to read may move the buffer.
    Result next(QByteArrayView &line);
    // Whether the next call to next() is answered from what is already read, without reading
    // or waiting: a whole line, or the rest of a too-long one, is buffered.
    bool hasLine() const;
    int error() const { return m_error; }
    void setBeforeWait(std::function<void()> callback) { m_beforeWait = std::move(callback); }

private:
    // Reads more bytes after the ones kept; false at the end of input or on an error.
    bool fill();

    int m_fd;
    qsizetype m_maxLineBytes;
    QByteArray m_buffer;
    qsizetype m_start = 0; // first byte of the current line in m_buffer
    qsizetype m_searched = 0; // bytes from m_start already known to hold no '\n'
    bool m_skipping = false; // inside a too-long line, dropping bytes up to its newline
    bool m_atEnd = false;
    int m_error = 0;
    std::function<void()> m_beforeWait;
};

class OutputBuffer
{
public:
    explicit OutputBuffer(int fd);

    // Both return false once a write has failed; error() then gives errno.
    bool append(const QByteArray &bytes);
    bool flush();
    int error() const { return m_error; }

private:
    int m_fd;
    QByteArray m_pending;
    int m_error = 0;
};

// Puts standard input and output in binary mode where the C runtime has a text mode, so that
// lines end in a bare '\n' both ways.
void fnSetBinaryStandardStreams();

// Whether standard input (0) or output (1) is open. On POSIX systems a closed one gets a
// placeholder (the null device) in its place, so that no file the program opens later takes
// the number.
bool fnDescriptorOpen(int fd);

// Whether the descriptor is a terminal.
bool fnIsTerminal(int fd);
