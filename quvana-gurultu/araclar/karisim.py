"""Mixing speech with noise at a chosen SNR; shared by training and the held-out set."""
import numpy as np
from scipy import signal

SR = 48000
TURLER = ("ugultu", "tiklama", "kalabalik", "renkli", "yanki")


class Veri:
    """One split's speech, noises and room responses as written by veri_uret.py."""

    def __init__(self, dizin, bolum):
        k = np.load(f"{dizin}/konusma_{bolum}.npz")
        self.ses = k["ses"].astype(np.float32) / 32767.0
        self.bas = np.append(k["bas"], self.ses.size)
        g = np.load(f"{dizin}/gurultu_{bolum}.npz")
        self.gurultu = {t: g[t] for t in g.files}
        self.yanit = np.load(f"{dizin}/yanit_{bolum}.npy")

    def soz(self, r):
        i = int(r.integers(self.bas.size - 1))
        return self.ses[self.bas[i]:self.bas[i + 1]]


def konusma_dizisi(r, veri, n):
    """Utterances one after another with short pauses, starting anywhere."""
    x = np.zeros(n, np.float32)
    k = -int(r.integers(0, SR))
    while k < n:
        p = veri.soz(r)
        a, b = max(k, 0), min(k + p.size, n)
        if b > a:
            x[a:b] += p[a - k:b - k]
        k += p.size + int(r.integers(SR // 20, SR // 2))
    return x


def karistir(r, veri, tur, snr, n):
    """(clean target, noisy input) for a noise kind (None: speech only) at `snr` dB."""
    s = konusma_dizisi(r, veri, n)
    etkin = np.abs(s) > 1e-3
    seviye = 10 ** (float(r.uniform(-35, -15)) / 20)
    s *= seviye / (np.sqrt(np.mean(s[etkin] ** 2)) + 1e-9)
    if tur is None:
        return s, s.copy()
    if tur == "yanki":
        h = veri.yanit[int(r.integers(len(veri.yanit)))]
        erken = SR // 20
        temiz = signal.fftconvolve(s, h[:erken])[:n].astype(np.float32)
        g = signal.fftconvolve(s, np.concatenate([np.zeros(erken, np.float32), h[erken:]]))[:n]
    else:
        temiz = s
        kaynak = veri.gurultu[tur]
        g = kaynak[int(r.integers(len(kaynak)))]
        bas = int(r.integers(0, g.size - n)) if g.size > n else 0
        g = np.resize(g[bas:], n)
    guc_s = np.mean(temiz[np.abs(temiz) > 1e-3 * seviye] ** 2)
    g = g * np.sqrt(guc_s / (np.mean(g ** 2) + 1e-20) / 10 ** (snr / 10))
    return temiz, (temiz + g).astype(np.float32)
