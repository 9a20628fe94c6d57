// The statistics tabs: this backend's health ("Sistem") and the installation counts the
// gateway keeps ("Studio", "Connect"). Polling goes on through failures.
import type { ReactNode } from 'react';
import { cn } from '../../ortak/kit';
import { useKapiSorgusu } from './useKapiSorgusu';
import { boyut, calismaSuresi, nabizYasi, seviye, sunucuBulgulari, sunucuSeviyesi, type Bulgu, type Sekme, type Seviye } from './yonetimModeli';

type N = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any
const RENK: Record<Seviye, string> = { iyi: 'text-emerald-400', dikkat: 'text-amber-400', kotu: 'text-red-400' };
const ZEMIN: Record<Seviye, string> = { iyi: 'bg-emerald-400', dikkat: 'bg-amber-400', kotu: 'bg-red-400' };
const sayi = (v: unknown) => (typeof v === 'number' ? v.toLocaleString('tr-TR') : '—');

function Karo({ ad, deger, alt, kucuk }: { ad: string; deger: ReactNode; alt?: ReactNode; kucuk?: boolean }) {
  return (
    <div className="rounded-xl border border-white/10 bg-card/60 p-3">
      <div className="text-xs uppercase tracking-wide text-muted-foreground">{ad}</div>
      <div className={cn('mt-1 font-semibold tabular-nums', kucuk ? 'text-base' : 'text-2xl')}>{deger}</div>
      {alt && <div className="text-xs text-muted-foreground">{alt}</div>}
    </div>
  );
}

function Gosterge({ ad, v, esik, alt }: { ad: string; v: number | null | undefined; esik: [number, number]; alt?: string }) {
  const s = seviye(v, esik[0], esik[1]);
  return (
    <div className="text-xs">
      <div className="flex justify-between"><span className="text-muted-foreground">{ad}</span><span className="tabular-nums">{v == null ? alt ?? '—' : `%${v}${alt ? ` · ${alt}` : ''}`}</span></div>
      <div className="mt-1 h-1.5 rounded bg-white/10"><div className={cn('h-full rounded', ZEMIN[s])} style={{ width: `${Math.min(100, v ?? 0)}%` }} /></div>
    </div>
  );
}

// With data the message stands above it, else it fills the tab.
function Cerceve({ mesaj, veri, children }: { mesaj: string; veri: unknown; children: () => ReactNode }) {
  if (!veri) return <p className="py-12 text-center text-sm text-muted-foreground" role="status">{mesaj || 'Yükleniyor…'}</p>;
  return (
    <div className="flex flex-col gap-4">
      {mesaj && <p className="rounded-lg border border-amber-400/30 bg-amber-400/10 p-2 text-sm text-amber-300" role="status">{mesaj} Son bilinen durum gösteriliyor.</p>}
      {children()}
    </div>
  );
}

function SunucuKarti({ s, bulgular }: { s: N; bulgular: Bulgu[] }) {
  const k: N = s.kayit ?? {};
  const si: N = k.sistem ?? {};
  const bl: N = si.bellek ?? {};
  const yuzde = (p?: number, t?: number) => (p != null && t ? Math.round((p / t) * 1000) / 10 : null);
  const dk: N = si.disk ?? {};
  const ag: N = si.ag ?? {};
  return (
    <article className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label={s.ad}>
      <div className="flex items-center gap-2">
        <span className={cn('h-2.5 w-2.5 rounded-full', ZEMIN[sunucuSeviyesi(bulgular)])} />
        <span className="font-semibold">{s.ad}</span>
        <span className="text-xs text-muted-foreground">{[k.sehir, k.rol].filter(Boolean).join(' · ')}</span>
        <span className="ml-auto text-xs text-muted-foreground">{nabizYasi(s.yasMs)}{si.calismaSn != null ? ` · ${calismaSuresi(si.calismaSn)}` : ''}</span>
      </div>
      <div className="mt-3 grid grid-cols-2 gap-3 md:grid-cols-3">
        <Gosterge ad="İşlemci" v={si.islemci} esik={[70, 90]} alt={si.cekirdek ? `${si.cekirdek} çekirdek` : undefined} />
        <Gosterge ad="Steal (sağlayıcı)" v={si.steal} esik={[5, 15]} />
        <Gosterge ad="Bellek" v={yuzde(bl.kullanilan, bl.toplam)} esik={[85, 95]} alt={bl.toplam ? `${boyut(bl.kullanilan)} / ${boyut(bl.toplam)}` : undefined} />
        <Gosterge ad="Takas" v={yuzde(bl.takasKullanilan, bl.takasToplam)} esik={[25, 60]} alt={bl.takasToplam ? boyut(bl.takasKullanilan) : 'yok'} />
        <Gosterge ad="Disk" v={dk.toplam ? Math.round((100 - (dk.bos / dk.toplam) * 100) * 10) / 10 : null} esik={[85, 95]} alt={dk.bos != null ? `${dk.bos} GB boş` : undefined} />
        <Gosterge ad="Disk Beklemesi" v={si.iowait} esik={[10, 30]} />
      </div>
      <div className="mt-3 grid grid-cols-2 gap-2 md:grid-cols-4">
        <Karo ad="Gelen" deger={ag.rxMbit ?? '—'} alt={`Mbit · ${sayi(ag.rxPps)} pps`} />
        <Karo ad="Giden" deger={ag.txMbit ?? '—'} alt={`Mbit · ${sayi(ag.txPps)} pps`} />
        <Karo ad="Yük" kucuk deger={Array.isArray(si.yuk) ? si.yuk.map((x: number) => x.toFixed(1)).join(' · ') : '—'} alt="1 · 5 · 15 dk" />
        <Karo ad="Soket" deger={`${si.tcp ?? '—'}/${si.udp ?? '—'}`} alt="TCP / UDP" />
        {k.rtdb && <Karo ad="RTDB" deger={k.rtdb.saglikMs != null ? `${k.rtdb.saglikMs} ms` : 'yanıt yok'} alt={k.rtdb.rol} />}
      </div>
      {Array.isArray(k.servisler) && (
        <div className="mt-3 flex flex-wrap gap-1.5">
          {k.servisler.map((x: N) => (
            <span key={x.ad} className={cn('rounded-full border border-white/10 px-2 py-0.5 text-xs', x.durum === 'failed' ? 'text-red-400' : x.durum === 'active' ? 'text-emerald-400' : 'text-amber-400')}>
              {x.ad} · {x.durum === 'active' ? 'çalışıyor' : x.durum === 'failed' ? 'çöktü' : x.durum}
            </span>
          ))}
        </div>
      )}
      {(!Array.isArray(s.gecmis) || s.gecmis.length < 2) && <p className="mt-3 text-xs text-muted-foreground">Grafik için veri birikiyor…</p>}
    </article>
  );
}

