#pragma once
// An answer of nested objects and arrays, written by one piece of code in either of two forms:
// directly as compact JSON text (Reply::text), or as a QJsonObject (Reply::body), the
// reference the text is compared with (fnSetDirectAnswers(false)).
//
// The direct text is byte for byte what QJsonDocument::toJson(Compact) writes for the same
// object, provided the caller gives each object's members in the order Qt keeps them: names
// sorted by their characters (all names here are plain ASCII). A string that would need
// escaping makes the direct text fail, and the handler answers through the QJsonObject form
// instead.

#include "Requests.h"

#include <QJsonArray>
#include <QLatin1String>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Appends `value` as Qt's JSON writer spells a double: a whole number of magnitude up to 2^53
// as its digits ("-0" as "0"), any other finite number in its shortest round-trip digits, as
// a decimal or with an exponent ("1e+05", "1.5e-07") whichever is shorter (the decimal on a
// tie), and "null" for infinities and NaN.
void fnAppendJsonNumber(QByteArray &out, double value);

// `value` rounded to five significant digits (numbers too small for that stay as they are),
// NaN when it is not finite.
double fnFiveDigits(double value);

class AnswerWriter;

// The answer that `write(AnswerWriter &)` writes: as direct text when fnDirectAnswers() and
// every string is plain, else (written a second time) as a QJsonObject.
template<typename Write>
Reply fnWriteReply(Write &&write);

class AnswerWriter
{
public:
    // A member's name: a literal's length is known where it is written.
    struct Name
    {
        const char *text = nullptr; // none inside an array
        qsizetype size = 0;
        constexpr Name(std::nullptr_t) { }
        constexpr Name(const char *name)
            : text(name)
            , size(qsizetype(std::char_traits<char>::length(name)))
        { }
    };

    // Writes the direct text when `direct`, else builds the QJsonObject.
    explicit AnswerWriter(bool direct);

    // Members of the object open now (the answer itself at first); `name` is null inside an
    // array. Numbers that are not finite are written as null.
    void number(Name name, double value);
    // fnFiveDigits(value), written faster than number() would.
    void rounded(Name name, double value);
    void integer(Name name, qint64 value);
    void boolean(Name name, bool value);
    void null(Name name);
    void string(Name name, QLatin1String text);
    void string(Name name, const QString &text);
    void beginObject(Name name);
    void endObject();
    void beginArray(Name name);
    void endArray();

    // The place of the request's "id" among the answer's members: call it after the last
    // member whose name sorts before "id".
    void placeId();

    // Whether the direct text holds the whole answer (no string needed escaping).
    bool complete() const { return m_direct && m_plain; }
    // The answer: its text when complete(), else its object. Call it once, at the end.
    Reply reply();

private:
    // Direct form: whether each open object or array has a member yet.
    static constexpr int MaxDepth = 8;
    std::array<bool, MaxDepth> m_hasMember {};
    std::array<const char *, MaxDepth> m_lastName {}; // checked in debug builds: sorted names
    int m_depth = 0;
    bool m_direct;
    bool m_plain = true; // every string could be written without escaping
    QByteArray m_text; // written in place up to m_used, grown by room()
    char *m_data = nullptr; // m_text's bytes
    qsizetype m_used = 0;
    qsizetype m_idAt = 0;

    // Object form: the open objects and arrays, the answer first.
    struct Open
    {
        QString name; // its name in the object around it
        QJsonObject object;
        QJsonArray array;
        bool isArray = false;
    };
    std::vector<Open> m_open;

    // Where the next `bytes` bytes of direct text go.
    char *room(qsizetype bytes)
    {
        if (m_text.size() - m_used < bytes)
            grow(bytes);
        return m_data + m_used;
    }
    void grow(qsizetype bytes);
    void put(const char *text, qsizetype bytes);
    void key(Name name); // the comma and `"name":` of a direct member
    void add(Name name, const QJsonValue &value); // a member in the object form
    void begin(Name name, bool isArray);
    void end();
};

template<typename Write>
Reply fnWriteReply(Write &&write)
{
    if (fnDirectAnswers()) {
        AnswerWriter direct(true);
        write(direct);
        if (direct.complete())
            return direct.reply();
    }
    AnswerWriter object(false);
    write(object);
    return object.reply();
}
