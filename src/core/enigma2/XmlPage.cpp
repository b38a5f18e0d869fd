/*
 * Turns a receiver's raw reply bytes into a tree of XmlElement values and reads fields out of it.
 * replyText decodes the bytes first: valid UTF-8 sequences are taken as UTF-8, any other byte as
 * Windows-1252, and characters XML forbids are dropped. readXmlPage hands that text to
 * QXmlStreamReader, builds the tree with a stack of pointers to the open elements, and then checks
 * the root's name. The accessors search children by name in document order, and value passes the
 * text through cleanText.
 */
#include "core/enigma2/XmlPage.h"

#include "core/common/Cp1252.h"

#include <QXmlStreamReader>

namespace Enigma2 {

namespace {

// Far deeper than any page of the receiver (four levels); a deeper one is not a page of it.
constexpr size_t kMaxDepth = 32;

// The XML 1.0 character rule: tab, line feed and carriage return are the only controls below 0x20
// that pass, and U+FFFE and U+FFFF are refused. C1 controls (0x80-0x9F) pass and are left to
// cleanText. Surrogates are not tested here, so utf8At and entityValue exclude them themselves.
bool allowedInXml(char32_t c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

// The code point of the UTF-8 sequence at `at`, and its length; length 0 when the bytes there
// are no valid sequence (a stray byte, an overlong form, a surrogate, a sequence cut short).
std::pair<char32_t, int> utf8At(const QByteArray& bytes, qsizetype at)
{
    // The lead byte gives the length: 110xxxxx is 2 bytes, 1110xxxx is 3, 11110xxx is 4. A
    // continuation byte or 11111xxx leaves the length at 0. For example, "é" is C3 A9: 0xC3 & 0x1F
    // = 3, then (3 << 6) | 0x29 = 0xE9.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    int length = 0;
    char32_t codePoint = 0;
    // The least code point this length may carry; anything below is an overlong form. For example,
    // C0 80 decodes to 0, which is less than 0x80, so it is refused.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    }
    // A sequence cut off by the end of the reply counts as invalid, not as a short read.
    if (length == 0 || at + length > bytes.size())
        return {0, 0};
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80)
            return {0, 0};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {0, 0};
    return {codePoint, length};
}

QString pageError(const QString& what)
{
    return QStringLiteral("The receiver's reply could not be read: %1").arg(what);
}

} // namespace

// Bytes below 0x80 are copied directly. Any other position is either a whole valid UTF-8 sequence
// or a single byte read as Windows-1252. For example, a lone E4 from a Latin-1 name announces 3
// bytes, but the next byte is no continuation, so it becomes "ä" and reading moves on by one byte.
QString replyText(const QByteArray& reply)
{
    QString text;
    text.reserve(reply.size());
    for (qsizetype i = 0; i < reply.size();) {
        const auto byte = static_cast<unsigned char>(reply[i]);
        if (byte < 0x80) {
            if (allowedInXml(byte))
                text += QLatin1Char(char(byte));
            ++i;
            continue;
        }
        const auto [codePoint, length] = utf8At(reply, i);
        if (length == 0) {
            // Only one byte is consumed, so the byte after it still gets its own chance to start a
            // valid sequence.
            text += Cp1252::toUnicode(reply.mid(i, 1));
            ++i;
        } else {
            if (allowedInXml(codePoint))
                text += QChar::fromUcs4(codePoint);
            i += length;
        }
    }
    // A UTF-8 byte order mark decodes to U+FEFF and passes allowedInXml, so it is removed here to
    // let the text begin with the markup.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

Parsed<XmlElement> readXmlPage(const QByteArray& reply, QLatin1StringView root)
{
    // A reply of only whitespace gets its own message rather than the parser's error.
    if (reply.trimmed().isEmpty())
        return {{}, pageError(QStringLiteral("it is empty."))};
    QXmlStreamReader reader(replyText(reply));
    XmlElement document;
    // Pointers into the children vectors stay valid. Only the innermost open element's vector
    // grows, and the single child of it that can move on reallocation is the one just pushed,
    // whose pointer is taken afterwards.
    std::vector<XmlElement*> open{&document}; // the path to the element being read
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // open holds the document itself plus each open element, so at most 32 nested elements
            // are accepted and the 33rd is refused.
            if (open.size() > kMaxDepth)
                return {{}, pageError(QStringLiteral("its elements are nested too deeply."))};
            XmlElement element{reader.name().toString(), {}, {}, {}};
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.attributes.emplace_back(attribute.name().toString(), attribute.value().toString());
            open.back()->children.push_back(std::move(element));
            open.push_back(&open.back()->children.back());
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Character data comes in several pieces (the whitespace between children, CDATA), and
            // they are joined. Entities have already been decoded by the reader.
            open.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // The reader stops at its first error, including a document cut short, and the partial tree is
    // discarded.
    if (reader.hasError())
        return {
            {},
            pageError(QStringLiteral("%1 (line %2).").arg(reader.errorString()).arg(reader.lineNumber()))};
    if (document.children.empty())
        return {{}, pageError(QStringLiteral("it holds no page."))};
    // A well-formed document has a single root, so the first child is that root.
    XmlElement& page = document.children.front();
    if (page.name != root)
        return {{}, pageError(QStringLiteral("it is a %1 page where %2 was expected.").arg(page.name, root))};
    return {std::move(page), {}};
}

// Linear search; with duplicate names the first one wins.
const XmlElement* XmlElement::child(QLatin1StringView childName) const
{
    for (const XmlElement& element : children)
        if (element.name == childName)
            return &element;
    return nullptr;
}

QString XmlElement::value(QLatin1StringView childName) const
{
    return cleanText(rawValue(childName));
}

QString XmlElement::rawValue(QLatin1StringView childName) const
{
    const XmlElement* element = child(childName);
    return element ? element->text : QString();
}

QString XmlElement::attribute(QLatin1StringView attributeName) const
{
    // Gives an empty string both for a missing attribute and for an empty one.
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return value;
    return {};
}

std::vector<const XmlElement*> XmlElement::all(QLatin1StringView childName) const
{
    std::vector<const XmlElement*> found;
    for (const XmlElement& element : children)
        if (element.name == childName)
            found.push_back(&element);
    return found;
}

QString cleanText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x8A)
            out += u'\n';
        else if (u == 0x92)
            out += QChar(0x2019);
        else if (u < 0x80 || u > 0x9F)
            out += c;
    }
    return out.trimmed();
}

