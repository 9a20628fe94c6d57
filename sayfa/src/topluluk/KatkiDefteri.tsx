// "Katkı Defteri": a project community's versions, who added which layer, and the share
// summary drawn from them.
import { useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { ChevronRight, Copy, Flag, Pause, Play, RotateCcw, Trash2, Upload } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { cn, confirmDialog, kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike, kucukEtiket } from '../ortak/kit';
import { Modal } from '../ortak/kit/Modal';
import { KucukOynatici } from '../ortak/kit/KucukOynatici';
import { fileUrl, uploadFile } from '../ortak/uzak/dosya';
import { KATKI_ETIKETLERI } from '../ortak/model/katalog';
import { useToplulukBelgesi } from './kayit';
import { eskizCozumle, sureMetni, ZAYIF } from '../ses/eskiz';
import {
  DILIMLER, dilim, dilimSesi, katkiListesiMetni, katkiPaylari, sonrakiNo, yorumKaydi, yorumYardimi, yorumYeri, yuzdeMetni, zamanAtlamasiOzeti,
  type Surum, type Yorum,
} from './katki';
import { SikayetDiyalogu } from '../ana/SikayetDiyalogu';
import type { SikayetHedefi } from '../ana/sikayet';

const SINIR = 25 * 1024 * 1024;
const GIRDI = 'w-full rounded-md border border-white/10 bg-white/5 px-2.5 py-1.5 text-sm outline-none focus:border-primary/50';

const zaman = (ms: number) => {
  const d = new Date(ms);
  const iki = (n: number) => String(n).padStart(2, '0');
  return `${iki(d.getDate())}.${iki(d.getMonth() + 1)}.${d.getFullYear()} ${iki(d.getHours())}:${iki(d.getMinutes())}`;
};

// Length and tempo of an audio file; either may be missing.
async function dosyaOlcumu(f: File): Promise<{ sure?: string; bpm?: number }> {
  const ctx = new AudioContext();
  try {
    const ses = await ctx.decodeAudioData(await f.arrayBuffer());
    const t = eskizCozumle(ses.getChannelData(0), ses.sampleRate);
    return {
      ...(ses.duration > 0 ? { sure: sureMetni(ses.duration) } : {}),
      ...(t.bpm !== null && t.bpmConfidence >= ZAYIF ? { bpm: Math.round(t.bpm * 10) / 10 } : {}),
    };
  } catch (e) {
    console.log('>>> [katki] cozumlenemedi:', e);
    return {};
  } finally {
    void ctx.close();
  }
}

export default function KatkiDefteri({ kapat }: { kapat(): void }) {
  const { arka } = useUygulama();
  const a = useAnaEkran();
  const cid = a.secili === 'home' ? null : a.secili;
  const c = useToplulukBelgesi(arka, cid);
  const [surumler, setSurumler] = useState<Surum[]>([]);
  const [sekme, setSekme] = useState<'surumler' | 'zaman' | 'ozet'>('surumler');
  const [sikayet, setSikayet] = useState<SikayetHedefi | null>(null);
  const sahipMi = !!c && c.ownerId === a.uid;
  const uyeMi = !!c && (sahipMi || c.members.includes(a.uid) || c.admins.includes(a.uid));
  const proje = c?.name ?? '';

  useEffect(() => {
    if (!cid) return;
    return arka.belgeler
      .collection(`communities/${cid}/katki`)
      .orderBy('at')
      .onSnapshot(
        (s) => setSurumler(s.docs.map((d) => ({ id: d.id, ...(d.data() as Omit<Surum, 'id'>) }))),
        (e) => console.log('>>> [katki] okunamadi:', e),
      );
  }, [arka, cid]);

  const sil = async (s: Surum) => {
    if (!(await confirmDialog({ baslik: 'Sürümü Sil', metin: `"${s.baslik}" sürümü defterden silinsin mi?`, onayMetni: 'Sil', tehlikeli: true }))) return;
    try {
      await arka.belgeler.doc(`communities/${cid}/katki/${s.id}`).delete();
      toast.success('Sürüm silindi.');
    } catch (e) {
      console.log('>>> [katki] silinemedi:', e);
      toast.error(`Sürüm silinemedi: ${e instanceof Error ? e.message : String(e)}`);
    }
  };
  const kopyala = async () => {
    await navigator.clipboard?.writeText(katkiListesiMetni(proje, surumler)).catch(() => undefined);
    toast.success('Katkı listesi kopyalandı');
  };
  const paylar = katkiPaylari(surumler);

  return (
    <Modal open onClose={kapat} aria-label="Katkı Defteri" className="w-[min(720px,94vw)]">
      <div data-katki-defteri className="max-h-[85vh] space-y-3 overflow-y-auto rounded-xl border border-white/10 bg-card p-5">
        <h2 className="text-lg font-bold">Katkı Defteri</h2>
        <p className="text-sm text-muted-foreground">{`${proje} projesinin sürüm geçmişi. Her sürüm kimin hangi katmanı eklediğiyle birlikte kaydediliyor.`}</p>
        <nav role="tablist" className="flex gap-1 border-b border-white/10 pb-2">
          {([['surumler', `Sürümler${surumler.length ? ` (${surumler.length})` : ''}`], ['zaman', 'Zaman Atlaması'], ['ozet', 'Katkı Özeti']] as const).map(([id, ad]) => (
            <button key={id} type="button" role="tab" aria-selected={sekme === id} onClick={() => setSekme(id)}
              className={cn('rounded-md px-3 py-1.5 text-sm', sekme === id ? 'bg-foreground/10 font-semibold' : 'text-muted-foreground hover:bg-foreground/5')}>{ad}</button>
          ))}
        </nav>
        {sekme === 'surumler' && (
          <>
            {uyeMi ? <SurumEkle cid={cid!} surumler={surumler} /> : <p className="text-xs text-muted-foreground">Deftere yalnızca proje ekibi yazabiliyor.</p>}
            {surumler.length === 0 ? (
              <p className="py-6 text-center text-sm text-muted-foreground">Defter henüz boş. İlk sürümü ekleyen sen ol.</p>
            ) : (
              <ul className="space-y-2">
                {[...surumler].reverse().map((s) => (
                  <SurumSatiri key={s.id} cid={cid!} s={s} sahipMi={sahipMi} uyeMi={uyeMi} sil={() => void sil(s)}
                    bildir={() => setSikayet({ kullaniciId: s.ekleyenId, kullaniciAd: s.ekleyenAd, icerik: { tur: 'ses', id: s.id, ad: `v${s.no} ${s.baslik}`, yer: `communities/${cid}/katki/${s.id}` } })} />
                ))}
              </ul>
            )}
          </>
        )}
        {sekme === 'zaman' && <ZamanAtlamasi surumler={surumler} />}
        {sekme === 'ozet' &&
          (paylar.length === 0 ? (
            <p className="py-6 text-center text-sm text-muted-foreground">Özet çıkarmak için önce deftere sürüm eklenmeli.</p>
          ) : (
            <div className="space-y-2.5">
              {paylar.map((p) => (
                <div key={p.id} data-pay={p.id}>
                  <div className="flex justify-between text-sm"><span className="font-semibold">{p.ad}</span><span>{yuzdeMetni(p.pay)}</span></div>
                  <div className="mt-1 h-1.5 overflow-hidden rounded-full bg-white/10"><div className="h-full bg-primary" style={{ width: `${p.pay * 100}%` }} /></div>
                  <div className="mt-0.5 text-xs text-muted-foreground">{`${p.katmanlar.join(', ')} — ${p.surum} sürüm`}</div>
                </div>
              ))}
              <p className="text-xs text-muted-foreground">
                Oranlar katman sayısına göre hesaplanıyor: her katman eşit ağırlıkta, aynı katmana dokunanlar o katmanı paylaşıyor. Kaç sürüm yüklediğin oranı değiştirmiyor. Bu bir telif sözleşmesi değil, konuşmaya başlamak için bir taslak.
              </p>
              <button type="button" className={kucukDugme} onClick={() => void kopyala()}><Copy size={12} /> Katkı listesini kopyala</button>
            </div>
          ))}
        <div className="flex justify-end"><button type="button" className={kucukDugme} onClick={kapat}>Kapat</button></div>
      </div>
      {sikayet && <SikayetDiyalogu hedef={sikayet} user={{ uid: a.uid }} userName={a.profil?.fullName || a.profil?.username} onKapat={() => setSikayet(null)} />}
    </Modal>
  );
}

function SurumEkle({ cid, surumler }: { cid: string; surumler: readonly Surum[] }) {
  const { arka } = useUygulama();
  const a = useAnaEkran();
  const [baslik, setBaslik] = useState('');
  const [katman, setKatman] = useState(KATKI_ETIKETLERI[0]);
  const [not, setNot] = useState('');
  const [dosya, setDosya] = useState<File | null>(null);
  const [yuzde, setYuzde] = useState<number | null>(null);
  const [ekleniyor, setEkleniyor] = useState(false);
  const girdi = useRef<HTMLInputElement>(null);

  const sec = (f: File | undefined) => {
    if (!f) return;
    if (f.size > SINIR) return void toast.error('Dosya 25 MB sınırını aşıyor.');
    setDosya(f);
    if (!baslik.trim()) setBaslik(f.name.replace(/\.[^.]*$/, '').slice(0, 60));
  };
  const ekle = async () => {
    if (!a.uid) return void toast.error('Deftere yazmak için oturum açman gerekiyor.');
    if (!baslik.trim()) return void toast.error('Sürüme kısa bir başlık yaz.');
    if (!dosya) return void toast.error('Sürüme ses dosyası ekle', { description: 'Defterdeki her sürüm bir katman talebi; kanıtı da duyulabilmeli.' });
    setEkleniyor(true);
    setYuzde(null);
    try {
      const olcum = await dosyaOlcumu(dosya);
      const { url } = await uploadFile(dosya, setYuzde);
      const no = sonrakiNo(surumler);
      await arka.belgeler.collection(`communities/${cid}/katki`).doc().set({
        no, baslik: baslik.trim().slice(0, 60), katman, ekleyenId: a.uid, ekleyenAd: a.profil?.fullName || a.profil?.username || 'Müzisyen',
        ...(a.profil?.avatar ? { ekleyenAvatar: a.profil.avatar } : {}), url, ...olcum, ...(not.trim() ? { not: not.trim().slice(0, 200) } : {}), at: Date.now(),
      });
      toast.success(`${no}. sürüm deftere yazıldı.`);
      setBaslik('');
      setNot('');
      setDosya(null);
    } catch (e) {
      console.log('>>> [katki] eklenemedi:', e);
      toast.error(`Sürüm eklenemedi: ${e instanceof Error ? e.message : String(e)}`);
    } finally {
      setEkleniyor(false);
    }
  };
  return (
    <div data-surum-ekle className="space-y-2 rounded-lg border border-white/10 p-3">
      <div className="grid grid-cols-[1fr_180px] gap-2">
        <input className={GIRDI} maxLength={60} placeholder="Bu sürümde ne değişti?" value={baslik} onChange={(e) => setBaslik(e.target.value)} />
        <select aria-label="Katman" className={GIRDI} value={katman} onChange={(e) => setKatman(e.target.value)}>
          {KATKI_ETIKETLERI.map((k) => <option key={k}>{k}</option>)}
        </select>
      </div>
      <input className={GIRDI} maxLength={200} placeholder="Not (isteğe bağlı)" value={not} onChange={(e) => setNot(e.target.value)} />
      <div className="flex items-center gap-2">
        <input ref={girdi} type="file" accept="audio/*" className="hidden" aria-label="Ses dosyası" onChange={(e) => sec(e.target.files?.[0])} />
        <button type="button" className={kucukDugme} onClick={() => girdi.current?.click()}><Upload size={12} /> {dosya ? 'Dosyayı değiştir' : 'Ses dosyası ekle'}</button>
        <span className="min-w-0 flex-1 truncate text-xs text-muted-foreground">{dosya?.name}</span>
        <button type="button" disabled={ekleniyor} className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void ekle()}>
          {ekleniyor ? (yuzde !== null ? `%${yuzde}` : 'Ekleniyor') : 'Deftere ekle'}
        </button>
      </div>
      <p className={cn(kucukEtiket, 'normal-case tracking-normal font-normal')}>
        Her sürüme ses dosyası gerekiyor: defter bir pay hesabı üretiyor ve her katman duyulabilir bir kanıta dayanmalı. En fazla 25 MB.
      </p>
    </div>
  );
}

