"""The receiver's disk over FTP."""

import logging
import os
import threading


def start_ftp(address, port, disk, user, password):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    logging.basicConfig(level=logging.WARNING)  # the FTP server would log every login otherwise
    authorizer = DummyAuthorizer()
    os.makedirs(disk, exist_ok=True)
    authorizer.add_user(user, password, disk, perm="elr")
    handler = type("BoxFTPHandler", (FTPHandler,), {"authorizer": authorizer,
                                                     "banner": "welcome to your dreambox"})
    server = FTPServer((address, port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
