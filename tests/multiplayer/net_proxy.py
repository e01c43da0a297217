#!/usr/bin/env python3
"""A TCP proxy between the two programs of a network game, for tests.

net_proxy.py TARGET_PORT [--delay MS] [--cut-at-attack]

Listens on a free port of 127.0.0.1 and prints "listening on PORT". Forwards the first
connection to 127.0.0.1:TARGET_PORT and back, holding every piece it reads for MS
milliseconds (default 1) and then sending it one byte per send, so the receiver meets frames
split anywhere. With --cut-at-attack it reads the frames and, in the middle of the first
command frame of an attack (game message 5, code 1), closes both connections and ends.
"""
import selectors
import socket
import struct
import sys
import time


def main():
    target = int(sys.argv[1])
    delay = 0.001
    cut = "--cut-at-attack" in sys.argv
    if "--delay" in sys.argv:
        delay = int(sys.argv[sys.argv.index("--delay") + 1]) / 1000.0
    lst = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    lst.bind(("127.0.0.1", 0))
    lst.listen(1)
    print("listening on %d" % lst.getsockname()[1], flush=True)
    a, _ = lst.accept()
    lst.close()
    b = socket.create_connection(("127.0.0.1", target))
    for s in (a, b):
        s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        s.setblocking(False)
    other = {a: b, b: a}
    pending = {a: [], b: []}   # (release time, bytes) to send on that socket
    frames = {a: bytearray(), b: bytearray()}  # what came from the socket, for --cut-at-attack
    sel = selectors.DefaultSelector()
    sel.register(a, selectors.EVENT_READ)
    sel.register(b, selectors.EVENT_READ)
    open_ = {a: True, b: True}

    def attack_cut(src, data):
        """The bytes of data to forward before cutting, or None to forward all."""
        buf = frames[src]
        start = len(buf)
        buf.extend(data)
        pos = 0
        while len(buf) - pos >= 4:
            (n,) = struct.unpack_from("<I", buf, pos)
            if len(buf) - pos - 4 < min(n, 52):
                break
            body = buf[pos + 4:pos + 4 + n]
            if n == 76 and len(body) >= 52:
                kind, sub = struct.unpack_from("<ii", body, 0)
                code = struct.unpack_from("<i", body, 48)[0]
                if kind == 1 and sub == 5 and code == 1:
                    return max(0, pos + 4 + 38 - start)
            if len(buf) - pos - 4 < n:
                break
            pos += 4 + n
        del buf[:pos]
        return None

    while any(open_.values()) or any(pending.values()):
        now = time.monotonic()
        wait = 0.05
        for s, q in pending.items():
            if q:
                wait = min(wait, max(0.0, q[0][0] - now))
        for key, _ in sel.select(wait):
            src = key.fileobj
            try:
                data = src.recv(65536)
            except (BlockingIOError, InterruptedError):
                continue
            except OSError:
                data = b""
            if not data:
                sel.unregister(src)
                open_[src] = False
                pending[other[src]].append((time.monotonic() + delay, None))
                continue
            if cut:
                keep = attack_cut(src, data)
                if keep is not None:
                    dst = other[src]
                    dst.setblocking(True)
                    for q in pending[dst]:
                        if q[1]:
                            dst.sendall(q[1])
                    dst.sendall(data[:keep])
                    a.close()
                    b.close()
                    print("cut in an attack", flush=True)
                    return
            pending[other[src]].append((time.monotonic() + delay, data))
        now = time.monotonic()
        for dst, q in pending.items():
            while q and q[0][0] <= now:
                _, data = q[0]
                if data is None:
                    try:
                        dst.shutdown(socket.SHUT_WR)
                    except OSError:
                        pass
                    q.pop(0)
                    continue
                try:
                    sent = dst.send(data[:1])
                except (BlockingIOError, InterruptedError):
                    break
                except OSError:
                    q.clear()
                    break
                if sent == len(data):
                    q.pop(0)
                else:
                    q[0] = (q[0][0], data[sent:])
        if not open_[a] and not open_[b] and not any(pending.values()):
            break
    a.close()
    b.close()


if __name__ == "__main__":
    main()