function SurumSatiri({ cid, s, sahipMi, uyeMi, sil, bildir }: { cid: string; s: Surum; sahipMi: boolean; uyeMi: boolean; sil(): void; bildir(): void }) {
  const a = useAnaEkran();
  const [an, setAn] = useState(0);
  const [atla, setAtla] = useState<number | null>(null);
  const [yorumlar, setYorumlar] = useState(false);
  return (
    <li data-surum={s.no} className="rounded-lg bg-white/5 p-3">
      <div className="flex items-center gap-2 text-sm">
        <span className="font-mono text-xs font-bold text-primary">{`v${s.no}`}</span>
        <span className="min-w-0 flex-1 truncate font-semibold">{s.baslik}</span>
        <span className="rounded bg-primary/15 px-1.5 py-0.5 text-[11px] text-primary">{s.katman}</span>
        <span className="text-xs text-muted-foreground">{s.bpm ? `${s.bpm} BPM` : s.url ? 'tempo çıkarılamadı' : ''}</span>
        {s.ekleyenId !== a.uid && (
          <button type="button" className={kucukDugme} aria-label="Sürümü bildir" title="Sürümü bildir" onClick={bildir}><Flag size={12} /></button>
        )}
        {(s.ekleyenId === a.uid || sahipMi) && (
          <button type="button" className={cn(kucukDugme, kucukDugmeTehlike)} aria-label="Sürümü sil" onClick={sil}><Trash2 size={12} /></button>
        )}
      </div>
      <div className="mt-0.5 text-xs text-muted-foreground">{`${s.ekleyenAd} · ${zaman(s.at)}`}</div>
      {s.not && <p className="mt-1 text-xs">{s.not}</p>}
      {s.url && <div className="mt-2"><KucukOynatici url={s.url} sureMetni={s.sure} kucuk onAn={setAn} atlaSaniye={atla} /></div>}
      <button type="button" className="mt-2 text-xs text-primary hover:underline" aria-expanded={yorumlar} onClick={() => setYorumlar((x) => !x)}>
        {yorumlar ? 'Yorumları gizle' : 'Yorumlar'}
      </button>
      {yorumlar && <Yorumlar cid={cid} s={s} an={an} sahipMi={sahipMi} uyeMi={uyeMi} git={(t) => setAtla((o) => (o === t ? t + 1e-6 : t))} />}
    </li>
  );
}

