// "Müzik Kulağı": record one voice, measure it in the worker, ask the coach for a comment.
import { useEffect, useRef, useState } from 'react';
import { Mic, Square } from 'lucide-react';
import { adresler } from '../../arka/adresler';
import { aktifKullanici } from '../../ortak/uzak/oturum';
import type { Olcum } from './kulakOlcumu';

const EN_UZUN_SN = 60;
const BLOK = 4096;

type Karakter = 'standart' | 'vokal-hocasi';
const KARAKTERLER: { id: Karakter; ad: string; tanitim: string }[] = [
  { id: 'standart', ad: 'Dolaysız Kulak', tanitim: 'Lafı dolandırmaz: en önemli sorunları sırayla, ölçümüyle ve nasıl düzelteceğinle söyler.' },
  { id: 'vokal-hocasi', ad: 'Vokal Hocası', tanitim: 'Sabırlı ve öğretici: sorunun olası nedenini anlatır, adım adım alıştırma verir.' },
];

interface Yanit {
  ozet: string;
  gucluYanlar?: string[];
  calisilacaklar?: { baslik: string; neden?: string; alistirma?: string }[];
  sonrakiDeneme?: string;
  guven?: 'dusuk' | 'orta' | 'yuksek';
}

const HATA_METINLERI: Record<string, string> = {
  kurulum: 'Müzik Kulağı henüz açılmadı. Çok yakında.',
  kota: 'Bugünlük yorum hakkın doldu. Yarın yeniden dene.',
  yogun: 'Şu an yoğunluk var, birkaç dakika sonra dene.',
  ret: 'Bu kayıt için yorum üretilemedi.',
  nota_yok: 'Kayıtta nota bulunamadı. Biraz daha uzun ve net söylemeyi dene.',
  yarim: 'Yorum yarım kaldı, tekrar dene.',
  bicim: 'Yorum okunamadı, tekrar dene.',
};
const TEKRARSIZ = new Set(['kota', 'kurulum', 'nota_yok']);
const GUVEN: Record<string, string> = { yuksek: 'yüksek', orta: 'orta', dusuk: 'düşük' };