export function SistemSekmesi() {
  const { veri, mesaj } = useKapiSorgusu<N>('Sistem', true);
  return (
    <Cerceve mesaj={mesaj} veri={veri}>
      {() => {
        const sunucular: N[] = Array.isArray(veri?.sunucular) ? veri.sunucular : [];
        const bulgular = sunucular.map((s) => sunucuBulgulari(s));
        const canli = sunucular.filter((s) => s.kayit && s.yasMs != null && s.yasMs <= 35_000);
        const top = (f: (k: N) => number | undefined) => canli.reduce((a, s) => a + (f(s.kayit) ?? 0), 0);
        const oda: N = veri?.odalar ?? {};
        const t: N = oda.toplam ?? {};
        return (
          <>
            <div className="grid grid-cols-2 gap-3 md:grid-cols-3 xl:grid-cols-6">
              <Karo ad="Sunucular" deger={`${bulgular.filter((b) => sunucuSeviyesi(b) === 'iyi').length}/${sunucular.length}`} alt="sağlıklı" />
              <Karo ad="Seste" deger={sayi(t.kisi)} alt={`${sayi(t.oda)} oda`} />
              <Karo ad="Örgü Bağlantısı" deger={sayi(t.cift)} alt={`${sayi(t.akis)} ses akışı`} />
              <Karo ad="Aktarıcıda" deger={sayi(top((k) => k.aktarici?.kayit))} alt={`${sayi(top((k) => k.aktarici?.akis))} akış`} />
              <Karo ad="SFU / TURN" deger={`${top((k) => k.sfu?.katilimci)} / ${top((k) => k.turn?.tahsis)}`} alt="katılımcı / tahsis" />
              <Karo ad="Toplam Giden" deger={Math.round(top((k) => k.sistem?.ag?.txMbit) * 10) / 10} alt="Mbit/sn" />
            </div>
            <section className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Dikkat Edilecekler">
              <h3 className="mb-2 font-semibold">Dikkat Edilecekler</h3>
              {bulgular.flat().length === 0 ? <p className="text-sm text-muted-foreground">Her şey yolunda.</p> : (
                <ul className="text-sm">{bulgular.flat().map((b, i) => <li key={i} className={RENK[b.seviye]}><b>{b.sunucu}</b> {b.metin}</li>)}</ul>
              )}
            </section>
            <div className="grid gap-3 xl:grid-cols-2">{sunucular.map((s, i) => <SunucuKarti key={String(s.ad ?? i)} s={s} bulgular={bulgular[i]} />)}</div>
            <section className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Ses Odaları">
              <h3 className="font-semibold">Ses Odaları</h3>
              <p className="mb-2 text-xs text-muted-foreground">çift = n(n-1)/2 bağlantı · akış = konuşan × (n-1)</p>
              {!oda.odalar?.length ? <p className="text-sm text-muted-foreground">Şu an seste kimse yok.</p> : (
                <table className="w-full text-sm tabular-nums">
                  <thead className="text-left text-xs text-muted-foreground"><tr>{['Oda', 'Kişi', 'Dinleyici', 'UDP', 'SFU', 'Çift', 'Akış'].map((h) => <th key={h}>{h}</th>)}</tr></thead>
                  <tbody>{oda.odalar.map((o: N) => <tr key={o.id}>{[o.id, o.kisi, o.dinleyici, o.udp, o.sfu, o.cift, o.akis].map((x, i) => <td key={i}>{x}</td>)}</tr>)}</tbody>
                </table>
              )}
            </section>
            <p className="text-xs text-muted-foreground">Her 5 saniyede yenilenir. Dakikalık kayıt sunucuda 60 gün tutulur (sistem-*.jsonl).</p>
          </>
        );
      }}
    </Cerceve>
  );
}

export function IstatistikSekmesi({ sekme }: { sekme: Exclude<Sekme, 'Sistem'> }) {
  const { veri, mesaj } = useKapiSorgusu<N>(sekme, true);
  return (
    <Cerceve mesaj={mesaj} veri={veri}>
      {() => (
        <div className="grid grid-cols-2 gap-3 md:grid-cols-4">
          <Karo ad="Şu An Açık" deger={sayi(veri?.acik)} />
          <Karo ad="Bugün" deger={sayi(veri?.aktif?.g1)} alt="son 24 saatte açılan" />
          <Karo ad="7 Gün" deger={sayi(veri?.aktif?.g7)} alt="haftalık aktif" />
          <Karo ad="30 Gün" deger={sayi(veri?.aktif?.g30)} alt="aylık aktif" />
        </div>
      )}
    </Cerceve>
  );
}