function Yorumlar({ cid, s, an, sahipMi, uyeMi, git }: { cid: string; s: Surum; an: number; sahipMi: boolean; uyeMi: boolean; git(t: number): void }) {
  const { arka } = useUygulama();
  const a = useAnaEkran();
  const [l, setL] = useState<Yorum[]>([]);
  const [metin, setMetin] = useState('');
  useEffect(
    () =>
      arka.belgeler
        .collection(`communities/${cid}/yorum`)
        .where('surumId', '==', s.id)
        .onSnapshot(
          (q) => setL(q.docs.map((d) => ({ id: d.id, ...(d.data() as Omit<Yorum, 'id'>) })).sort((x, y) => x.at - y.at)),
          (e) => console.log('>>> [yorum] okunamadi:', e),
        ),
    [arka, cid, s.id],
  );
  const ekle = async () => {
    if (!metin.trim()) return;
    try {
      await arka.belgeler.collection(`communities/${cid}/yorum`).doc().set(yorumKaydi(s, an, metin, { uid: a.uid, ad: a.profil?.fullName || a.profil?.username || 'Müzisyen' }, Date.now()));
      setMetin('');
    } catch (e) {
      console.log('>>> [yorum] eklenemedi:', e);
      toast.error(`Yorum eklenemedi: ${e instanceof Error ? e.message : String(e)}`);
    }
  };
  const sil = async (y: Yorum) => {
    try {
      await arka.belgeler.doc(`communities/${cid}/yorum/${y.id}`).delete();
    } catch (e) {
      console.log('>>> [yorum] silinemedi:', e);
      toast.error('Yorum silinemedi.');
    }
  };
  return (
    <div data-yorumlar className="mt-2 space-y-1.5 border-l border-white/10 pl-3">
      {l.length === 0 && <p className="text-xs text-muted-foreground">Bu sürüme henüz yorum yok.</p>}
      {l.map((y) => {
        const yer = yorumYeri(y, s);
        return (
          <div key={y.id} data-yorum={y.id} className="flex items-start gap-2 text-xs">
            <button type="button" className="shrink-0 rounded bg-primary/15 px-1.5 py-0.5 font-mono text-primary hover:bg-primary/25" onClick={() => git(yer.saniye)}>{yer.metin}</button>
            <span className="min-w-0 flex-1"><b>{y.yazanAd}</b> {y.metin}</span>
            {(y.yazanId === a.uid || sahipMi) && (
              <button type="button" aria-label="Yorumu sil" className="text-muted-foreground hover:text-destructive" onClick={() => void sil(y)}><Trash2 size={11} /></button>
            )}
          </div>
        );
      })}
      {uyeMi && (
        <>
          <form className="flex gap-2" onSubmit={(e) => { e.preventDefault(); void ekle(); }}>
            <input className={GIRDI} maxLength={200} placeholder="Yorum yaz" value={metin} onChange={(e) => setMetin(e.target.value)} />
            <button type="submit" className={kucukDugme}>Ekle</button>
          </form>
          <p className="text-[11px] text-muted-foreground">{yorumYardimi(an, s)}</p>
        </>
      )}
    </div>
  );
}

