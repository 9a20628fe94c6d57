#!/usr/bin/python3
"""Test tool: makes a model archive of the speech-enhancement model's shape with
random weights, plus reference outputs the C++ runner is compared against.

The three networks are built here from the published architecture (causal
separable convolutions, grouped linear layers, squeezed GRUs), exported with
torch's ONNX exporter the way the published networks were (encoder and ERB
decoder scripted, DF decoder traced), and evaluated by torch over a whole
sequence. The runner's signal processing around the networks is evaluated
independently here in NumPy, whole-sequence, with float64 transforms.

Usage: model_uret.py OUT_DIR [--kucuk]
Writes into OUT_DIR: model.tar.gz, net_*.f32 (network inputs and outputs),
ses_giris.f32 / ses_cikis.f32 (audio through the whole runner), islem_*.onnx
with islem_*_giris*.f32 / islem_*_cikis.f32 (single operators in the forms the
networks above do not use, with torch or NumPy results) and shapes.txt
("name dim dim ...", one line per .f32 file).
"""
import io
import math
import os
import sys
import tarfile
import warnings

import numpy as np
import torch
from torch import nn

SR, FFT, HOP, NB_ERB, NB_DF, DF_ORDER, DF_LOOKAHEAD = 48000, 960, 480, 32, 96, 5, 2
CONV_LOOKAHEAD = 2
LSNR_MIN, LSNR_MAX = -15.0, 35.0
MIN_DB, MAX_DB_ERB, MAX_DB_DF = -10.0, 30.0, 20.0
SANIYE = 10
AG_KARE = 300  # frames of the network-by-network comparison


class P:
    conv_ch = 64
    emb_hidden = 256
    emb_layers = 3
    df_hidden = 256
    df_layers = 2
    df_kt = 5
    lin_groups = 16
    enc_lin_groups = 32


def kucult():
    P.conv_ch, P.emb_hidden, P.df_hidden = 16, 32, 32
    P.lin_groups, P.enc_lin_groups = 4, 8


