#!/usr/bin/env python3
"""Holds COUNT slow connections open to a server on loopback for SECONDS, spread over ADDRESSES
loopback addresses (127.0.0.2, 127.0.0.3, ...; by default one each), as many players on bad
networks would, or an attacker. Each one sends a request header a byte every INTERVAL seconds and
never finishes it; a connection the server closes is opened again at once. Prints how often the
server closed one."""
import argparse
import resource
import selectors
import socket
import sys
import time

HEADER = (b"POST /Save HTTP/1.1\r\nHost: bench\r\n"
          b"Content-Type: application/x-www-form-urlencoded\r\nX-Padding: " + b"a" * 100000)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--count", type=int, default=100)
    parser.add_argument("--seconds", type=float, required=True)
    parser.add_argument("--interval", type=float, default=1.0)
    parser.add_argument("--addresses", type=int, default=0, help="loopback addresses to spread over (default COUNT)")
    args = parser.parse_args()
    addresses = args.addresses or args.count
    if not 0 < args.count <= 5000 or not 0 < addresses <= 250 or not 0 < args.seconds <= 600:
        sys.exit("slow_clients: --count must be 1..5000, --addresses 1..250 and --seconds 0..600")
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(soft, args.count + 64)), hard))

    selector = selectors.DefaultSelector()
    sent = {}
    closed_by_server = 0

    def open_one(index):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.bind((f"127.0.0.{2 + index % addresses}", 0))
        sock.setblocking(False)
        sock.connect_ex(("127.0.0.1", args.port))
        selector.register(sock, selectors.EVENT_READ, index)
        sent[sock] = 0

    for i in range(args.count):
        open_one(i)
    deadline = time.monotonic() + args.seconds
    next_byte = time.monotonic()
    while time.monotonic() < deadline:
        for key, _ in selector.select(timeout=0.05):
            sock = key.fileobj
            try:
                data = sock.recv(4096)
            except OSError:
                data = b""
            if not data:  # the server gave up on us: come back
                closed_by_server += 1
                selector.unregister(sock)
                del sent[sock]
                sock.close()
                open_one(key.data)
        if time.monotonic() >= next_byte:
            next_byte += args.interval
            for sock in list(sent):
                try:
                    sock.send(HEADER[sent[sock]:sent[sock] + 1])
                    sent[sock] += 1
                except OSError:
                    pass
    for sock in sent:
        sock.close()
    print(f"slow clients: {args.count} from {addresses} addresses held for {args.seconds:.0f} s, "
          f"closed by the server {closed_by_server} times")


if __name__ == "__main__":
    main()
