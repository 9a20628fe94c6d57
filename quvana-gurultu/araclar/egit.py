#!/usr/bin/python3
"""Trains the noise-suppression model on data from veri_uret.py and writes the
archive the engine's runner reads (the three networks as ONNX plus config.ini).

The networks' shape and the ONNX export are the runner tests' (tests/model_uret.py),
at a smaller width. Features are computed as the runner computes them; the loss
is taken on the output the runner makes from the gains and the deep filter.

Usage: egit.py DATA_DIR OUT.tar.gz [--adim N] [--is N] [--sure MIN] [--ara DIR]
  --adim  training steps (default 560)
  --is    torch threads (default 1)
  --sure  stop after MIN minutes, checking the model reached (for trying things out)
  --ara   also keep every checked model as DIR/adim_K.tar.gz
Every KONTROL steps the averaged weights are scored on a fixed validation set
made from the training voices; OUT.tar.gz is rewritten whenever that score is
the best so far, so a cut run still leaves its best model. The learning rate
does not depend on N: a run with --adim K and the same thread count gives
the model the longer run checked at step K.
"""
import io
import math
import multiprocessing
import os
import sys
import tarfile
import time
import warnings

import gzip

import numpy as np
import torch

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_uret as M  # noqa: E402
from karisim import TURLER, Veri, karistir  # noqa: E402

TOHUM = 86
SANIYE = 2
TOPLU = 16
KONTROL = 200
ORTALAMA = 0.998  # decay of the exported weights' running average
SI_SDR_AGIRLIK = 5e-4

# Small enough to train in half an hour on a shared machine's CPU.
M.P.conv_ch, M.P.emb_hidden, M.P.df_hidden = 16, 64, 64
M.P.lin_groups, M.P.enc_lin_groups = 8, 8


class HizliGRU(torch.nn.Module):
    """torch's GRU arithmetic with the same parameters, unrolled so that training
    on the CPU does not pay per-step gradient copies of the whole sequence."""

    def __init__(self, gru):
        super().__init__()
        self.katman = gru.num_layers
        for ad, p in gru.named_parameters():
            self.register_parameter(ad, p)

    def forward(self, x):
        for k in range(self.katman):
            gi = x @ getattr(self, f"weight_ih_l{k}").t() + getattr(self, f"bias_ih_l{k}")
            whh, bhh = getattr(self, f"weight_hh_l{k}"), getattr(self, f"bias_hh_l{k}")
            h = x.new_zeros(x.shape[0], whh.shape[1])
            cikis = []
            for g in gi.unbind(1):
                gh = h @ whh.t() + bhh
                ir, iz, i_n = g.chunk(3, 1)
                hr, hz, hn = gh.chunk(3, 1)
                r = torch.sigmoid(ir + hr)
                z = torch.sigmoid(iz + hz)
                n = torch.tanh(i_n + r * hn)
                h = (1 - z) * n + z * h
                cikis.append(h)
            x = torch.stack(cikis, 1)
        return x, h


def hizlandir(*aglar):
    for ag in aglar:
        for mod in ag.modules():
            if isinstance(mod, M.SikistirilmisGRU):
                mod.gru = HizliGRU(mod.gru)


class Ozellik:
    """The runner's analysis and features, batched over whole sequences."""

    def __init__(self):
        erb = M.erb_genislikleri()
        F = M.FFT // 2 + 1
        self.alfa = M.norm_alfa()
        self.pencere = torch.tensor(M.pencere(), dtype=torch.float32)
        ort = torch.zeros(F, M.NB_ERB)
        gen = torch.zeros(M.NB_ERB, F)
        bas = 0
        for b, n in enumerate(erb):
            ort[bas:bas + n, b] = 1.0 / n
            gen[b, bas:bas + n] = 1.0
            bas += n
        self.ortalama, self.genislet = ort, gen

    def spektrum(self, x):
        """[B, N] -> [B, T, F] complex, frame t ending at sample (t+1)*HOP."""
        x = torch.nn.functional.pad(x, (M.FFT - M.HOP, 0))
        X = torch.stft(x, M.FFT, M.HOP, window=self.pencere, center=False, return_complex=True)
        return X.transpose(1, 2) / (M.FFT * M.FFT / (2 * M.HOP))

    def __call__(self, X):
        B, T, _ = X.shape
        db = 10 * torch.log10((X.real ** 2 + X.imag ** 2) @ self.ortalama + 1e-10)
        ort = torch.linspace(-60.0, -90.0, M.NB_ERB).expand(B, -1)
        birim = torch.linspace(0.001, 0.0001, M.NB_DF).expand(B, -1)
        mutlak = X[:, :, :M.NB_DF].abs()
        fe, fb = [], []
        a = self.alfa
        for t in range(T):
            ort = db[:, t] * (1 - a) + ort * a
            birim = mutlak[:, t] * (1 - a) + birim * a
            fe.append((db[:, t] - ort) / 40.0)
            fb.append(birim)
        feat_erb = torch.stack(fe, 1).unsqueeze(1)
        fs = X[:, :, :M.NB_DF] / torch.stack(fb, 1).sqrt()
        return feat_erb, torch.stack([fs.real, fs.imag], 1)


