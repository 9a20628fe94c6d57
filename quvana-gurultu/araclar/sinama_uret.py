#!/usr/bin/python3
"""Writes the held-out evaluation set as WAV pairs for the runner's benchmark and test.

Makes the held-out split with veri_uret.py (voices and noises never used in
training), then mixes 4 s pieces per noise kind at 0, 5 and 10 dB SNR, and a few
without noise. OUT_DIR/liste.txt has one line per mixture: "kind snr clean.wav noisy.wav"
(kind "temiz" for speech alone).

Usage: sinama_uret.py OUT_DIR
"""
import os
import sys

import numpy as np
from scipy.io import wavfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from karisim import SR, TURLER, Veri, karistir  # noqa: E402
from veri_uret import bolum_uret  # noqa: E402

TOHUM = 8610
HER_BIRI = 3


def main():
    cikis = sys.argv[1]
    os.makedirs(cikis, exist_ok=True)
    if not os.path.exists(os.path.join(cikis, "yanit_sinama.npy")):
        bolum_uret(cikis, "sinama")
    veri = Veri(cikis, "sinama")
    r = np.random.default_rng(TOHUM)
    satirlar = []
    isler = [(t, snr) for t in TURLER for snr in (0, 5, 10) for _ in range(HER_BIRI)] + [(None, 99)] * 6
    for i, (tur, snr) in enumerate(isler):
        temiz, gurultulu = karistir(r, veri, tur, snr, 4 * SR)
        ad = f"{i:03d}_{tur or 'temiz'}_{snr}"
        wavfile.write(os.path.join(cikis, ad + "_temiz.wav"), SR, temiz.astype(np.float32))
        wavfile.write(os.path.join(cikis, ad + "_gurultulu.wav"), SR, gurultulu.astype(np.float32))
        satirlar.append(f"{tur or 'temiz'} {snr} {ad}_temiz.wav {ad}_gurultulu.wav")
    with open(os.path.join(cikis, "liste.txt"), "w") as f:
        f.write("\n".join(satirlar) + "\n")


if __name__ == "__main__":
    main()
