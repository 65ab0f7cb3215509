#!/usr/bin/env python3
"""Writes the seed corpora of read_replies_fuzz (one well-formed payload per
read command, as the encoder sends it, and one whole reply for the check) and
of station_protocol_fuzz (streams of the station service's wire, each after
four piece sizes) and of station_tokens_fuzz (token files)."""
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


def frame(code, index, payload):
    body = bytes([STX, code, index]) + payload + bytes([ETX])
    csum = 0
    for b in body:
        csum ^= b
    return body + bytes([csum])


def field(text):
    return len(text).to_bytes(2, "big") + text


def message(kind, payload=b""):
    return kind + len(payload).to_bytes(2, "big") + payload


VERSION = bytes([2])
station = {
    # a client's Send All: hello, begin, the link check, connect, a write, end
    "client_send_all": bytes([3, 1, 7, 0]) + VERSION
    + message(b"H", field(b"corvex-cli") + bytes([0]) + field(b""))
    # Begin: Send All (kind 3), no page, off, its first step of 19
    + message(b"B", bytes([3, 0, 0, 1, 19]))
    + message(b"F", field(bytes([0x05])))
    + message(b"F", field(frame(0x08, 0, b"%%%%%")))
    + message(b"F", field(frame(0x01, 0, b"C201")))
    + message(b"E", bytes([0]))
    + message(b"S"),
    # the service to a client that waited: welcome, queued, granted, answers
    "service_answers": bytes([5, 2, 0, 9]) + VERSION
    + message(b"W", field(b"corvexd 1.4.0") + bytes([0]) + field(b"/dev/ttyUSB0")
              + (19200).to_bytes(2, "big") + bytes([0]))
    + message(b"Q", (1).to_bytes(2, "big") + field(b"corvex-cli[4711] (Send All)"))
    + message(b"G")
    + message(b"A", field(bytes([ACK])))
    + message(b"A", field(reply(0x01, 0, b"C201")))
    + message(b"N", field(b"TA kept on: corvex-cli[4712] switched it on"))
    + message(b"X", field(b"a frame that the encoder does not take")),
    # a client across the network: hello with its token, then a write that
    # a monitor's token is refused
    "remote_client_token": bytes([2, 5, 0, 3]) + VERSION
    + message(b"H", field(b"corvex-cli") + bytes([0])
              + field(b"q3VhZ2Vfb2ZfYV90b2tlbl90aGF0X2lzXzI1Nl9iaXRz"))
    # Begin: the traffic announcement (kind 17) switched on
    + message(b"B", bytes([17, 0, 1, 0, 0]))
    + message(b"F", field(bytes([0x05])))
    + message(b"F", field(frame(0x0E, 0, b"1")))
    + message(b"E", bytes([0])),
    # the service's refusal of a token
    "service_not_allowed": bytes([0, 0, 0, 0]) + VERSION
    + message(b"Z", field(b"the station service does not know this token")),
    # a message with nothing in it
    "empty_message": bytes([1, 1, 1, 1]) + VERSION + message(b"G"),
    # a transaction its client cancelled
    "client_cancelled": bytes([1, 1, 1, 1]) + VERSION + message(b"E", bytes([1])),
    # the feed: its claim, what the record holds of its entry, its live write
    "client_feed": bytes([4, 4, 4, 4]) + VERSION
    + message(b"H", field(b"corvex-cli") + bytes([0]) + field(b""))
    + message(b"C", bytes([4]))
    + message(b"R", bytes([4]))
    + message(b"B", bytes([20, 4, 0, 0, 0]))
    + message(b"F", field(frame(0x07, 4, b"30" + b"Artist - Title".ljust(64))))
    + message(b"E", bytes([0])),
    # the service's status: the line, a holder, a record section, a claim
    "service_status": bytes([6, 6, 6, 0]) + VERSION
    + message(b"T", field(b"corvexd 1.4.0") + field(b"/dev/ttyUSB0") + (9600).to_bytes(2, "big")
              + bytes([1, 1]) + field(b"")
              + bytes([1]) + field(b"corvex-cli[1]") + field(b"Read All") + (1250).to_bytes(4, "big")
              + (0).to_bytes(2, "big") + (0).to_bytes(2, "big") + (0).to_bytes(2, "big")
              + (1).to_bytes(2, "big") + field(b"Basic") + (7).to_bytes(2, "big")
              + (7).to_bytes(2, "big")
              + (1).to_bytes(2, "big") + bytes([5]) + field(b"feed[2]") + bytes([1])
              + field(b"\xc9dith Piaf".ljust(64))
              + bytes([0]))
    + message(b"J", field(frame(0x07, 4, b"30" + b"Artist - Title".ljust(64))))
    + message(b"K", (1).to_bytes(2, "big") + field(frame(0x01, 0, b"C201"))),
    # a client's frame message that says it is 2000 bytes long
    "too_long": bytes([0, 0, 0, 0]) + VERSION + b"F" + (2000).to_bytes(2, "big") + b"\x02",
    # a RadioText write frame on its own, for the frame reader
    "rt_write_frame": frame(0x07, 12, b"Hello listeners".ljust(66)),
}
out = pathlib.Path(__file__).parent / "corpus" / "station_protocol"
for old in out.glob("*") if out.exists() else []:
    old.unlink()
out.mkdir(parents=True, exist_ok=True)
for name, data in station.items():
    (out / name).write_bytes(data)
print(f"{len(station)} seeds in {out}")

HASH_A = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"
HASH_B = "60303ae22b998861bce3b28f33eec1be758a213c86c93c076dbe9f558c11c752"
tokens = {
    "good": f"# who may use the station\nstudio operator {HASH_A}\nnight monitor {HASH_B}\n",
    "crlf_comments": f"\r\n  # tab and blanks\r\nstudio\toperator  {HASH_A}\r\n",
    "twice": f"studio operator {HASH_A}\nstudio monitor {HASH_B}\n",
    "bad_role": f"studio admin {HASH_A}\n",
    "upper_hex": f"studio operator {HASH_A.upper()}\n",
}
out = pathlib.Path(__file__).parent / "corpus" / "station_tokens"
for old in out.glob("*") if out.exists() else []:
    old.unlink()
out.mkdir(parents=True, exist_ok=True)
for name, text in tokens.items():
    (out / name).write_text(text, newline="")
print(f"{len(tokens)} seeds in {out}")
