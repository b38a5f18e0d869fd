"""The Enigma2 receiver's web interface: OpenWebif, or the Dreambox web interface with its
session ids and POST-only calls. Pages come from e2xml, the state from enigma2.Receiver."""

import base64
import fnmatch
import hashlib
import json
import os
import secrets
import threading
import uuid

from . import e2xml
from .enigma2 import MOVIE_FOLDER
from .twistedweb import Response, error_page, static_file

ROOT_TV = '1:7:1:0:0:0:0:0:0:0:(type == 1) || (type == 17) || (type == 22) || (type == 25) || (type == 31) || ' \
          '(type == 134) || (type == 195) FROM BOUQUET "bouquets.tv" ORDER BY bouquet'
ROOT_RADIO = '1:7:2:0:0:0:0:0:0:0:(type == 2) || (type == 10) FROM BOUQUET "bouquets.radio" ORDER BY bouquet'
OPENWEBIF_404 = ("<html><head><title>OpenWebif</title></head><body><h1>Error 404: Not found</h1><br>"
                 "The requested page doesn't exist.</body></html>")
# The Dreambox interface's pages that need no session id, and the calls it takes only by POST
# when they carry arguments.
NO_SESSION = {"/web/session", "/web/stream.m3u", "/web/stream", "/web/streamcurrent.m3u", "/web/ts.m3u",
              "/web/services.m3u", "/web/movielist.m3u", "/web/movielist.rss", "/web/epgsearch.rss",
              "/web/strings.js"}
POST_ONLY = ("message", "servicelistreload", "getaudiotracks", "selectaudiotrack", "vol", "zap", "mediaplayer",
             "autotimer", "timer", "remotecontrol", "powerstate", "parentcontrol", "sleeptimer", "backup")
POWER_KEY = 116


def missing(request, name):
    """The complaint about a mandatory argument, or None when it is there."""
    value = request.arg(name)
    if value is None:
        return "Missing mandatory parameter '%s'" % name
    return "The parameter '%s' can't be empty" % name if value == "" else None


def number(text, default=None):
    try:
        return int(text)
    except (TypeError, ValueError):
        return default


