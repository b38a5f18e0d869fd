#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace Enigma2 {

// An Enigma2 service reference (sRef): "type:flags:stype:SID:TSID:ONID:namespace:parentSID:parentTSID:0:path"
// with an optional ":name" after the path. Type and flags are decimal, the eight data fields
// hexadecimal (the box writes them in upper case without leading zeros); path and name carry ":",
// "%" and control characters as "%xx". The text is kept exactly as it came, so a reference goes
// back to the receiver byte for byte whatever its spelling.
class ServiceReference
{
public:
    // The flag bits of the second field.
    enum Flag : unsigned
    {
        IsDirectory = 1,
        MustDescend = 2,
        CanDescend = 4,
        IsMarker = 64,
        IsGroup = 128, // an alternatives group
        IsNumberedMarker = 256,
        IsInvisible = 512, // hidden unless the list is asked for with hidden=1
    };

    // Empty when the text does not have ten numeric fields.
    static std::optional<ServiceReference> parse(const QString& text);
    // A reference in the box's own spelling: path and name escaped as the box escapes them.
    static ServiceReference compose(int type, unsigned flags, const std::array<quint32, 8>& data,
                                    const QString& path = {}, const QString& name = {});

    const QString& text() const { return m_text; }
    int type() const { return m_type; }
    unsigned flags() const { return m_flags; }
    quint32 data(int index) const { return m_data.at(size_t(index)); }
    quint32 serviceType() const { return m_data[0]; } // 1 TV, 2 radio, 0x19 HD TV, ...
    quint32 sid() const { return m_data[1]; }
    quint32 tsid() const { return m_data[2]; }
    quint32 onid() const { return m_data[3]; }
    quint32 nameSpace() const { return m_data[4]; }
    // The programme number in the multi-programme stream (the player's ":program=").
    int programNumber() const { return int(m_data[1]); }

    // Path and name with their "%xx" decoded (as UTF-8); the raw forms as they stand in the text.
    QString path() const;
    QString name() const;
    const QString& rawPath() const { return m_rawPath; }

    bool isDirectory() const { return (m_flags & IsDirectory) != 0; }
    // A bouquet the box descends into ("FROM BOUQUET" with the flags 7), not a group of alternatives.
    bool isBouquet() const;
    bool isMarker() const { return (m_flags & IsMarker) != 0; }
    bool isAlternatives() const { return (m_flags & IsGroup) != 0; }
    bool isHidden() const { return (m_flags & IsInvisible) != 0; }
    // An address of its own in the path ("http%3a//..."): played from there, never through the box.
    bool isIptv() const;
    // A recording or media file on the box's disk: a path from "/".
    bool isFile() const { return m_rawPath.startsWith(u'/'); }
    // Radio services and radio bouquets (service types 2 and 0xA).
    bool isRadio() const { return m_data[0] == 2 || m_data[0] == 0xA; }
    // What the box can tune and stream: no marker, directory or group, no file or address of its own.
    bool isDvbService() const;
    // The address of an IPTV entry (the decoded path); empty for anything else.
    QString iptvUrl() const;
    // Orbital position in tenths of a degree, west negative, from the namespace; empty for cable,
    // terrestrial and references without one.
    std::optional<int> orbitalPosition() const;

    bool operator==(const ServiceReference& other) const { return m_text == other.m_text; }

private:
    QString m_text;
    int m_type = 0;
    unsigned m_flags = 0;
    std::array<quint32, 8> m_data{};
    QString m_rawPath;
    QString m_rawName;
};

// The receiver's escaping of a path or name inside a reference: ":", "%" and control characters as
// lower-case "%xx".
QString escapeReferenceText(const QString& text);

} // namespace Enigma2
