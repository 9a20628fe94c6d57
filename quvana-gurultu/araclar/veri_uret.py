#!/usr/bin/python3
"""Makes the noise-suppression model's training and held-out data on this machine.

Speech comes from Debian's synthetic voices (Festival's festvox voices, flite,
espeak-ng), each utterance with its own speed and a resampling pitch/formant
shift; noises are synthesised here. Voices and noise instances of the held-out
set ("sinama") are never used in training ("egitim"). Everything is 48 kHz mono,
written under OUT_DIR (outside the source tree):

  OUT_DIR/konusma_{egitim,sinama}.npz   speech: "ses" (int16, concatenated), "bas" (starts)
  OUT_DIR/gurultu_{egitim,sinama}.npz   noises per kind: arrays named after the kind
  OUT_DIR/yanit_{egitim,sinama}.npy     room impulse responses [n, len]

Usage: veri_uret.py OUT_DIR [--olcek K]   (K scales the number of utterances)
The same seed and packages give the same data.
"""
import os
import subprocess
import sys
import tempfile
from multiprocessing import Pool

import numpy as np
from scipy import signal
from scipy.io import wavfile

SR = 48000
TOHUM = 86

METIN = {
    "en": "the quick brown fox jumps over the lazy dog while the band tunes their guitars before the show "
          "please turn the monitor up a little and check the microphone level again we start the second "
          "song after the break remember the bridge comes twice and the drummer counts us in",
    "tr": "bugun provada yeni sarkiyi calisacagiz gitar biraz yuksek geliyor mikrofonu bana dogru cevir "
          "nakarattan sonra kisa bir ara verelim davulcu dort vurusla girsin ses cok guzel oldu "
          "bir kez daha bastan alalim aksam konserden once son kez deneriz",
    "de": "wir spielen heute abend drei neue lieder die gitarre ist zu laut bitte etwas leiser "
          "nach dem refrain kommt das solo und dann wieder die strophe vom anfang",
    "es": "esta noche tocamos en la sala grande la guitarra suena muy bien pero el bajo necesita mas volumen "
          "despues del estribillo viene el solo y luego repetimos el principio",
    "fr": "ce soir nous jouons trois chansons nouvelles la guitare est trop forte baisse un peu le volume "
          "apres le refrain vient le solo puis on reprend le couplet",
    "it": "stasera suoniamo tre canzoni nuove la chitarra e troppo forte abbassa un poco il volume "
          "dopo il ritornello viene l assolo e poi ripetiamo la strofa dall inizio",
    "cs": "dnes vecer hrajeme tri nove pisne kytara je prilis hlasita ztiste ji trochu "
          "po refrenu prijde solo a pak opakujeme sloku od zacatku",
    "fi": "tanaan soitamme kolme uutta kappaletta kitara on liian kovalla laske sita vahan "
          "kertosaeen jalkeen tulee soolo ja sitten toistamme saeistoa alusta",
    "ca": "aquesta nit toquem tres cancons noves la guitarra sona massa fort baixa una mica el volum "
          "despres de la tornada ve el solo i despres repetim la estrofa",
    "pt": "hoje a noite tocamos tres musicas novas a guitarra esta muito alta baixa um pouco o volume "
          "depois do refrao vem o solo e depois repetimos a estrofe",
}

# (program, voice, language); held-out voices are a separate list.
SESLER = {
    "egitim": [
        ("festival", "kal_diphone", "en"), ("festival", "cmu_us_slt_arctic_hts", "en"),
        ("festival", "upc_ca_ona_hts", "ca"), ("festival", "czech_dita", "cs"), ("festival", "czech_ph", "cs"),
        ("festival", "hy_fi_mv_diphone", "fi"), ("festival", "lp_diphone", "it"),
        ("flite", "kal16", "en"), ("flite", "awb", "en"), ("flite", "slt", "en"),
        ("espeak-ng", "en+m1", "en"), ("espeak-ng", "en-us+f2", "en"), ("espeak-ng", "tr+m3", "tr"),
        ("espeak-ng", "tr+f2", "tr"), ("espeak-ng", "de+m2", "de"), ("espeak-ng", "es+f1", "es"),
        ("espeak-ng", "fr+m4", "fr"), ("espeak-ng", "it+f3", "it"),
    ],
    "sinama": [
        ("festival", "ked_diphone", "en"), ("festival", "suo_fi_lj_diphone", "fi"), ("festival", "pc_diphone", "it"),
        ("festival", "czech_machac", "cs"), ("flite", "rms", "en"), ("espeak-ng", "tr+f4", "tr"),
        ("espeak-ng", "pt+m5", "pt"), ("espeak-ng", "en+f3", "en"),
    ],
}
ADET = {"egitim": 900, "sinama": 96}


