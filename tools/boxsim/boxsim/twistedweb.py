"""HTTP as the Enigma2 receiver's web server (Twisted) speaks it: persistent HTTP/1.1
connections, arguments from the query and from form bodies parsed by Twisted's rules, its header
order (Server and Date first, cookies last), its error pages and static files with byte ranges."""

import email.utils
import mimetypes
import os
import re
import urllib.parse

REASONS = {200: "OK", 206: "Partial Content", 400: "Bad Request", 401: "Unauthorized", 403: "Forbidden",
           404: "Not Found", 405: "Method Not Allowed", 412: "Precondition Failed",
           416: "Requested Range Not Satisfiable", 500: "Internal Server Error"}
SERVER = "TwistedWeb/22.4.0"
HTML = "text/html; charset=utf-8"
MAX_HEAD = 65536
MAX_BODY = 1 << 20


def parse_qs(raw):
    """Arguments by name, each a list of values: pairs split on "&" and ";", "+" is a blank, then
    percent escapes are decoded; a pair without "=" is left out."""
    args = {}
    for pair in re.split(rb"[&;]", raw):
        name, sep, value = pair.partition(b"=")
        if not sep:
            continue
        name, value = (urllib.parse.unquote_to_bytes(p.replace(b"+", b" ")).decode("utf-8", "replace")
                       for p in (name, value))
        args.setdefault(name, []).append(value)
    return args


class Request:
    def __init__(self, method, target, version, headers, body, client):
        self.method, self.target, self.version, self.body, self.client = method, target, version, body, client
        self.headers = headers  # lower-case name: value
        raw_path, _, query = target.partition("?")
        self.path = urllib.parse.unquote(raw_path)
        self.args = parse_qs(query.encode("latin-1"))
        if method == "POST" and headers.get("content-type", "").startswith("application/x-www-form-urlencoded"):
            for name, values in parse_qs(body).items():
                self.args.setdefault(name, []).extend(values)

    def arg(self, name):
        values = self.args.get(name)
        return values[0] if values else None

    def cookie(self, name):
        for part in self.headers.get("cookie", "").split(";"):
            key, _, value = part.strip().partition("=")
            if key == name:
                return value
        return None


class Response:
    def __init__(self, status, body=b"", headers=(), content_type="text/xml"):
        self.status = status
        self.body = body.encode("utf-8") if isinstance(body, str) else body
        self.headers = list(headers) + ([("Content-Type", content_type)] if content_type else [])
        self.cookies = []
        self.file = None  # (path, first byte, length) sent after the head instead of body

    def head(self, version, date):
        lines = ["%s %d %s" % (version, self.status, REASONS[self.status]), "Server: " + SERVER, "Date: " + date]
        length = self.file[2] if self.file else len(self.body)
        lines += ["%s: %s" % h for h in self.headers] + ["Content-Length: %d" % length]
        lines += ["Set-Cookie: " + c for c in self.cookies]
        return ("\r\n".join(lines) + "\r\n\r\n").encode("utf-8")


def error_page(status, brief, detail, headers=()):
    body = ("<html>\n  <head><title>%d - %s</title></head>\n  <body>\n    <h1>%s</h1>\n    <p>%s</p>\n"
            "  </body>\n</html>" % (status, brief, brief, detail))
    return Response(status, body, headers, HTML)


def static_file(path, range_header, download_name=None):
    """A file as Twisted serves one: whole, or the one byte range asked for."""
    size = os.path.getsize(path)
    kind = mimetypes.guess_type(path)[0] or "application/octet-stream"
    headers = []
    if download_name is not None:
        headers.append(("Content-Disposition", 'attachment; filename="%s"' % download_name))
    headers += [("Accept-Ranges", "bytes"),
                ("Last-Modified", email.utils.formatdate(os.path.getmtime(path), usegmt=True))]
    first, length, status = 0, size, 200
    wanted = parse_range(range_header or "", size)
    if wanted == "unsatisfiable":
        return Response(416, b"", headers + [("Content-Range", "bytes */%d" % size)], kind)
    if wanted:
        first, last = wanted
        length, status = last - first + 1, 206
        headers.append(("Content-Range", "bytes %d-%d/%d" % (first, last, size)))
    response = Response(status, b"", headers, kind)
    response.file = (path, first, length)
    return response


def parse_range(header, size):
    """(first, last) of a single "bytes=" range, "unsatisfiable", or None for the whole file (no
    range, one that does not parse, or several)."""
    unit, _, byte_range = header.partition("=")
    if unit.strip() != "bytes" or "," in byte_range:
        return None
    start, dash, end = byte_range.strip().partition("-")
    if not dash or not (start.isdigit() or end.isdigit()) or (start and not start.isdigit()) or (
            end and not end.isdigit()):
        return None
    if not start:  # the last bytes
        count = int(end)
        return (max(0, size - count), size - 1) if count and size else "unsatisfiable"
    first = int(start)
    last = min(int(end), size - 1) if end else size - 1
    if first >= size or last < first:
        return "unsatisfiable"
    return first, last


def read_request(conn, pending):
    """(request line, headers, body, rest of the data) or None when the client closed."""
    data = pending
    while b"\r\n\r\n" not in data:
        if len(data) > MAX_HEAD:
            return None
        chunk = conn.recv(65536)
        if not chunk:
            return None
        data += chunk
    head, _, data = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    headers = {}
    for line in lines[1:]:
        name, sep, value = line.partition(":")
        if sep:
            headers[name.strip().lower()] = value.strip()
    try:
        length = min(int(headers.get("content-length", "0")), MAX_BODY)
    except ValueError:
        length = 0
    while len(data) < length:
        chunk = conn.recv(65536)
        if not chunk:
            return None
        data += chunk
    return lines[0], headers, data[:length], data[length:]


def send_file(conn, path, first, length):
    with open(path, "rb") as f:
        f.seek(first)
        while length > 0:
            chunk = f.read(min(length, 65536))
            if not chunk:
                return
            conn.sendall(chunk)
            length -= len(chunk)


def serve_connection(conn, site, log, date):
    """Answers the requests of one connection until either side closes it. site.handle(request)
    gives each Response; site.answering() says whether the server is up at all."""
    with conn:
        conn.settimeout(30)
        pending = b""
        try:
            client = conn.getpeername()[0]
            while site.answering():
                got = read_request(conn, pending)
                if got is None:
                    return
                line, headers, body, pending = got
                parts = line.split(" ")
                if len(parts) != 3 or parts[2] not in ("HTTP/1.0", "HTTP/1.1"):
                    refusal = error_page(400, "Bad Request", "The request could not be read.")
                    conn.sendall(refusal.head("HTTP/1.1", date()) + refusal.body)
                    return
                method, target, version = parts
                entry = "%s %s" % (method, target)
                if method == "POST":  # the form as sent, on the same line
                    entry += " " + urllib.parse.quote(body, safe="=&;+%:/,@")
                log.write(entry)
                request = Request(method, target, version, headers, body, client)
                response = site.handle(request)
                conn.sendall(response.head(version, date()) + (b"" if method == "HEAD" else response.body))
                if response.file and method != "HEAD":
                    send_file(conn, *response.file)
                if version == "HTTP/1.0" or headers.get("connection", "").lower() == "close":
                    return
        except OSError:
            pass
