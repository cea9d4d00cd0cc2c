#!/usr/bin/env python3
"""Writes the seed corpus of the two wire fuzz targets: valid frames in the
shape each target reads, so that the fuzzer starts from real traffic
instead of having to discover the magic, the length and the check.

    fuzz/wire/make_seed_corpus.py [OUTPUT_DIR]   (default: fuzz/wire/corpus)

library/  inputs of fuzz_wire_library_reader: a flag byte (bit 0: datagram
          link), then pieces of the transmitter's answers to a Get 0000+4
          with sequence number 1, each piece prefixed by (length - 1) / 4.
device/   inputs of fuzz_wire_device_reader: two switch bytes (events to
          seed, fault switches off), then request frames as a library sends
          them.
"""
import os
import sys


def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else (crc << 1)
            crc &= 0xFFFF
    return crc


def frame(seq, code, payload=b"", status=0, access=b"7C3A"):
    body = len(payload).to_bytes(2, "big") + bytes([seq, code, status]) + access.ljust(4, b"\0") + payload
    return b"\xA5\x5A" + body + crc16(body).to_bytes(2, "big")


def pieces(*chunks):
    """Each chunk as one piece; the reader takes 4 * n + 1 bytes, so a chunk
    is padded with stray zero bytes to that size."""
    out = b""
    for chunk in chunks:
        n = (len(chunk) - 1 + 3) // 4
        out += bytes([n]) + chunk.ljust(4 * n + 1, b"\0")
    return out


def library_seeds():
    get_answer = frame(1, 0x02, b"\x00\x00\x11\x22\x33\x44", access=b"")
    damaged = bytearray(get_answer)
    damaged[-1] ^= 0x5A
    long_length = bytearray(get_answer)
    long_length[3] = 60
    return {
        "answer_stream": b"\x00" + pieces(get_answer),
        "answer_datagram": b"\x01" + pieces(get_answer),
        "answer_split": b"\x00" + pieces(get_answer[:5], get_answer[5:]),
        "stale_then_answer": b"\x00" + pieces(frame(0, 0x02, b"\x00\x00\x01\x02\x03\x04", access=b""), get_answer),
        "hello_then_answer": b"\x01" + pieces(frame(0, 0x7E, b"\x00\x00\x00\x2D"), get_answer),
        "stray_then_answer": b"\x00" + pieces(b"\x13\x00", get_answer),
        "damaged_then_answer": b"\x00" + pieces(bytes(damaged), get_answer),
        "stalled_then_answer": b"\x00" + pieces(bytes(long_length), get_answer),
        "reject": b"\x00" + pieces(frame(1, 0x7F, status=10, access=b"")),
        "error_status": b"\x00" + pieces(frame(1, 0x02, status=14, access=b"")),
        "version_answer": b"\x00" + pieces(frame(1, 0x08, b"\x00\x00\x00\x2D1.0210", access=b"")),
    }


def device_seeds():
    chunk = bytes(range(44))
    requests = [
        frame(1, 0x07, access=b""),
        frame(2, 0x00, b"\x00\x00" + chunk),
        frame(3, 0x01, b"\x00\x00\x2C"),
        frame(4, 0x09, bytes.fromhex("000229235959")),
        frame(5, 0x0A),
        frame(6, 0x03),
        frame(7, 0x05, b"\x00\x00"),
        frame(8, 0x00, b"\x16\x1C" + b"ABCD"),
    ]
    return {
        "every_request": b"\x05\x00" + b"".join(requests),
        "write_and_read": b"\x00\x00" + requests[1] + requests[2],
        "resent_request": b"\x00\x00" + requests[1] + requests[1],
        "wrong_code": b"\x00\x00" + frame(9, 0x01, b"\x00\x00\x04", access=b"0000"),
        "events": b"\x45\x00" + b"".join(frame(10 + i, 0x05, bytes([0, i])) for i in range(4)),
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    for folder, seeds in (("library", library_seeds()), ("device", device_seeds())):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(root, folder, name), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
