#pragma once

#include "core/enigma2/ServiceReference.h"
#include "core/enigma2/XmlPage.h"

#include <vector>

namespace Enigma2 {

// One entry of a service list: a service, a marker, a bouquet, a group of alternatives, an IPTV
// entry.
struct ServiceEntry
{
    ServiceReference reference;
    QString name; // as shown; a marker's text
};

// The e2servicelist page (web/getservices for a root, a bouquet, a group of alternatives or a
// satellite; web/bouquets): its entries in the order of the bouquet file. An entry whose reference
// is not a service reference cannot be zapped or played and is left out.
Parsed<std::vector<ServiceEntry>> parseServiceList(const QByteArray& reply);

} // namespace Enigma2
