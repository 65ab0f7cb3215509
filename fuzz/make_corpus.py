#!/usr/bin/env python3
"""Writes the seed corpus of read_replies_fuzz: one well-formed payload per
read command, as the encoder sends it, and one whole reply for the check."""
import pathlib

STX, ETX, ACK = 0x02, 0x03, 0x06


def reply(code, index, payload):
    frame = bytes([STX, code, index]) + payload + bytes([ETX])
    csum = 0
    for b in frame:
        csum ^= b
    return bytes([ACK]) + frame + bytes([csum])


seeds = {
    "pi_c201": b"C201",
    "flag_set": b"1",
    "di_e": b"E",
    "pty_1f": b"1F",
    "af_list": b"E3017DCC" + b"CD" * 22,
    "ct": b"26030540907505124",
    "enable_flag": b"0101",
    "ps_seg": b"005" + b"STATION ",
    "ps_unused": b"000" + b"        ",
    "rt_entry": b"30" + b"Hello listeners".ljust(64),
    "sched_wed7": b"10700000000001000003",
    "reply_pi": reply(0x01, 0, b"C201"),
}
out = pathlib.Path(__file__).parent / "corpus" / "read_replies"
for old in out.glob("*"):
    old.unlink()
out.mkdir(parents=True, exist_ok=True)
for name, payload in seeds.items():
    (out / name).write_bytes(payload)
print(f"{len(seeds)} seeds in {out}")
