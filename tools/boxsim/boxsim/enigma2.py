"""The Enigma2 receiver's state: its channel lists, services and guide, the running service,
standby, its tuners and its disk. The web interface (webif) and the stream server (streamserver)
read and change it.

  box.json    family "enigma2", flavour "openwebif" or "dreambox"; user, password; auth (web
              interface), stream_auth (port 8001), extended_security (Dreambox: session ids and POST);
              box (image and model fields), frontends, network, hdds; lists (every list by its
              bouquet file name, or by its whole reference when it has no bouquet file): entries
              [reference, name]; services (provider, picture size, PIDs, audio tracks by reference);
              epg (events by reference, start_in seconds from the quarter hour that is running);
              movies (recordings' details by path); current (the service running at start), standby,
              stream (the transponder's file in the streams folder), stream_seconds
  disk        the receiver's root folder: /media/hdd/movie/... is DISK/media/hdd/movie/...
"""

import os
import re
import threading
import time

BOUQUET = re.compile(r'FROM BOUQUET "([^"]*)"')
IS_DIRECTORY, IS_MARKER, IS_GROUP, IS_INVISIBLE = 1, 64, 128, 512
MOVIE_FOLDER = "/media/hdd/movie/"
MEDIA = (".ts", ".mkv", ".mp4", ".avi", ".mpg", ".mp3")
STANDBY_DELAY = 0.5  # OpenWebif answers with the state before the change, which follows this late
QUARTER_HOUR = 900
# What the running service's page reports in standby: the channel list's path and stale numbers.
STANDBY_INFO = {"namespace": 0, "aspect": "N/A", "provider": "", "width": "N/A", "height": "N/A",
                "widescreen": "0", "apid": "N/A", "vpid": "N/A", "pcrpid": 524297, "pmtpid": 524296,
                "txtpid": 524296, "tsid": 0, "onid": 0, "sid": 0}


def flags(ref):
    parts = ref.split(":")
    try:
        return int(parts[1]) if len(parts) > 1 else 0
    except ValueError:
        return 0


def is_dvb(ref):
    """A broadcast service (not a list, a marker, a stream address or a file)."""
    parts = ref.split(":")
    return len(parts) >= 10 and parts[0] == "1" and flags(ref) & (IS_DIRECTORY | IS_MARKER) == 0 and (
        len(parts) < 11 or not parts[10])


def transponder(ref):
    return ":".join(ref.split(":")[4:7]).upper()


def hex_field(ref, index):
    try:
        return int(ref.split(":")[index], 16)
    except (ValueError, IndexError):
        return 0


