/*
 * Reads the e2servicelist page into entries in page order. Entries whose reference does not parse
 * are dropped.
 */
#include "core/enigma2/ServiceList.h"

namespace Enigma2 {

Parsed<std::vector<ServiceEntry>> parseServiceList(const QByteArray& reply)
{
    const Parsed<XmlElement> page = readXmlPage(reply, QLatin1StringView("e2servicelist"));
    if (!page.ok())
        return {{}, page.error};
    std::vector<ServiceEntry> entries;
    for (const XmlElement* service : page.value.all(QLatin1StringView("e2service"))) {
        std::optional<ServiceReference> reference =
            ServiceReference::parse(service->rawValue(QLatin1StringView("e2servicereference")));
        if (!reference)
            continue;
        QString name = service->value(QLatin1StringView("e2servicename"));
        // An entry without e2servicename takes the decoded name part of its reference, or an empty
        // name when it has none.
        if (name.isEmpty())
            name = cleanText(reference->name());
        entries.push_back({std::move(*reference), std::move(name)});
    }
    return {std::move(entries), {}};
}

} // namespace Enigma2
