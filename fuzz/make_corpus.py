#!/usr/bin/env python3
"""Writes the seed corpus of read_replies_fuzz: one well-formed encoder answer
per read command, built from the worked replies of the encoder protocol.
File layout: command selector, index argument, then the answer bytes."""
import pathlib

STX, ETX, ACK = 0x02, 0x03, 0x06


def reply(code, index, payload):
    frame = bytes([STX, code, index]) + payload + bytes([ETX])
    csum = 0
    for b in frame:
        csum ^= b
    return bytes([ACK]) + frame + bytes([csum])


seeds = {
    "pi_c201": (0, 0, reply(0x01, 0, b"C201")),
    "tp_set": (1, 0, reply(0x02, 0, b"1")),
    "ta_two": (2, 0, reply(0x0E, 0, b"2")),
    "ms_speech": (3, 0, reply(0x0F, 0, b"0")),
    "di_e": (4, 0, reply(0x04, 0, b"E")),
    "pty_1f": (5, 0, reply(0x0D, 0, b"1F")),
    "af_list": (6, 0, reply(0x05, 0, b"E3017DCC" + b"CD" * 22)),
    "ct": (7, 0, reply(0x10, 0, b"26030540907505124")),
    "clock_on": (8, 0, reply(0x09, 4, b"0101")),
    "rt_on": (9, 0, reply(0x09, 2, b"0102")),
    "ps_seg12": (10, 12, reply(0x1C, 12, b"005" + b"STATION ")),
    "ps_unused": (10, 0, reply(0x1C, 0, b"000" + b"        ")),
    "rt_entry": (11, 6, reply(0x07, 6, b"30" + b"Hello listeners".ljust(64))),
    "sched_wed7": (12, 55, reply(0x1F, 55, b"10700000000001000003")),
    "enq": (13, 0, bytes([ACK])),
}
out = pathlib.Path(__file__).parent / "corpus" / "read_replies"
out.mkdir(parents=True, exist_ok=True)
for name, (which, arg, answer) in seeds.items():
    (out / name).write_bytes(bytes([which, arg]) + answer)
print(f"{len(seeds)} seeds in {out}")
