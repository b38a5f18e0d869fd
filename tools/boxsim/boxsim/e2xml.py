"""The XML pages of the Enigma2 web interface, laid out as its templates lay them out: tab
indents, values on lines of their own where the templates put them, and only "&", "<" and ">"
escaped in element text (quotes stay as they are)."""

import html
import urllib.parse

PROLOG = '<?xml version="1.0" encoding="UTF-8"?>\n'


def safe(value):
    return str(value).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def filtered_name(name):
    """A name as the current-service pages clean it up before their own escaping, so it comes out
    escaped twice."""
    for c in "\u0086\u0087\u001a":
        name = name.replace(c, "")
    return html.escape(name)


def quoted_reference(ref):
    return urllib.parse.quote(ref, safe=" ~@#$&()*!+=:;,.?/'")


def page(root, inner):
    return PROLOG + "<%s>\n%s</%s>\n" % (root, inner, root)


def fields(indent, pairs):
    return "".join("%s<%s>%s</%s>\n" % (indent, tag, safe(value), tag) for tag, value in pairs)


def service_list(entries):
    return page("e2servicelist", "".join(
        "\t<e2service>\n" + fields("\t\t", [("e2servicereference", ref), ("e2servicename", name)]) +
        "\t</e2service>\n" for ref, name in entries))


def simple_result(state, text):
    return page("e2simplexmlresult", fields("\t", [("e2state", state), ("e2statetext", text)]))


def power_state(standby):
    return page("e2powerstate", "\t<e2instandby>\n%s\t</e2instandby>\n" % ("true" if standby else "false"))


def genre(event):
    number, text = event.get("genre", [0, ""])
    return '<e2eventgenre id="%d">%s</e2eventgenre>' % (number, safe(text))


def event_list(events):
    """events: (event, service reference, service name, current time) each."""
    return page("e2eventlist", "".join(
        "\t<e2event>\n" + fields("\t\t", [
            ("e2eventid", e["id"]), ("e2eventstart", e["start"]), ("e2eventduration", e["duration"]),
            ("e2eventcurrenttime", now), ("e2eventtitle", e["title"]),
            ("e2eventdescription", e["description"]), ("e2eventdescriptionextended", e["extended"]),
            ("e2eventservicereference", ref), ("e2eventservicename", name)]) +
        "\t\t%s\n\t</e2event>\n" % genre(e) for e, ref, name, now in events))


def current_service(info, events, now):
    """The running service with its PIDs and its now and next events."""
    service = fields("\t\t", [
        ("e2servicereference", quoted_reference(info["ref"])), ("e2servicename", filtered_name(info["name"])),
        ("e2providername", info["provider"]), ("e2videowidth", info["width"]),
        ("e2videoheight", info["height"]), ("e2servicevideosize", "%sx%s" % (info["width"], info["height"]))])
    service += "\t\t<e2iswidescreen>\n%s\t\t</e2iswidescreen>\n" % info["widescreen"]
    service += fields("\t\t", [(tag, info[key]) for tag, key in (
        ("e2apid", "apid"), ("e2vpid", "vpid"), ("e2pcrpid", "pcrpid"), ("e2pmtpid", "pmtpid"),
        ("e2txtpid", "txtpid"), ("e2tsid", "tsid"), ("e2onid", "onid"), ("e2sid", "sid"))])
    listed = "".join("\t\t<e2event>\n" + fields("\t\t\t", [
        ("e2eventservicereference", info["ref"]), ("e2eventservicename", info["name"]),
        ("e2eventprovidername", info["provider"]), ("e2eventid", e["id"]), ("e2eventname", e["title"]),
        ("e2eventtitle", e["title"]), ("e2eventdescription", e["description"]),
        ("e2eventstart", e["start"]), ("e2eventduration", e["duration"]),
        ("e2eventremaining", e["start"] + e["duration"] - now if e["duration"] else 0),
        ("e2eventcurrenttime", now), ("e2eventdescriptionextended", e["extended"])]) +
        "\t\t\t%s\n\t\t</e2event>\n" % genre(e) for e in events)
    return page("e2currentserviceinformation",
                "\t<e2service>\n%s\t</e2service>\n\t<e2eventlist>\n%s\t</e2eventlist>\n" % (service, listed))


def audio_tracks(tracks, active):
    return page("e2audiotracklist", "".join(
        "\t\t<e2audiotrack>\n" + fields("\t\t\t", [
            ("e2audiotrackdescription", "%s (%s)" % (codec, language)), ("e2audiotrackid", i),
            ("e2audiotrackpid", pid), ("e2audiotrackactive", i == active)]) + "\t\t</e2audiotrack>\n"
        for i, (codec, language, pid) in enumerate(tracks)))