def cumle(r, dil):
    kelime = METIN[dil].split()
    n = int(r.integers(5, 14))
    bas = int(r.integers(0, len(kelime) - n))
    return " ".join(kelime[bas:bas + n])


def sentezle(is_):
    """One utterance: (program, voice, language, seed) -> 48 kHz float32 or None."""
    program, ses, dil, tohum = is_
    r = np.random.default_rng(tohum)
    metin = cumle(r, dil)
    hiz = float(r.uniform(0.8, 1.25))
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "s.wav")
        if program == "festival":
            txt = os.path.join(d, "m.txt")
            with open(txt, "w") as f:
                f.write(metin + ".\n")
            komut = ["text2wave", "-eval", f"(voice_{ses})", "-eval",
                     f"(Parameter.set 'Duration_Stretch {1 / hiz:.3f})", "-o", wav, txt]
        elif program == "flite":
            komut = ["flite", "-voice", ses, "--setf", f"duration_stretch={1 / hiz:.3f}",
                     "--setf", f"int_f0_target_mean={r.uniform(80, 210):.0f}", "-t", metin, "-o", wav]
        else:
            komut = ["espeak-ng", "-v", ses, "-s", str(int(160 * hiz)), "-p", str(int(r.integers(20, 80))),
                     "-w", wav, metin]
        p = subprocess.run(komut, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        if p.returncode != 0 or not os.path.exists(wav):
            return None
        oran, x = wavfile.read(wav)
    if x.ndim > 1:
        x = x[:, 0]
    x = x.astype(np.float32) / 32768.0
    if x.size < oran // 4 or np.max(np.abs(x)) < 1e-3:
        return None
    # A small resampling shift moves pitch and formants together: another speaker.
    kaydirma = float(r.uniform(0.9, 1.1))
    hedef = int(round(SR * kaydirma / 100)) * 100
    g = np.gcd(hedef, oran)
    y = signal.resample_poly(x, hedef // g, oran // g).astype(np.float32)
    # Trim the voices' leading and trailing silence down to 50 ms.
    etkin = np.flatnonzero(np.abs(y) > 1e-3 * np.max(np.abs(y)))
    y = y[max(0, etkin[0] - SR // 20):etkin[-1] + SR // 20]
    return y / (np.max(np.abs(y)) + 1e-9) * 0.7


def konusma(bolum, olcek, r):
    sesler = SESLER[bolum]
    isler = [(*sesler[i % len(sesler)], int(r.integers(1 << 31))) for i in range(int(ADET[bolum] * olcek))]
    with Pool(3) as havuz:
        parcalar = [p for p in havuz.map(sentezle, isler, chunksize=4) if p is not None]
    bas = np.cumsum([0] + [p.size for p in parcalar[:-1]])
    ses = np.concatenate(parcalar)
    return ses, bas, parcalar


# ---- noises ----------------------------------------------------------------

def renkli(r, n, us):
    """Noise with a 1/f^us power spectrum (1 pink, 2 brown)."""
    beyaz = np.fft.rfft(r.standard_normal(n))
    f = np.maximum(np.fft.rfftfreq(n, 1 / SR), 10.0)
    x = np.fft.irfft(beyaz / f ** (us / 2), n)
    return x / np.std(x)


def ugultu(r, n):
    """A fan (broadband, shaped, slowly wobbling) and mains hum with harmonics."""
    t = np.arange(n) / SR
    fan = renkli(r, n, float(r.uniform(0.5, 1.5)))
    b, a = signal.butter(2, float(r.uniform(800, 4000)) / (SR / 2))
    fan = signal.lfilter(b, a, fan)
    fan *= 1 + 0.2 * np.sin(2 * np.pi * r.uniform(0.2, 3) * t + r.uniform(0, 6))
    sebeke = float(r.choice([50.0, 60.0])) * float(r.uniform(0.995, 1.005))
    hum = sum(float(r.uniform(0.05, 1.0)) / k * np.sin(2 * np.pi * k * sebeke * t + r.uniform(0, 6))
              for k in range(1, int(r.integers(4, 12))))
    x = fan / np.std(fan) * float(r.uniform(0.2, 1.0)) + hum / (np.std(hum) + 1e-9) * float(r.uniform(0.2, 1.0))
    return x / np.std(x)


def tiklama(r, n):
    """Key and mouse clicks: short resonant bursts at irregular times."""
    x = np.zeros(n)
    zaman = 0
    while True:
        zaman += int(r.exponential(SR * r.uniform(0.08, 0.4)))
        if zaman >= n:
            break
        boy = int(SR * r.uniform(0.005, 0.04))
        e = r.standard_normal(boy) * np.exp(-np.arange(boy) / (boy * r.uniform(0.1, 0.3)))
        f0 = float(r.uniform(1500, 9000))
        b, a = signal.iirpeak(f0 / (SR / 2), float(r.uniform(2, 10)))
        e = signal.lfilter(b, a, e) + 0.3 * e
        son = min(n, zaman + boy)
        x[zaman:son] += e[:son - zaman] * r.uniform(0.2, 1.0)
    x += 0.01 * renkli(r, n, 1.0)
    return x / np.std(x)


def kalabalik(r, n, parcalar):
    """Babble: several voices of the same split talking over one another."""
    x = np.zeros(n)
    for _ in range(int(r.integers(3, 9))):
        k = 0
        while k < n:
            p = parcalar[int(r.integers(len(parcalar)))]
            m = min(n - k, p.size)
            x[k:k + m] += p[:m] * r.uniform(0.3, 1.0)
            k += m + int(r.integers(0, SR // 4))
    b, a = signal.butter(2, float(r.uniform(3000, 8000)) / (SR / 2))  # a room away
    x = signal.lfilter(b, a, x)
    return x / (np.std(x) + 1e-9)


def oda_yaniti(r):
    """Exponentially decaying noise after a few early reflections; RT60 0.2-1.0 s."""
    rt60 = float(r.uniform(0.2, 1.0))
    n = int(SR * rt60)
    t = np.arange(n) / SR
    h = r.standard_normal(n) * np.exp(-6.9 * t / rt60)
    b, a = signal.butter(1, float(r.uniform(3000, 12000)) / (SR / 2))
    h = signal.lfilter(b, a, h) * 0.3
    h[0] = 1.0
    for _ in range(6):
        h[int(r.integers(SR // 500, SR // 40))] += r.uniform(-0.6, 0.6)
    return (h / np.sqrt(np.sum(h ** 2))).astype(np.float32)


def bolum_uret(cikis, bolum, olcek=1.0):
    k = ("egitim", "sinama").index(bolum)
    r = np.random.default_rng([TOHUM, k])
    ses, bas, parcalar = konusma(bolum, olcek, r)
    np.savez(os.path.join(cikis, f"konusma_{bolum}.npz"), ses=(ses * 32767).astype(np.int16), bas=bas)
    print(f"{bolum}: {len(parcalar)} utterances, {ses.size / SR / 60:.1f} min", flush=True)
    adet, boy = (40, 6 * SR) if bolum == "egitim" else (12, 6 * SR)
    gurultu = {
        "ugultu": [ugultu(r, boy) for _ in range(adet)],
        "tiklama": [tiklama(r, boy) for _ in range(adet)],
        "kalabalik": [kalabalik(r, boy, parcalar) for _ in range(adet)],
        "renkli": [renkli(r, boy, float(r.uniform(0.8, 2.2))) for _ in range(adet)],
    }
    np.savez(os.path.join(cikis, f"gurultu_{bolum}.npz"),
             **{t: np.array(v, dtype=np.float32) for t, v in gurultu.items()})
    yanit = [oda_yaniti(r) for _ in range(100 if bolum == "egitim" else 20)]
    dizi = np.zeros((len(yanit), SR), np.float32)
    for i, h in enumerate(yanit):
        dizi[i, :h.size] = h
    np.save(os.path.join(cikis, f"yanit_{bolum}.npy"), dizi)


def main():
    cikis = sys.argv[1]
    olcek = float(sys.argv[sys.argv.index("--olcek") + 1]) if "--olcek" in sys.argv else 1.0
    os.makedirs(cikis, exist_ok=True)
    for bolum in ("egitim", "sinama"):
        bolum_uret(cikis, bolum, olcek)


if __name__ == "__main__":
    main()
