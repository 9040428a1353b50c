#!/usr/bin/python3
"""A network of its own that writes down everything sent in it.

    unshare --net -- netwatch.py RECORD --tcp PORT,... --udp PORT,...

Run as root in a new network namespace, it brings up the loopback interface and a tunnel
interface that every other address (IPv4 and IPv6, the name servers of /etc/resolv.conf
among them) is routed to, listens on the given loopback TCP and UDP ports, and captures
every packet on the loopback interface. Each thing seen is one line of JSON appended to
RECORD: an accepted connection or a datagram on a listener, a packet on the loopback
interface, a packet routed to the tunnel (that is, to anywhere else). It prints "ready"
once all is in place, and runs until it is ended. A program started in the namespace
(`nsenter --net=/proc/PID/ns/net`) can reach nothing outside it: what it sends is only
written down here.

Only the standard library is used."""

import argparse
import fcntl
import json
import os
import select
import socket
import struct
import subprocess
import sys
import threading
import time

TUNSETIFF = 0x400454CA
IFF_TUN = 0x0001
IFF_NO_PI = 0x1000
ETH_P_ALL = 0x0003
TUNNEL = "elsewhere0"

# What the kernel itself says on a new IPv6 link (neighbour discovery, multicast listener
# reports): not the program's doing.
KERNEL_ICMPV6 = {130, 131, 132, 133, 134, 135, 136, 137, 143}

lock = threading.Lock()


def note(record, **what):
    what["t"] = round(time.monotonic(), 3)
    with lock:
        record.write(json.dumps(what) + "\n")
        record.flush()


def ip(*args):
    subprocess.run(["ip", *args], check=True)


def sysctl(path, value):
    try:
        with open(os.path.join("/proc/sys/net", path), "w") as f:
            f.write(value)
    except OSError:
        pass


def describe(packet):
    """Protocol, source and destination of an IP packet, as far as it says."""
    if not packet:
        return {"proto": "empty"}
    version = packet[0] >> 4
    if version == 4 and len(packet) >= 20:
        header = (packet[0] & 15) * 4
        proto = packet[9]
        src, dst = socket.inet_ntop(socket.AF_INET, packet[12:16]), socket.inet_ntop(socket.AF_INET, packet[16:20])
        body = packet[header:]
    elif version == 6 and len(packet) >= 40:
        proto = packet[6]
        src, dst = socket.inet_ntop(socket.AF_INET6, packet[8:24]), socket.inet_ntop(socket.AF_INET6, packet[24:40])
        body = packet[40:]
    else:
        return {"proto": f"other ({len(packet)} bytes)"}
    name = {6: "tcp", 17: "udp", 1: "icmp", 58: "icmpv6"}.get(proto, str(proto))
    what = {"proto": name, "src": src, "dst": dst, "bytes": len(packet)}
    if name in ("tcp", "udp") and len(body) >= 4:
        what["sport"], what["dport"] = struct.unpack("!HH", body[:4])
    if name == "icmpv6" and body:
        what["type"] = body[0]
    return what


def kernels_own(what):
    return what.get("proto") == "icmpv6" and what.get("type") in KERNEL_ICMPV6


def open_tunnel():
    fd = os.open("/dev/net/tun", os.O_RDWR)
    fcntl.ioctl(fd, TUNSETIFF, struct.pack("16sH", TUNNEL.encode(), IFF_TUN | IFF_NO_PI))
    return fd


def set_up_network():
    ip("link", "set", "lo", "up")
    tunnel = open_tunnel()
    # No addresses or router questions of the kernel's own on the tunnel.
    for key, value in (("accept_ra", "0"), ("accept_dad", "0"), ("router_solicitations", "0"),
                       ("addr_gen_mode", "1"), ("dad_transmits", "0")):
        sysctl(f"ipv6/conf/{TUNNEL}/{key}", value)
    ip("addr", "add", "10.77.0.1/24", "dev", TUNNEL)
    ip("-6", "addr", "add", "fd77::1/64", "dev", TUNNEL, "nodad")
    ip("link", "set", TUNNEL, "up")
    ip("route", "add", "default", "dev", TUNNEL)
    ip("-6", "route", "add", "default", "dev", TUNNEL)
    return tunnel


def listen(record, tcp_ports, udp_ports):
    socks = []
    for family, host in ((socket.AF_INET, "127.0.0.1"), (socket.AF_INET6, "::1")):
        for port in tcp_ports:
            s = socket.socket(family, socket.SOCK_STREAM)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            s.bind((host, port))
            s.listen(16)
            socks.append(("tcp", port, s))
        for port in udp_ports:
            s = socket.socket(family, socket.SOCK_DGRAM)
            s.bind((host, port))
            socks.append(("udp", port, s))
    by_fd = {s.fileno(): (kind, port, s) for kind, port, s in socks}

    def serve():
        while True:
            ready, _, _ = select.select(list(by_fd), [], [])
            for fd in ready:
                kind, port, s = by_fd[fd]
                if kind == "tcp":
                    conn, peer = s.accept()
                    conn.settimeout(0.5)
                    try:
                        first = conn.recv(200)
                    except OSError:
                        first = b""
                    conn.close()
                    note(record, seen="listener", proto="tcp", port=port, peer=str(peer[0]),
                         data=first.decode("latin-1"))
                else:
                    data, peer = s.recvfrom(65535)
                    note(record, seen="listener", proto="udp", port=port, peer=str(peer[0]), bytes=len(data))

    threading.Thread(target=serve, daemon=True).start()


def capture_loopback(record):
    s = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(ETH_P_ALL))
    s.bind(("lo", 0))

    def read():
        while True:
            frame, address = s.recvfrom(65535)
            # Each packet on the loopback interface passes twice, going out and coming in.
            if address[2] == socket.PACKET_OUTGOING:
                continue
            what = describe(frame[14:])  # after the loopback interface's Ethernet header
            if not kernels_own(what):
                note(record, seen="loopback", **what)

    threading.Thread(target=read, daemon=True).start()


def capture_tunnel(record, tunnel):
    def read():
        while True:
            what = describe(os.read(tunnel, 65535))
            if not kernels_own(what):
                note(record, seen="elsewhere", **what)

    threading.Thread(target=read, daemon=True).start()


def ports(text):
    return [int(p) for p in text.split(",") if p]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("record")
    parser.add_argument("--tcp", type=ports, default=[])
    parser.add_argument("--udp", type=ports, default=[])
    args = parser.parse_args()
    record = open(args.record, "a")
    tunnel = set_up_network()
    capture_loopback(record)
    capture_tunnel(record, tunnel)
    listen(record, args.tcp, args.udp)
    print("ready", flush=True)
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    sys.exit(main())