// Plays a slice of each audio version in turn: how the song grew.
function ZamanAtlamasi({ surumler }: { surumler: readonly Surum[] }) {
  const sesli = surumler.filter((s) => s.url);
  const [uzunluk, setUzunluk] = useState<number>(8);
  const [sira, setSira] = useState(0);
  const [caliyor, setCaliyor] = useState(false);
  const [ilerleme, setIlerleme] = useState(0);
  const ses = useRef<HTMLAudioElement | null>(null);

  useEffect(() => {
    if (!caliyor || !sesli[sira]) return;
    const el = new Audio(fileUrl(sesli[sira].url!));
    ses.current = el;
    let d = { baslangic: 0, uzunluk };
    let bas = 0;
    let ticker: ReturnType<typeof setInterval> | null = null;
    const sonraki = () => {
      if (sira + 1 < sesli.length) setSira(sira + 1);
      else {
        setCaliyor(false);
        setSira(0);
        setIlerleme(0);
      }
    };
    const gecikme = setTimeout(sonraki, 8000);
    el.onloadedmetadata = () => {
      clearTimeout(gecikme);
      d = dilim(el.duration, uzunluk);
      el.currentTime = d.baslangic;
      el.volume = 0;
      bas = performance.now();
      void el.play().catch(() => undefined);
      ticker = setInterval(() => {
        const gecen = (performance.now() - bas) / 1000;
        el.volume = dilimSesi(gecen, d.uzunluk);
        setIlerleme(Math.min(1, gecen / d.uzunluk));
        if (gecen >= d.uzunluk) {
          if (ticker) clearInterval(ticker);
          sonraki();
        }
      }, 50);
    };
    el.onerror = () => {
      clearTimeout(gecikme);
      sonraki();
    };
    return () => {
      clearTimeout(gecikme);
      if (ticker) clearInterval(ticker);
      el.pause();
      el.removeAttribute('src');
    };
    // the slice restarts only on a new version, a new length or play/pause
  }, [caliyor, sira, uzunluk, sesli.length]);

  if (!sesli.length)
    return <p className="py-6 text-center text-sm text-muted-foreground">Zaman atlaması için deftere ses dosyalı sürüm eklenmeli. Şu an yalnızca notla eklenmiş sürümler var.</p>;
  return (
    <div data-zaman-atlamasi className="space-y-3">
      <div className="flex flex-wrap items-center gap-2">
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => setCaliyor((x) => !x)}>
          {caliyor ? <><Pause size={12} />Duraklat</> : <><Play size={12} />Yolculuğu başlat</>}
        </button>
        <button type="button" className={kucukDugme} onClick={() => { setSira(0); setIlerleme(0); }}><RotateCcw size={12} />Baştan</button>
        <button type="button" className={kucukDugme} onClick={() => { setSira((i) => (i + 1) % sesli.length); setIlerleme(0); }}><ChevronRight size={12} />Sonraki sürüm</button>
        <div className="ml-auto flex gap-1">
          {DILIMLER.map((n) => (
            <button key={n} type="button" title={`Her sürümden ${n} saniye`} aria-pressed={uzunluk === n}
              className={cn(kucukDugme, uzunluk === n && kucukDugmeBirincil)} onClick={() => setUzunluk(n)}>{`${n}sn`}</button>
          ))}
        </div>
      </div>
      <div className="flex items-center gap-1.5">
        {sesli.map((s, i) => (
          <button key={s.id} type="button" title={`v${s.no} — ${s.baslik}`} aria-label={`v${s.no} — ${s.baslik}`}
            className={cn('h-2.5 w-2.5 rounded-full', i === sira ? 'bg-primary' : i < sira ? 'bg-primary/50' : 'bg-white/20')}
            onClick={() => { setSira(i); setIlerleme(0); }} />
        ))}
        <span data-zaman-sirasi className="ml-2 text-xs text-muted-foreground">{`${sira + 1}/${sesli.length}`}</span>
      </div>
      <div className="text-sm"><b>{`v${sesli[sira].no}`}</b> {sesli[sira].baslik} <span className="text-xs text-muted-foreground">{`${sesli[sira].katman} · ${sesli[sira].ekleyenAd}`}</span></div>
      <div className="h-1.5 overflow-hidden rounded-full bg-white/10"><div className="h-full bg-primary" style={{ width: `${((sira + ilerleme) / sesli.length) * 100}%` }} /></div>
      <p className="text-xs text-muted-foreground">{zamanAtlamasiOzeti(sesli.length, uzunluk)}</p>
    </div>
  );
}