def konv(cin, cout, k, fstride=1, act=nn.ReLU):
    """Causal conv over time (zero frames before), 'same' over frequency."""
    kt, kf = k
    katman = []
    if kt > 1:
        katman.append(nn.ConstantPad2d((0, 0, kt - 1, 0), 0.0))
    g = math.gcd(cin, cout)
    ayrik = g > 1 and max(k) > 1
    katman.append(nn.Conv2d(cin, cout, k, padding=(0, kf // 2), stride=(1, fstride), groups=g, bias=False))
    if ayrik:
        katman.append(nn.Conv2d(cout, cout, 1, bias=False))
    katman.append(nn.BatchNorm2d(cout))
    if act is not None:
        katman.append(act())
    return nn.Sequential(*katman)


def tkonv(cin, cout, k, fstride):
    kt, kf = k
    g = math.gcd(cin, cout)
    katman = [
        nn.ConvTranspose2d(cin, cout, k, padding=(kt - 1, kf // 2), output_padding=(0, kf // 2),
                           stride=(1, fstride), groups=g, bias=False)
    ]
    if g > 1:
        katman.append(nn.Conv2d(cout, cout, 1, bias=False))
    katman += [nn.BatchNorm2d(cout), nn.ReLU()]
    return nn.Sequential(*katman)


class GrupluDogrusal(nn.Module):
    def __init__(self, giris: int, cikis: int, gruplar: int):
        super().__init__()
        self.gruplar = gruplar
        self.ws = giris // gruplar
        self.weight = nn.Parameter(torch.empty(gruplar, giris // gruplar, cikis // gruplar))
        nn.init.kaiming_uniform_(self.weight, a=math.sqrt(5))

    def forward(self, x):
        b, t, _ = x.shape
        x = x.view(b, t, self.gruplar, self.ws)
        x = torch.einsum("btgi,gih->btgh", x, self.weight)
        return x.flatten(2, 3)


class SikistirilmisGRU(nn.Module):
    def __init__(self, giris: int, gizli: int, cikis: int, katman: int, gruplar: int, atla: bool = False):
        super().__init__()
        self.linear_in = nn.Sequential(GrupluDogrusal(giris, gizli, gruplar), nn.ReLU())
        self.gru = nn.GRU(gizli, gizli, num_layers=katman, batch_first=True)
        self.linear_out = nn.Sequential(GrupluDogrusal(gizli, cikis, gruplar), nn.ReLU()) if cikis else nn.Identity()

    def forward(self, x):
        x = self.linear_in(x)
        x, _ = self.gru(x)
        return self.linear_out(x)


class Enc(nn.Module):
    def __init__(self):
        super().__init__()
        c = P.conv_ch
        self.erb_conv0 = konv(1, c, (3, 3))
        self.erb_conv1 = konv(c, c, (1, 3), fstride=2)
        self.erb_conv2 = konv(c, c, (1, 3), fstride=2)
        self.erb_conv3 = konv(c, c, (1, 3))
        self.df_conv0 = konv(2, c, (3, 3))
        self.df_conv1 = konv(c, c, (1, 3), fstride=2)
        emb = c * NB_ERB // 4
        self.df_fc_emb = nn.Sequential(GrupluDogrusal(c * NB_DF // 2, emb, P.enc_lin_groups), nn.ReLU())
        self.emb_gru = SikistirilmisGRU(emb, P.emb_hidden, emb, 1, P.lin_groups)
        self.lsnr_fc = nn.Sequential(nn.Linear(emb, 1), nn.Sigmoid())
        self.lsnr_olcek = LSNR_MAX - LSNR_MIN
        self.lsnr_kayma = LSNR_MIN

    def forward(self, feat_erb, feat_spec):
        e0 = self.erb_conv0(feat_erb)
        e1 = self.erb_conv1(e0)
        e2 = self.erb_conv2(e1)
        e3 = self.erb_conv3(e2)
        c0 = self.df_conv0(feat_spec)
        c1 = self.df_conv1(c0)
        cemb = self.df_fc_emb(c1.permute(0, 2, 3, 1).flatten(2))
        emb = e3.permute(0, 2, 3, 1).flatten(2) + cemb
        emb = self.emb_gru(emb)
        lsnr = self.lsnr_fc(emb) * self.lsnr_olcek + self.lsnr_kayma
        return e0, e1, e2, e3, emb, c0, lsnr


class ErbDec(nn.Module):
    def __init__(self):
        super().__init__()
        c = P.conv_ch
        emb = c * NB_ERB // 4
        self.emb_gru = SikistirilmisGRU(emb, P.emb_hidden, emb, P.emb_layers - 1, P.lin_groups)
        self.conv3p = konv(c, c, (1, 1))
        self.convt3 = konv(c, c, (1, 3))
        self.conv2p = konv(c, c, (1, 1))
        self.convt2 = tkonv(c, c, (1, 3), 2)
        self.conv1p = konv(c, c, (1, 1))
        self.convt1 = tkonv(c, c, (1, 3), 2)
        self.conv0p = konv(c, c, (1, 1))
        self.conv0_out = konv(c, 1, (1, 3), act=nn.Sigmoid)

    def forward(self, emb, e3, e2, e1, e0):
        b, _, t, f8 = e3.shape
        emb = self.emb_gru(emb)
        emb = emb.view(b, t, f8, -1).permute(0, 3, 1, 2)
        e3 = self.convt3(self.conv3p(e3) + emb)
        e2 = self.convt2(self.conv2p(e2) + e3)
        e1 = self.convt1(self.conv1p(e1) + e2)
        return self.conv0_out(self.conv0p(e0) + e1)


class DfDec(nn.Module):
    def __init__(self):
        super().__init__()
        c = P.conv_ch
        emb = c * NB_ERB // 4
        self.out_ch = DF_ORDER * 2
        self.df_convp = konv(c, self.out_ch, (P.df_kt, 1))
        self.df_gru = SikistirilmisGRU(emb, P.df_hidden, 0, P.df_layers, 8)
        self.df_skip = GrupluDogrusal(emb, P.df_hidden, P.lin_groups)
        self.df_out = nn.Sequential(GrupluDogrusal(P.df_hidden, NB_DF * self.out_ch, P.lin_groups), nn.Tanh())

    def forward(self, emb, c0):
        b, t, _ = emb.shape
        c = self.df_gru(emb) + self.df_skip(emb)
        c0 = self.df_convp(c0).permute(0, 2, 3, 1)
        c = self.df_out(c)
        return c.view(b, t, NB_DF, self.out_ch) + c0


def rastgele_bn(m, uretec):
    for mod in m.modules():
        if isinstance(mod, nn.BatchNorm2d):
            n = mod.num_features
            mod.running_mean.copy_(torch.randn(n, generator=uretec) * 0.1)
            mod.running_var.copy_(torch.rand(n, generator=uretec) * 0.5 + 0.75)
            mod.weight.data.copy_(torch.rand(n, generator=uretec) * 0.5 + 0.75)
            mod.bias.data.copy_(torch.randn(n, generator=uretec) * 0.1)


def disa_ver(model, girisler, giris_ad, cikis_ad, eksenler, betik):
    f = io.BytesIO()
    m = torch.jit.script(model) if betik else model
    torch.onnx.export(m, girisler, f, input_names=giris_ad, output_names=cikis_ad, dynamic_axes=eksenler,
                      opset_version=12, keep_initializers_as_inputs=False)
    return f.getvalue()


# ---- the runner's signal processing, whole sequence, NumPy -----------------

def erb_genislikleri(min_nb=2):
    """Band widths in frequency bins, computed in single precision."""
    f32 = np.float32

    def f2e(f):
        return f32(9.265) * np.log1p(f32(f) / (f32(24.7) * f32(9.265)))

    def e2f(e):
        return f32(24.7) * f32(9.265) * (np.exp(f32(e) / f32(9.265)) - f32(1.0))

    genislik = f32(SR) / f32(FFT)
    dusuk, yuksek = f2e(f32(0.0)), f2e(f32(SR // 2))
    adim = (yuksek - dusuk) / f32(NB_ERB)
    erb, onceki, fazla = [], 0, 0
    for i in range(1, NB_ERB + 1):
        fb = int(np.round(e2f(dusuk + f32(i) * adim) / genislik))
        n = fb - onceki - fazla
        if n < min_nb:
            fazla, n = min_nb - n, min_nb
        else:
            fazla = 0
        erb.append(n)
        onceki = fb
    erb[-1] += 1
    erb[-1] -= sum(erb) - (FFT // 2 + 1)
    return erb


def norm_alfa(tau=1.0):
    a0 = math.exp(-(HOP / SR) / tau)
    a, hane = 1.0, 3
    while a >= 1.0:
        a = round(a0 * 10**hane) / 10**hane
        hane += 1
    return a


def pencere():
    n = np.arange(FFT)
    s = np.sin(0.5 * np.pi * (n + 0.5) / (FFT // 2))
    return np.sin(0.5 * np.pi * s * s)


def ses_uret(uretec):
    t = np.arange(SANIYE * SR) / SR
    ses = 0.2 * np.sin(2 * np.pi * 220 * t) * (0.5 + 0.5 * np.sin(2 * np.pi * 0.7 * t))
    ses += 0.1 * np.sin(2 * np.pi * 1375 * t + 3 * np.sin(2 * np.pi * 2 * t))
    ses += 0.05 * uretec.standard_normal(t.size)
    # Loud and quiet stretches, and digital silence long enough for the runner to skip it.
    ses *= np.where((t > 3.0) & (t < 4.0), 0.02, 1.0)
    ses[int(6.0 * SR):int(6.3 * SR)] = 0.0
    return ses.astype(np.float32)


def analiz(ses, atla):
    """Spectra of the hops the runner analyses (those not in `atla`)."""
    w = pencere()
    wnorm = 1.0 / (FFT * FFT / (2 * HOP))
    hafiza = np.zeros(FFT - HOP)
    spec, islenen = [], []
    for i in range(ses.size // HOP):
        if i in atla:
            continue
        x = ses[i * HOP:(i + 1) * HOP].astype(np.float64)
        tampon = np.concatenate([hafiza, x]) * w
        hafiza = x.copy()
        spec.append(np.fft.rfft(tampon) * wnorm)
        islenen.append(i)
    return spec, islenen


def asama(l):
    """(gains, zero gains, deep filter) for a local SNR."""
    if l < MIN_DB:
        return False, True, False
    if l > MAX_DB_ERB:
        return False, False, False
    if l > MAX_DB_DF:
        return True, False, False
    return True, False, True


def sessiz_atlananlar(ses, L, islenen):
    """Hops the runner skips: more than five quiet hops in a row, where a hop whose
    gains were applied resets the count and one whose gains were skipped adds to it."""
    sira = {k: j for j, k in enumerate(islenen)}
    atla, sayac = set(), 0
    for i in range(ses.size // HOP):
        x = ses[i * HOP:(i + 1) * HOP]
        sayac = sayac + 1 if float(np.mean(x.astype(np.float32) ** 2)) < 1e-7 else 0
        if sayac > 5:
            atla.add(i)
            continue
        if i not in sira:
            return atla, False  # analysed set differs: evaluate again
        kazanc, sifir, _ = asama(L[sira[i]])
        sayac = 0 if (kazanc or sifir) else sayac + 1
    return atla, True


def ozellikler(spec, erb, alfa):
    ortalama = np.linspace(-60.0, -90.0, NB_ERB)
    birim = np.linspace(0.001, 0.0001, NB_DF)
    f_erb, f_spec = [], []
    sinir = np.cumsum([0] + erb)
    for s in spec:
        guc = s.real**2 + s.imag**2
        bant = np.array([guc[sinir[b]:sinir[b + 1]].mean() for b in range(NB_ERB)])
        db = np.log10(bant + 1e-10) * 10.0
        ortalama = db * (1 - alfa) + ortalama * alfa
        f_erb.append((db - ortalama) / 40.0)
        birim = np.abs(s[:NB_DF]) * (1 - alfa) + birim * alfa
        f_spec.append(s[:NB_DF] / np.sqrt(birim))
    return np.array(f_erb), np.array(f_spec)


def islem_ornekleri(yaz, cikis):
    """Small graphs of one operator each, for forms the generated networks do not
    use, with their results from torch or NumPy."""
    from onnx import TensorProto, helper, numpy_helper

    r = np.random.default_rng(7)

    def kaydet(ad, op, girisler, sabitler, sonuc, opset=13, **oz):
        adlar = [f"g{k}" for k in range(len(girisler))]
        dugum = helper.make_node(op, adlar + [k for k, _ in sabitler], ["y"], **oz)
        cizge = helper.make_graph(
            [dugum], ad,
            [helper.make_tensor_value_info(a, TensorProto.FLOAT, g.shape) for a, g in zip(adlar, girisler)],
            [helper.make_tensor_value_info("y", TensorProto.FLOAT, None)],
            [numpy_helper.from_array(v, k) for k, v in sabitler])
        model = helper.make_model(cizge, opset_imports=[helper.make_opsetid("", opset)])
        with open(os.path.join(cikis, f"islem_{ad}.onnx"), "wb") as f:
            f.write(model.SerializeToString())
        for k, g in enumerate(girisler):
            yaz(f"islem_{ad}_giris{k}", g)
        yaz(f"islem_{ad}_cikis", sonuc)

    def f(*sekil):
        return r.standard_normal(sekil).astype(np.float32)

    def i64(*v):
        return np.array(v, dtype=np.int64)

    x, w, b = f(1, 4, 5, 9), f(6, 2, 3, 3), f(6)
    sonuc = torch.nn.functional.conv2d(torch.tensor(x), torch.tensor(w), torch.tensor(b), stride=(1, 2),
                                       padding=(1, 2), dilation=(1, 2), groups=2)
    kaydet("conv", "Conv", [x], [("w", w), ("b", b)], sonuc.numpy(), group=2, strides=[1, 2], pads=[1, 2, 1, 2],
           dilations=[1, 2], kernel_shape=[3, 3])
    # A causal time padding inside the convolution: streamed, it looks back two frames.
    w2 = f(3, 4, 3, 3)
    sonuc = torch.nn.functional.conv2d(torch.nn.functional.pad(torch.tensor(x), (1, 1, 2, 0)), torch.tensor(w2))
    kaydet("conv_nedensel", "Conv", [x], [("w", w2)], sonuc.numpy(), pads=[2, 1, 0, 1])
    wt = f(4, 3, 2, 3)
    sonuc = torch.nn.functional.conv_transpose2d(torch.tensor(x), torch.tensor(wt), torch.tensor(b[:3]), stride=(1, 2),
                                                 padding=(0, 1), output_padding=(0, 1))
    kaydet("tconv", "ConvTranspose", [x], [("w", wt), ("b", b[:3])], sonuc.numpy(), strides=[1, 2], pads=[0, 1, 0, 1],
           output_padding=[0, 1])
    o, v = f(4), np.abs(f(4)) + 0.5
    s_, b_ = f(4), f(4)
    kaydet("bn", "BatchNormalization", [x], [("s", s_), ("b", b_), ("o", o), ("v", v)],
           (x - o[:, None, None]) / np.sqrt(v[:, None, None] + 1e-3) * s_[:, None, None] + b_[:, None, None],
           epsilon=1e-3)
    a, bb, c = f(5, 3), f(4, 3), f(1, 4)
    kaydet("gemm", "Gemm", [a], [("b", bb), ("c", c)], 0.5 * a @ bb.T + 2.0 * c, alpha=0.5, beta=2.0, transB=1)
    a3, b3 = f(2, 1, 3, 4), f(5, 4, 2)
    kaydet("matmul", "MatMul", [a3], [("b", b3)], np.matmul(a3, b3))
    e1, e2 = f(2, 3, 4), f(4, 3, 5)
    kaydet("einsum", "Einsum", [e1, e2], [], np.einsum("abc,cbd->ad", e1, e2), equation="abc,cbd->ad")
    kaydet("slice", "Slice", [x], [("s", i64(-1, 1)), ("e", i64(-100, 9)), ("a", i64(3, 2)), ("st", i64(-2, 3))],
           x[:, :, 1:9:3, ::-2])
    ex = f(3, 1)
    kaydet("expand", "Expand", [ex], [("s", i64(2, 1, 4))], np.broadcast_to(ex, (2, 3, 4)))
    kaydet("pad", "Pad", [x], [("p", i64(0, -1, 2, 1, 0, 0, 1, -2))], np.pad(x[:, 1:, :, :-2], ((0, 0), (0, 0), (2, 1), (1, 0))))
    kaydet("gather", "Gather", [x], [("i", i64(4, -1, 0))], np.take(x, [4, 4, 0], axis=2), axis=2)
    kaydet("flatten", "Flatten", [x], [], x.reshape(4, 45), axis=2)
    kaydet("desteksiz", "Cos", [x], [], np.cos(x))  # an operator the engine refuses by name
    # GRU with the reset gate applied before the recurrent product (torch exports the other form).
    T, I, H = 6, 3, 4
    gx, W, R, B = f(T, 1, I), f(1, 3 * H, I), f(1, 3 * H, H), f(1, 6 * H)
    h = np.zeros(H, np.float32)
    ys = []
    sig = lambda v: 1 / (1 + np.exp(-v))  # noqa: E731
    for t in range(T):
        xw = W[0] @ gx[t, 0] + B[0, :3 * H]
        z = sig(xw[:H] + R[0, :H] @ h + B[0, 3 * H:4 * H])
        rr = sig(xw[H:2 * H] + R[0, H:2 * H] @ h + B[0, 4 * H:5 * H])
        n = np.tanh(xw[2 * H:] + R[0, 2 * H:] @ (rr * h) + B[0, 5 * H:])
        h = (1 - z) * n + z * h
        ys.append(h.copy())
    kaydet("gru", "GRU", [gx], [("W", W), ("R", R), ("B", B)], np.array(ys).reshape(T, 1, 1, H), hidden_size=H)


def main():
    warnings.filterwarnings("ignore")  # the exporter's notes on dynamic shapes
    cikis = sys.argv[1]
    if "--kucuk" in sys.argv:
        kucult()
    os.makedirs(cikis, exist_ok=True)
    torch.manual_seed(52)
    uretec = torch.Generator().manual_seed(52)
    enc, erb_dec, df_dec = Enc().eval(), ErbDec().eval(), DfDec().eval()
    for m in (enc, erb_dec, df_dec):
        rastgele_bn(m, uretec)
    nu = np.random.default_rng(52)
    ses = ses_uret(nu)
    erb, alfa, w = erb_genislikleri(), norm_alfa(), pencere()
    frek = FFT // 2 + 1
    atla = set()

    # Random weights give a nearly constant local SNR. Tune the SNR layer so the
    # estimate spreads over every stage of the runner and reads "clean" in the
    # digital silence (so the runner's silence skip is used too).
    spec, _ = analiz(ses, atla)
    f_erb, f_spec = ozellikler(spec, erb, alfa)
    S = len(spec)
    with torch.no_grad():
        emb = enc(torch.tensor(f_erb, dtype=torch.float32).view(1, 1, S, NB_ERB),
                  torch.tensor(np.stack([f_spec.real, f_spec.imag]), dtype=torch.float32).view(1, 2, S, NB_DF))[4][0]
        sessiz = torch.tensor(np.array([np.all(ses[i * HOP:(i + 1) * HOP] == 0) for i in range(S)]))
        yon = emb[sessiz].mean(0) - emb.mean(0) + 0.3 * torch.randn(emb.shape[1], generator=uretec) * emb.std(0)
        z = emb @ yon
        katsayi = 3.0 / z.std()
        enc.lsnr_fc[0].weight.copy_((yon * katsayi).view(1, -1))
        enc.lsnr_fc[0].bias.fill_(float(-z.mean() * katsayi))
    for _ in range(5):
        spec, islenen = analiz(ses, atla)
        f_erb, f_spec = ozellikler(spec, erb, alfa)
        S = len(spec)
        feat_erb = torch.tensor(f_erb, dtype=torch.float32).view(1, 1, S, NB_ERB)
        fs = np.stack([f_spec.real, f_spec.imag])  # [2, S, F]
        feat_spec = torch.tensor(fs, dtype=torch.float32).view(1, 2, S, NB_DF)
        with torch.no_grad():
            e0, e1, e2, e3, emb, c0, lsnr = enc(feat_erb, feat_spec)
        yeni, tamam = sessiz_atlananlar(ses, lsnr.numpy().reshape(S), islenen)
        if tamam and yeni == atla:
            break
        atla = yeni
    with torch.no_grad():
        m = erb_dec(emb, e3, e2, e1, e0)
        coefs = df_dec(emb, c0)

    enc_b = disa_ver(enc, (feat_erb[:, :, :10], feat_spec[:, :, :10]), ["feat_erb", "feat_spec"],
                     ["e0", "e1", "e2", "e3", "emb", "c0", "lsnr"],
                     {"feat_erb": {2: "S"}, "feat_spec": {2: "S"}, "e0": {2: "S"}, "e1": {2: "S"}, "e2": {2: "S"},
                      "e3": {2: "S"}, "emb": {1: "S"}, "c0": {2: "S"}, "lsnr": {1: "S"}}, True)
    erb_b = disa_ver(erb_dec, (emb[:, :10], e3[:, :, :10], e2[:, :, :10], e1[:, :, :10], e0[:, :, :10]),
                     ["emb", "e3", "e2", "e1", "e0"], ["m"],
                     {"emb": {1: "S"}, "e3": {2: "S"}, "e2": {2: "S"}, "e1": {2: "S"}, "e0": {2: "S"}, "m": {2: "S"}},
                     True)
    df_b = disa_ver(df_dec, (emb[:, :10], c0[:, :, :10]), ["emb", "c0"], ["coefs"],
                    {"emb": {1: "S"}, "c0": {2: "S"}, "coefs": {1: "S"}}, False)

    # The runner's stages per frame, from the local SNR.
    L = lsnr.numpy().reshape(S).astype(np.float64)
    for esik in (MIN_DB, MAX_DB_ERB, MAX_DB_DF):
        yakin = np.abs(L - esik).min()
        if yakin < 1e-3:
            sys.exit(f"local SNR {yakin} from threshold {esik}: change the seed")
    # The decoders run only on the frames whose stage uses them; their state carries
    # over the frames in between, as a sequence of just those frames.
    kazananlar = [j for j in range(S) if asama(L[j])[0]]
    dfler = [j for j in range(S) if asama(L[j])[2]]
    M = np.zeros((S, NB_ERB))
    C = np.zeros((S, NB_DF, DF_ORDER, 2))
    with torch.no_grad():
        k = torch.tensor(kazananlar)
        alt = erb_dec(emb[:, k], e3[:, :, k], e2[:, :, k], e1[:, :, k], e0[:, :, k])
        M[kazananlar] = alt.numpy().reshape(len(kazananlar), NB_ERB)
        d = torch.tensor(dfler)
        alt = df_dec(emb[:, d], c0[:, :, d])
        C[dfler] = alt.numpy().reshape(len(dfler), NB_DF, DF_ORDER, 2)
    sinir = np.cumsum([0] + erb)
    gecikme = CONV_LOOKAHEAD
    X = np.array(spec)  # [S, frek]
    Xp = np.concatenate([np.zeros((DF_ORDER + gecikme, frek), complex), X])  # history of zeros
    # Frames are indexed in the padded sequence: frame j of X is Xp[j + DF_ORDER + gecikme].
    sentez = np.zeros(FFT - HOP)
    cikti = np.zeros(ses.size, dtype=np.float64)
    asama_sayisi = [0, 0, 0, 0]
    for j, i in enumerate(islenen):  # skipped hops give zeros and leave every state alone
        hedef = j + DF_ORDER + gecikme - gecikme  # index in Xp of frame j - lookahead
        y = Xp[hedef].copy()
        kazanc, zero, df = asama(L[j])
        asama_sayisi[(0 if zero else 1) if not kazanc else (3 if df else 2)] += 1
        if kazanc or zero:
            g = np.zeros(NB_ERB) if zero else M[j]
            for b in range(NB_ERB):
                y[sinir[b]:sinir[b + 1]] *= g[b]
        if df:
            c = C[j, :, :, 0] + 1j * C[j, :, :, 1]  # [F, O]
            toplam = np.zeros(NB_DF, complex)
            for o in range(DF_ORDER):
                toplam += Xp[j + DF_ORDER + gecikme - (DF_ORDER - 1) + o, :NB_DF] * c[:, o]
            y[:NB_DF] = toplam
        zaman = np.fft.irfft(y, FFT) * FFT * w
        cikti[i * HOP:(i + 1) * HOP] = zaman[:HOP] + sentez[:HOP]
        sentez = np.concatenate([sentez[HOP:] + zaman[HOP:FFT - HOP], zaman[FFT - HOP:]])
    print("stages (zero, none, erb, erb+df):", asama_sayisi, "frames", S)

    ayar = (
        "[train]\nmodel = deepfilternet3\n\n[df]\n"
        f"sr = {SR}\nfft_size = {FFT}\nhop_size = {HOP}\nnb_erb = {NB_ERB}\nnb_df = {NB_DF}\nnorm_tau = 1\n"
        f"lsnr_max = 35\nlsnr_min = -15\nmin_nb_erb_freqs = 2\npad_mode = output\ndf_order = {DF_ORDER}\n"
        f"df_lookahead = {DF_LOOKAHEAD}\n\n[deepfilternet]\nconv_lookahead = {CONV_LOOKAHEAD}\nconv_ch = {P.conv_ch}\n"
        f"emb_hidden_dim = {P.emb_hidden}\nemb_num_layers = {P.emb_layers}\ndf_hidden_dim = {P.df_hidden}\n"
        f"df_num_layers = {P.df_layers}\ndf_pathway_kernel_size_t = {P.df_kt}\n"
    )
    tampon = io.BytesIO()
    with tarfile.open(fileobj=tampon, mode="w:gz") as tar:
        for ad, icerik in (("enc.onnx", enc_b), ("erb_dec.onnx", erb_b), ("df_dec.onnx", df_b),
                           ("config.ini", ayar.encode()), ("version.txt", b"uretilmis_rastgele")):
            bilgi = tarfile.TarInfo("DeepFilterNet3_onnx/" + ad)
            bilgi.size = len(icerik)
            tar.addfile(bilgi, io.BytesIO(icerik))
    with open(os.path.join(cikis, "model.tar.gz"), "wb") as f:
        f.write(tampon.getvalue())

    sekiller = []

    def yaz(ad, dizi):
        dizi = np.ascontiguousarray(dizi, dtype=np.float32)
        dizi.tofile(os.path.join(cikis, ad + ".f32"))
        sekiller.append(ad + " " + " ".join(str(d) for d in dizi.shape))

    # The networks alone over the first 3 s (they are causal, so these frames do not
    # depend on later ones); the whole runner is compared over all 10 s below.
    for ad, t, eksen in (("feat_erb", feat_erb, 2), ("feat_spec", feat_spec, 2), ("e0", e0, 2), ("e1", e1, 2),
                         ("e2", e2, 2), ("e3", e3, 2), ("emb", emb, 1), ("c0", c0, 2), ("lsnr", lsnr, 1), ("m", m, 2),
                         ("coefs", coefs, 1)):
        yaz("net_" + ad, t.numpy().take(range(AG_KARE), axis=eksen))
    yaz("ses_giris", ses)
    yaz("ses_cikis", cikti)
    islem_ornekleri(yaz, cikis)
    with open(os.path.join(cikis, "shapes.txt"), "w") as f:
        f.write("\n".join(sekiller) + "\n")


if __name__ == "__main__":
    main()