def gecikmeli(X, k):
    return torch.nn.functional.pad(X, (0, 0, k, 0))[:, :X.shape[1]]


def uygula(oz, X, m, coefs):
    """The runner's output spectra: gains on the frame two hops back, then the deep filter."""
    Xd = gecikmeli(X, M.CONV_LOOKAHEAD)
    Ym = Xd * (m[:, 0] @ oz.genislet)
    c = coefs.view(*coefs.shape[:3], M.DF_ORDER, 2)
    c = torch.complex(c[..., 0], c[..., 1])
    Xp = torch.nn.functional.pad(X[:, :, :M.NB_DF], (0, 0, M.DF_ORDER - 1, 0))
    T = X.shape[1]
    dusuk = sum(Xp[:, o:o + T] * c[:, :, :, o] for o in range(M.DF_ORDER))
    Ydf = torch.cat([dusuk, Ym[:, :, M.NB_DF:]], 2)
    return Ym, Ydf


def spek_kayip(Y, S, c=0.3):
    ya, sa = Y.abs().clamp_min(1e-12), S.abs().clamp_min(1e-12)
    yc, sc = ya ** c, sa ** c
    return torch.mean((yc - sc) ** 2) + torch.mean(((Y / ya) * yc - (S / sa) * sc).abs() ** 2)


def sentez(oz, Y):
    """[B, T, F] spectra -> [B, N] signal by windowed overlap-add."""
    kare = torch.fft.irfft(Y, n=M.FFT) * oz.pencere
    T = kare.shape[1]
    y = torch.nn.functional.fold(kare.transpose(1, 2), (1, (T - 1) * M.HOP + M.FFT), (1, M.FFT),
                                 stride=(1, M.HOP))
    return y.flatten(1)


def si_sdr(s, y):
    """Per item, in dB; inputs are scaled by the target's level first (ours are quiet)."""
    olcek = s.pow(2).mean(1, keepdim=True).add(1e-20).rsqrt()
    s, y = s * olcek, y * olcek
    a = (s * y).sum(1, keepdim=True) / (s.pow(2).sum(1, keepdim=True) + 1e-8)
    h = a * s
    return 10 * torch.log10((h.pow(2).sum(1) + 1e-8) / ((y - h).pow(2).sum(1) + 1e-8))


def sec(r):
    tur = None if r.random() < 0.1 else TURLER[int(r.integers(len(TURLER)))]
    return tur, float(r.uniform(0, 20) if tur == "yanki" else r.uniform(-5, 20))


def yigin(karisimlar):
    """[(clean, noisy)] -> clean, noisy, noise as [B, N] tensors."""
    temiz = np.array([s for s, _ in karisimlar])
    gurultulu = np.array([x for _, x in karisimlar])
    return [torch.tensor(v) for v in (temiz, gurultulu, gurultulu - temiz)]


def toplu(r, veri):
    return yigin([karistir(r, veri, *sec(r), SANIYE * M.SR) for _ in range(TOPLU)])


def dogrulama_kumesi(veri):
    """Fixed mixtures of the training voices at 0-10 dB, every kind; its own seed."""
    r = np.random.default_rng(TOHUM + 1)
    return yigin([karistir(r, veri, tur, snr, 3 * M.SR) for tur in TURLER for snr in (0, 5, 10) for _ in range(2)])


def lsnr_hedef(S, N):
    es = (S.abs() ** 2).sum(2)
    en = (N.abs() ** 2).sum(2)
    return (10 * torch.log10((es + 1e-12) / (en + 1e-12))).clamp(M.LSNR_MIN, M.LSNR_MAX)