namespace {

// The character an HTML entity's name ("amp", "#39", "#x27") stands for; 0 for none.
char32_t entityValue(QStringView entity)
{
    static const std::pair<QLatin1StringView, char16_t> named[] = {
        {QLatin1StringView("amp"), u'&'},   {QLatin1StringView("lt"), u'<'},
        {QLatin1StringView("gt"), u'>'},    {QLatin1StringView("quot"), u'"'},
        {QLatin1StringView("apos"), u'\''},
    };
    if (!entity.startsWith(u'#')) {
        for (const auto& [name, character] : named)
            if (entity == name)
                return character;
        return 0;
    }
    // Numeric forms: "#x"/"#X" means hexadecimal, otherwise decimal. toUInt fails on an empty
    // string, so "&#;" and "&#x;" give 0 and stay literal.
    bool ok = false;
    const bool hex = entity.size() > 1 && (entity[1] == u'x' || entity[1] == u'X');
    const char32_t value = hex ? entity.mid(2).toUInt(&ok, 16) : entity.mid(1).toUInt(&ok, 10);
    // Values above U+10FFFF, surrogates and forbidden controls give 0, so a text such as "&#1;" is
    // kept as written.
    const bool character = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF) && allowedInXml(value);
    return ok && character ? value : 0;
}

} // namespace

QString htmlUnescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Entities are short: look no further for the ";" that ends one.
        const qsizetype length = text[i] == u'&' ? QStringView(text).mid(i, 12).indexOf(u';') : -1;
        // The ";" must lie within 12 characters of the "&", which limits the entity name to 10
        // characters. For "&amp;x", length is 4 and the name is "amp". For "&;", the name is empty
        // and entityValue gives 0.
        const char32_t decoded = length < 0 ? 0 : entityValue(QStringView(text).mid(i + 1, length - 1));
        if (decoded == 0) {
            out += text[i];
            continue;
        }
        out += QChar::fromUcs4(decoded);
        // i lands on the ";" and the loop's increment passes it. Decoded output is not scanned
        // again, so "&amp;lt;" becomes "&lt;" and goes no further.
        i += length;
    }
    return out;
}

bool isTrue(const QString& text)
{
    // Surrounding spaces are ignored; any other text, including an empty one, is false.
    const QString value = text.trimmed();
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1");
}

} // namespace Enigma2
