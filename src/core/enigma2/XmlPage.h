#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace Enigma2 {

// A reply read into a value, or the reason it could not be: a page that is cut short, not
// well-formed or of another kind gives an error text (for the user) and no half-read value.
template <typename T> struct Parsed
{
    T value{};
    QString error; // empty on success

    bool ok() const { return error.isEmpty(); }
};

// One element of an XML page: its character data and its child elements. Every Enigma2 page is
// small and shallow, so a page is read whole into these.
struct XmlElement
{
    QString name;
    QString text; // the character data directly inside it, entities decoded, untrimmed
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<XmlElement> children;

    // The first child of that name, or nullptr.
    const XmlElement* child(QLatin1StringView childName) const;
    // The text of the first child of that name as a user should see it (see cleanText); empty
    // when there is none.
    QString value(QLatin1StringView childName) const;
    // The text of the first child of that name exactly as sent (for service references).
    QString rawValue(QLatin1StringView childName) const;
    QString attribute(QLatin1StringView attributeName) const;
    // The children of that name, in order.
    std::vector<const XmlElement*> all(QLatin1StringView childName) const;
};

// Reads a whole reply whose root element must be `root`. Bytes that are not UTF-8 (bouquet files
// of the Python 2 era) are taken as Windows-1252 and control characters XML does not allow are
// dropped, so one bad name does not cost the whole list.
Parsed<XmlElement> readXmlPage(const QByteArray& reply, QLatin1StringView root);

// The reply as text: UTF-8, with every byte that is not part of a valid UTF-8 sequence read as
// Windows-1252 and the control characters XML does not allow dropped.
QString replyText(const QByteArray& reply);

// A text field as shown: trimmed, the broadcast's emphasis and other C1 control characters
// dropped, its line break (U+008A) a real one, its misplaced apostrophe (U+0092) a typographic one.
QString cleanText(const QString& text);

// Undoes the one extra round of HTML escaping some fields get (service names in getcurrent and
// about, texts of the JSON pages): &amp; &lt; &gt; &quot; &#39; &#x27; and other numeric forms.
QString htmlUnescape(const QString& text);

// "True"/"true" (and "1") as the receiver writes booleans.
bool isTrue(const QString& text);

} // namespace Enigma2