class Receiver:
    def __init__(self, data, disk, clock=None):
        self.data = data
        self.dreambox = data.get("flavour") == "dreambox"
        self.disk = disk
        self.clock = clock
        self.lists = data.get("lists", {})
        self.services = data.get("services", {})
        self.frontends = data.get("frontends", [])
        self.names = {}
        for entries in self.lists.values():
            for ref, name in entries:
                self.names.setdefault(ref, name)
        self.lock = threading.Lock()
        self.current = data.get("current", "")
        self._standby = bool(data.get("standby", False))
        self.playing = not self._standby  # live TV decodes the current service
        self._pending = None  # (monotonic time, standby) of a change under way
        self.streams = []  # the transponder of each stream being sent
        self.down_until = 0.0  # monotonic time the receiver is back from a restart

    def now(self):
        return int(self.clock if self.clock is not None else time.time())

    # Lists

    def listing(self, ref, hidden=False):
        """The entries of the list a reference names, in order; invisible ones only when asked."""
        found = BOUQUET.search(ref)
        entries = self.lists.get(found.group(1) if found else ref, [])
        return [(r, n) for r, n in entries if hidden or not flags(r) & IS_INVISIBLE]

    def name(self, ref):
        return self.names.get(ref, "")

    # Standby and restarts

    def standby(self):
        with self.lock:
            return self._standby_now()

    def _standby_now(self):
        if self._pending and time.monotonic() >= self._pending[0]:
            self._standby, self.playing = self._pending[1], not self._pending[1]
            self._pending = None
        return self._standby

    def power(self, newstate):
        """Carries out a power state change; gives the standby state to report: OpenWebif the one
        before the change (which it makes a moment later), the Dreambox interface the new one."""
        with self.lock:
            before = self._standby_now()
            coming = self._pending[1] if self._pending else before  # once a change under way is made
            after = {0: not coming, 4: False, 5: True}.get(newstate, coming)
            if newstate in (1, 2, 3) or (newstate == 6 and self.dreambox):
                if not self.streams:  # with a client streaming, the box asks at the TV and waits
                    self.down_until = float("inf") if newstate == 1 else time.monotonic() + (
                        3 if newstate == 2 else 1)
                return before
            if self.dreambox:
                self._standby, self.playing = after, not after
                return after
            if after != before or self._pending:
                self._pending = (time.monotonic() + STANDBY_DELAY, after)
            return before

    def up(self):
        return time.monotonic() >= self.down_until

    # The running service

    def zap(self, ref):
        """Switches live TV; (done, message) as the web interface reports it."""
        with self.lock:
            if self._standby_now() and self.dreambox:
                return False, "Cannot zap while device is in Standby"
            target = ref
            if flags(ref) & IS_GROUP:
                members = self.listing(ref)
                target = members[0][0] if members else ""
            if target and not flags(target) & (IS_DIRECTORY | IS_MARKER):
                self.current = target
                self.playing = self._tuner_free(transponder(target)) if is_dvb(target) else True
            return True, "Active service is now '%s'" % ref

    def current_info(self):
        """The running service's details for the current-service pages."""
        with self.lock:
            standby = self._standby_now() and not self.playing
            ref = self.current
        if standby:
            bouquet = next((b for b, entries in self.lists.items() if any(r == ref for r, _ in entries)), "")
            path = 'FROM BOUQUET "%s" ORDER BY bouquet' % bouquet
            return dict(STANDBY_INFO, ref="1:7:1:0:0:0:0:0:0:0:" + path, name=path)
        service = self.services.get(ref, {})
        info = {"ref": ref, "name": self.name(ref), "provider": service.get("provider", ""),
                "namespace": "%X" % hex_field(ref, 6), "aspect": service.get("aspect", "N/A"),
                "width": service.get("width", "N/A"), "height": service.get("height", "N/A"),
                "widescreen": service.get("widescreen", "0"), "tsid": hex_field(ref, 4),
                "onid": hex_field(ref, 5), "sid": hex_field(ref, 3)}
        for pid in ("apid", "vpid", "pcrpid", "pmtpid", "txtpid"):
            info[pid] = service.get("pids", {}).get(pid, "N/A")
        return info

    def audio_tracks(self):
        return self.services.get(self.current, {}).get("audio", [])

    # Guide

    def events(self, ref):
        """The service's events with their start times, in order."""
        anchor = self.now() // QUARTER_HOUR * QUARTER_HOUR
        found = []
        for e in self.data.get("epg", {}).get(ref, []):
            event = {"description": "", "extended": "", "genre": [0, ""]}
            event.update(e)
            event["start"] = anchor + e["start_in"]
            found.append(event)
        return sorted(found, key=lambda e: e["start"])

    def events_from(self, ref, begin, minutes=None):
        """The events running at begin or later, up to minutes after it."""
        end = None if minutes is None else begin + minutes * 60
        return [e for e in self.events(ref)
                if e["start"] + e["duration"] > begin and (end is None or e["start"] < end)]

    def now_and_next(self, ref):
        now = self.now()
        later = self.events_from(ref, now)
        running = [e for e in later if e["start"] <= now]
        following = [e for e in later if e["start"] > now]
        return (running[0] if running else None), (following[0] if following else None)

    # Tuners

    def _tuner_free(self, wanted, live=None):
        busy = set(self.streams)
        if live:
            busy.add(live)
        return wanted in busy or len(busy) < len(self.frontends)

    def open_stream(self, ref):
        """Takes a tuner for a stream of the service (sharing one already on its transponder);
        gives its transponder, or None when no tuner is free."""
        with self.lock:
            self._standby_now()
            wanted = transponder(ref)
            live = transponder(self.current) if self.playing and is_dvb(self.current) else None
            if not self._tuner_free(wanted, live):
                return None
            self.streams.append(wanted)
            return wanted

    def close_stream(self, taken):
        with self.lock:
            self.streams.remove(taken)

    # Disk

    def local_path(self, path):
        """The file or folder of the receiver's path on the disk folder, or None outside it."""
        disk = os.path.realpath(self.disk)
        local = os.path.realpath(os.path.join(disk, path.lstrip("/")))
        return local if local == disk or local.startswith(disk + os.sep) else None

    def movies(self, folder):
        """The recordings in a folder of the receiver and the names of its sub-folders, or None
        when there is no such folder."""
        if folder.startswith("/hdd/movie/"):
            folder = "/media" + folder
        local = self.local_path(folder)
        if local is None or not os.path.isdir(local):
            return None
        details = self.data.get("movies", {})
        names = sorted(os.listdir(local))
        found = []
        for name in names:
            full = os.path.join(local, name)
            if not name.lower().endswith(MEDIA) or not os.path.isfile(full):
                continue
            path = folder.rstrip("/") + "/" + name
            d = details.get(path, {})
            length = d.get("length")
            found.append({"ref": ("1:0:0:0:0:0:0:0:0:0:" if name.endswith(".ts") else "4097:0:0:0:0:0:0:0:0:0:")
                          + path, "path": path, "title": d.get("title", os.path.splitext(name)[0]),
                          "description": d.get("description", ""), "extended": d.get("extended", ""),
                          "service": d.get("service", ""), "time": d.get("time", int(os.path.getmtime(full))),
                          "length": "?:??" if length is None else "%d:%02d" % divmod(length, 60),
                          "tags": d.get("tags", ""), "size": os.path.getsize(full)})
        folders = [n for n in names if os.path.isdir(os.path.join(local, n)) and not n.startswith(".")]
        return found, folders
