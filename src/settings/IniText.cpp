// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "settings/IniText.h"

#include <cstdint>
#include <limits>

namespace IniText {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A half-open range of byte offsets into the file's text; it is empty when begin equals end. It
// holds offsets, not bytes, so it has a meaning only with the text it was taken from.
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

Span trimmed(const QByteArray& text, Span s) {
    while (s.begin < s.end && isBlank(text[s.begin]))
        ++s.begin;
    while (s.end > s.begin && isBlank(text[s.end - 1]))
        --s.end;
    return s;
}

QString decode(const QByteArray& text, Span s) {
    return QString::fromLocal8Bit(text.constData() + s.begin, s.end - s.begin);
}

// Compares decoded text rather than bytes, so that letter case is also ignored outside ASCII.
bool sameName(const QByteArray& text, Span s, const QString& name) {
    return decode(text, s).compare(name, Qt::CaseInsensitive) == 0;
}

enum class Kind { Other, Section, Key };

// One line of the file: its content without the line break, and what it means.
struct Line {
    qsizetype begin = 0;
    qsizetype contentEnd = 0; // before "\r\n" or "\n"
    qsizetype end = 0;        // after the line break, if any
    Kind kind = Kind::Other;
    Span name;  // section or key name, trimmed
    Span value; // key's value, trimmed
};

// Needs begin to be the first byte of a line. The end it sets is the start of the next line, or
// the text's size on the last one, which is what moves forEachLine() forward.
Line lineAt(const QByteArray& text, qsizetype begin) {
    Line line;
    line.begin = begin;
    qsizetype nl = text.indexOf('\n', begin);
    if (nl < 0) {
        line.end = text.size();
        line.contentEnd = text.size();
    } else {
        line.end = nl + 1;
        line.contentEnd = nl;
    }
    if (line.contentEnd > begin && text[line.contentEnd - 1] == '\r')
        --line.contentEnd;

    const Span content = trimmed(text, {begin, line.contentEnd});
    if (content.begin == content.end)
        return line;
    const char first = text[content.begin];
    if (first == ';' || first == '#')
        return line;
    if (first == '[') {
        // The search runs over the whole text, so a bracket found on a later line is cut back to
        // this line's end. A header without its bracket still counts: "[main" opens section
        // "main".
        qsizetype close = text.indexOf(']', content.begin + 1);
        if (close < 0 || close > content.end)
            close = content.end;
        line.kind = Kind::Section;
        line.name = trimmed(text, {content.begin + 1, close});
        return line;
    }
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c". One found past this
    // line's end belongs to a later line.
    const qsizetype eq = text.indexOf('=', content.begin);
    if (eq < 0 || eq >= content.end)
        return line;
    line.kind = Kind::Key;
    line.name = trimmed(text, {content.begin, eq});
    line.value = trimmed(text, {eq + 1, content.end});
    return line;
}

// Walks the lines of the file, calling f(line) until it returns false.
template <typename F> void forEachLine(const QByteArray& text, F f) {
    qsizetype pos = 0;
    while (pos < text.size()) {
        const Line line = lineAt(text, pos);
        if (!f(line))
            return;
        pos = line.end;
    }
}

// Where the key stands, or where its section ends, in the first section of that name.
struct Place {
    bool sectionFound = false;
    std::optional<Line> key;
    qsizetype lastLineOfSection = -1; // begin of the header or of the section's last key line
};

// Stops at the first matching key or at the next header after the section. Without a match,
// lastLineOfSection is left at the section's last key line, or at its header if it has no keys.
Place find(const QByteArray& text, const QString& section, const QString& key) {
    Place place;
    bool inSection = false;
    forEachLine(text, [&](const Line& line) {
        if (line.kind == Kind::Section) {
            if (inSection)
                return false; // only the first section of the name counts
            inSection = sameName(text, line.name, section);
            if (inSection) {
                place.sectionFound = true;
                place.lastLineOfSection = line.begin;
            }
        } else if (inSection && line.kind == Kind::Key) {
            place.lastLineOfSection = line.begin;
            if (sameName(text, line.name, key)) {
                place.key = line;
                return false;
            }
        }
        return true;
    });
    return place;
}

bool hasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

bool blankAtEitherEnd(const QString& s) {
    return !s.isEmpty() && (isBlank(s.front()) || isBlank(s.back()));
}

bool quoted(const QString& s) {
    return s.size() >= 2 && s.front() == QLatin1Char('"') && s.back() == QLatin1Char('"');
}

// Quotes are added just where the reader would otherwise lose something: trimming would eat outer
// blanks, and value() would strip a pair that belongs to the value. So "a" with its own quotes is
// stored with two at each end, and one pair comes off on reading.
QByteArray encodeValue(const QString& value) {
    if (blankAtEitherEnd(value) || quoted(value))
        return '"' + value.toLocal8Bit() + '"';
    return value.toLocal8Bit();
}

QByteArray lineBreakOf(const QByteArray& text) {
    const qsizetype nl = text.indexOf('\n');
    if (nl > 0 && text[nl - 1] == '\r')
        return QByteArrayLiteral("\r\n");
    return QByteArrayLiteral("\n");
}

bool endsInLineBreak(const QByteArray& text) {
    return text.isEmpty() || text.endsWith('\n');
}

// Lines appended after an unterminated last line need it to end first; a lone "\r" there is half of a
// "\r\n" already.
void finishLastLine(QByteArray& text, const QByteArray& lineBreak) {
    text.append(text.endsWith('\r') ? QByteArrayLiteral("\n") : lineBreak);
}

std::optional<std::uint64_t> parseDigits(QStringView digits, int base) {
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t n = 0;
    for (QChar c : digits) {
        int d = -1;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (base == 16 && u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (base == 16 && u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        if (d < 0)
            return std::nullopt;
        // n is at most 0xFFFFFFFF before this step, so the 64-bit product cannot overflow, and the
        // check below ends the loop before it could grow further.
        n = n * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (n > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return n;
}

} // namespace

std::optional<QString> value(const QByteArray& text, const QString& section, const QString& key) {
    const Place place = find(text, section, key);
    if (!place.key)
        return std::nullopt;
    QString v = decode(text, place.key->value);
    // The quotes come off before the length is checked, so they do not count towards
    // MaxValueLength.
    if (quoted(v))
        v = v.mid(1, v.size() - 2);
    if (v.size() > MaxValueLength) {
        qsizetype cut = MaxValueLength;
        // Never split a character that takes two UTF-16 units.
        if (v.at(cut - 1).isHighSurrogate())
            --cut;
        v.truncate(cut);
    }
    return v;
}

bool canStore(const QString& section, const QString& key, const QString& value) {
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    if (blankAtEitherEnd(section) || blankAtEitherEnd(key))
        return false;
    // The reader ends a name at the first of these characters, so a name that holds one would read
    // back shortened.
    if (section.contains(QLatin1Char(']')) || key.contains(QLatin1Char('=')))
        return false;
    // A line starting with one of these would be taken for a header or a comment, and the key
    // would never be found.
    if (key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';')) ||
        key.startsWith(QLatin1Char('#')))
        return false;
    return true;
}

QByteArray withValue(const QByteArray& text, const QString& section, const QString& key,
                     const QString& value) {
    const Place place = find(text, section, key);
    const QByteArray encoded = encodeValue(value);
    QByteArray out = text;
    if (place.key) {
        const Line& line = *place.key;
        // An empty value leaves the value span empty right after "="; keep the blanks before it.
        const qsizetype from = line.value.begin == line.value.end ? line.contentEnd : line.value.begin;
        // The offsets come from text and fit out because out is still an unchanged copy. Blanks
        // after the old value go with it: "k = 1  " set to 2 becomes "k = 2".
        out.replace(from, line.contentEnd - from, encoded);
        return out;
    }
    const QByteArray lineBreak = lineBreakOf(text);
    const QByteArray keyLine = key.toLocal8Bit() + '=' + encoded + lineBreak;
    if (place.sectionFound) {
        const Line last = lineAt(text, place.lastLineOfSection);
        if (last.end == text.size() && !endsInLineBreak(text)) {
            finishLastLine(out, lineBreak);
            out.append(keyLine);
        } else {
            // Inserts right after the section's last key line, so blank lines and comments that
            // follow stay below it. Adding y=2 to section a in "[a]\nx=1\n\n[b]\n" inserts at
            // offset 8, before the blank line.
            out.insert(last.end, keyLine);
        }
        return out;
    }
    if (!endsInLineBreak(out))
        finishLastLine(out, lineBreak);
    out.append('[' + section.toLocal8Bit() + ']' + lineBreak);
    out.append(keyLine);
    return out;
}

std::optional<int> toInteger(const QString& text) {
    QStringView s(text);
    // A bare "0x" is too short for this branch and fails below as a decimal, because "x" is no
    // digit.
    if (s.size() >= 3 && (s.startsWith(u"0x") || s.startsWith(u"0X"))) {
        // All 32 bits are kept, so "0xFFFFFFFF" gives -1, whereas the same number in decimal,
        // 4294967295, is over the limit below and gives nothing.
        if (auto n = parseDigits(s.mid(2), 16))
            return static_cast<int>(static_cast<std::uint32_t>(*n));
        return std::nullopt;
    }
    if (s.startsWith(u'$')) {
        if (auto n = parseDigits(s.mid(1), 16))
            return static_cast<int>(static_cast<std::uint32_t>(*n));
        return std::nullopt;
    }
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    const auto n = parseDigits(s, 10);
    if (!n)
        return std::nullopt;
    // The negative side reaches one further, so "-2147483648" is accepted and "2147483648" is not;
    // the sign is applied in 64 bits because int cannot hold that magnitude before negation.
    const auto limit = negative ? std::uint64_t{1} << 31 : std::uint64_t{std::numeric_limits<int>::max()};
    if (*n > limit)
        return std::nullopt;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(*n)) : static_cast<int>(*n);
}

} // namespace IniText
