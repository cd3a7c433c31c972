#!/usr/bin/env python3
"""Holds N connections that send a request head one byte a second, reopening each one the server
cuts off, until killed. Usage: slow_heads.py PORT [N]"""
import socket
import sys
import time

port = int(sys.argv[1])
count = int(sys.argv[2]) if len(sys.argv) > 2 else 256
head = b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + b"a" * 4096


def opened():
    s = socket.create_connection(("127.0.0.1", port))
    return [s, 0]


conns = [opened() for _ in range(count)]
reopened = 0
while True:
    for c in conns:
        try:
            c[0].send(head[c[1]:c[1] + 1])
            c[1] += 1
        except OSError:
            c[0].close()
            c[:] = opened()
            reopened += 1
    sys.stderr.write(f"\rslow heads: {count} open, {reopened} reopened after the server cut them off")
    time.sleep(1)