def yaz(aglar, yol):
    """disa_ver in a fresh interpreter: the exporter names a scripted graph's nodes
    by how many were exported before in the process, and the archive's bytes must
    not depend on that."""
    with multiprocessing.get_context("spawn").Pool(1) as havuz:
        havuz.apply(disa_ver, ([a.state_dict() for a in aglar], yol))


def disa_ver(durumlar, yol):
    """Writes the archive from the trained networks' weights, put into torch's own GRUs."""
    warnings.filterwarnings("ignore")
    enc, erb_dec, df_dec = M.Enc(), M.ErbDec(), M.DfDec()
    for ag, durum in zip((enc, erb_dec, df_dec), durumlar):
        ag.load_state_dict(durum)
        ag.eval()
    oz = Ozellik()
    x = torch.randn(1, M.SR // 10, generator=torch.Generator().manual_seed(0)) * 0.01
    fe, fs = oz(oz.spektrum(x))
    with torch.no_grad():
        e0, e1, e2, e3, emb, c0, _ = enc(fe, fs)
    S = "S"
    enc_b = M.disa_ver(enc, (fe, fs), ["feat_erb", "feat_spec"], ["e0", "e1", "e2", "e3", "emb", "c0", "lsnr"],
                       {"feat_erb": {2: S}, "feat_spec": {2: S}, "e0": {2: S}, "e1": {2: S}, "e2": {2: S},
                        "e3": {2: S}, "emb": {1: S}, "c0": {2: S}, "lsnr": {1: S}}, True)
    erb_b = M.disa_ver(erb_dec, (emb, e3, e2, e1, e0), ["emb", "e3", "e2", "e1", "e0"], ["m"],
                       {"emb": {1: S}, "e3": {2: S}, "e2": {2: S}, "e1": {2: S}, "e0": {2: S}, "m": {2: S}}, True)
    df_b = M.disa_ver(df_dec, (emb, c0), ["emb", "c0"], ["coefs"], {"emb": {1: S}, "c0": {2: S}, "coefs": {1: S}},
                      False)
    P = M.P
    ayar = (
        "[train]\nmodel = deepfilternet3\n\n[df]\n"
        f"sr = {M.SR}\nfft_size = {M.FFT}\nhop_size = {M.HOP}\nnb_erb = {M.NB_ERB}\nnb_df = {M.NB_DF}\nnorm_tau = 1\n"
        f"lsnr_max = 35\nlsnr_min = -15\nmin_nb_erb_freqs = 2\npad_mode = output\ndf_order = {M.DF_ORDER}\n"
        f"df_lookahead = {M.DF_LOOKAHEAD}\n\n[deepfilternet]\nconv_lookahead = {M.CONV_LOOKAHEAD}\n"
        f"conv_ch = {P.conv_ch}\nemb_hidden_dim = {P.emb_hidden}\nemb_num_layers = {P.emb_layers}\n"
        f"df_hidden_dim = {P.df_hidden}\ndf_num_layers = {P.df_layers}\ndf_pathway_kernel_size_t = {P.df_kt}\n"
    )
    tampon = io.BytesIO()
    # Fixed names and times: the same weights give the same archive bytes.
    with tarfile.open(fileobj=tampon, mode="w", format=tarfile.USTAR_FORMAT) as tar:
        for ad, icerik in (("enc.onnx", enc_b), ("erb_dec.onnx", erb_b), ("df_dec.onnx", df_b),
                           ("config.ini", ayar.encode()), ("version.txt", b"quvana-gurultu 1\n")):
            bilgi = tarfile.TarInfo("quvana_gurultu/" + ad)
            bilgi.size = len(icerik)
            tar.addfile(bilgi, io.BytesIO(icerik))
    with open(yol, "wb") as f:
        f.write(gzip.compress(tampon.getvalue(), mtime=0))


def ileri(oz, aglar, s, x, n):
    """The networks over a batch: (gain-only output, full output, delayed target, lsnr, target lsnr)."""
    enc, erb_dec, df_dec = aglar
    with torch.no_grad():
        S, X, N = oz.spektrum(s), oz.spektrum(x), oz.spektrum(n)
        fe, fs = oz(X)
        hedef_lsnr = lsnr_hedef(S, N)
    e0, e1, e2, e3, emb, c0, lsnr = enc(fe, fs)
    m = erb_dec(emb, e3, e2, e1, e0)
    coefs = df_dec(emb, c0)
    Ym, Ydf = uygula(oz, X, m, coefs)
    return Ym, Ydf, gecikmeli(S, M.CONV_LOOKAHEAD), lsnr.squeeze(-1), hedef_lsnr


def dogrula(oz, aglar, kume):
    """Mean SI-SDR improvement in dB of `aglar` (eval mode) on the validation mixtures."""
    s, x, n = kume
    with torch.no_grad():
        _, Ydf, Sd, _, _ = ileri(oz, aglar, s, x, n)
        X = gecikmeli(oz.spektrum(x), M.CONV_LOOKAHEAD)
        hedef = sentez(oz, Sd)
        return float((si_sdr(hedef, sentez(oz, Ydf)) - si_sdr(hedef, sentez(oz, X))).mean())


def arg(ad, varsayilan, tur=int):
    return tur(sys.argv[sys.argv.index(ad) + 1]) if ad in sys.argv else varsayilan


def main():
    veri_dizini, cikis = sys.argv[1], sys.argv[2]
    toplam, is_sayisi, sure, ara = arg("--adim", 560), arg("--is", 1), arg("--sure", None, float), arg("--ara", None, str)
    # Few threads: the GRUs' many small steps lose more to thread hand-offs than they gain.
    torch.set_num_threads(is_sayisi)
    torch.manual_seed(TOHUM)
    r = np.random.default_rng(TOHUM)
    veri = Veri(veri_dizini, "egitim")
    kume = dogrulama_kumesi(veri)
    aglar = (M.Enc(), M.ErbDec(), M.DfDec())
    hizlandir(*aglar)
    ortalanan = (M.Enc(), M.ErbDec(), M.DfDec())
    for o, a in zip(ortalanan, aglar):
        o.load_state_dict(a.state_dict())
        o.eval()
    params = [p for m in aglar for p in m.parameters()]
    print("parameters:", sum(p.numel() for p in params), flush=True)
    opt = torch.optim.AdamW(params, lr=1e-3, weight_decay=1e-4)
    oz = Ozellik()
    bas = time.time()
    ortalama, en_iyi = None, -math.inf
    for adim in range(toplam):
        # Warm-up, then 1/sqrt decay; the running average smooths what is left.
        for g in opt.param_groups:
            g["lr"] = 2e-3 * min(1.0, (adim + 1) / 200) * min(1.0, math.sqrt(1000 / (adim + 1)))
        Ym, Ydf, Sd, lsnr, hedef_lsnr = ileri(oz, aglar, *toplu(r, veri))
        hedef = sentez(oz, Sd)
        kayip = spek_kayip(Ydf, Sd) + 0.5 * spek_kayip(Ym, Sd) + 1e-3 * torch.mean(
            (lsnr - hedef_lsnr) ** 2) * spek_kayip(Sd, torch.zeros_like(Sd)).detach() - SI_SDR_AGIRLIK * torch.mean(
            si_sdr(hedef, sentez(oz, Ydf)).clamp(max=50))
        opt.zero_grad()
        kayip.backward()
        torch.nn.utils.clip_grad_norm_(params, 1.0)
        opt.step()
        with torch.no_grad():
            d = min(ORTALAMA, (adim + 1) / (adim + 10))
            for o, a in zip(ortalanan, aglar):
                kaynak = a.state_dict()
                for ad, v in o.state_dict().items():
                    if v.is_floating_point():
                        v.mul_(d).add_(kaynak[ad], alpha=1 - d)
                    else:
                        v.copy_(kaynak[ad])
        ortalama = kayip.item() if ortalama is None else 0.98 * ortalama + 0.02 * kayip.item()
        if (adim + 1) % 50 == 0:
            print(f"step {adim + 1} {time.time() - bas:.0f}s loss {ortalama:.5f}", flush=True)
        son = adim + 1 == toplam or (sure is not None and time.time() - bas > sure * 60)
        if (adim + 1) % KONTROL == 0 or son:
            puan = dogrula(oz, ortalanan, kume)
            print(f"step {adim + 1} validation SI-SDR improvement {puan:.2f} dB", flush=True)
            if ara:
                os.makedirs(ara, exist_ok=True)
                yaz(ortalanan, os.path.join(ara, f"adim_{adim + 1}.tar.gz"))
            if puan > en_iyi:
                en_iyi = puan
                yaz(ortalanan, cikis)
                print(f"step {adim + 1}: best so far -> {cikis}", flush=True)
        if son:
            break
    print(f"done: {adim + 1} steps in {(time.time() - bas) / 60:.1f} min, best validation {en_iyi:.2f} dB",
          flush=True)


if __name__ == "__main__":
    main()
