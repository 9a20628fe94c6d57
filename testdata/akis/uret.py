#!/usr/bin/env python3
"""Writes the golden vectors of the peer frame (QVN2), the plaintext kinds,
the key text and the relay frames (QVA1). Independent of the C++ code: the
cipher comes from the Python cryptography package."""
import base64, json, struct
from cryptography.hazmat.primitives.ciphers.aead import ChaCha20Poly1305

SIHIR = b"QVN2"

def muhurle(anahtar, onek, sayac, acik):
    nonce = struct.pack("<IQ", onek, sayac)
    return SIHIR + nonce + ChaCha20Poly1305(anahtar).encrypt(nonce, acik, SIHIR)

def ses(sira, kanal, ornek, bayrak, bpm, ppq, yedek, asil):
    return struct.pack("<BIBHBfdH", 0, sira, kanal, ornek, bayrak, bpm, ppq, len(yedek)) + yedek + asil

anahtar1 = bytes(range(32))
anahtar2 = bytes((0xA5 ^ i) & 0xFF for i in range(32))
acikmetinler = [
    ("bos", anahtar1, 0x01020304, 0, b""),
    ("yokla", anahtar1, 0x01020304, 1, struct.pack("<BIQ", 1, 7, 123456789)),
    ("yanit", anahtar2, 0xDEADBEEF, 2**40 + 5, struct.pack("<BIQ", 2, 7, 123456789)),
    ("yetenek", anahtar2, 0, 63, bytes([3, 3, 1])),
    ("ses", anahtar1, 0xFFFFFFFF, 2**64 - 1,
     ses(41, 2, 240, 2, 0.0, 0.0, bytes([0x80 | 0x08, 1, 2, 3]), bytes([0x88, 9, 8, 7, 6]))),
    ("ses_ham", anahtar2, 17, 100,
     ses(0xFFFFFFFF, 1, 120, 4, 0.0, 0.0, bytes([0x80, 0xAA]), struct.pack("<" + "h" * 120, *range(-60, 60)))),
]

cerceveler = [
    {"ad": ad, "anahtar": k.hex(), "anahtar_metni": base64.b64encode(k).decode(), "onek": onek, "sayac": str(sayac),
     "acik": acik.hex(), "cerceve": muhurle(k, onek, sayac, acik).hex()}
    for ad, k, onek, sayac, acik in acikmetinler
]

mesajlar = [
    {"tur": "ses", "sira": 41, "kanal": 2, "ornek": 240, "bayrak": 2, "bpm": 0.0, "ppq": 0.0,
     "yedek": "88010203", "asil": "8809080706",
     "bayt": ses(41, 2, 240, 2, 0.0, 0.0, bytes.fromhex("88010203"), bytes.fromhex("8809080706")).hex()},
    {"tur": "ses", "sira": 1, "kanal": 1, "ornek": 960, "bayrak": 1, "bpm": 120.5, "ppq": 3.25,
     "yedek": "", "asil": "f8",
     "bayt": ses(1, 1, 960, 1, 120.5, 3.25, b"", bytes.fromhex("f8")).hex()},
    {"tur": "yokla", "kimlik": 7, "zamanUs": "123456789", "bayt": struct.pack("<BIQ", 1, 7, 123456789).hex()},
    {"tur": "yanit", "kimlik": 4294967295, "zamanUs": "18446744073709551615",
     "bayt": struct.pack("<BIQ", 2, 2**32 - 1, 2**64 - 1).hex()},
    {"tur": "yetenek", "yetenek": 3, "istek": 1, "bayt": "030301"},
]

kimlik = bytes([0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef])
cerez = bytes(range(0xF0, 0x100))
ic = muhurle(anahtar1, 9, 9, b"")
aktarma = {
    "kimlik": kimlik.hex(),
    "cerceveler": [
        {"ad": "KAYIT", "bayt": (b"QVA1" + bytes([1]) + kimlik + bytes.fromhex("a1b2c3")).hex(), "bilet": "a1b2c3"},
        {"ad": "ONAY", "bayt": (b"QVA1" + bytes([2]) + kimlik + cerez).hex(), "cerez": cerez.hex()},
        {"ad": "ILET", "bayt": (b"QVA1" + bytes([3]) + kimlik + ic).hex(), "cerceve": ic.hex()},
        {"ad": "CEREZ", "bayt": (b"QVA1" + bytes([17]) + cerez).hex()},
        {"ad": "TAMAM", "bayt": (b"QVA1" + bytes([18])).hex()},
        {"ad": "GELEN", "bayt": (b"QVA1" + bytes([19]) + ic).hex(), "cerceve": ic.hex()},
    ],
    # Written by the engine itself (quvana-akis/tests/aktarma_test.cpp prints it when it
    # differs): an audio message sealed and forwarded, for the page's tests to rebuild.
    "motor": {
        "anahtar": anahtar1.hex(), "onek": "168496141", "sayac": "7", "hedef": kimlik.hex(),
        "acik": "000500000001e001000000000000000000000000000200f801f80203",
        "bayt": "51564131030123456789abcdef51564e320d0c0b0a07000000000000009a03c86fadec0d0c2fd4705427acefe1c6c7f9422e53f4ed1bcb8698a5f36ee9dbd68fd9fde928014418c2c3",
    },
}

# RFC 8439 section 2.8.2 AEAD test vector.
rfc_anahtar = bytes(range(0x80, 0xA0))
rfc_nonce = bytes.fromhex("070000004041424344454647")
rfc_ek = bytes.fromhex("50515253c0c1c2c3c4c5c6c7")
rfc_acik = (b"Ladies and Gentlemen of the class of '99: If I could offer you only one tip for "
            b"the future, sunscreen would be it.")
rfc = {"anahtar": rfc_anahtar.hex(), "nonce": rfc_nonce.hex(), "ek": rfc_ek.hex(), "acik": rfc_acik.hex(),
       "sifreli_etiket": ChaCha20Poly1305(rfc_anahtar).encrypt(rfc_nonce, rfc_acik, rfc_ek).hex()}

with open("qvn2_altin.json", "w") as f:
    json.dump({"cerceveler": cerceveler, "mesajlar": mesajlar, "aktarma": aktarma, "rfc8439": rfc}, f, indent=1)
    f.write("\n")