// The comment request; { hata, tekrar } for a failure the screen shows.
export async function yorumIste(
  istek: { karakter: Karakter; olcum: Olcum; not: string },
  o: { api?: string; jeton?: () => Promise<string | null>; fetch?: typeof fetch; gunluk?: (...p: unknown[]) => void } = {},
): Promise<{ yanit: Yanit; kalan: number } | { hata: string; tekrar: boolean }> {
  const jeton = await (o.jeton ?? (async () => (await aktifKullanici()?.idJetonu()) ?? null))().catch(() => null);
  if (!jeton) return { hata: 'Yorum için oturum açman gerekiyor.', tekrar: false };
  const govde = { idToken: jeton, karakter: istek.karakter, olcum: istek.olcum, not: istek.not, kalite: 'standart', gecmis: [] };
  let y: Response;
  try {
    y = await (o.fetch ?? fetch)(`${o.api ?? adresler.api}/kulak`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${jeton}` },
      body: JSON.stringify(govde),
    });
  } catch {
    return { hata: 'Sunucuya ulaşılamadı. Bağlantını kontrol et.', tekrar: true };
  }
  const g = (await y.json().catch(() => null)) as { kod?: string; yanit?: Yanit; kalan?: number } | null;
  if (!y.ok || !g?.yanit || typeof g.yanit.ozet !== 'string') {
    const kod = y.status === 404 ? 'kurulum' : y.ok ? 'bicim' : (g?.kod ?? '');
    (o.gunluk ?? console.log)('>>> [kulak] yorum alinamadi:', y.status, kod);
    return { hata: HATA_METINLERI[kod] ?? 'Yorum şu an alınamadı. Kaydın duruyor; biraz sonra tekrar dene.', tekrar: !TEKRARSIZ.has(kod) };
  }
  return { yanit: g.yanit, kalan: typeof g.kalan === 'number' ? g.kalan : 0 };
}

function olcIscide(ornekler: Float32Array, hiz: number): Promise<Olcum> {
  return new Promise((coz, red) => {
    const w = new Worker(new URL('./kulakIsci.ts', import.meta.url), { type: 'module', name: 'kulakIsci' });
    w.onmessage = (e: MessageEvent<{ olcum?: Olcum; hata?: string }>) => {
      w.terminate();
      if (e.data.olcum) coz(e.data.olcum);
      else red(new Error(e.data.hata ?? 'olcum yok'));
    };
    w.onerror = (e) => {
      w.terminate();
      red(new Error(e.message));
    };
    w.postMessage({ ornekler, hiz, secenek: {} }, [ornekler.buffer]);
  });
}

type Durum = 'bos' | 'kayit' | 'olcuyor' | 'yorumluyor' | 'bitti';

export function MuzikKulagi({ geri }: { geri?: () => void }) {
  const [karakter, setKarakter] = useState<Karakter>('standart');
  const [not, setNot] = useState('');
  const [durum, setDurum] = useState<Durum>('bos');
  const [sn, setSn] = useState(0);
  const [seviye, setSeviye] = useState(0);
  const [hata, setHata] = useState<{ metin: string; tekrar: boolean } | null>(null);
  const [olcum, setOlcum] = useState<Olcum | null>(null);
  const [yorum, setYorum] = useState<{ yanit: Yanit; kalan: number } | null>(null);
  const kayit = useRef<{ dur: () => void } | null>(null);

  useEffect(() => () => kayit.current?.dur(), []);

  const yorumla = async (o: Olcum) => {
    setDurum('yorumluyor');
    const c = await yorumIste({ karakter, olcum: o, not: not.replace(/\s+/g, ' ').trim().slice(0, 200) });
    if ('hata' in c) setHata({ metin: c.hata, tekrar: c.tekrar });
    else setYorum(c);
    setDurum('bitti');
  };

  const bitir = async (bloklar: Float32Array[], hiz: number) => {
    const n = bloklar.reduce((a, b) => a + b.length, 0);
    if (n / hiz < 2) {
      setDurum('bos');
      return setHata({ metin: 'Kayıt çok kısa. En az birkaç saniye söyle ya da çal.', tekrar: false });
    }
    const x = new Float32Array(n);
    let i = 0;
    for (const b of bloklar) x.set(b, (i += b.length) - b.length);
    setDurum('olcuyor');
    let o: Olcum;
    try {
      o = await olcIscide(x, hiz);
    } catch {
      setDurum('bos');
      return setHata({ metin: 'Ölçüm yapılamadı.', tekrar: false });
    }
    if (o.notaSayisi === 0) {
      setDurum('bos');
      return setHata({ metin: 'Kayıtta nota bulunamadı. Mikrofona biraz daha yakın ve net söylemeyi dene.', tekrar: false });
    }
    setOlcum(o);
    await yorumla(o);
  };

  const basla = async () => {
    setHata(null);
    setOlcum(null);
    setYorum(null);
    let akis: MediaStream;
    try {
      akis = await navigator.mediaDevices.getUserMedia({
        audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false, channelCount: 1 },
      });
    } catch (e) {
      const ad = (e as { name?: string }).name;
      return setHata({
        metin:
          ad === 'NotAllowedError'
            ? 'Mikrofon izni verilmedi.'
            : ad === 'NotReadableError'
              ? 'Mikrofon başka bir uygulama ya da ASIO tarafından kullanılıyor. Ses odasındaysan Sistem Sesi’ne geç ya da odadan çık.'
              : 'Mikrofon açılamadı.',
        tekrar: false,
      });
    }
    const ctx = new AudioContext();
    const kaynak = ctx.createMediaStreamSource(akis);
    const isleyici = ctx.createScriptProcessor(BLOK, 1, 1);
    const bloklar: Float32Array[] = [];
    let toplam = 0;
    let bitti = false;
    const dur = () => {
      if (bitti) return;
      bitti = true;
      isleyici.disconnect();
      kaynak.disconnect();
      akis.getTracks().forEach((t) => t.stop());
      void ctx.close();
      kayit.current = null;
      void bitir(bloklar, ctx.sampleRate);
    };
    isleyici.onaudioprocess = (e) => {
      if (bitti) return;
      const b = new Float32Array(e.inputBuffer.getChannelData(0));
      bloklar.push(b);
      toplam += b.length;
      let k = 0;
      for (let i = 0; i < b.length; i += 16) k += b[i] * b[i];
      setSeviye(Math.min(1, Math.sqrt(k / (b.length / 16)) * 4));
      setSn(Math.floor(toplam / ctx.sampleRate));
      if (toplam / ctx.sampleRate >= EN_UZUN_SN) dur();
    };
    kaynak.connect(isleyici);
    isleyici.connect(ctx.destination);
    kayit.current = { dur };
    setSn(0);
    setDurum('kayit');
  };

  const mesgul = durum === 'kayit' || durum === 'olcuyor' || durum === 'yorumluyor';
  const satir =
    durum === 'kayit' ? `Kaydediliyor · ${sn} / 60 sn` : durum === 'olcuyor' ? 'Ölçülüyor…' : durum === 'yorumluyor' ? 'Kulak dinliyor…' : 'Kayda başlamak için dokun.';
  const p = olcum?.perde;
  const kart = (baslik: string, deger: string, ipucu: string) => (
    <div className="rounded-xl border border-white/10 bg-white/5 p-3" title={ipucu}>
      <p className="text-[11px] font-semibold uppercase tracking-wide text-muted-foreground">{baslik}</p>
      <p className="mt-1 text-lg font-semibold">{deger}</p>
    </div>
  );
  return (
    <div className="mx-auto flex max-w-2xl flex-col gap-5 p-6 text-foreground" data-muzik-kulagi={durum}>
      {geri && (
        <button className="self-start text-sm text-muted-foreground hover:text-foreground" onClick={geri}>
          Geri
        </button>
      )}
      <header>
        <h1 className="flex items-center gap-2 text-2xl font-semibold">
          Müzik Kulağı <span className="rounded-md bg-primary/15 px-1.5 py-0.5 text-xs text-primary">Beta</span>
        </h1>
        <p className="mt-1 text-sm text-muted-foreground">Bir şey söyle ya da tek sesli çal; durunca ölçelim, seçtiğin kulak yorumlasın.</p>
      </header>
      <div className="grid grid-cols-2 gap-3">
        {KARAKTERLER.map((k) => (
          <button
            key={k.id}
            disabled={mesgul}
            onClick={() => setKarakter(k.id)}
            className={`rounded-xl border p-3 text-left transition ${karakter === k.id ? 'border-primary bg-primary/10' : 'border-white/10 bg-white/5 hover:bg-white/10'}`}
          >
            <p className="font-semibold">{k.ad}</p>
            <p className="mt-1 text-xs text-muted-foreground">{k.tanitim}</p>
          </button>
        ))}
      </div>
      <input
        className="h-10 rounded-xl border border-white/10 bg-black/30 px-3 text-sm"
        placeholder="Ne çalıştın? (isteğe bağlı, ör. Do majör gam, eşliksiz)"
        maxLength={200}
        disabled={mesgul}
        value={not}
        onChange={(e) => setNot(e.target.value)}
      />
      <div className="flex items-center gap-4">
        <button
          aria-label={durum === 'kayit' ? 'Kaydı durdur' : 'Kayda başla'}
          disabled={durum === 'olcuyor' || durum === 'yorumluyor'}
          onClick={() => (durum === 'kayit' ? kayit.current?.dur() : void basla())}
          className="flex h-16 w-16 shrink-0 items-center justify-center rounded-full bg-primary text-primary-foreground shadow-lg disabled:opacity-50"
        >
          {durum === 'kayit' ? <Square size={22} /> : <Mic size={24} />}
        </button>
        <div className="flex-1">
          <div className="h-2 overflow-hidden rounded bg-white/10">
            <div className="h-full bg-primary transition-[width]" style={{ width: `${Math.round((durum === 'kayit' ? seviye : 0) * 100)}%` }} />
          </div>
          <p className="mt-2 text-sm text-muted-foreground" data-durum-satiri>
            {satir}
          </p>
        </div>
      </div>
      <p className="text-xs text-muted-foreground">
        Ses cihazından çıkmaz. Yorum için yalnızca ölçümler (notalar, sent sapmaları, vibrato, ton) ve önceki birkaç kaydının özeti Quvana Müzik Kulağı’na gönderilir.
      </p>
      {hata && (
        <div role="alert" className="flex items-center justify-between gap-3 rounded-xl border border-destructive/40 bg-destructive/10 p-3 text-sm text-destructive">
          <span>{hata.metin}</span>
          {hata.tekrar && olcum && (
            <button className="rounded-lg border border-destructive/40 px-3 py-1" onClick={() => (setHata(null), void yorumla(olcum))}>
              Yeniden Dene
            </button>
          )}
        </div>
      )}
      {olcum && p && (
        <section className="flex flex-col gap-3" aria-label="Ölçüm">
          <h2 className="text-lg font-semibold">Ölçüm</h2>
          <div className="flex flex-wrap gap-1.5">
            {olcum.notalar.map((n, i) => (
              <span key={i} data-nota className="rounded-md bg-white/10 px-2 py-0.5 text-xs" title={`${n.ad} · ${n.sent >= 0 ? '+' : ''}${n.sent} sent · ${n.sure} sn`}>
                {n.ad}
              </span>
            ))}
          </div>
          <div className="grid grid-cols-4 gap-2">
            {kart('Kulağa doğru', `%${Math.round(p.belirginOlmayanOran * 100)}`, 'Sürenin ±25 sent içinde kalan kısmı')}
            {kart('Eğilim', `${p.egilimSent >= 0 ? '+' : ''}${p.egilimSent} sent`, 'Artı: tize, eksi: pese kayma')}
            {kart('Aralık', olcum.aralik ? `${olcum.aralik.enPes}–${olcum.aralik.enTiz}` : '—', '')}
            {kart('Vibrato', '—', '')}
          </div>
        </section>
      )}
      {yorum && (
        <section className="flex flex-col gap-2 rounded-xl border border-white/10 bg-white/5 p-4 text-sm" aria-label="Yorum">
          <p>{yorum.yanit.ozet}</p>
          {!!yorum.yanit.gucluYanlar?.length && (
            <>
              <h3 className="font-semibold">İyi Giden</h3>
              <ul className="list-disc pl-5">{yorum.yanit.gucluYanlar.map((g, i) => <li key={i}>{g}</li>)}</ul>
            </>
          )}
          {!!yorum.yanit.calisilacaklar?.length && (
            <>
              <h3 className="font-semibold">Çalışılacaklar</h3>
              <ul className="list-disc pl-5">
                {yorum.yanit.calisilacaklar.map((c, i) => (
                  <li key={i}>
                    <b>{c.baslik}</b> {c.neden} {c.alistirma}
                  </li>
                ))}
              </ul>
            </>
          )}
          {yorum.yanit.sonrakiDeneme && <p>Sonraki deneme: {yorum.yanit.sonrakiDeneme}</p>}
          <p className="text-xs text-muted-foreground" data-yorum-satiri>
            Quvana Müzik Kulağı · güven: {GUVEN[yorum.yanit.guven ?? 'orta']} · bugün kalan yorum: {yorum.kalan}
          </p>
        </section>
      )}
    </div>
  );
}