def movie_list(movies, folders):
    return page("e2movielist", "".join(
        "\t\t<e2movie>\n" + fields("\t\t\t", [
            ("e2servicereference", m["ref"]), ("e2title", m["title"]), ("e2description", m["description"]),
            ("e2descriptionextended", m["extended"]), ("e2servicename", m["service"]),
            ("e2time", m["time"]), ("e2length", m["length"]), ("e2tags", m["tags"]),
            ("e2filename", m["path"]), ("e2filesize", m["size"])]) + "\t\t</e2movie>\n" for m in movies) +
        "\t<e2locations>\n" + fields("\t", [("e2location", f) for f in folders]) + "\t</e2locations>\n")


def locations(folders):
    return page("e2locations", fields("\t", [("e2location", f) for f in folders]))


def device_info(box, frontends, interfaces, disks, dreambox):
    """dreambox: the Dreambox web interface's variant, without the image's build fields."""
    image = [("e2oeversion", "oeversion"), ("e2enigmaversion", "enigmaversion"),
             ("e2distroversion", "distroversion"), ("e2imageversion", "imageversion"),
             ("e2driverdate", "driverdate"), ("e2webifversion", "webifversion"),
             ("e2fpversion", "fpversion"), ("e2devicename", "model")]
    if dreambox:
        image = [f for f in image if f[0] not in ("e2oeversion", "e2distroversion", "e2driverdate")]
    inner = fields("\t", [(tag, box[key]) for tag, key in image])
    inner += "\t<e2frontends>\n" + "".join(
        "\t\t<e2frontend>\n" + fields("\t\t\t", [("e2name", name), ("e2model", model)]) + "\t\t</e2frontend>\n"
        for name, model in frontends) + "\t</e2frontends>\n"
    inner += "\t<e2network>\n" + "".join(
        "\t\t<e2interface>\n" + fields("\t\t\t", [(tag, i[key]) for tag, key in (
            ("e2name", "name"), ("e2mac", "mac"), ("e2dhcp", "dhcp"), ("e2ip", "ip"),
            ("e2gateway", "gateway"), ("e2netmask", "netmask"))]) + "\t\t</e2interface>\n"
        for i in interfaces) + "\t</e2network>\n"
    inner += "\t<e2hdds>\n" + "".join(
        "\t\t<e2hdd>\n" + fields("\t\t\t", [(tag, d[key]) for tag, key in (
            ("e2model", "model"), ("e2capacity", "capacity"), ("e2free", "free"), ("e2mount", "mount"))]) +
        "\t\t</e2hdd>\n" for d in disks) + "\t</e2hdds>\n"
    return page("e2deviceinfo", inner)


def about(box, frontends, interface, info):
    inner = fields("\t\t", [(tag, box[key]) for tag, key in (
        ("e2oeversion", "oeversion"), ("e2enigmaversion", "enigmaversion"),
        ("e2distroversion", "distroversion"), ("e2imageversion", "imageversion"),
        ("e2driverdate", "driverdate"), ("e2webifversion", "webifversion"), ("e2fpversion", "fpversion"),
        ("e2model", "model"))])
    inner += fields("\t\t", [(tag, interface[key]) for tag, key in (
        ("e2lanmac", "mac"), ("e2landhcp", "dhcp"), ("e2lanip", "ip"), ("e2lanmask", "netmask"),
        ("e2langw", "gateway"))])
    inner += "\t\t<e2tunerinfo>\n" + "".join(
        "\t\t\t<e2nim>\n" + fields("\t\t\t\t", [("name", name), ("type", model)]) + "\t\t\t</e2nim>\n"
        for name, model in frontends) + "\t\t</e2tunerinfo>\n"
    inner += fields("\t\t", [
        ("e2servicename", filtered_name(info["name"])), ("e2servicenamespace", info["namespace"]),
        ("e2serviceaspect", info["aspect"]), ("e2serviceprovider", info["provider"]),
        ("e2videowidth", info["width"]), ("e2videoheight", info["height"]),
        ("e2servicevideosize", "%sx%s" % (info["width"], info["height"]))] + [
        (tag, info[key]) for tag, key in (
            ("e2apid", "apid"), ("e2vpid", "vpid"), ("e2pcrpid", "pcrpid"), ("e2pmtpid", "pmtpid"),
            ("e2txtpid", "txtpid"), ("e2tsid", "tsid"), ("e2onid", "onid"), ("e2sid", "sid"))])
    return page("e2abouts", "\t<e2about>\n%s\t</e2about>\n" % inner)


def remote_control(done, text):
    return PROLOG + "<e2remotecontrol><e2result>%s</e2result><e2resulttext>%s</e2resulttext></e2remotecontrol>\n" % (
        done, safe(text))


def session(uid):
    return PROLOG + "<e2sessionid>%s</e2sessionid>" % uid