class WebInterface:
    def __init__(self, receiver, data):
        self.box = receiver
        self.dreambox = receiver.dreambox
        self.user = data.get("user", "root")
        self.password = data.get("password", "dreambox")
        self.auth = bool(data.get("auth", False))
        self.extended_security = self.dreambox and data.get("extended_security", True)
        self.realm = "Enigma2 WebInterface" if self.dreambox else "OpenWebif"
        self.logged_in = {}  # OpenWebif's sessions (cookie TWISTED_SESSION): logged in or not
        self.session_ids = {}  # the Dreambox interface's ids by client address and program
        self.lock = threading.Lock()
        self.routes = {
            "/web/deviceinfo": self.device_info, "/web/about": self.about, "/web/getservices": self.get_services,
            "/web/zap": self.zap, "/web/getcurrent": self.get_current, "/web/getaudiotracks": self.audio_tracks,
            "/web/epgservice": self.epg_service, "/web/epgservicenow": self.epg_now,
            "/web/epgservicenext": self.epg_next, "/web/movielist": self.movie_list,
            "/web/getlocations": self.locations, "/web/getcurrlocation": self.locations,
            "/web/powerstate": self.power_state, "/web/message": self.message,
            "/web/remotecontrol": self.remote_control, "/file": self.file}
        if self.dreambox:
            self.routes["/web/session"] = self.session
        else:
            self.routes["/web/bouquets"] = self.bouquets

    def answering(self):
        return self.box.up()

    def handle(self, request):
        if self.dreambox:
            return self.route(request, None)
        uid = request.cookie("TWISTED_SESSION")
        fresh = uid not in self.logged_in
        if fresh:
            uid = secrets.token_hex(16)
            with self.lock:
                self.logged_in[uid] = False
        response = self.route(request, uid)
        if fresh:
            response.cookies.append("TWISTED_SESSION=%s; Path=/" % uid)
        return response

    def route(self, request, uid):
        if self.auth and not self.authorised(request, uid):
            return error_page(401, "Unauthorized", "401 Authentication required",
                              [("WWW-Authenticate", 'Basic realm="%s"' % self.realm)])
        if self.extended_security and request.path.startswith("/web/") and request.path not in NO_SESSION:
            if request.arg("sessionid") is None or request.arg("sessionid") != self.session_ids.get(
                    self.session_key(request)):
                return error_page(412, "Precondition failed!", "sessionid is missing, invalid or expired!")
        handler = self.routes.get(request.path)
        if handler is None:
            if self.dreambox:
                return error_page(404, "No Such Resource", "No such child resource.")
            return Response(404, OPENWEBIF_404, content_type="text/html")
        if (self.dreambox and request.method != "POST" and request.args
                and request.path[len("/web/"):].startswith(POST_ONLY)):
            return error_page(405, "Invalid method: %s!" % request.method, "%s is not allowed here, please use POST"
                              % request.method, [("Allow", "POST")])
        return handler(request)

    def authorised(self, request, uid):
        if uid is not None and self.logged_in.get(uid):
            return True
        kind, _, encoded = request.headers.get("authorization", "").partition(" ")
        if kind != "Basic":
            return False
        try:
            user, _, password = base64.b64decode(encoded, validate=True).decode("utf-8").partition(":")
        except ValueError:
            return False
        ok = (user == self.user and password == self.password) or (
            not self.dreambox and user == "-sid" and self.logged_in.get(password, False))
        if ok and uid is not None:
            with self.lock:
                self.logged_in[uid] = True
        return ok

    @staticmethod
    def session_key(request):
        return hashlib.sha1(("%s/%s" % (request.client, request.headers.get("user-agent", ""))).encode()).hexdigest()

    def session(self, request):
        with self.lock:
            sid = self.session_ids.setdefault(self.session_key(request), str(uuid.uuid4()))
        return Response(200, e2xml.session(sid))

    # Box and channel lists

    def device_info(self, _request):
        d = self.box.data
        return Response(200, e2xml.device_info(d["box"], self.box.frontends, d.get("network", []),
                                               d.get("hdds", []), self.dreambox))

    def about(self, _request):
        d = self.box.data
        interface = (d.get("network") or [{k: "" for k in ("mac", "dhcp", "ip", "netmask", "gateway")}])[0]
        return Response(200, e2xml.about(d["box"], self.box.frontends, interface, self.box.current_info()))

    def get_services(self, request):
        ref = request.arg("sRef") or ROOT_TV
        return Response(200, e2xml.service_list(self.box.listing(ref, request.arg("hidden") == "1")))

    def bouquets(self, request):
        ref = ROOT_RADIO if request.arg("stype") == "radio" else ROOT_TV
        return Response(200, e2xml.service_list(self.box.listing(ref)))

    # The running service

    def zap(self, request):
        complaint = missing(request, "sRef")
        if complaint:
            return Response(200, e2xml.simple_result(False, complaint))
        return Response(200, e2xml.simple_result(*self.box.zap(request.arg("sRef"))))

    def get_current(self, _request):
        info = self.box.current_info()
        now = self.box.now()
        events = [e or self.no_event() for e in self.box.now_and_next(info["ref"])]
        return Response(200, e2xml.current_service(info, events, now))

    def audio_tracks(self, _request):
        return Response(200, e2xml.audio_tracks(self.box.audio_tracks(), 0))

    @staticmethod
    def no_event():
        return {"id": "None", "start": 0, "duration": 0, "title": "N/A", "description": "", "extended": "",
                "genre": [0, ""]}

    # Guide

    def epg_service(self, request):
        ref = request.arg("sRef") or ""
        begin = number(request.arg("time"), self.box.now())
        events = self.box.events_from(ref, begin, number(request.arg("endTime")))
        return Response(200, e2xml.event_list([(e, ref, self.box.name(ref), 0) for e in events]))

    def epg_now(self, request):
        return self.now_or_next(request, 0)

    def epg_next(self, request):
        return self.now_or_next(request, 1)

    def now_or_next(self, request, which):
        ref = request.arg("sRef") or ""
        now = self.box.now()
        event = self.box.now_and_next(ref)[which]
        if event is None:
            event, now = self.no_event(), 0
        return Response(200, e2xml.event_list([(event, ref, self.box.name(ref), now)]))

    # Disk

    def movie_list(self, request):
        folder = request.arg("dirname") or MOVIE_FOLDER
        found = self.box.movies(folder if folder.endswith("/") else folder + "/")
        return Response(200, e2xml.movie_list(*(found or ([], []))))

    def locations(self, _request):
        """The recording folders (one here, which is also the default)."""
        return Response(200, e2xml.locations([MOVIE_FOLDER]))

    def file(self, request):
        if request.arg("file") is not None:
            local = self.box.local_path(request.arg("file"))
            if local is None or not os.path.isfile(local):
                return Response(404, OPENWEBIF_404, content_type="text/html")
            return static_file(local, request.headers.get("range"), os.path.basename(local))
        folder = request.arg("dir") or "/"
        local = self.box.local_path(folder)
        if local is None or not os.path.isdir(local):
            return Response(200, json.dumps({"result": False}), content_type="application/json; charset=utf-8")
        folder = folder.rstrip("/") + "/"
        names = sorted(os.listdir(local))
        dirs = [folder + n + "/" for n in names if os.path.isdir(os.path.join(local, n))]
        files = [] if request.arg("nofiles") else [
            folder + n for n in names
            if os.path.isfile(os.path.join(local, n)) and fnmatch.fnmatch(n, request.arg("pattern") or "*")]
        return Response(200, json.dumps({"result": True, "dirs": dirs, "files": files}),
                        content_type="application/json; charset=utf-8")

    # Power and remote control

    def power_state(self, request):
        newstate = number(request.arg("newstate"), -1)
        standby = self.box.standby() if newstate < 0 else self.box.power(newstate)
        return Response(200, e2xml.power_state(standby))

    def message(self, request):
        complaint = missing(request, "text") or missing(request, "type")
        return Response(200, e2xml.simple_result(not complaint, complaint or "Message sent successfully!"))

    def remote_control(self, request):
        command = number(request.arg("command"))
        if command is None:
            return Response(200, e2xml.remote_control(False, "Missing mandatory parameter 'command'"))
        if command == POWER_KEY:
            self.box.power(0)
        return Response(200, e2xml.remote_control(True, "RC command '%d' has been issued" % command))
